/*
 * Builds a new tween for each pass and keeps it in _tween so that a replay or OnDisable can stop
 * it. The finish callback closes the loop by calling Play again.
 */
#include "engine/tweens/TweenTransformPosition.hpp"

#include <utility>

#include "engine/tweens/TweenKinds.hpp"

namespace Harrowby {

void TweenTransformPosition::OnEnable()
{
    if (RunOnEnable)
        Play(false, nullptr);
}

void TweenTransformPosition::OnDisable()
{
    if (_tween)
        _tween->StopAndDestroy(false);
    _tween.reset();
}

void TweenTransformPosition::Play(bool, std::function<void()> onFinish)
{
    if (_tween)
        _tween->StopAndDestroy(false);
    _tween.reset();

    Platform::Vector3 from = _isInverted ? To : From;
    Platform::Vector3 to = _isInverted ? From : To;
    if (auto* transform = ToMoveTransform.Get())
        _tween = std::make_shared<TweenPosition>(transform, from, to, true);
    else
        _tween = std::make_shared<TweenRectTransformPosition>(
            Platform::Vector2(from.X, from.Y), Platform::Vector2(to.X, to.Y), ToMove.Get());

    _tween->SetCreator(this);
    _tween->SetTime(Time);
    _tween->SetOnFinished([this, onFinish = std::move(onFinish)] {
        // The flip comes before the replay because Play picks its end points from _isInverted:
        // passes run From to To, then To to From. The replay passes no callback, so onFinish runs
        // after the first pass only.
        if (LoopBackAndForth)
            _isInverted = !_isInverted;
        if (Loop)
            Play(false, nullptr);
        if (onFinish)
            onFinish();
    });
    _tween->Play();
}

} // namespace Harrowby
