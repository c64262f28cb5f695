/*
 * Drives the scene, the task scheduler and the installed hooks through one frame at a time. Tick()
 * measures the delta and hands it to RunFrame(), which updates the time counters first and then
 * walks the phases in order. _phase is shared by all of this: it refuses nested frames and makes
 * DeltaTime() answer the fixed delta during fixed steps. RunHook() keeps a hook's exception from
 * ending the frame.
 */
#include "platform/frame/FrameHost.hpp"

#include <exception>
#include <string>

#include "platform/frame/Clocks.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace Platform {

const char* FramePhaseName(FramePhase phase)
{
    switch (phase) {
    case FramePhase::Idle:
        return "idle";
    case FramePhase::Poll:
        return "poll";
    case FramePhase::FixedStep:
        return "fixed";
    case FramePhase::Start:
        return "start";
    case FramePhase::UiEvents:
        return "ui";
    case FramePhase::Update:
        return "update";
    case FramePhase::Tasks:
        return "tasks";
    case FramePhase::LateUpdate:
        return "late";
    case FramePhase::Layout:
        return "layout";
    case FramePhase::Render:
        return "render";
    case FramePhase::EndOfFrame:
        return "end";
    case FramePhase::Destroy:
        return "destroy";
    }
    return "?";
}
namespace {

// Not owned; a host being destroyed clears it if it is the current one.
FrameHost* g_current = nullptr;

// Fixed steps are counted from a sum of frame deltas; this keeps 0.02 + 0.02 + ... from
// falling a hair short of a whole step.
constexpr double STEP_EPSILON = 1e-9;

} // namespace

FrameHost::FrameHost(std::shared_ptr<IClock> frameClock, std::shared_ptr<IClock> utcClock)
    : _frameClock(frameClock ? std::move(frameClock) : std::make_shared<MonotonicClock>())
    , _utcClock(utcClock ? std::move(utcClock) : std::make_shared<Platform::UtcClock>())
    , _tasks(std::make_unique<TaskScheduler>())
    , _scene(std::make_unique<Platform::Scene>(*_tasks))
{ }

FrameHost::~FrameHost()
{
    if (g_current == this)
        g_current = nullptr;
    // Done in the body, while the clocks, counters and hooks still exist for callbacks that reach
    // this host.
    _scene.reset();
    _tasks.reset();
}

FrameHost* FrameHost::Current()
{
    return g_current;
}

void FrameHost::SetCurrent(FrameHost* host)
{
    g_current = host;
}

SceneObject* FrameHost::CreateObject(std::string name, Transform* parent)
{
    return _scene->CreateObject(std::move(name), parent);
}

void FrameHost::SetFixedDeltaTime(double seconds)
{
    // Written as a negation so that NaN is refused too; with a step of 0 the loop in
    // RunFixedSteps() would not use up its accumulator.
    if (!(seconds > 0.0)) {
        LogSink::Write(LogLevel::Error, "The fixed delta time has to be greater than 0");
        return;
    }
    _fixedDelta = seconds;
}

// Gives the index into _hooks, so a new hook phase needs a case here and room in that array.
// SetHook() checks for -1; RunHook() must be given a phase that has a slot.
int FrameHost::HookSlot(FramePhase phase)
{
    switch (phase) {
    case FramePhase::Poll:
        return 0;
    case FramePhase::UiEvents:
        return 1;
    case FramePhase::Layout:
        return 2;
    case FramePhase::Render:
        return 3;
    default:
        return -1;
    }
}

void FrameHost::SetHook(FramePhase phase, Hook hook)
{
    int slot = HookSlot(phase);
    if (slot < 0) {
        LogSink::Write(LogLevel::Error, std::string("The frame phase '") + FramePhaseName(phase) + "' has no hook");
        return;
    }
    _hooks[slot] = std::move(hook);
}

void FrameHost::RunHook(FramePhase phase)
{
    _phase = phase;
    Hook& hook = _hooks[HookSlot(phase)];
    if (!hook)
        return;
    try {
        hook(*this);
    } catch (const std::exception& error) {
        LogSink::Write(
            LogLevel::Exception, std::string("The ") + FramePhaseName(phase) + " hook failed: " + error.what());
    } catch (...) {
        LogSink::Write(LogLevel::Exception, std::string("The ") + FramePhaseName(phase) + " hook failed");
    }
}

void FrameHost::SetFrameClock(std::shared_ptr<IClock> clock)
{
    if (clock) {
        _frameClock = std::move(clock);
        // Makes the next Tick() start over with a delta of 0, because readings of two clocks may
        // have different origins.
        _ticked = false;
    }
}

void FrameHost::SetUtcClock(std::shared_ptr<IClock> clock)
{
    if (clock)
        _utcClock = std::move(clock);
}

void FrameHost::Tick()
{
    double now = _frameClock->Now();
    double delta = _ticked ? now - _lastTick : 0.0;
    _ticked = true;
    _lastTick = now;
    RunFrame(delta);
}

void FrameHost::RunFrame(double unscaledDelta)
{
    if (IsInFrame()) {
        LogSink::Write(LogLevel::Error, "A frame cannot start inside another frame");
        return;
    }
    // NaN becomes 0 as well. With a delta of 0.1 s and a time scale of 0.5, _unscaledTime gains
    // 0.1 s and _time 0.05 s.
    _unscaledDelta = unscaledDelta > 0.0 ? unscaledDelta : 0.0;
    _delta = _unscaledDelta * _timeScale;
    _unscaledTime += _unscaledDelta;
    _time += _delta;
    ++_frameCount;
    _tasks->BeginFrame(_frameCount, _time);
    _scene->SetInFrame(true);

    RunHook(FramePhase::Poll);

    RunFixedSteps();

    _phase = FramePhase::Start;
    _scene->RunStart();

    RunHook(FramePhase::UiEvents);

    _phase = FramePhase::Update;
    _scene->RunUpdate();

    _phase = FramePhase::Tasks;
    _tasks->RunFrameWaits();

    _phase = FramePhase::LateUpdate;
    _scene->RunLateUpdate();

    RunHook(FramePhase::Layout);
    RunHook(FramePhase::Render);

    _phase = FramePhase::EndOfFrame;
    _tasks->RunEndOfFrame();

    _phase = FramePhase::Destroy;
    _scene->SetInFrame(false);
    _scene->FlushDestroys();
    // Idle only after the destroys, so a RunFrame() called while they run is still refused.
    _phase = FramePhase::Idle;
}

void FrameHost::RunFixedSteps()
{
    _phase = FramePhase::FixedStep;
    _fixedAccumulator += _delta;
    int steps = 0;
    // From an empty accumulator, a delta of 0.05 s runs two steps of 0.02 s and leaves 0.01 s for
    // the next frame.
    while (_fixedAccumulator + STEP_EPSILON >= _fixedDelta) {
        // Reached only when another step is due, so a frame that needs exactly the limit keeps its
        // remainder. With 100 steps of 0.02 s, a 3 s delta runs 2 s and drops 1 s.
        if (steps == _maxFixedSteps) {
            _fixedAccumulator = 0.0;
            break;
        }
        _fixedAccumulator -= _fixedDelta;
        _fixedTime += _fixedDelta;
        ++_fixedStepCount;
        ++steps;
        _tasks->BeginFixedStep(_fixedStepCount);
        _scene->RunFixedUpdate();
        _tasks->RunFixedStepWaits();
    }
    // STEP_EPSILON can let a step run a hair early, which leaves the accumulator just below 0.
    if (_fixedAccumulator < 0.0)
        _fixedAccumulator = 0.0;
}

} // namespace Platform
