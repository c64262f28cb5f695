// The screens around the avatar, driven through their buttons: the blessing indicators and their
// table clamps, the nickname popup's validation and closing rule, and the avatars panel with its
// frames tab (the VIP gate, the buttons per configured frame).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/social/AvatarsPanel.hpp"
#include "client/ui/social/BlessViews.hpp"
#include "client/ui/social/ChooseNamePopup.hpp"
#include "client/ui/social/FramesManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/backend/UserModel.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/Users.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Fixture for tests that work the built shell from outside: they open popups through Popups(), tap
// and type by scene path through Driver, let frames or time pass, then read back the scene, the
// alerts and the settings. The logged-in user and the settings are reached through GameManager,
// not held here, so what one test sets there has to be undone before the next.
class AvatarScreensTest : public Testing::ControlsTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first and the base tear-down last, so the steps in between work
        // while the base fixture is up.
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
        // From here on an alert raised by the logic lands in Alerts->Shown, which the tests clear
        // and compare.
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }
    void TearDown() override
    {
        // Undone here rather than at the end of the test that switches it on, because a failed
        // ASSERT leaves the test body early while TearDown still runs.
        GameManager::Backend().Users().SetIsEmulatingServerOnFrames(false);
        GameManager::Backend().SetLoggedInUser(nullptr);
        ControlsTest::TearDown();
    }
    // When there is no text to read the result is an empty string, so a comparison with expected
    // text fails instead of throwing.
    std::string Txt(const std::string& path) const { return Driver->PlainText(path).value_or(""); }
    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }

    // Logs the player in with that many blessings received just now.
    static void LogInWithBlessings(int blessings, double vipSeconds = 0)
    {
        auto model = std::make_shared<QuorlinLogic::UserModel>();
        model->UserId = "me-1";
        // Validity is a point in server time, not a duration: 3600 puts its end 3600 after now,
        // while the default 0 leaves it at 0, which the frames test relies on as not VIP.
        model->VipValidity = vipSeconds > 0 ? QuorlinLogic::Timer::ServerTimestamp() + vipSeconds : 0;
        std::vector<QuorlinLogic::FriendBlessModel> received;
        // Every blessing gets its own sender and the current server time; a count of 7 gives
        // friend-0 to friend-6.
        for (int i = 0; i < blessings; ++i)
            received.push_back({QuorlinLogic::Timer::ServerTimestamp(), "friend-" + std::to_string(i)});
        model->ReceivedBlessings = received;
        GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(model));
    }
};

TEST_F(AvatarScreensTest, TheGlowsTablesAreReadByCountClampedToTheirLastEntry)
{
    // For a table with entries the expected index is the smaller of Count and Size - 1: with 5
    // entries, count 4 gives 4, and so do 5 and 25. An empty table has no index to give, whatever
    // the count, and Size - 1 would wrap around in the unsigned type.
    const struct {
        std::size_t Size;
        std::uint32_t Count;
        std::optional<std::size_t> Entry;
    } cases[] = {{0, 0, std::nullopt}, {0, 3, std::nullopt}, {5, 0, 0}, {5, 4, 4}, {5, 5, 4}, {5, 25, 4}, {1, 9, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Size << " entries, count " << c.Count);
        EXPECT_EQ(BlessVisualBehaviour::EntryFor(c.Size, c.Count), c.Entry);
    }
}

