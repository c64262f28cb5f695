// The quests and achievements screens, played through their buttons against the packaged quests
// and achievements: 600 taps finish quest 1 (100 taps) and achievement 11 (500 taps).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/Resources.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/progression/GoalScreens.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventProgressModels.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/progression/Achievement.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/Quests.hpp"
#include "logic/support/EventsFixture.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The tests share one fixture: SetUp builds the whole shell with its popups, and the helpers then
// work at two levels. Driver and the path constants act on what the player sees, while Gems, Tap
// and Listed go straight to the logic. A test usually changes one side, lets a few frames pass and
// checks the other, so a check made without those frames may still see the old screen.
class GoalScreensTest : public Testing::ControlsTest {
protected:
    // Both prefixes end in a slash, so a path is made by appending the child's name to them.
    static constexpr const char* QUESTS = "Shell/Popups/Quests/Window/";
    static constexpr const char* ACHIEVEMENTS = "Shell/Popups/Achievements/Window/Content/List/Content/";

    void SetUp() override
    {
        // The base fixture comes first, since the lines below use the Alerts, Driver and frame
        // helpers it brings. The templates are registered before the shell is built, and the
        // tests' first look-ups need the finished shell.
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
        // Alerts records what the logic would tell the player as text keys in Shown. The tests
        // compare that whole list, so an extra alert fails them as well as a missing one.
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
    }

    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    // The component is looked up anew on each call and dereferenced at once, so this may be used
    // only after SetUp has built the shell.
    QuestsPanelBehaviour& Panel() { return *Driver->Find("Shell/Popups/Quests")->GetComponent<QuestsPanelBehaviour>(); }
    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    // This sets the balance directly. The test that uses it raises OnCurrencyChanged itself
    // afterwards so that the open panel redraws its price.
    static void SetGems(double gems) { GameManager::Pocket().Premium().Initialize(gems); }
    // The taps go to the pocket without running a frame, so callers follow them with Frames(2)
    // before they look at quests or achievements.
    static void Tap(int times)
    {
        for (int i = 0; i < times; ++i)
            GameManager::Pocket().Click(false);
    }
    static std::string QuestCell(int row, const char* part)
    {
        // For row 0 and part "Claim" the path is
        // Shell/Popups/Quests/Window/Content/Area/List/Content/Cell[0]/Claim.
        return std::string(QUESTS) + "Content/Area/List/Content/Cell[" + std::to_string(row) + "]/" + part;
    }
    // The count comes from the logic's available quests and not from the drawn cells, so it can be
    // compared with the screen. The cast keeps comparisons with int literals signed.
    static int Listed() { return static_cast<int>(GameManager::Quests().GetAvailable().size()); }
};

TEST_F(GoalScreensTest, AQuestIsClaimedOnceFromItsCellAndTheEmptyNoteFollowsTheList)
{
    // The popup is opened before any tap, so the first part of the test sees an empty list and the
    // second a filled one.
    QuestsPanelBehaviour::Open();
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Quests));
    ASSERT_EQ(Listed(), 0);
    EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoQuests"));
    ASSERT_TRUE(Driver->Click(std::string(QUESTS) + "ClaimAll"));
    Frames(2);
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"QUESTS_ALERT_NOTHING_TO_CLAIM"});

    Tap(600);
    Frames(2);
    ASSERT_GE(Listed(), 1);
    // The popup has been open since before the taps, so the panel is set up again by hand to draw
    // the new quest. After the claim below no such call is made, as there the list must redraw by
    // itself.
    Panel().Setup({});
    Frames(2);
    EXPECT_FALSE(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoQuests"));
    EXPECT_EQ(Driver->PlainText(QuestCell(0, "Claim/Label")), "Claim");
    // The list length and the gems are noted before the claim and compared relatively, so the test
    // holds whatever the reward is and however many quests the taps have finished.
    const int listed = Listed();
    const double gems = Gems();
    ASSERT_TRUE(Driver->Click(QuestCell(0, "Claim")));
    Frames(2);
    EXPECT_GT(Gems(), gems);
    EXPECT_EQ(Listed(), listed - 1);
    const double afterClaim = Gems();
    if (listed == 1) {
        EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoQuests")) << "the list redraws on its event";
    }
    // The result of this click is not asserted, because the cell may be gone by now. With one
    // quest listed at first nothing may change; with two, the click may rightly claim the second,
    // which is why the count is checked with "at most" and the gems only in the single case.
    Driver->Click(QuestCell(0, "Claim"));
    Frames(2);
    EXPECT_LE(Listed(), listed - 1);
    if (listed == 1) {
        EXPECT_EQ(Gems(), afterClaim) << "never granted twice";
    }
}

