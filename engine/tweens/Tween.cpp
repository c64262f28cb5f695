/*
 * Keeps a tween's clock and state flags. Play registers the tween with TweensManager; Update then
 * adds the frame's time, eases the linear progress and passes it to DoProgress, which subclasses
 * override to write their value. Finishing and stopping set flags that no method here clears, so
 * calling Play on a finished tween does not run it again.
 */
#include "engine/tweens/Tween.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "engine/tweens/TweensManager.hpp"

namespace Harrowby {
namespace {

constexpr float ZERO_LENGTH = 0.0001f;

} // namespace

bool Tween::IsZeroLength() const
{
    // A negative duration would never reach the end; it counts as zero length.
    return _time <= ZERO_LENGTH;
}

float Tween::CurrentTime() const
{
    return std::max(0.0f, _currentTime - _delay);
}

float Tween::Progress() const
{
    // This also keeps the division below away from zero. For other lengths, a _time of 2, a _delay
    // of 0.5 and 1.5 accumulated seconds give 1 / 2 = 0.5.
    if (IsZeroLength())
        return _isStarted && _currentTime >= _delay ? 1.0f : 0.0f;
    return CurrentTime() / _time;
}

void Tween::Play()
{
    if (TransformExtensions::IsDestroyed(_creator))
        Log::Error("Creator is null");
    _isStarted = true;
    _isPaused = false;
    if (_isRegistered)
        return;
    auto self = weak_from_this().lock();
    if (!self) {
        Log::Error("A tween has to be made with std::make_shared to be played");
        return;
    }
    _isRegistered = true;
    TweensManager::RegisterTween(self);
}

void Tween::Pause()
{
    _isPaused = true;
}

void Tween::StopAndDestroy(bool dontInvokeOnFinishDelegate)
{
    _isDestroyed = true;
    if (dontInvokeOnFinishDelegate)
        _onFinished = nullptr;
}

void Tween::Update(float scaledDelta, float unscaledDelta)
{
    if (_isDestroyed || _isFinished || _isPaused || !_isStarted || TransformExtensions::IsDestroyed(_creator))
        return;
    _currentTime += _unscaledTime ? unscaledDelta : scaledDelta;
    float progress = Progress();
    if (_animationCurve)
        progress = _animationCurve(progress);
    _calculatedValue = progress;
    DoProgress(progress);
    // Tested on the linear progress, not the eased one: a curve such as OutBack passes 1 before
    // its end and would finish the tween early.
    if (Progress() >= 1.0f)
        _isFinished = true;
}

void Tween::InvokeOnFinishDelegate()
{
    if (!_onFinished || TransformExtensions::IsDestroyed(_creator))
        return;
    // Taken out first: the callback runs once, and it may replace or drop this tween safely.
    Callback callback = std::move(_onFinished);
    // A moved-from std::function has unspecified contents, so it is emptied explicitly, and before
    // the call, so that a callback set during it is kept.
    _onFinished = nullptr;
    callback();
}

void Tween::DoProgress(float) { }

} // namespace Harrowby
