// Layout checks over every screen in the gallery's states (fixed text metrics): the first screen
// and the shell's popups and layers from each stored save show no cut or spilling text, no raw
// key, no missing glyph and no pressable element outside the safe area or under another one. A
// copy of the quit question broken on purpose shows each fault once.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/services/AdsManager.hpp"
#include "client/services/FakeRewardedAdProvider.hpp"
#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/ui/FlashSaleSupport.hpp"
#include "client/ui/economy/IncomeObjectsPanel.hpp"
#include "client/ui/kit/LayoutCheck.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

constexpr double FRAME = 1.0 / 50.0;

// The parameter is the name of a file in the test data's saves folder. A null or empty name skips
// the read and leaves the store as the base fixture made it.
class LayoutChecksTest : public Testing::ClientLoadTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        if (const char* save = GetParam(); save && *save) {
            const std::optional<std::string> text
                = Platform::Resources::ReadWholeFile(std::string(VELMORA_TEST_DATA_DIR) + "/saves/" + save);
            ASSERT_TRUE(text);
            // The save has to be in the store before LoadSave below, which would otherwise load
            // without it.
            Store->Set(Settings::GAME_SAVE_KEY, *text);
        }
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        MainScreen::RegisterSprites();
        MainScreen::Build();
        ShellScreen::Build();
        Run(0.1);
    }
    void TearDown() override
    {
        // These two registrations are not held by the fixture and would outlast it, so they are
        // cleared while the Ui still stands.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        // The driver was built on the Ui and goes first. TearDown also runs after SetUp stopped at
        // a failed ASSERT; pointers not yet set are null then, and resetting them does nothing.
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    // The added half rounds to the nearest frame: 0.1 s is 5 frames, 0.3 s is 15 and 0.5 s is 25.
    // Less than 0.01 s plays no frame at all.
    void Run(double seconds) { RunFrames(static_cast<int>(seconds / FRAME + 0.5), FRAME); }
    std::vector<LayoutFault> Faults() { return LayoutCheck::Run(*Ui); }
    // The callback ignores the answer, so the tests may tap either button. A failed ASSERT returns
    // from this helper only; the test that called it goes on.
    void AskToQuit()
    {
        QuorlinLogic::ConfirmPopup::SetupConfig([](bool) {}, "CONFIRM_QUIT");
        Run(0.3);
        ASSERT_TRUE(Driver->IsActive("Shell/Popups/ConfirmPopup"));
    }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
};

// Walks one running shell through the table row by row. The rows share the game and the scene, so
// a row has to undo in Close what it did in Open, or the next one is checked on top of it.
TEST_P(LayoutChecksTest, EveryScreenOfTheStateReadsWell)
{
    struct Screen {
        const char* Name;
        std::function<void()> Open;
        std::function<void()> Close;
    };
    PopupManager& popups = *GameMaster::PopupManager();
    // The buying mode is a setting kept for the process: the max mode's screen puts it back.
    const int buyingMode = GameManager::Settings().GetCurrentBuyingMode();
    const Screen screens[] = {
        {"the first screen", [] {}, [] {}},
        {"the more panel", [this] { Driver->Click("Canvas/Menu/Buttons/More"); },
            [this] { Driver->Click("Canvas/Menu/Buttons/More"); }},
        {"a tap's label in flight", [this] { Driver->Click("Canvas/TapArea"); }, [] {}},
        {"the extra-level line",
            [] {
                // The user is there for this row only: Close sets the logged-in user back to null,
                // so the later rows are checked without one.
                auto model = std::make_shared<QuorlinLogic::UserModel>();
                model->UserId = "layout";
                model->ExtraExperience = 1.0e12;
                GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
            },
            [] { GameManager::Backend().SetLoggedInUser(nullptr); }},
        {"the quit question", [this] { AskToQuit(); },
            [this] { Driver->Click("Shell/Popups/ConfirmPopup/Window/No"); }},
        {"the privacy consent", [&popups] { popups.Show(PopAbleType::PrivacyPolicyPopup); },
            [this] { Driver->Click("Shell/Popups/PrivacyPolicyPopup/Window/Accept"); }},
        {"an alert", [] { QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {"4"}); }, [] {}},
        {"the income objects", [] { IncomeObjectsPanelBehaviour::ShowHide(); },
            [] { IncomeObjectsPanelBehaviour::ShowHide(); }},
        {"the income objects in max mode",
            [] {
                GameManager::Settings().SetCurrentBuyingMode(QuorlinLogic::BuyingMode::Max);
                IncomeObjectsPanelBehaviour::ShowHide();
            },
            [buyingMode] {
                // ShowHide is a toggle, so a row calls it once to open and once to close. The mode
                // is set before the panel opens and put back after it is told to close.
                IncomeObjectsPanelBehaviour::ShowHide();
                GameManager::Settings().SetCurrentBuyingMode(buyingMode, true);
            }},
        {"the test video",
            [this] {
                // Each Run(0.02) is a single frame, so ten frames go by before the video is asked
                // for.
                for (int i = 0; i < 10; ++i)
                    Run(0.02);
                GameMaster::AdsManager()->ShowRewardedVideo([](bool) {}, "layout");
            },
            [this] { Driver->Click("Shell/TestVideo/Screen/Close"); }},
    };
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.Name);
        // A flash sale the rotation brought in meanwhile is tapped away first.
        Testing::CloseFlashSale(*Driver, [this](double seconds) { Run(seconds); });
        screen.Open();
        Run(0.3);
        const std::vector<LayoutFault> faults = Faults();
        // An EXPECT, so one faulty screen does not keep the rest of the table from being checked;
        // the trace gives its name.
        EXPECT_TRUE(faults.empty()) << LayoutCheck::Describe(faults);
        screen.Close();
        // Rows with an empty Close have only these 25 frames to clear what they opened.
        Run(0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, LayoutChecksTest,
    ::testing::Values("fresh.json", "mid_game.json", "after_big_bang.json", "late_game.json"),
    [](const ::testing::TestParamInfo<const char*>& info) {
        // GoogleTest takes no dot in a parameter's name, and the names must be unique:
        // "mid_game.json" becomes "midgame", so two saves that differ only in underscores would
        // clash.
        std::string name = info.param;
        name = name.substr(0, name.find('.'));
        std::erase(name, '_');
        return name;
    });

