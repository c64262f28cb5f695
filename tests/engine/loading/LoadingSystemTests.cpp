// The phases of a first start and of a reload, the progress read at each step, and a reload asked
// for while a run is in progress.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/loading/LoadingSystem.hpp"
#include "engine/loading/SimpleLoadingSystem.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

using Platform::LogLevel;
using Names = std::vector<std::string>;

// A loading system whose phases hold `count` tasks each; every task logs its phase and waits a frame.
class TestLoading : public LoadingSystem {
public:
    // Number of tasks per phase. Set these before the frame or call that starts the run, because a
    // run keeps the list it began with.
    int First = 0, OnlyFirstStart = 0, ToDo = 0, BeforeReload = 0, AfterAll = 0;
    Names Log;
    // The value of Progress() at each notification, so the number of reports is checked along with
    // their values.
    std::vector<float> Progresses;
    int Finished = 0;
    std::function<void()> OnStarted;

protected:
    TaskList GetActionsThatHaveToBePerformedFirst() override { return Make("first", First); }
    TaskList GetActionsPerformedOnlyOnFirstStart() override { return Make("once", OnlyFirstStart); }
    TaskList GetToDoActions() override { return Make("todo", ToDo); }
    TaskList GetActionsPerformedBeforeReload() override { return Make("before", BeforeReload); }
    TaskList GetActionsPerformedAfterAllAreFinished() override { return Make("after", AfterAll); }
    void OnLoadingFinished() override { ++Finished; }
    void OnLoadingStarted() override
    {
        if (OnStarted)
            OnStarted();
    }
    void OnProgressChanged() override { Progresses.push_back(Progress()); }

private:
    TaskList Make(const std::string& phase, int count)
    {
        TaskList tasks;
        for (int i = 0; i < count; ++i)
            tasks.push_back(Step(phase));
        return tasks;
    }
    // Taken by value: a coroutine keeps a reference parameter as a reference, which could dangle
    // by the time the body runs or resumes.
    Platform::Task Step(std::string phase)
    {
        Log.push_back(phase);
        // Makes every task last into a later frame, so the tests can look at a run while it is
        // still going.
        co_await Platform::NextFrame();
    }
};

class LoadingSystemTest : public Testing::HostFixture {
protected:
    // Created with all counts at zero. The tests fill them in before their first Frame(), which is
    // when the first run begins.
    TestLoading* System = Host.CreateObject("loading")->AddComponent<TestLoading>();

    // Waits for Finished to change from its value on entry, not for a fixed number, so it serves a
    // reload as well as a first start. The limit ends the wait for a run that never finishes and
    // leaves the failure to the checks that follow.
    void RunUntilFinished(int limit = 50)
    {
        int finished = System->Finished;
        for (int i = 0; i < limit && System->Finished == finished; ++i)
            Frame();
    }
};

