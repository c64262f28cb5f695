// Daily tasks and milestones: progress and the claim's tolerance, the display order, the day's
// points, the milestone pair (reached at its score, badged only above it), claims local and
// through a running collecting event, and the daily reset once per day under any server offset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/support/EventsFixture.hpp"

namespace QuorlinLogic {
namespace {

// Drives the daily tasks held by GameManager with real events and a real player record. A test
// loads rows through Load, sets counts through Count, claims, and reads back the pocket, the
// claims and the event counters; the daily reset is reached only through Tick.
class DailyTasksTest : public Testing::RewardFixture, public Testing::EventsSetup {
protected:
    // The handlers added in SetUp raise these three counters. Loading can raise events too, so a
    // test zeroes a counter just before the calls it wants to measure.
    int Changed = 0;
    int StateChanged = 0;
    int TaskClaimed = 0;

    void SetUp() override
    {
        RewardFixture::SetUp();
        EmptyEvents();
        // Stamps today as already reset; with an older stamp the first Tick would wipe the counts
        // and claims a test has just set up.
        ThePlayer().LastDailyTasksReset = Timer::DayTimestamp();
        EventManager& events = GameManager::EventManager();
        events.DailyTaskChanged.Add(this, [this] { ++Changed; });
        events.DailyTaskStateChanged.Add(this, [this](TaskType) { ++StateChanged; });
        events.OnDailyTaskClaimed.Add(this, [this] { ++TaskClaimed; });
    }
    // The handlers capture this, so they have to be gone from the shared event manager before the
    // fixture is destroyed.
    void TearDown() override
    {
        EventManager& events = GameManager::EventManager();
        events.DailyTaskChanged.Remove(this);
        events.DailyTaskStateChanged.Remove(this);
        events.OnDailyTaskClaimed.Remove(this);
        EmptyEvents();
        // GameManager's tasks are reached through a static accessor and would carry over, so an
        // empty save replaces the rows of this test.
        GameManager::DailyTasks().InitializeDailyTasks(GameSave());
        RewardFixture::TearDown();
    }