TEST_F(GoalScreensTest, ClaimAllIsGatedByTheRemotePriceInGems)
{
    Tap(600);
    Frames(2);
    ASSERT_GE(Listed(), 1);
    // The price is read from the logic and not written as a number, so the cases stay at the limit
    // when the configured price changes. At a price of 10 they would hold 9 and 10 gems.
    const int price = QuorlinLogic::Quests::ClaimAllPrice();
    const struct {
        double Gems;
        bool Claims;
    } cases[] = {{static_cast<double>(price) - 1, false}, {static_cast<double>(price), true}};
    QuestsPanelBehaviour::Open();
    Run(0.5);
    // The order of the cases matters: the refused one must leave the quests in place, since the
    // accepted one needs something to claim.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gems);
        // Alerts left from the first case would make the second one's check for an empty list
        // fail.
        Alerts->Shown.clear();
        SetGems(c.Gems);
        GameManager::EventManager().OnCurrencyChanged.Invoke(); // as a change of the purse announces itself
        Frames(1);
        // The button shows the price, red while the gems fall short of it.
        const std::string priceLabel = std::string(QUESTS) + "ClaimAll/Price";
        EXPECT_EQ(Driver->PlainText(priceLabel), std::to_string(price));
        EXPECT_EQ(Driver->Find(priceLabel)->GetComponent<Platform::Text>()->Color(),
            c.Claims ? Theme::Text : Theme::Negative);
        const int listed = Listed();
        ASSERT_TRUE(Driver->Click(std::string(QUESTS) + "ClaimAll"));
        Frames(2);
        if (c.Claims) {
            EXPECT_EQ(Listed(), 0);
            // In this case the purse held exactly the price, so the bound is 0 and the check
            // passes when the rewards are worth at least something after the price is taken.
            EXPECT_GT(Gems(), c.Gems - price) << "the price is spent and the rewards granted";
            EXPECT_TRUE(Alerts->Shown.empty());
            EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoQuests"));
        } else {
            EXPECT_EQ(Listed(), listed) << "nothing claimed";
            EXPECT_EQ(Gems(), c.Gems) << "nothing spent";
            // The recorded alert is the key, a colon and the price, so the player is told the
            // amount needed and not the amount missing.
            EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"NOT_ENOUGH_GEMS_ALERT:" + std::to_string(price)});
        }
    }
}

