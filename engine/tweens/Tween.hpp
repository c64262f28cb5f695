#pragma once
// A timed interpolation of one value. Make tweens with std::make_shared (the manager shares them
// while they play), name a creator, set the duration and optional delay, easing curve and finish
// callback, and Play. The static TweensManager advances every playing tween once per frame and
// drops a tween whose creator is gone without calling it back.
//
// A tween of zero (or negative) length jumps to its end value once its delay is over, finishes
// and calls back in that same step.
#include <functional>
#include <memory>

#include "engine/tweens/Easing.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Harrowby {

class Tween : public std::enable_shared_from_this<Tween> {
public:
    using Callback = std::function<void()>;

    Tween() = default;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;
    virtual ~Tween() = default;

    // Runs once when the tween ends normally, while its creator exists.
    const Callback& OnFinished() const { return _onFinished; }
    void SetOnFinished(Callback callback) { _onFinished = std::move(callback); }
    // The owning component: the tween lives only while it exists.
    const Platform::Ref<Platform::Component>& Creator() const { return _creator; }
    void SetCreator(Platform::Ref<Platform::Component> creator) { _creator = std::move(creator); }
    const EasingCurve& AnimationCurve() const { return _animationCurve; }
    void SetAnimationCurve(EasingCurve curve) { _animationCurve = std::move(curve); }
    // Seconds of movement, delay excluded.
    float Time() const { return _time; }
    void SetTime(float seconds) { _time = seconds; }
    // Advance with the frame's unscaled time instead of the scaled time.
    bool UnscaledTime() const { return _unscaledTime; }
    void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }
    // Seconds before the movement starts; the start value is written during it.
    float Delay() const { return _delay; }
    void SetDelay(float seconds) { _delay = seconds; }

    // Seconds of movement so far: max(0, accumulated time - delay).
    float CurrentTime() const;
    // CurrentTime / Time, not clamped (it passes 1 on the last step). A zero-length tween
    // answers 0 during its delay and 1 once the delay is over.
    float Progress() const;
    // The last (eased) progress handed to DoProgress.
    float CalculatedValue() const { return _calculatedValue; }

    // Starts or resumes the tween; the first call registers it with the manager. Without a
    // creator it logs "Creator is null" and goes on (the manager then drops it unplayed).
    void Play();
    // Time stops accumulating until Play is called again.
    void Pause();
    // Marks the tween for removal at the manager's next step; it never calls back after this.
    // With the flag the finish callback is also cleared at once.
    void StopAndDestroy(bool dontInvokeOnFinishDelegate);

    bool IsStarted() const { return _isStarted; }
    bool IsPaused() const { return _isPaused; }
    bool IsFinished() const { return _isFinished; }
    bool IsWaitingToBeDestroyed() const { return _isDestroyed; }
    bool IsRegistered() const { return _isRegistered; }

    // One step with the frame's elapsed times; the manager calls it.
    void Update(float scaledDelta, float unscaledDelta);
    // Runs the finish callback once, when it is set and the creator still exists.
    void InvokeOnFinishDelegate();

protected:
    // Writes the value for the (eased) progress. The base writes nothing.
    virtual void DoProgress(float progress);

private:
    bool IsZeroLength() const;

    Callback _onFinished;
    Platform::Ref<Platform::Component> _creator;
    EasingCurve _animationCurve;
    float _time = 0.0f;
    bool _unscaledTime = false;
    float _delay = 0.0f;
    float _currentTime = 0.0f;
    float _calculatedValue = 0.0f;
    bool _isRegistered = false;
    bool _isDestroyed = false;
    bool _isStarted = false;
    bool _isPaused = false;
    bool _isFinished = false;
};

} // namespace Harrowby
