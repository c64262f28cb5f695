/*
 * Runs coroutine tasks on the components of a frame host and checks when each step resumes and
 * when each coroutine frame is freed. The small task functions mark a Timeline, whose entries read
 * name@frame:phase, so one comparison covers both the order and the moment. "a@0:idle" is a mark
 * made before the first frame, outside its phases. Starting a task runs its first step at once,
 * and the later steps need the host to run frames. Stopping, faults and destroyed hosts are
 * checked through the task handles and through a counter that a probe inside the coroutine raises.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/frame/FrameTestSupport.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace Platform {
namespace {

using Testing::Timeline;

// Counts how many coroutine frames holding one were destroyed.
struct FrameProbe {
    // Not owned: the counter must outlive the coroutine frame that holds the probe.
    int* Destroyed;
    ~FrameProbe() { ++*Destroyed; }
};

// Adds nothing to Component; it is there to have tasks started on it.
class TaskHost : public Component { };

class TaskTest : public ::testing::Test {
protected:
    // Host has to stay the first member, because the members below are initialised from it in
    // order of declaration.
    FrameHost Host;
    Timeline Log{Host};
    SceneObject* Object = Host.CreateObject("tasks");
    TaskHost* Runner = Object->AddComponent<TaskHost>();

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Host.RunFrame(0.02);
    }
};

Task Steps(Timeline* log, int* destroyed = nullptr)
{
    // Lives in the coroutine frame and is declared before the probe, so it is still there when the
    // probe's destructor writes to it.
    int unused = 0;
    // Constructed when the body first runs, not when Steps is called. A task that was never
    // started therefore has no probe to count.
    FrameProbe probe{destroyed ? destroyed : &unused};
    log->Mark("a");
    co_await NextFrame();
    log->Mark("b");
    co_await NextFrame();
    log->Mark("c");
}

TEST_F(TaskTest, FirstStepRunsInsideTheStartCall)
{
    auto handle = Runner->StartTask(Steps(&Log));
    EXPECT_EQ(Log.Events(), std::vector<std::string>{"a@0:idle"});
    EXPECT_TRUE(handle.IsRunning());
    EXPECT_EQ(Runner->RunningTaskCount(), 1u);

    // Two waits need two frames. The body runs to its end right after "c", so the task is done
    // within frame 2.
    Frame(2);
    EXPECT_EQ(Log.Events(), (std::vector<std::string>{"a@0:idle", "b@1:tasks", "c@2:tasks"}));
    EXPECT_TRUE(handle.Done());
    EXPECT_EQ(Runner->RunningTaskCount(), 0u);
    handle.Stop(); // a finished task stays finished
    EXPECT_TRUE(handle.Done());
}

// Starts one task from inside Update, so that its first wait begins in the middle of a frame. Log
// must be set before the first frame, as the first step marks it at once.
class StartsInUpdate : public Component {
public:
    Timeline* Log = nullptr;
    bool Started = false;

protected:
    void Update() override
    {
        if (!Started) {
            Started = true;
            StartTask(Steps(Log));
        }
    }
};

TEST_F(TaskTest, NextFrameWaitedDuringUpdateDoesNotResumeInTheSameFrame)
{
    Object->AddComponent<StartsInUpdate>()->Log = &Log;
    Frame(3);
    // The wait begun in the update of frame 1 must not end in the task phase of that same frame,
    // so "b" belongs to frame 2.
    EXPECT_EQ(Log.Events(), (std::vector<std::string>{"a@1:update", "b@2:tasks", "c@3:tasks"}));
}

Task EndOfFrames(Timeline* log, int count)
{
    for (int i = 0; i < count; ++i) {
        co_await EndOfFrame();
        log->Mark("end");
    }
}

TEST_F(TaskTest, EndOfFrameWaitedDuringEndOfFrameResumesAtTheNextFramesEnd)
{
    Runner->StartTask(EndOfFrames(&Log, 3));
    Frame(3);
    // Each wait after the first begins while the end-of-frame phase is resuming tasks. If that
    // phase also took waits added meanwhile, all three marks would fall in frame 1.
    EXPECT_EQ(Log.Events(), (std::vector<std::string>{"end@1:end", "end@2:end", "end@3:end"}));
}

Task FixedSteps(const FrameHost* host, std::vector<std::uint64_t>* steps, int count)
{
    for (int i = 0; i < count; ++i) {
        co_await NextFixedStep();
        // Records the number of the step just run, which shows that a task can resume several
        // times within one frame when it has several fixed steps.
        steps->push_back(host->FixedStepCount());
    }
}

TEST_F(TaskTest, NextFixedStepResumesAfterEachLaterFixedStep)
{
    std::vector<std::uint64_t> steps;
    Runner->StartTask(FixedSteps(&Host, &steps, 3));
    Host.RunFrame(0.05); // fixed steps 1 and 2
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{1, 2}));
    Host.SetTimeScale(0.0);
    Host.RunFrame(0.05); // no fixed step while time stands still
    EXPECT_EQ(steps.size(), 2u);
    Host.SetTimeScale(1.0);
    Host.RunFrame(0.02);
    EXPECT_EQ(steps, (std::vector<std::uint64_t>{1, 2, 3}));
}

// Writes the frame in which the wait ended. Callers start the target at 0, which goes on meaning
// "not resumed yet" because the host's first frame counts as 1.
Task Seconds(const FrameHost* host, double seconds, std::uint64_t* resumedAt)
{
    co_await WaitForSeconds(seconds);
    *resumedAt = host->FrameCount();
}

TEST_F(TaskTest, WaitForSecondsCountsScaledTime)
{
    struct Case {
        double Seconds;
        double TimeScale;
        // At scale 1 a frame adds 0.02 s, so 0.1 s takes 5 frames; at scale 0.5 it adds 0.01 s and
        // takes 10. Zero and negative waits still give way once and resume in frame 1.
        std::uint64_t ExpectedFrame;
    };
    // 0.02 s frames; the task starts before frame 1.
    for (const Case& c : {Case{0.1, 1.0, 5}, Case{0.1, 0.5, 10}, Case{0.0, 1.0, 1}, Case{-1.0, 1.0, 1}}) {
        // A new host for each case starts the frame count at zero again.
        FrameHost host;
        auto* runner = host.CreateObject("runner")->AddComponent<TaskHost>();
        host.SetTimeScale(c.TimeScale);
        std::uint64_t resumedAt = 0;
        runner->StartTask(Seconds(&host, c.Seconds, &resumedAt));
        // The limit of 20 frames turns a task that never wakes into a failed comparison, not an
        // endless loop.
        for (int i = 0; i < 20 && resumedAt == 0; ++i)
            host.RunFrame(0.02);
        EXPECT_EQ(resumedAt, c.ExpectedFrame) << c.Seconds << " s at scale " << c.TimeScale;
    }

    std::uint64_t resumedAt = 0;
    Host.SetTimeScale(0.0);
    Runner->StartTask(Seconds(&Host, 0.01, &resumedAt));
    Frame(10);
    EXPECT_EQ(resumedAt, 0u); // a stopped clock holds the task
}

Task Child(Timeline* log, bool wait)
{
    log->Mark("child-1");
    if (wait)
        co_await NextFrame();
    log->Mark("child-2");
}

Task Parent(Timeline* log, bool childWaits)
{
    log->Mark("parent-1");
    // The child has not been started yet, so awaiting it also starts it. Its first step runs
    // before the parent is suspended.
    co_await Child(log, childWaits);
    log->Mark("parent-2");
}

TEST_F(TaskTest, AwaitingAnUnstartedTaskStartsItOnTheSameComponentAndWaitsItOut)
{
    auto handle = Runner->StartTask(Parent(&Log, true));
    // The awaited child counts as a running task of the component, next to its parent.
    EXPECT_EQ(Runner->RunningTaskCount(), 2u);
    Frame();
    std::vector<std::string> expected{
        "parent-1@0:idle", "child-1@0:idle", "child-2@1:tasks", "parent-2@1:tasks"}; // same task phase
    EXPECT_EQ(Log.Events(), expected);
    EXPECT_TRUE(handle.Done());

    Log.Clear();
    handle = Runner->StartTask(Parent(&Log, false)); // the child ends in its first step
    EXPECT_EQ(Log.Events(),
        (std::vector<std::string>{"parent-1@1:idle", "child-1@1:idle", "child-2@1:idle", "parent-2@1:idle"}));
    EXPECT_TRUE(handle.Done());
}

// Waits through a handle for a task that was started elsewhere, possibly on another component.
// Unlike Parent, it does not start the task.
Task WaitFor(TaskHandle target, Timeline* log)
{
    co_await target;
    log->Mark("waited");
}

TEST_F(TaskTest, AwaitingAHandleResumesInTheTaskPhaseAfterTheOtherTaskEnds)
{
    auto target = Runner->StartTask(EndOfFrames(&Log, 1)); // ends at the end of frame 1
    auto other = Host.CreateObject("other")->AddComponent<TaskHost>();
    other->StartTask(WaitFor(target, &Log));
    Frame(2);
    // The target ends in the last phase of frame 1, so its waiter has to go on in the task phase
    // of frame 2.
    EXPECT_EQ(Log.Events(), (std::vector<std::string>{"end@1:end", "waited@2:tasks"}));

    Log.Clear();
    other->StartTask(WaitFor(target, &Log)); // already finished: continues at once
    EXPECT_EQ(Log.Events(), std::vector<std::string>{"waited@2:idle"});

    Log.Clear();
    auto stopped = Runner->StartTask(Steps(&Log));
    other->StartTask(WaitFor(stopped, &Log));
    stopped.Stop(); // a stopped task also releases its waiters
    Frame();
    EXPECT_EQ(Log.Events(), (std::vector<std::string>{"a@2:idle", "waited@3:tasks"}));
}

TEST_F(TaskTest, StopDestroysTheFrameAtOnceAndStopsTheAwaitedChild)
{
    int destroyed = 0;
    auto handle = Runner->StartTask(Steps(&Log, &destroyed));
    handle.Stop();
    EXPECT_TRUE(handle.Stopped());
    // The count is read before another frame runs, which shows that Stop itself frees the
    // coroutine.
    EXPECT_EQ(destroyed, 1);
    Frame(2);
    EXPECT_EQ(Log.Events(), std::vector<std::string>{"a@0:idle"});

    Log.Clear();
    auto parent = Runner->StartTask(Parent(&Log, true));
    ASSERT_EQ(Runner->RunningTaskCount(), 2u);
    // Stopping the parent takes the count from 2 to 0, so the child it was waiting for goes with
    // it.
    parent.Stop();
    EXPECT_EQ(Runner->RunningTaskCount(), 0u);
    Frame();
    EXPECT_EQ(Log.Events(), (std::vector<std::string>{"parent-1@2:idle", "child-1@2:idle"}));
}

// atOnce chooses whether the exception is thrown inside the StartTask call or later, when a frame
// resumes the task.
Task Throws(Timeline* log, bool atOnce)
{
    log->Mark("throws-1");
    if (!atOnce)
        co_await NextFrame();
    throw std::runtime_error("broken step");
}

TEST_F(TaskTest, AnExceptionIsLoggedAndEndsOnlyThatTask)
{
    Testing::FrameLogCapture capture;
    auto failing = Runner->StartTask(Throws(&Log, false));
    auto healthy = Runner->StartTask(Steps(&Log));
    auto waiter = Runner->StartTask(WaitFor(failing, &Log));
    Frame(2);
    EXPECT_TRUE(failing.Faulted());
    EXPECT_TRUE(healthy.Done());
    EXPECT_TRUE(waiter.Done());
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "broken step"));
    // The failure releases its waiter in the same task phase, after "b" of the task that was
    // started before the waiter. The healthy task still reaches "c" a frame later.
    EXPECT_EQ(Log.Events(),
        (std::vector<std::string>{"throws-1@0:idle", "a@0:idle", "b@1:tasks", "waited@1:tasks", "c@2:tasks"}));

    auto atOnce = Runner->StartTask(Throws(&Log, true));
    // The exception of a first step is kept in the handle and does not leave StartTask.
    EXPECT_TRUE(atOnce.Faulted());
    EXPECT_EQ(Runner->RunningTaskCount(), 0u);
}

TEST_F(TaskTest, TasksDieWithTheirComponentAtTheDestroyCall)
{
    Testing::FrameLogCapture capture;
    int destroyed = 0;
    auto first = Runner->StartTask(Steps(&Log, &destroyed));
    auto second = Runner->StartTask(Steps(&Log, &destroyed));
    Runner->Destroy();
    EXPECT_EQ(destroyed, 2); // before the end of the frame
    EXPECT_TRUE(first.Stopped());
    EXPECT_TRUE(second.Stopped());
    // This task is given no counter, so the total stays at 2 for the checks that follow.
    EXPECT_FALSE(Runner->StartTask(Steps(&Log))); // a destroyed host starts nothing

    auto* other = Host.CreateObject("other")->AddComponent<TaskHost>();
    auto third = other->StartTask(Steps(&Log, &destroyed));
    other->GetSceneObject()->Destroy(); // destroying the object stops its components' tasks
    EXPECT_EQ(destroyed, 3);

    auto* fourth = Host.CreateObject("fourth")->AddComponent<TaskHost>();
    fourth->StartTask(Steps(&Log, &destroyed));
    fourth->StartTask(Steps(&Log, &destroyed));
    fourth->StopAllTasks();
    // Three tasks were counted before, and the two stopped here make five.
    EXPECT_EQ(destroyed, 5);
    EXPECT_EQ(fourth->RunningTaskCount(), 0u);
}

Task DestroysItsHost(Component* host, int* destroyed, Timeline* log)
{
    FrameProbe probe{destroyed};
    co_await NextFrame();
    // The coroutine is running while its host goes away. Its frame cannot be freed until it
    // suspends, since the next line still reads log from it.
    host->GetSceneObject()->DestroyImmediate();
    log->Mark("after-destroy"); // the step goes on to its next wait
    co_await NextFrame();
    log->Mark("never");
}

TEST_F(TaskTest, ATaskThatDestroysItsOwnHostEndsWhenItsStepSuspends)
{
    int destroyed = 0;
    auto handle = Runner->StartTask(DestroysItsHost(Runner, &destroyed, &Log));
    Frame(3);
    EXPECT_TRUE(handle.Stopped());
    // Counted once: the frame is freed when the second wait suspends it, and not again later.
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(Log.Events(), std::vector<std::string>{"after-destroy@1:tasks"});
}

TEST(TaskLifetimeTest, DestroyingTheHostStopsEveryTaskAndUnstartedTasksFreeTheirFrames)
{
    // Declared outside the block because the probe writes to it while the host is being destroyed.
    int destroyed = 0;
    {
        FrameHost host;
        Timeline log(host);
        auto* runner = host.CreateObject("runner")->AddComponent<TaskHost>();
        runner->StartTask(Steps(&log, &destroyed));
        runner->StartTask(Parent(&log, true));
        {
            Task unstarted = Steps(&log, &destroyed);
        } // never started: nothing ran
        // Still 0 after the unstarted task is gone: its body never ran, so no probe existed.
        EXPECT_EQ(destroyed, 0);
    }
    // The one count comes from the started Steps, suspended at its first wait. Parent carries no
    // probe.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TaskTest, EmptyTaskIsRefused)
{
    Testing::FrameLogCapture capture;
    Task empty;
    auto handle = Runner->StartTask(std::move(empty));
    EXPECT_FALSE(handle);
    // A refused start gives a false handle that still counts as finished, so code that waits for
    // Finished does not hang on it.
    EXPECT_TRUE(handle.Finished());
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "empty task"));
}

} // namespace
} // namespace Platform