TEST_F(GoalScreensTest, TheEventsTabLogsInFirstAndAFailedLogInKeepsTheQuestTab)
{
    QuestsPanelBehaviour::Open();
    Run(0.5);
    // The click goes through the log-in step, which cannot succeed here. The second of run time
    // lets the refusal arrive before the selected tab is checked.
    ASSERT_TRUE(Driver->Click(std::string(QUESTS) + "Content/Tabs/Events"));
    Run(1.0);
    EXPECT_FALSE(Panel().IsEventTabSelected());
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"});
    EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Area/List"));

    // Selected without a log-in, the tab shows the events' list (none runs: the empty note).
    Panel().OnClickEventQuestsTabInternal();
    // The internal call above skips the log-in, which is how the tests reach the events' list
    // without a server.
    Frames(2);
    EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Area/Events"));
    EXPECT_FALSE(Driver->IsActive(std::string(QUESTS) + "Content/Area/List"));
    EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoEventQuests"));
    // The two tabs have separate empty notes. An untapped game has no quests to list either, so
    // this check shows that the note follows the selected tab and not just the empty list.
    EXPECT_FALSE(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoQuests"));
    // The overlay lies on the tab that is not selected, so it changes sides when the player goes
    // back to the quests below.
    EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Tabs/Quests/Overlay"));
    ASSERT_TRUE(Driver->Click(std::string(QUESTS) + "Content/Tabs/Quests"));
    Frames(2);
    EXPECT_FALSE(Panel().IsEventTabSelected());
    EXPECT_TRUE(Driver->IsActive(std::string(QUESTS) + "Content/Tabs/Events/Overlay"));
}

// The events tab over a running event: a quest locked behind another is left out, and with only
// locked quests the empty note shows.
TEST_F(GoalScreensTest, TheEventsTabLeavesOutLockedEventQuests)
{
    // Every quest in the cases shares this target of 10, while the progress stays at 3. No quest
    // is met, so only the lock decides which rows appear.
    QuorlinLogic::EventQuestRequirementModel stamina;
    stamina.UsedStamina = 10;
    struct Case {
        const char* Name;
        std::vector<std::pair<int, int>> Quests; // id, the quest it waits for (0: none)
        int Rows;
    };
    // In the first case quest 12 waits for quest 11, which is still open. In the second it waits
    // for 99, an id that is never added, so the lock cannot lift.
    const Case cases[] = {
        {"one open, one locked behind it", {{11, 0}, {12, 11}}, 1},
        {"only a locked one", {{12, 99}}, 0},
    };
    QuestsPanelBehaviour::Open();
    Run(0.5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case builds its own events and ends with EmptyEvents, so that quests of one case do
        // not show up as rows in the next while the popup stays open.
        QuorlinLogic::Testing::EventsSetup events;
        events.AddEvent(1);
        for (const auto& [id, waitsFor] : c.Quests)
            events.AddQuest(1, id, stamina, waitsFor);
        events.Register();
        events.SetCalendar({{1, -10, 1000}});
        events.SetProgress(R"({"Progress":{"1":{"EventId":1,"QuestsProgress":{"UsedStamina":3}}}})");
        Panel().OnClickEventQuestsTabInternal();
        Frames(2);
        const std::string list = std::string(QUESTS) + "Content/Area/Events/Content/";
        // Two rows are checked because no case adds more than two quests. With one row expected,
        // Cell[0] must be active and Cell[1] must not.
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(Driver->IsActive(list + "Cell[" + std::to_string(row) + "]"), row < c.Rows) << row;
        EXPECT_EQ(Driver->IsActive(std::string(QUESTS) + "Content/Area/NoEventQuests"), c.Rows == 0);
        QuorlinLogic::Testing::EventsSetup::EmptyEvents();
    }
}

// An event quest's cell: its event's title and picture, one readable line per counter (the logic's
// colours are made for a light page: on the dark card they take the theme's), the reward, the
// counters' sum against the targets' sum, and a claim that opens once the progress refresh says
// the targets are met.
TEST_F(GoalScreensTest, AnEventQuestCellShowsItsEventRequirementRewardAndProgress)
{
    QuorlinLogic::EventQuestRequirementModel targets;
    targets.UsedStamina = 10;
    targets.CollectedExpPots = 2;
    QuorlinLogic::Testing::EventsSetup events;
    events.AddEvent(1);
    // back() is event 1 only until event 2 is added, so the picture has to be set between the two
    // AddEvent calls. Event 2 stays without one for the check further down.
    events.Configuration->Events.back().EventConfig->EventImageSprite = "event_picture";
    events.AddEvent(2);
    events.AddQuest(1, 11, targets, 0, 25);
    events.AddQuest(2, 21, targets);
    events.Register();
    events.SetCalendar({{1, -10, 1000}, {2, -10, 1000}});
    // The two raw strings join into one JSON text. Event 1 has 3 of 10 stamina and 2 of 2 potions;
    // event 2 has no counters yet.
    events.SetProgress(R"({"Progress":{"1":{"EventId":1,"QuestsProgress":{"UsedStamina":3,"CollectedExpPots":2}},)"
                       R"("2":{"EventId":2,"QuestsProgress":{}}}})");
    QuestsPanelBehaviour::Open();
    Run(0.5);
    Panel().OnClickEventQuestsTabInternal();
    Frames(2);
    const std::string list = std::string(QUESTS) + "Content/Area/Events/Content/";
    // Finds a cell by its quest's id, so the test does not depend on the order of the rows. It
    // returns null when neither row holds the quest, and callers assert on that before using the
    // cell.
    auto cellOf = [&](int questId) -> EventQuestSlotBehaviour* {
        for (int row = 0; row < 2; ++row)
            if (auto* object = Driver->Find(list + "Cell[" + std::to_string(row) + "]"))
                if (auto* cell = object->GetComponent<EventQuestSlotBehaviour>();
                    cell && cell->Quest() && cell->Quest()->Id() == questId)
                    return cell;
        return nullptr;
    };
    EventQuestSlotBehaviour* cell = cellOf(11);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_eventName->GetText(), cell->Quest()->Event()->Name());
    EXPECT_FALSE(cell->_eventName->GetText().empty());

    const Platform::RichTextDocument requirement = Platform::ParseRichText(cell->_requirement->GetText());
    std::vector<Platform::Color> colours;
    for (const auto& span : requirement.Spans)
        if (span.Style.Color)
            colours.push_back(*span.Style.Color);
    // Compares red, green and blue and leaves alpha out. The tolerance of 0.01 is wider than one
    // step of an 8-bit channel (1/255, about 0.004), so rounding in the markup text does not
    // matter.
    auto near = [](const Platform::Color& a, const Platform::Color& b) {
        return std::abs(a.R - b.R) < 0.01f && std::abs(a.G - b.G) < 0.01f && std::abs(a.B - b.B) < 0.01f;
    };
    // The quest has two counters and each line carries one coloured span. The raw text is printed
    // on failure because the parsed form hides the tags.
    ASSERT_EQ(colours.size(), 2u) << cell->_requirement->GetText();
    EXPECT_EQ(std::count_if(colours.begin(), colours.end(), [&](auto c) { return near(c, Theme::Positive); }), 1)
        << "the potions are collected";
    EXPECT_EQ(std::count_if(colours.begin(), colours.end(), [&](auto c) { return near(c, Theme::Negative); }), 1)
        << "the stamina is not used up";
    EXPECT_NE(requirement.PlainText().back(), '\n') << "no empty line under the text";

    // The bar adds the counters up: 3 + 2 done against 10 + 2 wanted gives 5/12.
    EXPECT_EQ(cell->_progressBar.Value->GetText(), "5/12");
    int rewardIcons = 0;
    // Inactive children are skipped, so icons that exist but are hidden do not count as rewards.
    for (const Platform::Transform* icon : cell->_reward->GetSceneObject()->GetTransform().Children())
        rewardIcons += icon->GetSceneObject()->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rewardIcons, 1) << "the quest's gems";
    // The icon's parent is what gets hidden when there is no picture, so the parent's state is
    // checked here and for quest 21 below.
    EXPECT_TRUE(cell->_eventIcon->GetSceneObject()->GetTransform().Parent()->GetSceneObject()->ActiveSelf());
    EXPECT_FALSE(cell->_claimButton->Interactable());
    ASSERT_NE(cellOf(21), nullptr);
    EXPECT_FALSE(cellOf(21)->_eventIcon->GetSceneObject()->GetTransform().Parent()->GetSceneObject()->ActiveSelf())
        << "an event without a picture shows none";

    // The progress changes while the popup is open, and the cell must follow without being opened
    // again: 10 + 2 makes 12/12. The cell is looked up once more because a redraw may have given
    // its row to another quest.
    events.SetProgress(R"({"Progress":{"1":{"EventId":1,"QuestsProgress":{"UsedStamina":10,"CollectedExpPots":2}}}})");
    Frames(2);
    cell = cellOf(11);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->_progressBar.Value->GetText(), "12/12");
    EXPECT_TRUE(cell->Quest()->IsAbleToBeClaimed());
    EXPECT_TRUE(cell->_claimButton->Interactable());
    QuorlinLogic::Testing::EventsSetup::EmptyEvents();
}

