// The login calendar and the daily tasks screens, played through their buttons against the
// packaged calendar, tasks and milestones.
#include <gtest/gtest.h>

#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/progression/DailyScreens.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

class DailyScreensTest : public Testing::ControlsTest {
protected:
    static constexpr const char* CALENDAR = "Shell/Popups/DailyCalendar/Window/";
    static constexpr const char* TASKS = "Shell/Popups/DailyTasks/Window/Content/";

    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        QuorlinLogic::Player* player = GameManager::Player();
        player->IsTutorialFinished = true;
        // Today's reset is behind us, so the day's counts set here stay.
        player->LastDailyTasksReset = QuorlinLogic::Timer::DayTimestamp();
        ShellScreen::Build();
        Frames(2);
    }

    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    DailyCalendarPopupBehaviour& Calendar()
    {
        return *Driver->Find("Shell/Popups/DailyCalendar")->GetComponent<DailyCalendarPopupBehaviour>();
    }
    DailyTasksPanel& Tasks() { return *Driver->Find("Shell/Popups/DailyTasks")->GetComponent<DailyTasksPanel>(); }
    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    static std::string Cell(int row, const char* part)
    {
        // The row is a place in the list as shown, not a task id: Cell(0, "Claim") leads to the
        // first row's button, and after a claim and a refresh that row can hold another task.
        return std::string(TASKS) + "Tasks/List/Content/Cell[" + std::to_string(row) + "]/" + part;
    }
    // Finishes the day's count of a task without claiming it.
    static void Finish(int taskId)
    {
        // Sets the count to exactly what the task requires. Progress is kept by task type, so
        // tasks sharing a type share the count, and an id not in the list changes nothing. No
        // event is raised here: a screen already open needs Refresh, and a badge needs
        // DailyTaskChanged.
        for (const auto& task : GameManager::DailyTasks().GetAll())
            if (task->Id() == taskId) {
                auto& progress = GameManager::Player()->DailyTasksProgress;
                // The progress is optional and may be unset, so it is created before the first
                // write.
                if (!progress)
                    progress.emplace();
                (*progress)[task->Type()] = task->ReqValue();
            }
    }
};

