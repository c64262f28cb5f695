// The research screen: the buttons' rules for each state, the ad button's rules and cadence, the
// modifier text, and the cells driven through their buttons (start, finish for gems, cancel with
// its question, the list refilled when a research leaves it).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/ui/economy/EconomyScreensFixture.hpp"
#include "client/ui/economy/ResearchesPanel.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// Checks the research screen at two levels. The plain functions that decide button states and
// texts are fed tables of inputs with no screen built, while the fixture tests load a game, build
// the screens and press the buttons through the UI driver. After a click the fixture runs time
// forward, then reads the result both from the screen and from the research and pocket objects
// behind it. The order is fixed: load, build, adjust the game's data, open the panel, then look up
// a cell's path.
constexpr const char* PANEL = "Shell/Popups/Researches";
constexpr const char* LIST = "Shell/Popups/Researches/Window/List";

// Both structs are filled by position, so a field added or reordered in either one shifts the
// meaning of every row below. The two rows with Skippable set show that running wins: a skippable
// research offers Skip in place of Invent before it starts, but only Accelerate and Cancel once it
// runs.
TEST(ResearchButtonsTest, EachStateShowsItsButtons)
{
    struct Case {
        const char* Name;
        ResearchButtonsInput In;
        ResearchButtonsState Out;
    };
    // {Bound, Running, CanStart, Skippable} -> {Invent, InventEnabled, Skip, Accelerate, Cancel}
    const Case cases[] = {
        {"unbound", {false, false, false, false}, {true, false, false, false, false}},
        {"not started, affordable", {true, false, true, false}, {true, true, false, false, false}},
        {"not started, too dear", {true, false, false, false}, {true, false, false, false, false}},
        {"short with a ticket", {true, false, true, true}, {false, false, true, false, false}},
        {"running", {true, true, false, false}, {false, false, false, true, true}},
        {"running and short", {true, true, false, true}, {false, false, false, true, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const ResearchButtonsState s = ResearchButtons(c.In);
        EXPECT_EQ(s.Invent, c.Out.Invent);
        EXPECT_EQ(s.InventEnabled, c.Out.InventEnabled);
        EXPECT_EQ(s.Skip, c.Out.Skip);
        EXPECT_EQ(s.Accelerate, c.Out.Accelerate);
        EXPECT_EQ(s.Cancel, c.Out.Cancel);
    }
}

TEST(ResearchButtonsTest, TheAdButtonFollowsTutorialSecondsTicketAndVideo)
{
    struct Case {
        const char* Name;
        AdButtonInput In;
        bool Shown, Enabled;
        const char* Key;
        bool Ticket;
    };
    // The thresholds are fixed here so that the rows can sit on their edges. The minimum of 300 is
    // inclusive: 299 hides the button and 300 shows it. The video's 1800 is inclusive too: 1800
    // still reads as an instant finish, and 1801 is the first value that asks to watch.
    auto in = [](bool tutorialDone, bool running, int seconds, bool ticket, bool ready, bool research = true) {
        AdButtonInput i;
        i.TutorialFinished = tutorialDone;
        i.Running = running;
        i.LastSeconds = seconds;
        i.MinimumSecondsForAd = 300;
        i.AdSecondsValue = 1800;
        i.HoldsTicket = ticket;
        i.VideoReady = ready;
        i.ApplyTutorialAndMinimum = research;
        return i;
    };
    const Case cases[] = {
        {"not running", in(true, false, 4000, true, true), false, false, "", false},
        {"in the tutorial", in(false, true, 4000, true, true), false, false, "", false},
        {"under the minimum", in(true, true, 299, true, true), false, false, "", false},
        {"at the minimum", in(true, true, 300, false, true), true, true, "BUTTON_INSTANT_INVENTION", false},
        {"long, video ready", in(true, true, 1801, false, true), true, true, "BUTTON_WATCH_ADS", false},
        {"at the video's time", in(true, true, 1800, false, true), true, true, "BUTTON_INSTANT_INVENTION", false},
        {"no video, no ticket", in(true, true, 4000, false, false), true, false, "BUTTON_NO_AD_AVAILABLE", false},
        {"ticket, no video", in(true, true, 4000, true, false), true, true, "BUTTON_WATCH_ADS", true},
        // The age screen: no tutorial or minimum rule, and its text follows the video alone.
        {"age: tutorial, few seconds", in(false, true, 10, false, true, false), true, true, "BUTTON_INSTANT_INVENTION",
            false},
        {"age: ticket, no video", in(true, true, 4000, true, false, false), true, true, "BUTTON_NO_AD_AVAILABLE", true},
    };
    // The trace adds the row's name to a failure, since every row fails on the same source lines.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const AdButtonState s = AdButton(c.In);
        EXPECT_EQ(s.Shown, c.Shown);
        // For a hidden button only Shown is checked; the other expected values in those rows are
        // fillers and promise nothing.
        if (!c.Shown)
            continue;
        EXPECT_EQ(s.Enabled, c.Enabled);
        EXPECT_EQ(s.TextKey, c.Key);
        EXPECT_EQ(s.TicketIcon, c.Ticket);
    }
}

// A modifier above one shows its excess, so 1.5 gives (1.5 - 1) * 100 = 50. One or less is shown
// whole, so 0.25 gives 25. Exactly 1.0 falls on the second side and reads +100%, the same text as
// 2.0.
TEST(ResearchButtonsTest, TheModifierTextShowsTheBonusAboveOne)
{
    EXPECT_EQ(ResearchModifierText(2.0, "J"), "+100% J");
    EXPECT_EQ(ResearchModifierText(0.25, "J"), "+25% J");
    EXPECT_EQ(ResearchModifierText(1.5, "J"), "+50% J");
    EXPECT_EQ(ResearchModifierText(1.0, "J"), "+100% J");
}

class ResearchesPanelTest : public Testing::EconomyScreensTest {
protected:
    // The save has to be stored before the game loads, and the screens are built on the loaded
    // game. With no argument no save is stored here.
    void Start(const char* save = nullptr)
    {
        if (save)
            StoreSave(save);
        LoadGame();
        BuildScreens();
        Run(0.1);
    }
    void Open()
    {
        ResearchesPanelBehaviour::ShowHide();
        Run(0.3);
        // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
        ASSERT_TRUE(Driver->IsActive(PANEL));
    }
    ResearchesPanelBehaviour* Panel() const { return Driver->Find(PANEL)->GetComponent<ResearchesPanelBehaviour>(); }
    // The path of the cell showing the research (its row's cell), empty when none shows it.
    std::string CellPath(int id) const
    {
        // The path is built from the cell object's current name, so it describes the list as it is
        // now. Ask again after a step that may refill the list instead of keeping an old string.
        ResearchSlotBehaviour* cell = Panel()->CellFor(id);
        return cell ? std::string(LIST) + "/Content/" + cell->GetSceneObject()->Name() : std::string();
    }
    // Hands back a shared pointer, so the test can go on reading the research after it has left
    // the list. Null when nothing can be started.
    std::shared_ptr<QuorlinLogic::Research> FirstAble()
    {
        const auto& able = GameManager::Researches().GetAbleToBeInvented();
        return able.empty() ? nullptr : able.front();
    }

    ::Testing::LogCapture Log;
};

TEST_F(ResearchesPanelTest, StartFinishAndCancelThroughTheCellsButtons)
{
    Start("mid_game.json");
    GameManager::Player()->IsTutorialFinished = true;
    // Balances large enough that price should not decide whether the buttons work.
    GameManager::Pocket().Jules().Initialize(1e12);
    GameManager::Pocket().Premium().Initialize(1e6);
    // The save runs a research: stopped, so that one can be started here (one at a time).
    for (const auto& running : GameManager::Researches().GetAll())
        if (running->IsInProgress())
            running->CancelResearch();
    Open();
    std::shared_ptr<QuorlinLogic::Research> research = FirstAble();
    ASSERT_TRUE(research);
    const int id = research->Id;
    std::string cell = CellPath(id);
    ASSERT_FALSE(cell.empty());
    EXPECT_TRUE(Driver->IsActive(cell + "/Invent/Button"));
    EXPECT_FALSE(Driver->IsActive(cell + "/Cancel/Button"));

    // Start: the invent button gives way to the finish and cancel buttons.
    const double jules = GameManager::Pocket().Jules().Amount();
    ASSERT_TRUE(Driver->Click(cell + "/Invent/Button"));
    Run(0.1);
    ASSERT_TRUE(research->IsInProgress());
    // Only the direction is checked, so the test does not depend on the research's exact cost.
    EXPECT_LT(GameManager::Pocket().Jules().Amount(), jules);
    cell = CellPath(id);
    EXPECT_FALSE(Driver->IsActive(cell + "/Invent/Button"));
    EXPECT_TRUE(Driver->IsActive(cell + "/Accelerate/Button"));
    EXPECT_TRUE(Driver->IsActive(cell + "/Cancel/Button"));

    // Cancel, answered no, keeps it running; answered yes stops it and the Jules stay spent.
    const double spent = GameManager::Pocket().Jules().Amount();
    // The order matters: "no" must come first, because it leaves the research running and its
    // cancel button in place for the second pass.
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes);
        ASSERT_TRUE(Driver->Click(cell + "/Cancel/Button"));
        Run(0.4);
        EXPECT_EQ(Driver->PlainText("Shell/Popups/ConfirmPopup/Window/Text").value_or(""),
            "Cancel this research? The Jules spent are not returned.");
        ASSERT_TRUE(
            Driver->Click(yes ? "Shell/Popups/ConfirmPopup/Window/Yes" : "Shell/Popups/ConfirmPopup/Window/No"));
        Run(0.4);
        EXPECT_EQ(research->IsInProgress(), !yes);
    }
    // The amount was read after the start had been paid for, so equality here means that neither
    // answer gave anything back.
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), spent);

    // Start again and finish it for gems: it leaves the list.
    cell = CellPath(id);
    ASSERT_TRUE(Driver->Click(cell + "/Invent/Button"));
    Run(0.1);
    ASSERT_TRUE(research->IsInProgress());
    // These conditions are asserted before the click, so that a refused finish is reported by its
    // cause and not as a click without effect.
    ASSERT_TRUE(research->CanBeAccelerated());
    ASSERT_TRUE(Driver->IsInteractable(CellPath(id) + "/Accelerate/Button"));
    ASSERT_FALSE(research->AccelerateRefusal());
    const double gems = GameManager::Pocket().Premium().Amount();
    // The finish button takes the place of the start button: the pointer leaves it first, as a
    // player's finger lifts between two taps.
    Driver->PointerMove({10.0f, 10.0f});
    Run(0.05);
    ASSERT_TRUE(Driver->Click(CellPath(id) + "/Accelerate/Button"));
    Run(1.2);
    EXPECT_TRUE(research->IsInvented());
    EXPECT_LT(GameManager::Pocket().Premium().Amount(), gems);
    // An invented research has no cell any more, so CellPath would return an empty string from
    // here on.
    EXPECT_EQ(Panel()->CellFor(id), nullptr);
}

TEST_F(ResearchesPanelTest, NothingToResearchShowsTheEmptyLine)
{
    Start();
    for (const auto& research : GameManager::Researches().GetAll()) {
        // Fresh requirements drop whatever the data asked for, leaving the unreachable level as
        // the one set here. This is done before opening, so the list is first filled with nothing
        // to offer.
        research->Requirements = QuorlinLogic::Requirements();
        research->Requirements.Level = 100000;
    }
    Open();
    EXPECT_TRUE(Driver->IsActive(std::string(LIST) + "/Empty"));
    EXPECT_EQ(Driver->PlainText(std::string(LIST) + "/Empty").value_or(""), "Nothing to research right now.");
}

} // namespace
} // namespace Velmora