    // Loads tasks of (id, kind, target, points) and milestones of (id, score, gems).
    struct TaskRow {
        int Id;
        TaskType Type;
        int ReqValue;
        int Points;
    };
    struct MilestoneRow {
        int Id;
        int Score;
        double Gems;
    };
    // Both lists are emplaced even when no rows are given, so the save holds an empty list and not
    // an absent one. Nothing here clears the player's claims or counts: a test that loads the same
    // id twice has to reset those itself.
    DailyTasks& Load(const std::vector<TaskRow>& tasks, const std::vector<MilestoneRow>& milestones = {})
    {
        GameSave save;
        save.DailyTasks.emplace();
        for (const TaskRow& row : tasks) {
            auto model = std::make_shared<DailyTaskModel>();
            model->Id = row.Id;
            model->Type = row.Type;
            model->ReqValue = row.ReqValue;
            model->DailyPoints = row.Points;
            save.DailyTasks->push_back(model);
        }
        save.DailyMilestones.emplace();
        for (const MilestoneRow& row : milestones) {
            auto model = std::make_shared<MilestoneModel>();
            model->Id = row.Id;
            model->RequiredScore = row.Score;
            model->Reward = std::make_shared<RewardModel>();
            model->Reward->Items.push_back({GEMS, row.Gems});
            save.DailyMilestones->push_back(model);
        }
        DailyTasks& daily = GameManager::DailyTasks();
        daily.InitializeDailyTasks(save);
        return daily;
    }
    // Returns null for an id that was not loaded. The tests dereference the result directly, so
    // they may ask only for ids they passed to Load.
    std::shared_ptr<DailyTask> Task(int id)
    {
        for (const auto& task : GameManager::DailyTasks().GetAll())
            if (task->Id() == id)
                return task;
        return nullptr;
    }
    // Sets the count and does not add to it. The map is optional and is absent after a reset, so
    // it is created on first use.
    void Count(TaskType type, double amount)
    {
        if (!ThePlayer().DailyTasksProgress)
            ThePlayer().DailyTasksProgress.emplace();
        (*ThePlayer().DailyTasksProgress)[type] = amount;
    }
    // Starts a new frame and then runs the Loop handlers, among them the daily reset. It leaves
    // the clock alone, so Now and the server time have to be set before the call.
    void Tick()
    {
        ++Frame;
        GameManager::EventManager().Loop.Invoke();
    }
};

TEST_F(DailyTasksTest, ProgressReachesClaimableWithinItsToleranceAndAClaimNeedsIt)
{
    struct Case {
        double Count;
        int Target;
        float Progress;
        bool Claimable;
    };
    // The tolerance lies between the first two rows: 9.995 of 10 is 0.005 short and still
    // claimable, 9.98 is 0.02 short and refused. Progress is held within 0 and 1, so 25 of 10
    // reads 1 and -3 reads 0.
    const Case cases[] = {
        {9.995, 10, 0.9995f, true},
        {9.98, 10, 0.998f, false},
        {0, 0, 1.0f, true}, // no target: claimable at once
        {25, 10, 1.0f, true}, // clamped
        {-3, 10, 0.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        // Every case uses task 1, so a claim left from the case before would make the next one
        // refuse.
        ThePlayer().ClaimedDailyTasks.reset();
        ThePlayer().DailyTasksProgress.emplace();
        Load({{1, TaskType::TapTap, c.Target, 10}});
        Count(TaskType::TapTap, c.Count);
        EXPECT_FLOAT_EQ(Task(1)->GetProgress(), c.Progress);
        EXPECT_EQ(Task(1)->IsAbleToBeClaimed(), c.Claimable);
        EXPECT_EQ(Task(1)->Claim(false), c.Claimable);
        EXPECT_EQ(Task(1)->IsClaimed(), c.Claimable);
    }
    // A claimed task reports its full target and cannot be claimed again.
    ThePlayer().ClaimedDailyTasks.reset();
    Load({{1, TaskType::TapTap, 10, 10}});
    Count(TaskType::TapTap, 10);
    ASSERT_TRUE(Task(1)->Claim(false));
    EXPECT_EQ(Task(1)->GetProgressAmount(), 10.0);
    EXPECT_EQ(Task(1)->GetProgress(), 1.0f);
    // Passing true does not get past the claimed check either.
    EXPECT_FALSE(Task(1)->Claim(true));
}

TEST_F(DailyTasksTest, AClaimRaisesItsEventsAndReportsItWithoutWaiting)
{
    auto network = UseNetwork([] { return nullptr; }); // the report fails: nothing changes
    Load({{1, TaskType::Research, 2, 10}});
    Count(TaskType::Research, 2);
    // Cleared after loading and counting, so that the ones expected below come from the claim
    // alone.
    StateChanged = TaskClaimed = 0;
    ASSERT_TRUE(Task(1)->Claim(false));
    EXPECT_EQ(StateChanged, 1);
    EXPECT_EQ(TaskClaimed, 1);
    ASSERT_EQ(network->Sent.size(), 1u);
    EXPECT_NE(dynamic_cast<DailyTaskClaimedRequest*>(network->Sent[0].get()), nullptr);
    EXPECT_TRUE(Task(1)->IsClaimed());
    EXPECT_TRUE(Blocker->Plain.empty()) << "input is not blocked for the report";
}

TEST_F(DailyTasksTest, SkippingCostsTheConfiguredGemsAndClaimsWithoutProgress)
{
    UseNetwork([] { return nullptr; });
    TheConfig().PremiumCostOfDailyTaskSkip = 15;
    Load({{1, TaskType::TapTap, 500, 20}});
    // One gem below the price of 15: the skip is refused as a whole, with the balance and the task
    // left as they were.
    GameManager::Pocket().Premium().Initialize(14);
    EXPECT_FALSE(Task(1)->SkipForGems());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 14);
    EXPECT_FALSE(Task(1)->IsClaimed());

    GameManager::Pocket().Premium().Initialize(20);
    // 20 gems less 15 leaves 5. The count is still 0 of 500, so the skip does not ask for
    // progress, yet the task's 20 points are collected as with a normal claim.
    EXPECT_TRUE(Task(1)->SkipForGems());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 5);
    EXPECT_TRUE(Task(1)->IsClaimed());
    EXPECT_EQ(GameManager::DailyTasks().GetCollectedDailyPoints(), 20);
    EXPECT_FALSE(Task(1)->SkipForGems()) << "claimed: nothing is spent again";
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 5);
}