TEST(DailyCalendarColors, TheColoursRepeatEverySevenDaysWithinTheList)
{
    // The expected index is the day modulo 7, then held to the last colour. Day 8 of 7 colours
    // gives 1; day 6 of 3 gives 6, held to 2, where a plain modulo 3 would give 0; day 7 of 3
    // gives 0.
    const struct {
        int Day, Colors, Index;
    } cases[] = {{1, 7, 1}, {6, 7, 6}, {7, 7, 0}, {8, 7, 1}, {14, 7, 0}, {3, 3, 2}, {6, 3, 2}, {7, 3, 0}, {5, 1, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(DailyCalendarDaySlotBehaviour::ColorIndex(c.Day, c.Colors), c.Index) << c.Day << " of " << c.Colors;
}

TEST(DailyTasksBar, TheBarNeverLooksEmptyNorOverflows)
{
    // The value is the share of the maximum, held between 0.035 and 1: 1 of 100 is 0.01 and is
    // raised to 0.035, 20 of 100 stays 0.2, and 150 of 100 is cut to 1. A maximum of 0 gives a
    // full bar.
    const struct {
        double Progress;
        int Max;
        float Value;
    } cases[]
        = {{1, 10000, 0.035f}, {1, 100, 0.035f}, {20, 100, 0.2f}, {100, 100, 1.0f}, {150, 100, 1.0f}, {0, 0, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DailyTasksPanel::BarValue(c.Progress, c.Max), c.Value) << c.Progress << "/" << c.Max;
}

TEST_F(DailyScreensTest, TheCalendarsSlotsAppearOneAfterAnotherAndAClaimGrantsOnceAndCloses)
{
    DailyCalendarPopupBehaviour::Open();
    Frames(3);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::DailyCalendar));
    EXPECT_LT(Calendar().SlotsShown(), 7) << "not all in one frame";
    Run(0.5);
    EXPECT_EQ(Calendar().SlotsShown(), 7);
    EXPECT_EQ(Driver->PlainText(std::string(CALENDAR) + "Content/Grid/Day[0]/Day"), "Day 1");
    EXPECT_EQ(Driver->PlainText(std::string(CALENDAR) + "Content/Progress/Value"), "Day 1 of 7");
    EXPECT_FALSE(Calendar().SlotAt(0)->Day()->IsClaimed());

    // Shown again at once: the task restarts and reuses the slots.
    Calendar().Setup({});
    Run(0.5);
    // Counts the slots created, not those visible: making them anew on the second set-up would
    // bring it to 14.
    EXPECT_EQ(Calendar().SlotsMade(), 7);

    const double gems = Gems();
    ASSERT_TRUE(Driver->Click(std::string(CALENDAR) + "Claim"));
    Run(0.5);
    EXPECT_GT(Gems(), gems);
    const double afterClaim = Gems();
    EXPECT_FALSE(Popups().IsOpened(PopAbleType::DailyCalendar)) << "a claim closes the popup";
    // The current day moves on with the claim itself, although day 2 cannot be claimed until
    // later. That is why the reopened popup below reads "Day 2 of 7" while its first slot is
    // marked claimed.
    EXPECT_EQ(GameManager::DailyLoginCalendar().GetCurrentCalendarDay(), 2);

    // The same day again: the button is off and a forced click changes nothing.
    DailyCalendarPopupBehaviour::Open();
    Run(0.5);
    EXPECT_TRUE(Calendar().SlotAt(0)->Day()->IsClaimed());
    EXPECT_TRUE(Driver->IsActive(std::string(CALENDAR) + "Content/Grid/Day[0]/Claimed"));
    // Calls the handler directly, past the disabled button, so the refusal has to come from the
    // claim logic.
    Calendar().OnClickClaim();
    Run(0.5);
    EXPECT_EQ(Gems(), afterClaim);
    EXPECT_TRUE(Popups().IsOpened(PopAbleType::DailyCalendar)) << "a refused claim leaves it open";
    EXPECT_EQ(Driver->PlainText(std::string(CALENDAR) + "Content/Progress/Value"), "Day 2 of 7");
}

TEST_F(DailyScreensTest, ATaskAndAMilestoneAreClaimedOnceThroughTheirButtons)
{
    Finish(1);
    // Counted after the task is finished and before it is claimed, so the claim alone accounts for
    // the one row fewer below.
    const std::size_t listed = GameManager::DailyTasks().GetAllTasksForDisplay().size();
    DailyTasksPanel::Open();
    Run(0.5);
    ASSERT_TRUE(Popups().IsOpened(PopAbleType::DailyTasks));
    EXPECT_GE(GameMaster::Settings()->DailyTaskViewTimestamp(), QuorlinLogic::Timer::DayTimestamp())
        << "opening marks the tasks viewed";
    EXPECT_EQ(Driver->PlainText(Cell(0, "Points")), "20") << "the claimable task first";
    EXPECT_TRUE(Driver->IsActive(std::string(TASKS) + "Top/Chests/Milestone[0]/Locked"));
    ASSERT_TRUE(Driver->Click(Cell(0, "Claim")));
    Frames(2);
    EXPECT_EQ(GameManager::DailyTasks().GetCollectedDailyPoints(), 20);
    EXPECT_EQ(Driver->PlainText(std::string(TASKS) + "Top/Score"), "20");
    EXPECT_EQ(GameManager::DailyTasks().GetAllTasksForDisplay().size(), listed - 1) << "the claimed task left the list";

    Finish(2);
    // Finish tells the open panel nothing, so it is set up again by hand; the newly claimable task
    // 2 then takes row 0.
    Tasks().Refresh();
    Frames(2);
    ASSERT_TRUE(Driver->Click(Cell(0, "Claim")));
    Frames(2);
    // Two tasks of 20 points each make 40, which is enough for the first chest to change from
    // locked to ready.
    EXPECT_EQ(GameManager::DailyTasks().GetCollectedDailyPoints(), 40);
    ASSERT_TRUE(Driver->IsActive(std::string(TASKS) + "Top/Chests/Milestone[0]/Ready"));
    const double gems = Gems();
    ASSERT_TRUE(Driver->Click(std::string(TASKS) + "Top/Chests/Milestone[0]"));
    Frames(2);
    EXPECT_EQ(Gems(), gems + 5);
    EXPECT_TRUE(Driver->IsActive(std::string(TASKS) + "Top/Chests/Milestone[0]/Claimed"));
    // The click must still land, since a claimed chest remains clickable; it is the unchanged gem
    // count that shows the second claim was refused.
    ASSERT_TRUE(Driver->Click(std::string(TASKS) + "Top/Chests/Milestone[0]"));
    Frames(2);
    EXPECT_EQ(Gems(), gems + 5) << "never granted twice";
}

TEST_F(DailyScreensTest, PinnedTasksStayListedUntilTheNextSetUpAndTheTimerIsWrittenOncePerSecond)
{
    DailyTasksPanel::Open();
    Run(0.5);
    ASSERT_TRUE(Driver->Click(Cell(0, "Pin")));
    Frames(1);
    EXPECT_EQ(GameManager::Player()->GetPinnedDailyTasks().size(), 1u);
    EXPECT_TRUE(Driver->IsActive(Cell(0, "Pin/Mark")));
    ASSERT_TRUE(Driver->Click(std::string(TASKS) + "Tabs/Pinned"));
    Frames(2);
    EXPECT_TRUE(Tasks().IsShowingPinnedQuests());
    // The overlay lies on the tab that is not selected, so choosing Pinned puts it on All.
    EXPECT_TRUE(Driver->IsActive(std::string(TASKS) + "Tabs/All/Overlay"));
    EXPECT_FALSE(Driver->IsActive(std::string(TASKS) + "Tabs/Pinned/Overlay"));
    ASSERT_TRUE(Driver->IsActive(Cell(0, "Pin")));
    // Just one task is pinned, so a second row would mean the filter let others through.
    EXPECT_FALSE(Driver->IsActive(std::string(TASKS) + "Tasks/List/Content/Cell[1]"));
    ASSERT_TRUE(Driver->Click(Cell(0, "Pin")));
    Frames(1);
    EXPECT_FALSE(Driver->IsActive(Cell(0, "Pin/Mark")));
    EXPECT_TRUE(Driver->IsActive(Cell(0, "Pin"))) << "kept until the next set-up";
    // This is the next set-up: it reads the pins afresh, and the row that was unpinned above
    // disappears.
    Tasks().Refresh();
    Frames(2);
    EXPECT_FALSE(Driver->IsActive(Cell(0, "Pin")));

    const int writes = Tasks().TimerWrites();
    Run(3.0);
    // Three seconds should give about three writes; one either way allows for where within a
    // second the run begins and ends. A write on every frame would go far beyond 4.
    EXPECT_GE(Tasks().TimerWrites() - writes, 2);
    EXPECT_LE(Tasks().TimerWrites() - writes, 4) << "once a second, not every frame";
    // The text is optional: a missing label becomes an empty string, which fails the search
    // instead of being read without a value.
    EXPECT_NE(Driver->PlainText(std::string(TASKS) + "Top/Timer").value_or("").find("New tasks in"), std::string::npos);
}

// What a badge shows: "hidden", or its mark ("check", "exclamation").
std::string Shown(const BadgeBehaviour& badge)
{
    // The group is checked first because it fades the whole badge, whatever alpha its marks have.
    // A badge still fading counts as hidden below 0.99.
    if (badge.Group->Alpha() < 0.99f)
        return "hidden";
    // A mark must be fully opaque to count, so one caught halfway through a fade gives "none". The
    // tests run half a second before asking.
    if (badge.Check && badge.Check->Alpha() == 1.0f)
        return "check";
    if (badge.Exclamation && badge.Exclamation->Alpha() == 1.0f)
        return "exclamation";
    return "none";
}

TEST_F(DailyScreensTest, TheBadgeMarksUnseenTasksThenClaimableOnes)
{
    Platform::SceneObject* button = MakeElement("Daily", Canvas, {100, 100, 200, 200});
    BadgeBehaviour* badge = AttachDailyTasksBadge(*button);
    Run(0.5);
    EXPECT_EQ(Shown(*badge), "exclamation") << "not viewed today";
    DailyTasksPanel::Open();
    Run(0.5);
    EXPECT_EQ(Shown(*badge), "hidden") << "viewed: the client event refreshes it";
    Finish(1);
    // Finish changes only the stored count, so the event is raised here to make the badge look
    // again. The tasks are already viewed by now, so the check comes from the claimable task
    // alone.
    GameManager::EventManager().DailyTaskChanged.Invoke();
    Run(0.5);
    EXPECT_EQ(Shown(*badge), "check") << "a task to claim";
}

} // namespace
} // namespace Velmora