TEST_F(GoalScreensTest, TheStarsFollowTheChainLevelAndTheState)
{
    QuorlinLogic::Player& player = *GameManager::Player();
    // Unchained achievements show three stars while claimable and none otherwise. Chained ones
    // show their level once met and one less before that: level 2 gives 2 or 1. By the same rule
    // an unmet level 0 gives -1.
    const struct {
        bool Chained;
        int Level;
        bool Met;
        bool Claimed;
        int Stars;
    } cases[] = {
        {false, 0, false, false, 0},
        {false, 0, true, false, 3},
        {false, 0, true, true, 0},
        {true, 1, false, false, 0},
        {true, 1, true, false, 1},
        {true, 2, true, false, 2},
        {true, 2, false, false, 1},
        {true, 3, true, false, 3},
        {true, 3, true, true, 3},
        {true, 0, false, false, -1},
    };
    // Claims are kept on the player by id, so every case takes a new one, starting at 9001. A
    // shared id would make later cases claimed too.
    int id = 9000;
    for (const auto& c : cases) {
        QuorlinLogic::Achievement achievement;
        achievement.Id = ++id;
        achievement.IsChained = c.Chained;
        achievement.StarsNumber = c.Level;
        // A target of 0 clicks is met at once, while 1000000000 stays out of reach because this
        // test never taps.
        achievement.QuestRequirement.NumberOfClicks = c.Met ? 0 : 1000000000;
        if (c.Claimed)
            player.ClaimAchievement(id);
        EXPECT_EQ(AchievementSlotBehaviour::StarsIndex(&achievement), c.Stars)
            << "chained " << c.Chained << " level " << c.Level << " met " << c.Met << " claimed " << c.Claimed;
    }
    EXPECT_EQ(AchievementSlotBehaviour::StarsIndex(nullptr), 0);
}