TEST_F(DailyTasksTest, TasksSortClaimableFirstThenByProgressThenById)
{
    // Task 5 is at 1 of 1 and claimable, task 9 at 0.9, tasks 1 and 2 both at 0.5. The tie falls
    // to the lower id although 2 is loaded before 1, which gives 5, 9, 1, 2.
    Load({{5, TaskType::TapTap, 1, 1}, {2, TaskType::Research, 10, 1}, {1, TaskType::Quest, 10, 1},
        {9, TaskType::CraftItem, 10, 1}});
    Count(TaskType::TapTap, 1);
    Count(TaskType::Research, 5);
    Count(TaskType::Quest, 5);
    Count(TaskType::CraftItem, 9);
    std::vector<std::shared_ptr<DailyTask>> shown = GameManager::DailyTasks().GetAllTasksForDisplay();
    std::sort(shown.begin(), shown.end(), [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    std::vector<int> ids;
    for (const auto& task : shown)
        ids.push_back(task->Id());
    EXPECT_EQ(ids, (std::vector<int>{5, 9, 1, 2}));
    // A positive result means "after", so a null task would sort before a real one.
    EXPECT_EQ(shown[0]->CompareTo(nullptr), 1);
    EXPECT_EQ(shown[0]->CompareTo(shown[0].get()), 0);
}

TEST_F(DailyTasksTest, TheDaysProgressIsOneUntilPointsAreCollected)
{
    UseNetwork([] { return nullptr; });
    EXPECT_EQ(Load({}).Progress(), 1.0);
    // Targets of 0 make the tasks claimable at once, so only their points matter here.
    DailyTasks& daily
        = Load({{1, TaskType::TapTap, 0, 15}, {2, TaskType::Research, 0, 25}, {3, TaskType::Quest, 0, 5}});
    EXPECT_EQ(daily.Progress(), 1.0);
    ASSERT_TRUE(Task(1)->Claim(false));
    ASSERT_TRUE(Task(2)->Claim(false));
    // This is the plain sum of the claimed points, 15 + 25, and not a fraction of the 45 on offer.
    // The 1 returned before any claim stands in for a sum of 0.
    EXPECT_EQ(daily.Progress(), 40.0);
    EXPECT_EQ(daily.GetClaimedTasksCount(), 2);
    EXPECT_EQ(daily.GetTotalTasksCount(), 3);
    EXPECT_EQ(daily.GetAllTasksForDisplay().size(), 1u);
    // Task 2 is pinned but already claimed, so the display list drops it and keeps only task 3.
    ThePlayer().GetPinnedDailyTasks() = {2, 3};
    ASSERT_EQ(daily.GetPinnedTasksForDisplay().size(), 1u);
    EXPECT_EQ(daily.GetPinnedTasksForDisplay()[0]->Id(), 3);
}

TEST_F(DailyTasksTest, AMilestoneReachedExactlyIsClaimableButNotBadged)
{
    UseNetwork([] { return nullptr; });
    // One claim brings exactly 40 points: equal to the score of milestone 7 and 20 short of
    // milestone 8.
    DailyTasks& daily = Load({{1, TaskType::TapTap, 0, 40}}, {{7, 40, 5}, {8, 60, 9}});
    ASSERT_TRUE(Task(1)->Claim(false));
    EXPECT_TRUE(daily.IsMilestoneReached(7));
    EXPECT_TRUE(daily.IsMilestoneAbleToBeClaimed(7));
    EXPECT_FALSE(daily.IsMilestoneReached(8));
    EXPECT_FALSE(daily.IsAnyMilestoneAbleToBeClaimed()) << "the badges ask for strictly more points";

    Changed = 0;
    daily.ClaimMilestone(8); // not reached: refused
    daily.ClaimMilestone(7);
    EXPECT_TRUE(daily.IsMilestoneClaimed(7));
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 5);
    // Two calls, one change: the refused claim of milestone 8 raises no event.
    EXPECT_EQ(Changed, 1);
    daily.ClaimMilestone(7); // claimed: refused
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 5);
    EXPECT_FALSE(daily.IsMilestoneClaimed(8));
}

