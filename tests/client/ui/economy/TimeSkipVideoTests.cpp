/*
 * Checks on the research cell and on the age screen that the video button shortens a running
 * invention, first by spending a held ticket and then by playing a video. The fixture loads a
 * save, cancels whatever was being invented and starts one item of known length, so the time left
 * can be compared with fixed cuts. Both screens go through the same steps, and the video half
 * relies on the ticket half having emptied the inventory. Start has to run before the other
 * helpers, which work on the loaded player and the built screens.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "client/services/AdsManager.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/economy/AgePanel.hpp"
#include "client/ui/economy/EconomyScreensFixture.hpp"
#include "client/ui/economy/ResearchesPanel.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

constexpr int VIDEO_TICKET = 151;
constexpr double LONG_INVENTION = 7200.0; // well above the seconds from which the video is offered
constexpr double VIDEO_CUT = 1800.0; // the seconds one video (or ticket) takes off

// The age-3 save, its tutorial done, with one long research or age running and its screen open.
class TimeSkipVideoTest : public Testing::EconomyScreensTest {
protected:
    // Has to stay a void function, because ASSERT_TRUE returns without a value when it fails.
    void Start()
    {
        StoreSave("mid_game.json");
        LoadGame();
        GameManager::Player()->IsTutorialFinished = true;
        // A sum this large keeps the price of a research or an age from blocking its start.
        GameManager::Pocket().Jules().Initialize(1e15);
        BuildScreens();
        // Whatever the save left in progress is cancelled, so the item started by StartAndOpen is
        // the one running when the button is pressed.
        for (const auto& research : GameManager::Researches().GetAll())
            if (research->IsInProgress())
                research->CancelResearch();
        for (const auto& age : GameManager::Ages().GetAll())
            if (age->IsInProgress())
                age->CancelResearch();
        // The rewarded videos load.
        Run(0.3);
        ASSERT_TRUE(GameMaster::AdsManager()->IsRewardedVideoReady());
    }
    static double Tickets() { return GameManager::Player()->GetInventory().GetAmount(VIDEO_TICKET); }
    // Brings the count to exactly the amount asked: with 3 owned and 1 asked it spends 2, with 0
    // owned it adds 1, and with equal counts it does nothing.
    static void SetTickets(double amount)
    {
        QuorlinLogic::Inventory& inventory = GameManager::Player()->GetInventory();
        const double owned = inventory.GetAmount(VIDEO_TICKET);
        if (owned > amount)
            inventory.Spend(VIDEO_TICKET, owned - amount);
        else if (owned < amount)
            inventory.AddItem(VIDEO_TICKET, amount - owned);
    }

    // Starts a long invention on the screen's side and opens the screen: the video button's path.
    std::string StartAndOpen(bool age, std::shared_ptr<QuorlinLogic::Research>& running)
    {
        if (age) {
            running = GameManager::Ages().GetNextAge();
        } else {
            // The list can be empty, and front() on it would be undefined, so that case becomes
            // null. A null item and a refused start both end as an empty path, which the test
            // asserts against.
            const auto& able = GameManager::Researches().GetAbleToBeInvented();
            running = able.empty() ? nullptr : able.front();
        }
        if (!running)
            return {};
        // Set before the start, so that neither the item's own conditions nor its own length
        // decide the outcome.
        running->Requirements = QuorlinLogic::Requirements();
        running->InventionTime = LONG_INVENTION;
        if (!running->Start())
            return {};
        if (age) {
            AgePanelBehaviour::ShowHide();
            Run(0.5);
            return "Shell/Popups/Age/Window/Ad";
        }
        ResearchesPanelBehaviour::ShowHide();
        Run(0.5);
        // The path needs the name of the cell's object, so the cell is looked up by the research's
        // id once the screen has had half a second to open.
        ResearchSlotBehaviour* cell
            = Driver->Find("Shell/Popups/Researches")->GetComponent<ResearchesPanelBehaviour>()->CellFor(running->Id);
        return cell ? "Shell/Popups/Researches/Window/List/Content/" + cell->GetSceneObject()->Name() + "/Ad/Button"
                    : std::string();
    }

    std::string Label(const std::string& button) const
    {
        Platform::SceneObject* label = Driver->Find(button + "/Label");
        Platform::Text* text = label ? label->GetComponent<Platform::Text>() : nullptr;
        return text ? std::string(text->GetText()) : std::string();
    }
};

// A held ticket is spent first and takes the time off at once; without one, a watched video does,
// and nothing is spent. The age screen also keeps the time of its last video.
TEST_F(TimeSkipVideoTest, ATicketIsSpentFirstThenAVideoTakesTheTimeOff)
{
    Start();
    for (const bool age : {false, true}) {
        SCOPED_TRACE(age ? "age screen" : "research cell");
        std::shared_ptr<QuorlinLogic::Research> running;
        const std::string button = StartAndOpen(age, running);
        ASSERT_FALSE(button.empty());
        SetTickets(1.0);
        Run(2.5);
        const std::string ticketIcon = IconStringGetter::GetIcon(TextIcon::VideoTicket);
        ASSERT_TRUE(Driver->IsActive(button));
        EXPECT_NE(Label(button).find(ticketIcon), std::string::npos) << "the ticket's icon while one is held";
        EXPECT_TRUE(Driver->IsInteractable(button));

        double left = running->SecondsLeft();
        ASSERT_TRUE(Driver->Click(button));
        Run(0.1);
        EXPECT_EQ(Tickets(), 0.0);
        EXPECT_FALSE(Driver->IsActive("Shell/TestVideo/Screen")) << "a ticket plays no video";
        // About 7197 s are left before the click (7200 less the 0.5 and 2.5 already run) and about
        // 5397 after it. The tolerance covers the 0.1 s run in between.
        EXPECT_NEAR(running->SecondsLeft(), left - VIDEO_CUT, 1.0);
        EXPECT_EQ(Label(button).find(ticketIcon), std::string::npos) << "the video's icon once none is left";
        EXPECT_TRUE(Driver->IsInteractable(button)) << "a video is ready";

        left = running->SecondsLeft();
        // Zeroed for both screens, so that a later value above zero shows that this video wrote
        // it.
        GameMaster::Settings()->SetAgeAdViewTimestamp(0.0);
        Driver->PointerMove({10.0f, 10.0f});
        Run(0.05);
        ASSERT_TRUE(Driver->Click(button));
        Run(0.1);
        ASSERT_TRUE(Driver->IsActive("Shell/TestVideo/Screen"));
        Run(16.0);
        EXPECT_FALSE(Driver->IsActive("Shell/TestVideo/Screen"));
        // Time goes on while the video plays: from about 5397 s, 16 s of playing and the cut of
        // 1800 leave about 3581. The short runs around the click fall within the tolerance.
        EXPECT_NEAR(running->SecondsLeft(), left - 16.0 - VIDEO_CUT, 1.5);
        EXPECT_EQ(Tickets(), 0.0);
        // One check for both passes: the timestamp must be set for the age screen and still be
        // zero for the research cell.
        EXPECT_EQ(GameMaster::Settings()->AgeAdViewTimestamp() > 0.0, age);

        // The invention is cancelled and the popups are closed, so the age pass does not begin
        // with the research still running or its screen open.
        running->CancelResearch();
        GameMaster::PopupManager()->HideAll(nullptr);
        Run(0.5);
    }
}

} // namespace
} // namespace Velmora