// A suite of its own, so that the saves listed above are not applied to it and it takes its
// parameter from its own instantiation.
class BrokenScreenTest : public LayoutChecksTest { };

TEST_P(BrokenScreenTest, EachFaultOfABrokenQuitQuestionIsFoundOnce)
{
    // The test's own build of the shell is the copy: each case breaks it, checks, and mends it.
    const std::string window = "Shell/Popups/ConfirmPopup/Window/";
    const auto translator = [this, window](const char* label) {
        return Driver->Find(window + label)->GetComponent<Harrowby::TranslatorBehaviour>();
    };
    const auto rect = [this, window](const char* button) {
        return Driver->Find(window + button)->GetComponent<Platform::RectTransform>();
    };
    // Read before any case moves the button, as the place to put it back to. The popup is built
    // with the shell, so its parts are found before the question is asked.
    const Platform::Vector2 noAt = rect("No")->AnchoredPosition();
    // Path is the full path the one fault must name, while Says need only occur somewhere in its
    // text.
    struct Case {
        const char* Fault;
        std::function<void()> Break;
        std::function<void()> Mend;
        const char* Path;
        const char* Says;
    };
    const Case cases[] = {
        {"a label made too long", [&] { translator("Yes/Label")->SetKey("PRIVACY_POLICY_TEXT"); },
            [&] { translator("Yes/Label")->SetKey("YES"); }, "Shell/Popups/ConfirmPopup/Window/Yes/Label",
            "cuts the text of PRIVACY_POLICY_TEXT short"},
        {"an element moved off screen",
            [&] {
                // Only X changes; Y stays as it was, so the button leaves the screen sideways.
                rect("No")->SetAnchoredPosition({700.0f, noAt.Y});
            },
            [&] { rect("No")->SetAnchoredPosition(noAt); }, "Shell/Popups/ConfirmPopup/Window/No",
            "outside the safe area"},
        {"a key without an English text", [&] { translator("No/Label")->SetKey("NO_SUCH_TEXT_ANYWHERE"); },
            [&] { translator("No/Label")->SetKey("NO"); }, "Shell/Popups/ConfirmPopup/Window/No/Label",
            "raw key or missing text \"###\""},
    };
    // The unbroken question must show no fault first, or a fault found later could not be put down
    // to the case that broke it.
    AskToQuit();
    ASSERT_TRUE(Faults().empty()) << LayoutCheck::Describe(Faults());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Fault);
        c.Break();
        Run(0.1);
        const std::vector<LayoutFault> faults = Faults();
        // An ASSERT, since the lines below read faults[0], which an empty list does not have.
        ASSERT_EQ(faults.size(), 1u) << LayoutCheck::Describe(faults);
        EXPECT_EQ(faults[0].Path, c.Path);
        EXPECT_NE(faults[0].What.find(c.Says), std::string::npos) << faults[0].What;
        c.Mend();
        Run(0.1);
        // Shows that the mend took, so the next case starts from a faultless question and its
        // count of one holds.
        EXPECT_TRUE(Faults().empty()) << LayoutCheck::Describe(Faults());
    }
}

INSTANTIATE_TEST_SUITE_P(Fresh, BrokenScreenTest, ::testing::Values(""));

} // namespace
} // namespace Velmora