TEST_F(DailyTasksTest, DuringARunningCollectingEventTheServerGrantsTheMilestone)
{
    AddEvent(3).IsDailyQuestMilestoneCollectable = true;
    Register();
    // A coming event (within the entry window) does not collect yet.
    SetCalendar({{3, 600, 3600}});
    DailyTasks& daily = Load({{1, TaskType::TapTap, 0, 50}}, {{7, 40, 5}});
    auto network = std::make_shared<Testing::ScriptedNetwork>(); // answers when the test says
    GameManager::RegisterNetworkManager(network);
    ASSERT_TRUE(Task(1)->Claim(false));
    EXPECT_FALSE(daily.IsEventRewardCollectingActive());
    // The event has now begun, so from here a milestone claim goes to the server and waits for its
    // answer, where a task claim is only reported.
    SetCalendar({{3, -60, 3600}});
    ASSERT_TRUE(daily.IsEventRewardCollectingActive());

    RequestResponse ok;
    ok.Status = ResponseStatus::Ok;
    RequestResponse refused;
    refused.Status = static_cast<ResponseStatus>(403);
    struct Case {
        const char* Name;
        const RequestResponse* Answer;
        bool Granted;
    };
    // The granted case has to come last. The two failures leave the milestone unclaimed, so the
    // next pass can send again, while after "ok" a further claim would be refused.
    const Case cases[] = {{"no answer", nullptr, false}, {"a refusal", &refused, false}, {"ok", &ok, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Drops the requests of earlier steps, such as the report of the task claim, so that
        // Sent[0] is this pass's milestone request.
        network->Sent.clear();
        Blocker->Plain.clear();
        daily.ClaimMilestone(7);
        ASSERT_EQ(network->Sent.size(), 1u);
        EXPECT_NE(dynamic_cast<DailyTaskMilestoneClaimedRequest*>(network->Sent[0].get()), nullptr);
        EXPECT_TRUE(daily.IsClaiming());
        daily.ClaimMilestone(7); // one claim at a time
        EXPECT_EQ(network->Sent.size(), 1u);
        network->Sent[0]->CallOnFinished(c.Answer);
        EXPECT_FALSE(daily.IsClaiming());
        // Input is blocked when the request goes out and released when the answer comes, also when
        // that answer is missing or a refusal; otherwise a failed claim would leave the player
        // locked out.
        EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true, false}));
        EXPECT_EQ(daily.IsMilestoneClaimed(7), c.Granted);
        EXPECT_EQ(GameManager::Pocket().Premium().Amount(), c.Granted ? 5 : 0);
    }

    // The server's yes after the milestone was claimed meanwhile grants nothing again.
    ThePlayer().ClaimedDailyMilestones.reset();
    network->Sent.clear();
    daily.ClaimMilestone(7);
    // Claims the milestone behind the open request's back. The answer handler has to look at the
    // claims again, or the 5 gems from the "ok" case would become 10.
    ThePlayer().GetClaimedDailyMilestones().insert(7);
    network->Sent[0]->CallOnFinished(&ok);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 5);
}

