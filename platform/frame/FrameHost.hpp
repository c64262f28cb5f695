#pragma once
// The frame loop. One frame runs these phases, in this order, on the main thread:
//
//   1. poll         the poll hook (a window reads its input events into the UI's input queue);
//   2. fixed steps  the scaled delta is added to an accumulator; for each whole fixed delta
//                   (0.02 s unless set) one fixed step runs: FixedUpdate of started components,
//                   then the tasks waiting for the next fixed step;
//   3. Start        of enabled components on active objects that have not started yet;
//   4. UI events    the UI-events hook (the event system turns the frame's input into pointer,
//                   key and text events on UI elements);
//   5. Update       of started, enabled components on active objects;
//   6. tasks        tasks waiting for the next frame, for scaled seconds or for another task;
//   7. LateUpdate   of started, enabled components on active objects;
//   8. layout       the layout hook (UI rectangles, layout groups and the draw list);
//   9. render       the render hook (none until a renderer installs one);
//  10. end of frame tasks waiting for the end of the frame;
//  11. destroy      objects and components destroyed during the frame are freed.
//
// The four hooks are empty until a system installs one; an exception escaping a hook is logged
// and the frame goes on.
//
// Time: the unscaled delta comes from the caller (RunFrame) or from the frame clock (Tick); the
// scaled delta is that times the time scale. Inside a fixed step DeltaTime() answers the fixed
// delta. A frame catches up at most MaxFixedStepsPerFrame() fixed steps; the rest of the
// backlog is dropped so that a long stall cannot snowball.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/frame/IClock.hpp"

namespace Platform {

class Scene;
class SceneObject;
class TaskScheduler;
class Transform;

enum class FramePhase {
    Idle,
    Poll,
    FixedStep,
    Start,
    UiEvents,
    Update,
    Tasks,
    LateUpdate,
    Layout,
    Render,
    EndOfFrame,
    Destroy
};

// A short name of the phase for log lines ("update", "end", ...).
const char* FramePhaseName(FramePhase phase);

class FrameHost {
public:
    using Hook = std::function<void(FrameHost&)>;
    using RenderHook = Hook;

    // The frame clock (monotonic by default) times Tick(); the UTC clock (the device's by
    // default) is the wall time that UtcNow() answers.
    explicit FrameHost(std::shared_ptr<IClock> frameClock = nullptr, std::shared_ptr<IClock> utcClock = nullptr);
    FrameHost(const FrameHost&) = delete;
    FrameHost& operator=(const FrameHost&) = delete;
    // Destroys the scene (callbacks run, tasks stop); stops being the current host.
    ~FrameHost();

    // The process-wide current host (none until one is made current).
    static FrameHost* Current();
    static void SetCurrent(FrameHost* host);
    void MakeCurrent() { SetCurrent(this); }

    Platform::Scene& Scene() const { return *_scene; }
    TaskScheduler& Tasks() const { return *_tasks; }
    // A new active scene object in this host's scene (a root when parent is null).
    SceneObject* CreateObject(std::string name, Transform* parent = nullptr);

    // Runs one frame with the time elapsed on the frame clock since the previous Tick (0 for the
    // first).
    void Tick();
    // Runs one frame that lasted unscaledDelta seconds (negative counts as 0). Calling it from
    // inside a frame logs an error and does nothing.
    void RunFrame(double unscaledDelta);

    // Installs (or with an empty hook removes) the hook of the Poll, UiEvents, Layout or Render
    // phase; other phases have no hook and are refused with an error line.
    void SetHook(FramePhase phase, Hook hook);
    void SetRenderHook(Hook hook) { SetHook(FramePhase::Render, std::move(hook)); }

    double DeltaTime() const { return _phase == FramePhase::FixedStep ? _fixedDelta : _delta; }
    double UnscaledDeltaTime() const { return _unscaledDelta; }
    double FixedDeltaTime() const { return _fixedDelta; }
    // Values of 0 or less are refused with an error line.
    void SetFixedDeltaTime(double seconds);
    double TimeScale() const { return _timeScale; }
    // Negative values count as 0.
    void SetTimeScale(double scale) { _timeScale = scale > 0.0 ? scale : 0.0; }
    int MaxFixedStepsPerFrame() const { return _maxFixedSteps; }
    void SetMaxFixedStepsPerFrame(int steps) { _maxFixedSteps = steps > 0 ? steps : 1; }

    // Frames begun so far (the first frame is 1, and 0 before it).
    std::uint64_t FrameCount() const { return _frameCount; }
    std::uint64_t FixedStepCount() const { return _fixedStepCount; }
    // Seconds since the host started: scaled, unscaled, and in whole fixed steps.
    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double FixedTime() const { return _fixedTime; }
    FramePhase Phase() const { return _phase; }
    bool IsInFrame() const { return _phase != FramePhase::Idle; }

    IClock& FrameClock() const { return *_frameClock; }
    IClock& UtcClock() const { return *_utcClock; }
    // Seconds since the Unix epoch on the UTC clock.
    double UtcNow() const { return _utcClock->Now(); }
    void SetFrameClock(std::shared_ptr<IClock> clock);
    void SetUtcClock(std::shared_ptr<IClock> clock);

private:
    void RunFixedSteps();
    void RunHook(FramePhase phase);
    static int HookSlot(FramePhase phase);

    std::shared_ptr<IClock> _frameClock;
    std::shared_ptr<IClock> _utcClock;
    // The scheduler outlives the scene: destroying the scene stops the tasks of its components.
    std::unique_ptr<TaskScheduler> _tasks;
    std::unique_ptr<Platform::Scene> _scene;
    Hook _hooks[4];

    FramePhase _phase = FramePhase::Idle;
    double _fixedDelta = 0.02;
    double _timeScale = 1.0;
    int _maxFixedSteps = 100;
    double _delta = 0.0;
    double _unscaledDelta = 0.0;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    double _fixedTime = 0.0;
    double _fixedAccumulator = 0.0;
    std::uint64_t _frameCount = 0;
    std::uint64_t _fixedStepCount = 0;
    bool _ticked = false;
    double _lastTick = 0.0;
};

} // namespace Platform
