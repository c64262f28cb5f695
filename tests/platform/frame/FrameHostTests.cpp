/*
 * Drives a FrameHost with chosen deltas and checks the order of a frame's phases, how time and
 * fixed steps add up, and how bad deltas, throwing hooks and nested frames are handled. Probe
 * components and phase hooks write into one shared Timeline, whose entries read name@frame:phase,
 * so one list comparison pins the whole order. The runner tests count the frames HeadlessRunner
 * runs for a span, a stop or a quit. Time comes from deltas passed in or from ManualClock, except
 * in the paced run and the test of the real clocks.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <memory>

#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/FrameTestSupport.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/tasks/Task.hpp"

namespace Platform {
namespace {

using Testing::Timeline;

// Marks each of its callbacks and starts one task per kind of wait. Log may be assigned after
// AddComponent because no callback here runs before the first frame, but it must be set by then.
class PhaseProbe : public Component {
public:
    Timeline* Log = nullptr;
    // Unset during the first frame, so Get answers null and Update destroys nothing until the test
    // fills it in.
    Ref<SceneObject> DestroyInUpdate;
    std::vector<double> FixedDeltas;

protected:
    void Start() override
    {
        Log->Mark("start");
        StartTask(WaitFixed(Log));
        StartTask(WaitNext(Log));
        StartTask(WaitEnd(Log));
    }
    void FixedUpdate() override
    {
        Log->Mark("fixed");
        FixedDeltas.push_back(FrameHost::Current()->DeltaTime());
    }
    void Update() override
    {
        Log->Mark("update");
        if (auto* victim = DestroyInUpdate.Get())
            victim->Destroy();
    }
    void LateUpdate() override { Log->Mark("late"); }

private:
    // The waiting tasks are static and take the log as a parameter: the coroutine keeps its own
    // copy of the pointer, so nothing after the co_await reads the component.
    static Task WaitFixed(Timeline* log)
    {
        co_await NextFixedStep();
        log->Mark("fixed-task");
    }
    static Task WaitNext(Timeline* log)
    {
        co_await NextFrame();
        log->Mark("next-task");
    }
    static Task WaitEnd(Timeline* log)
    {
        co_await EndOfFrame();
        log->Mark("end-task");
    }
};

class DestroyProbe : public Component {
public:
    Timeline* Log = nullptr;

protected:
    void OnDisable() override { Log->Mark("disabled"); }
    void OnDestroy() override { Log->Mark("destroyed"); }
};

// Takes the log through its constructor because Awake and OnEnable already run inside
// AddComponent, at frame 0 in the idle phase. A Log assigned afterwards, as for the other probes,
// would still be null when they mark.
class AwakeProbe : public Component {
public:
    Timeline* Log = nullptr;
    explicit AwakeProbe(Timeline* log)
        : Log(log)
    { }

protected:
    void Awake() override { Log->Mark("awake"); }
    void OnEnable() override { Log->Mark("enable"); }
};

// Pins the order of every callback and hook of a frame.
TEST(FrameHostTest, PhasesRunInFrameOrder)
{
    FrameHost host;
    // PhaseProbe::FixedUpdate reads its delta through FrameHost::Current(), which is null until a
    // host is made current.
    host.MakeCurrent();
    Timeline log(host);
    host.SetHook(FramePhase::Poll, [&](FrameHost&) { log.Mark("poll"); });
    host.SetHook(FramePhase::UiEvents, [&](FrameHost&) { log.Mark("events"); });
    host.SetHook(FramePhase::Layout, [&](FrameHost&) { log.Mark("layout"); });
    host.SetRenderHook([&](FrameHost&) { log.Mark("render"); });
    auto* object = host.CreateObject("probe");
    object->AddComponent<AwakeProbe>(&log);
    auto* probe = object->AddComponent<PhaseProbe>();
    probe->Log = &log;
    auto* victim = host.CreateObject("victim");
    victim->AddComponent<DestroyProbe>()->Log = &log;

    host.RunFrame(0.02); // the probe has not started yet, so it has no fixed update
    probe->DestroyInUpdate = victim;
    host.RunFrame(0.02);

    // The tasks all start in frame 1 but resume apart: the end-of-frame wait finishes in that same
    // frame, the other two in frame 2, with the next-frame task after Update and before
    // LateUpdate. The victim is destroyed in frame 2's Update, yet its callbacks come only after
    // the render.
    std::vector<std::string> expected{"awake@0:idle", "enable@0:idle", "poll@1:poll", "start@1:start", "events@1:ui",
        "update@1:update", "late@1:late", "layout@1:layout", "render@1:render", "end-task@1:end", "poll@2:poll",
        "fixed@2:fixed", "fixed-task@2:fixed", "events@2:ui", "update@2:update", "next-task@2:tasks", "late@2:late",
        "layout@2:layout", "render@2:render", "disabled@2:destroy", "destroyed@2:destroy"};
    EXPECT_EQ(log.Events(), expected);
    ASSERT_EQ(probe->FixedDeltas.size(), 1u);
    EXPECT_DOUBLE_EQ(probe->FixedDeltas[0], 0.02); // DeltaTime answers the fixed delta inside a step
}

TEST(FrameHostTest, TimeAdvancesScaledUnscaledAndInFixedSteps)
{
    FrameHost host;
    EXPECT_EQ(host.FrameCount(), 0u);

    host.RunFrame(0.05); // two fixed steps, 0.01 left over
    EXPECT_EQ(host.FixedStepCount(), 2u);
    host.RunFrame(0.03); // 0.04 accumulated: two more
    EXPECT_EQ(host.FixedStepCount(), 4u);
    EXPECT_NEAR(host.FixedTime(), 0.08, 1e-12);

    host.SetTimeScale(0.5);
    // Scaled, this frame is 0.1 * 0.5 = 0.05, enough for two more fixed steps. Scaled time becomes
    // 0.05 + 0.03 + 0.05 = 0.13, while unscaled time becomes 0.05 + 0.03 + 0.1 = 0.18.
    host.RunFrame(0.1);
    EXPECT_DOUBLE_EQ(host.UnscaledDeltaTime(), 0.1);
    EXPECT_DOUBLE_EQ(host.DeltaTime(), 0.05);
    EXPECT_NEAR(host.Time(), 0.13, 1e-12);
    EXPECT_NEAR(host.UnscaledTime(), 0.18, 1e-12);
    EXPECT_EQ(host.FixedStepCount(), 6u); // fixed steps follow scaled time

    host.SetTimeScale(0.0);
    // With scale 0 a whole second adds no scaled time and no fixed step, but the frame is still
    // counted.
    host.RunFrame(1.0);
    EXPECT_EQ(host.FixedStepCount(), 6u);
    EXPECT_NEAR(host.Time(), 0.13, 1e-12);
    EXPECT_EQ(host.FrameCount(), 4u);

    host.SetTimeScale(-2.0); // clamps to 0
    EXPECT_EQ(host.TimeScale(), 0.0);
    host.SetTimeScale(1.0);
    host.RunFrame(-1.0); // negative delta counts as 0
    EXPECT_EQ(host.DeltaTime(), 0.0);
}

TEST(FrameHostTest, FixedStepCatchUpIsCappedAndBadFixedDeltaRefused)
{
    Testing::FrameLogCapture capture;
    FrameHost host;
    host.SetMaxFixedStepsPerFrame(5);
    // One second at the default step of 0.02 would need 50 fixed steps; the cap allows 5.
    host.RunFrame(1.0);
    EXPECT_EQ(host.FixedStepCount(), 5u);
    host.RunFrame(0.0); // the dropped backlog does not come back
    EXPECT_EQ(host.FixedStepCount(), 5u);

    // A step of zero is refused with an error and the earlier value stays in force.
    host.SetFixedDeltaTime(0.0);
    EXPECT_EQ(host.FixedDeltaTime(), 0.02);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "fixed delta"));
}

TEST(FrameHostTest, TickTakesDeltasFromTheFrameClock)
{
    auto frameClock = std::make_shared<ManualClock>(100.0);
    auto utcClock = std::make_shared<ManualClock>(1700000000.25);
    FrameHost host(frameClock, utcClock);
    // The first tick has no earlier reading to subtract, so its delta is 0 and not the clock's
    // 100.
    host.Tick();
    EXPECT_EQ(host.UnscaledDeltaTime(), 0.0);
    frameClock->Advance(0.25);
    host.Tick();
    EXPECT_DOUBLE_EQ(host.UnscaledDeltaTime(), 0.25);
    frameClock->Set(50.0); // a clock that goes back gives no negative frame
    host.Tick();
    EXPECT_EQ(host.UnscaledDeltaTime(), 0.0);
    EXPECT_EQ(host.UtcNow(), 1700000000.25);
}

TEST(FrameHostTest, RunFrameInsideAFrameIsRefused)
{
    Testing::FrameLogCapture capture;
    FrameHost host;
    // The nested call comes from the render hook, while the outer frame is still running. It must
    // log and return without counting a frame; otherwise each nested frame would render and call
    // RunFrame again.
    host.SetRenderHook([](FrameHost& self) { self.RunFrame(0.02); });
    host.RunFrame(0.02);
    EXPECT_EQ(host.FrameCount(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "inside another frame"));
}

TEST(FrameHostTest, HookExceptionIsLoggedAndTheFrameGoesOn)
{
    Testing::FrameLogCapture capture;
    FrameHost host;
    bool rendered = false;
    host.SetHook(FramePhase::Layout, [](FrameHost&) { throw std::runtime_error("no layout"); });
    // Rendering comes after layout, so this flag shows that the exception cost only the hook that
    // threw.
    host.SetRenderHook([&](FrameHost&) { rendered = true; });
    host.RunFrame(0.02);
    EXPECT_EQ(host.Phase(), FramePhase::Idle);
    EXPECT_TRUE(rendered);
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "layout hook failed: no layout"));

    host.SetHook(FramePhase::Update, [](FrameHost&) {}); // components' phases have no hook
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "'update' has no hook"));
}

TEST(FrameHostTest, CurrentHostIsClearedWhenItGoes)
{
    {
        FrameHost host;
        // Constructing a host does not make it current; that takes an explicit MakeCurrent.
        EXPECT_EQ(FrameHost::Current(), nullptr);
        host.MakeCurrent();
        EXPECT_EQ(FrameHost::Current(), &host);
    }
    EXPECT_EQ(FrameHost::Current(), nullptr);
}

// Requests a stop in its StopAt-th update. Updates counts from 1 and is not reset between runs, so
// a StopAt of 0, or one already passed, never triggers again.
class StopAfter : public Component {
public:
    HeadlessRunner* Runner = nullptr;
    int Updates = 0;
    int StopAt = 0;

protected:
    void Update() override
    {
        if (++Updates == StopAt)
            Runner->RequestStop();
    }
};

TEST(HeadlessRunnerTest, RunsFramesForASpanAtAFixedStep)
{
    FrameHost host;
    HeadlessRunner runner(host, 0.02);
    // 1.0 / 0.02 gives 50 frames.
    EXPECT_EQ(runner.RunSeconds(1.0), 50u);
    EXPECT_EQ(host.FrameCount(), 50u);
    EXPECT_NEAR(host.Time(), 1.0, 1e-9);
    EXPECT_EQ(runner.RunSeconds(0.001), 1u); // a positive span runs at least one frame
    EXPECT_EQ(runner.RunSeconds(0.0), 0u);
    // An endless or undefined span runs no frames instead of looping forever.
    EXPECT_EQ(runner.RunSeconds(std::numeric_limits<double>::infinity()), 0u);
    EXPECT_EQ(runner.RunSeconds(std::numeric_limits<double>::quiet_NaN()), 0u);

    runner.SetStep(-1.0); // falls back to 1/60
    EXPECT_DOUBLE_EQ(runner.Step(), 1.0 / 60.0);
}

TEST(HeadlessRunnerTest, AdvancesAManualClockAndStopsOnRequest)
{
    auto utc = std::make_shared<ManualClock>(1000.0);
    FrameHost host(nullptr, utc);
    HeadlessRunner runner(host, 0.5);
    runner.SetAdvancedClock(utc);
    auto* stopper = host.CreateObject("stopper")->AddComponent<StopAfter>();
    stopper->Runner = &runner;
    stopper->StopAt = 3;

    // The stop is requested during the third frame, which still completes and counts. The UTC
    // clock moved by three steps of 0.5, from 1000 to 1001.5.
    EXPECT_EQ(runner.RunFrames(10), 3u);
    EXPECT_DOUBLE_EQ(host.UtcNow(), 1001.5);
    EXPECT_EQ(runner.RunFrames(2), 2u); // a new run starts afresh

    // A quit request ends the running run and every later one.
    stopper->StopAt = 0;
    runner.RequestQuit();
    EXPECT_EQ(runner.RunFrames(2), 0u);
    EXPECT_EQ(runner.RunSeconds(1.0), 0u);
    EXPECT_TRUE(runner.QuitRequested());
}

TEST(HeadlessRunnerTest, PacedRunTakesWallTime)
{
    FrameHost host;
    HeadlessRunner runner(host, 0.01);
    runner.SetPaced(true);
    auto start = std::chrono::steady_clock::now();
    runner.RunFrames(4); // waits before frames 2..4
    // Three waits of 10 ms make 30 ms. Only the lower bound is checked, since a busy machine can
    // stretch a wait.
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(30));
}

TEST(ClockTest, ClocksAnswerTheirScales)
{
    UtcClock utc;
    double wall = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The two clocks are read one after the other, so they are compared with a tolerance of five
    // seconds.
    EXPECT_NEAR(utc.Now(), wall, 5.0);
    EXPECT_GT(utc.Now(), 1.6e9); // seconds since 1970, not milliseconds or a process clock
    EXPECT_LT(utc.Now(), 1.0e10);

    MonotonicClock monotonic;
    double first = monotonic.Now();
    EXPECT_GE(first, 0.0);
    // Two readings in quick succession may be equal, so the clock is only required not to go back.
    EXPECT_GE(monotonic.Now(), first);

    ManualClock manual(5.0);
    manual.Advance(1.5);
    EXPECT_EQ(manual.Now(), 6.5);
    manual.Set(2.0);
    EXPECT_EQ(manual.Now(), 2.0);
}

} // namespace
} // namespace Platform