TEST_F(AvatarScreensTest, TheBlessingIndicatorsShowOnlyWhileBlessingsAreReceived)
{
    // Both indicators hang under one plain holder on the canvas, which fixes the path the text is
    // read from below.
    Platform::SceneObject* holder = MakeElement("Holder", Canvas, {0, 0, 400, 400});
    BlessVisualBehaviour* glow = MakeBlessGlow(*holder);
    BlessModifierBehaviour* modifier = MakeBlessModifier(*holder);
    Frames(2);
    EXPECT_FALSE(glow->GetSceneObject()->ActiveSelf()) << "they start hidden";
    EXPECT_FALSE(modifier->GetSceneObject()->ActiveSelf());

    // More blessings than the glow's tables hold take their last entry and still glow.
    LogInWithBlessings(7);
    GameManager::EventManager().OnUserRefreshed.Invoke();
    // Time for the glow to become visible; the check asks only for an alpha above 0, not for an
    // exact value.
    Frames(20);
    EXPECT_TRUE(glow->GetSceneObject()->ActiveSelf());
    // The count itself stays 7; only the table lookup is clamped.
    EXPECT_EQ(glow->BlessCount(), 7u);
    EXPECT_GT(glow->_visualEffectImage.Get()->Color().A, 0.0f);
    ASSERT_TRUE(modifier->GetSceneObject()->ActiveSelf());
    // The first 13 characters are the count and its label; the text after them is left unchecked.
    EXPECT_EQ(Txt("Canvas/Holder/BlessModifier").substr(0, 13), "7 blessings: ");

    // An empty table gives no glow at all.
    glow->_intensitys.clear();
    // No event is raised after the table is emptied, so the glow has to pick up the change from
    // the frames alone.
    Frames(2);
    EXPECT_EQ(glow->_visualEffectImage.Get()->Color().A, 0.0f);

    GameManager::Backend().SetLoggedInUser(nullptr);
    GameManager::EventManager().OnUserRefreshed.Invoke();
    // No frame runs between the logout and these checks, so hiding may not wait for a later
    // update.
    EXPECT_FALSE(glow->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(modifier->GetSceneObject()->ActiveSelf());
}

TEST_F(AvatarScreensTest, ARefusedNicknameKeepsThePopupOpenAndOnlyAClosablePopupShowsItsClose)
{
    constexpr const char* POPUP = "Shell/Popups/ChangeNickname/Window/";
    // Only an explicit false hides the close button; an empty parameter counts as closable, the
    // same as true.
    const struct {
        const char* Name;
        Harrowby::PopupParameter Parameter;
        bool Close;
    } openings[] = {{"no parameter", {}, true}, {"true", true, true}, {"false", false, false}};
    for (const auto& o : openings) {
        SCOPED_TRACE(o.Name);
        Popups().Show(PopAbleType::ChangeNickname, o.Parameter, 0);
        // Half a second lets the popup open, and the same wait after Hide lets it go, so each case
        // starts from a closed popup.
        Run(0.5);
        EXPECT_EQ(Driver->IsActive(std::string(POPUP) + "Close"), o.Close);
        Popups().Hide();
        Run(0.5);
    }

    // Logged in, the users service checks the name: a refused one alerts and the popup stays; an
    // accepted one is sent and the popup closes.
    LogInWithBlessings(0);
    // Each refused name breaks one rule: "ab" has 2 characters against a minimum of 3,
    // "thirteen_char" has 13 against a maximum of 12, and "two words" has a fitting length but a
    // space.
    const struct {
        const char* Typed;
        bool Closes;
        const char* Alert;
    } names[] = {{"ab", false, "ALERT_NICK_TOO_SHORT:3"}, {"thirteen_char", false, "ALERT_NICK_TOO_LONG:12"},
        {"two words", false, "ALERT_NICK_CONTAINS_SPACE_CHAR"}, {"Zephyr42", true, nullptr}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.Typed);
        // Emptied for each name, because the comparison below expects exactly one alert, not one
        // among older ones.
        Alerts->Shown.clear();
        Popups().Show(PopAbleType::ChangeNickname, {}, 0);
        Run(0.5);
        // The tap on the input comes before the typing, which names no target of its own.
        ASSERT_TRUE(Driver->Click(std::string(POPUP) + "Content/Input"));
        Driver->Type(n.Typed);
        ASSERT_TRUE(Driver->Click(std::string(POPUP) + "Accept"));
        Run(0.5);
        EXPECT_EQ(Popups().IsOpened(PopAbleType::ChangeNickname), !n.Closes);
        if (n.Alert) {
            EXPECT_EQ(Alerts->Shown, std::vector<std::string>{n.Alert});
        }
        // A refused name leaves the popup open, so it is closed by hand before the next case; the
        // accepted one has already closed it.
        if (!n.Closes) {
            Popups().Hide();
            Run(0.5);
        }
    }
}

TEST_F(AvatarScreensTest, TheFramesTabShowsAButtonPerFrameAndOnlyAVipMayPickOne)
{
    constexpr const char* PANEL = "Shell/Popups/Avatars/Window/Panel/Body/";
    LogInWithBlessings(0);
    Popups().Show(PopAbleType::Avatars, {}, 0);
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Avatars));
    EXPECT_TRUE(Driver->IsActive(std::string(PANEL) + "Area/Grid/Content/Item[0]"));
    EXPECT_NE(Txt(std::string(PANEL) + "Top/Progress/Value").find("avatars"), std::string::npos);

    ASSERT_TRUE(Driver->Click(std::string(PANEL) + "Top/GoToFrames"));
    Frames(2);
    auto* panel = Driver->Find("Shell/Popups/Avatars")->GetComponent<AvatarsPanelBehaviour>();
    ASSERT_EQ(panel->Tab(), AvatarsPanelBehaviour::AvatarPanelTab::Frames);
    // Indexes 0 to 4 must be active and index 5 inactive, which catches both a missing button and
    // one too many.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(Driver->IsActive(std::string(PANEL) + "Frames/Frame[" + std::to_string(i) + "]"), i < 5)
            << "five frames configured, the sixth button hidden";
    EXPECT_TRUE(Driver->IsActive(std::string(PANEL) + "Frames/VipOnly"));
    // Nothing has been picked yet, so the mark sits on frame 0, matching the stored id 0 checked
    // below.
    EXPECT_TRUE(Driver->IsActive(std::string(PANEL) + "Frames/Frame[0]/Selected"));

    // Not VIP: the tap alerts and changes nothing.
    Alerts->Shown.clear();
    // The click's own result is not asserted; the alert it raises shows that the tap arrived.
    Driver->Click(std::string(PANEL) + "Frames/Frame[2]");
    Frames(2);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"YOU_NEED_TO_BE_VIP_TO_SELECT_FRAME"});
    EXPECT_EQ(GameManager::Settings().CurrentFrameId(), 0);

    // A VIP (frames emulated locally) picks one: the selection and the tab follow.
    LogInWithBlessings(0, 3600);
    GameManager::Backend().Users().SetIsEmulatingServerOnFrames(true);
    // The same button that was refused above, so the different outcome comes from the new login
    // and the emulation, not from the frame.
    Driver->Click(std::string(PANEL) + "Frames/Frame[2]");
    Frames(2);
    EXPECT_EQ(GameManager::Settings().CurrentFrameId(), 2);
    EXPECT_TRUE(Driver->IsActive(std::string(PANEL) + "Frames/Frame[2]/Selected"));
    EXPECT_FALSE(Driver->IsActive(std::string(PANEL) + "Frames/Frame[0]/Selected"));
    EXPECT_FALSE(Driver->IsActive(std::string(PANEL) + "Frames/VipOnly"));

    ASSERT_TRUE(Driver->Click(std::string(PANEL) + "Top/BackToAvatars"));
    Frames(2);
    EXPECT_EQ(panel->Tab(), AvatarsPanelBehaviour::AvatarPanelTab::Avatars);
    // The whole Frames branch goes inactive with the tab, not just its buttons.
    EXPECT_FALSE(Driver->IsActive(std::string(PANEL) + "Frames"));
}

} // namespace
} // namespace Velmora