TEST_F(GoalScreensTest, AnAchievementIsClaimedOnceFromItsCell)
{
    Tap(600);
    Frames(2);
    // The update comes after the taps and before the popup opens, so the list is drawn from
    // refreshed achievements.
    GameManager::Achievements().Update();
    AchievementsPanelBehaviour::Open();
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::Achievements));
    const std::string cell = std::string(ACHIEVEMENTS) + "Cell[0]/";
    // Achievement 11 is the first level of its chain: one star, lit as it can be claimed.
    EXPECT_EQ(Driver->PlainText(cell + "Stars"), "\xE2\x98\x85\xE2\x98\x86\xE2\x98\x86") << "claimable first";
    const double gems = Gems();
    // The badge count is noted before the claim, since a claim must lower it by exactly one
    // whatever its starting value.
    const int claimable = BadgeActions::AchievementsToClaim();
    ASSERT_GE(claimable, 1);
    ASSERT_TRUE(Driver->Click(cell + "Claim"));
    Frames(2);
    EXPECT_GT(Gems(), gems);
    EXPECT_EQ(BadgeActions::AchievementsToClaim(), claimable - 1);
    const double afterClaim = Gems();
    // The list redrew on the claim: the first cell is another achievement now, or a claimed one.
    Driver->Click(cell + "Claim");
    Frames(2);
    // The second click may rightly claim another achievement, so the gems may grow again. What it
    // must not do is take any away or raise the number left to claim.
    EXPECT_GE(Gems(), afterClaim);
    EXPECT_LE(BadgeActions::AchievementsToClaim(), claimable - 1);
}

} // namespace
} // namespace Velmora