TEST_F(LoadingSystemTest, FirstStartRunsItsPhasesInOrderWithProgressSteps)
{
    System->First = System->OnlyFirstStart = System->ToDo = System->AfterAll = 1;
    System->BeforeReload = 3; // not part of a first start
    Frame();
    EXPECT_TRUE(System->IsLoading());
    // One task from each of the four phases; the three meant for a reload are left out.
    EXPECT_EQ(System->ToDoActions(), 4);
    RunUntilFinished();
    EXPECT_EQ(System->Finished, 1);
    EXPECT_FALSE(System->IsLoading());
    EXPECT_EQ(System->Log, (Names{"first", "once", "todo", "after"}));
    // One report before any task is done and one after each: 0/4, 1/4 and so on up to 4/4.
    // Quarters are exact in binary, so comparing floats for equality is sound here.
    EXPECT_EQ(System->Progresses, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
    EXPECT_EQ(System->DoneActions(), 4);
}

TEST_F(LoadingSystemTest, ReloadRunsBeforeReloadFirstAndSkipsTheFirstStartOnlyList)
{
    System->First = 1;
    // Two tasks, so that including them in the reload by mistake would raise its total from 4 to
    // 6.
    System->OnlyFirstStart = 2;
    System->ToDo = 1;
    System->BeforeReload = 1;
    System->AfterAll = 1;
    Frame();
    RunUntilFinished();
    // Leaves only the reload's entries in the lists below. Finished is not reset, which is why 2
    // is expected later.
    System->Log.clear();
    System->Progresses.clear();

    System->Reload();
    // The new total and the zeroed count are visible as soon as Reload returns, before any frame
    // has passed.
    EXPECT_EQ(System->ToDoActions(), 4);
    EXPECT_EQ(System->DoneActions(), 0);
    RunUntilFinished();
    EXPECT_EQ(System->Finished, 2);
    EXPECT_EQ(System->Log, (Names{"before", "first", "todo", "after"}));
    EXPECT_EQ(System->Progresses, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
}

TEST_F(LoadingSystemTest, EmptyListsReportOnceWaitAFrameAndReadFull)
{
    Frame();
    // With no tasks at all, progress reads as 1 instead of dividing zero by zero, and it is
    // reported once. The finish still comes a frame later.
    EXPECT_EQ(System->Progresses, std::vector<float>{1.0f});
    EXPECT_EQ(System->Finished, 0);
    Frame();
    EXPECT_EQ(System->Finished, 1);
    EXPECT_FLOAT_EQ(System->Progress(), 1.0f);
}

TEST_F(LoadingSystemTest, ReloadDuringARunIsIgnoredAndTheRunKeepsItsList)
{
    System->First = 2;
    System->ToDo = 1;
    System->BeforeReload = 5;
    Frame();
    ASSERT_TRUE(System->IsLoading());
    // Neither call may disturb the run in progress. Its total stays 2 + 1 = 3; a reload that got
    // through would add the five tasks of BeforeReload, and a second run would repeat the log.
    System->Reload();
    System->Load();
    EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "the reload is ignored"));
    EXPECT_EQ(System->ToDoActions(), 3);
    RunUntilFinished();
    EXPECT_EQ(System->Finished, 1);
    EXPECT_EQ(System->Log, (Names{"first", "first", "todo"}));
    EXPECT_EQ(System->DoneActions(), 3);
}

// A run started from OnLoadingStarted of another run is not started twice.
TEST_F(LoadingSystemTest, LoadFromTheStartNotificationRunsOnce)
{
    System->ToDo = 1;
    System->OnStarted = [this] {
        System->OnStarted = nullptr;
        System->Reload();
    };
    Frame();
    RunUntilFinished();
    // Extra frames after the finish, in which a wrongly queued second run would show itself.
    Frame(3);
    EXPECT_EQ(System->Finished, 1);
    EXPECT_EQ(System->Log, (Names{"todo"}));
}

// Writes every hook into one list, so the order of fades, notifications and progress reports can
// be compared in a single check.
class TestSimpleLoading : public SimpleLoadingSystem {
public:
    Names Log;

protected:
    void AnimateFadeIn(std::function<void()> onFinishedAnimation) override
    {
        Log.push_back("fade in");
        // Called at once, so the fade takes no frames; "started" is expected only after it.
        onFinishedAnimation();
    }
    void AnimateFadeOut() override { Log.push_back("fade out"); }
    void OnLoadingStarted() override { Log.push_back("started"); }
    void OnLoadingFinished() override { Log.push_back("finished"); }
    // std::to_string prints six decimals, hence "0.500000" in the expected list.
    void OnProgressChanged() override { Log.push_back("progress " + std::to_string(Progress())); }
};

TEST_F(LoadingSystemTest, SimpleLoadingRunsTasksAndActionsBetweenTheFades)
{
    auto* simple = Host.CreateObject("simple")->AddComponent<TestSimpleLoading>();
    int actions = 0;
    // No tasks and two actions, one of them null. The null one is counted in the total and moves
    // the progress on, but nothing is called for it.
    simple->Load({}, {[&actions] { ++actions; }, nullptr});
    EXPECT_EQ(simple->ToDoActions(), 2);
    Frame(4);
    EXPECT_EQ(actions, 1);
    // Each action is half of the work. Unlike the runs above, no report of 0 is expected at the
    // start.
    EXPECT_EQ(
        simple->Log, (Names{"fade in", "started", "progress 0.500000", "progress 1.000000", "finished", "fade out"}));
}

} // namespace
} // namespace Harrowby
