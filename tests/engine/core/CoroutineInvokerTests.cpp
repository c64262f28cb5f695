/*
 * Pins down the frame and phase in which delayed callbacks and coroutine tasks run. A test starts
 * work through the static operations, which use the invoker component the fixture placed in the
 * scene, then advances the host frame by frame. Callbacks record a stamp such as "two@2:end",
 * meaning the end of frame 2, and the test compares the collected stamps. Work started outside a
 * frame carries the phase "idle", so a few tests start it from an Update to get a call made in
 * mid-frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {
namespace {

using Names = std::vector<std::string>;

class CoroutineInvokerTest : public Testing::HostFixture {
protected:
    // The base fixture has already made the host current when these initializers run. Holder must
    // stay declared before Invoker, which is created on it.
    Platform::SceneObject* Holder = Host.CreateObject("holder");
    CoroutineInvoker* Invoker = Holder->AddComponent<CoroutineInvoker>();

    std::function<void()> Marker(const std::string& label)
    {
        // The label is copied into the callback, which may run frames later when the argument is
        // gone.
        return [this, label] { Mark(label); };
    }
};

// Calls one of the invoker's operations from its Update in the first frame.
class CallsInUpdate : public Platform::Component {
public:
    std::function<void()> Call;

protected:
    void Update() override
    {
        // The callback is moved out before it is called, so later Updates find it empty and do
        // nothing.
        if (auto call = std::exchange(Call, nullptr))
            call();
    }
};

TEST_F(CoroutineInvokerTest, RiseCountsFrameEndsAndRunsAtOnceForZeroOrLess)
{
    CoroutineInvoker::Rise(0, Marker("zero"));
    CoroutineInvoker::Rise(-3, Marker("negative"));
    EXPECT_EQ(Take(), (Names{"zero@0:idle", "negative@0:idle"}));

    auto* caller = Host.CreateObject("caller")->AddComponent<CallsInUpdate>();
    // The call happens in the Update of frame 1, so the two ends counted are those of frames 1 and
    // 2.
    caller->Call = [this] { CoroutineInvoker::Rise(2, Marker("two")); };
    Frame(3);
    // The end of the current frame counts as the first.
    EXPECT_EQ(Take(), Names{"two@2:end"});
}

TEST_F(CoroutineInvokerTest, RunNextFrameCallsBackAtTheEndOfTheCurrentFrame)
{
    auto* caller = Host.CreateObject("caller")->AddComponent<CallsInUpdate>();
    caller->Call = [this] { CoroutineInvoker::RunNextFrame(Marker("next")); };
    Frame(2);
    EXPECT_EQ(Take(), Names{"next@1:end"});

    auto handle = CoroutineInvoker::RunNextFrame(Marker("between")); // between frames: the next one's end
    EXPECT_TRUE(handle.IsRunning());
    Frame(2);
    EXPECT_EQ(Take(), Names{"between@3:end"});
    EXPECT_TRUE(handle.Done());
}

TEST_F(CoroutineInvokerTest, FixedUpdateAndSecondsWaitsResumeInTheirPhases)
{
    auto fixed = CoroutineInvoker::RunInFixedUpdate(Marker("fixed"));
    // A frame advances time by 0.02 seconds, so a wait of 0.1 seconds is over in frame 5.
    auto seconds = CoroutineInvoker::RunAfterSeconds(0.1f, Marker("seconds"));
    Frame(6);
    EXPECT_EQ(Take(), (Names{"fixed@1:fixed", "seconds@5:tasks"}));
    EXPECT_TRUE(fixed.Done());
    EXPECT_TRUE(seconds.Done());

    Host.SetTimeScale(0.5); // scaled time: twice the frames
    // Six frames have run by now. At half speed a frame adds 0.01 seconds, so the wait needs ten
    // more and ends in frame 16.
    CoroutineInvoker::RunAfterSeconds(0.1f, Marker("slow"));
    Frame(10);
    EXPECT_EQ(Take(), Names{"slow@16:tasks"});
}

// The function is taken by value so that the coroutine owns a copy. A reference to the caller's
// temporary would dangle by the time the second step runs.
Platform::Task TwoSteps(std::function<void(const std::string&)> mark)
{
    mark("first");
    co_await Platform::NextFrame();
    mark("second");
}

TEST_F(CoroutineInvokerTest, RunStartsTheTaskWithItsFirstStepInsideTheCall)
{
    auto handle = CoroutineInvoker::Run(TwoSteps([this](const std::string& l) { Mark(l); }));
    EXPECT_EQ(Take(), Names{"first@0:idle"});
    EXPECT_EQ(Invoker->RunningTaskCount(), 1u);
    Frame();
    EXPECT_EQ(Take(), Names{"second@1:tasks"});
    EXPECT_TRUE(handle.Done());
}

TEST_F(CoroutineInvokerTest, BuildersReturnUnstartedTasksWithTheSameShapes)
{
    int calls = 0;
    auto count = [&calls] { ++calls; };
    Platform::Task frames = Invoker->WaitFrames(1, count);
    Platform::Task next = Invoker->NextFrame(count);
    Platform::Task seconds = Invoker->WaitSeconds(0.02f, count);
    Platform::Task fixed = Invoker->WaitForFixedUpdate(count);
    Frame(2);
    EXPECT_EQ(calls, 0); // nothing runs before a task is started

    // Starting a task takes it over, hence the move. Three frames are enough for the longest of
    // these waits.
    for (auto* task : {&frames, &next, &seconds, &fixed})
        CoroutineInvoker::Run(std::move(*task));
    Frame(3);
    EXPECT_EQ(calls, 4); // each callback at most once
    EXPECT_EQ(Invoker->RunningTaskCount(), 0u);
}

TEST_F(CoroutineInvokerTest, WithoutARunnerEveryOperationLogsAndRunsNothing)
{
    Holder->Destroy();
    EXPECT_EQ(CoroutineInvoker::Instance(), nullptr); // gone at once
    int calls = 0;
    auto count = [&calls] { ++calls; };

    // Even waits of zero frames or zero seconds must not run their callback here, nor Rise(0),
    // which runs at once when there is a runner. The five calls give the five identical error
    // lines expected below.
    EXPECT_FALSE(CoroutineInvoker::Run(Invoker->WaitFrames(0, count)));
    EXPECT_FALSE(CoroutineInvoker::RunNextFrame(count));
    EXPECT_FALSE(CoroutineInvoker::RunInFixedUpdate(count));
    EXPECT_FALSE(CoroutineInvoker::RunAfterSeconds(0.0f, count));
    CoroutineInvoker::Rise(0, count);
    Frame(2);
    EXPECT_EQ(calls, 0);
    auto errors = Capture.Lines(Platform::LogLevel::Error);
    EXPECT_EQ(errors, Names(5, "no coroutine invoker"));
}

TEST_F(CoroutineInvokerTest, TheNewestRunnerWinsAndItsTasksDieWithIt)
{
    auto* second = Host.CreateObject("second")->AddComponent<CoroutineInvoker>();
    EXPECT_EQ(CoroutineInvoker::Instance(), second);
    int calls = 0;
    CoroutineInvoker::RunNextFrame([&calls] { ++calls; });
    EXPECT_EQ(second->RunningTaskCount(), 1u);

    Invoker->GetSceneObject()->Destroy(); // the older one going changes nothing
    Frame();
    EXPECT_EQ(CoroutineInvoker::Instance(), second);
    EXPECT_EQ(calls, 1);

    // This task is still waiting when its runner is destroyed, so the count stays at 1.
    CoroutineInvoker::RunNextFrame([&calls] { ++calls; });
    second->GetSceneObject()->Destroy();
    Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(CoroutineInvoker::Instance(), nullptr);
}

// Both callbacks are due at the same frame end. The exception is caught for its own task, which
// ends as faulted, and the other one still completes.
TEST_F(CoroutineInvokerTest, AThrowingCallbackIsLoggedAndEndsOnlyItsTask)
{
    auto failing = CoroutineInvoker::RunNextFrame([] { throw std::runtime_error("callback broke"); });
    auto healthy = CoroutineInvoker::RunNextFrame(Marker("healthy"));
    Frame();
    EXPECT_TRUE(failing.Faulted());
    EXPECT_TRUE(healthy.Done());
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Exception, "callback broke"));
    EXPECT_EQ(Take(), Names{"healthy@1:end"});
}

} // namespace
} // namespace Harrowby