TEST_F(DailyTasksTest, TheDayResetsOnceAtTheFirstTickOfEachDayUnderAnyServerOffset)
{
    UseNetwork([] { return nullptr; });
    for (double offset : {0.0, 5400.0, -5400.0}) {
        SCOPED_TRACE(offset);
        Now = Testing::MIDNIGHT + 3600;
        // Set before DayTimestamp is read, so that the stored day and the later ticks work with
        // the same offset.
        Timer::UpdateServerTimestamp(Now + offset);
        // A record of the previous day, with a pinned task and the day's counts and claims.
        ThePlayer().LastDailyTasksReset = Timer::DayTimestamp() - 86400;
        Load({{1, TaskType::TapTap, 0, 10}}, {{7, 5, 1}});
        ThePlayer().GetPinnedDailyTasks() = {1};
        ThePlayer().DailyTasksProgress.emplace();
        Count(TaskType::TapTap, 3);
        ThePlayer().ClaimedDailyTasks = std::set<int>{1};
        ThePlayer().GetClaimedDailyMilestones() = {7};
        ThePlayer().DailyTasksClaimed = true;

        Changed = 0;
        Tick();
        EXPECT_EQ(Changed, 1);
        EXPECT_FALSE(ThePlayer().DailyTasksProgress);
        EXPECT_FALSE(ThePlayer().ClaimedDailyTasks);
        EXPECT_FALSE(ThePlayer().ClaimedDailyMilestones);
        EXPECT_FALSE(ThePlayer().DailyTasksClaimed);
        // Pins are the player's choice and outlive the day, unlike the counts and claims above.
        EXPECT_EQ(ThePlayer().GetPinnedDailyTasks(), std::set<int>{1});
        EXPECT_EQ(ThePlayer().LastDailyTasksReset, Timer::DayTimestamp());

        // The rest of the day, a loaded save again and a server offset that moves a little: no
        // further reset.
        ThePlayer().DailyTasksProgress.emplace();
        Count(TaskType::TapTap, 2);
        // The day turns with Now and not with the server clock. At offset -5400 the server starts
        // at 23:30 of the day before and reads about 01:30 at the 7200 step, yet no reset may
        // follow. The last step, 73600 s after midnight, is still the same day.
        for (double later : {1.0, 7200.0, 20000.0, 70000.0}) {
            Now = Testing::MIDNIGHT + 3600 + later;
            Timer::UpdateServerTimestamp(Now + offset + later / 1000);
            Tick();
        }
        Load({{1, TaskType::TapTap, 0, 10}}, {{7, 5, 1}}); // subscribed once
        Tick();
        EXPECT_EQ(Changed, 1);
        ASSERT_TRUE(ThePlayer().DailyTasksProgress);

        // The next day resets again, once.
        Now = Testing::MIDNIGHT + 86400 + 10;
        Timer::UpdateServerTimestamp(Now + offset);
        Tick();
        // The first tick has stored the new day, so this one finds nothing to do and Changed goes
        // from 1 to 2, not 3.
        Tick();
        EXPECT_EQ(Changed, 2);
        EXPECT_FALSE(ThePlayer().DailyTasksProgress);
        // Leaves no server offset behind for what runs next.
        Timer::UpdateServerTimestamp(Timer::CleanTimestamp());
    }
}

TEST_F(DailyTasksTest, AStoredDeviceTimeOfTheResetMigratesAtTheNextDay)
{
    Load({{1, TaskType::TapTap, 0, 10}});
    Now = Testing::MIDNIGHT + 3 * 3600;
    // This value is 02:00 and not a day start. It still has to count as today, so the tick at
    // 03:00 does nothing.
    ThePlayer().LastDailyTasksReset = Testing::MIDNIGHT + 2 * 3600; // written by an older version
    Changed = 0;
    Tick();
    EXPECT_EQ(Changed, 0);
    // Only 79205 s after the stored time, less than a full day: the reset goes by the change of
    // day and not by 86400 s having passed. It then stores the day start, which replaces the old
    // kind of value.
    Now = Testing::MIDNIGHT + 86400 + 5;
    Tick();
    EXPECT_EQ(Changed, 1);
    EXPECT_EQ(ThePlayer().LastDailyTasksReset, Testing::MIDNIGHT + 86400);
}

} // namespace
} // namespace QuorlinLogic
