/*
 * Runs one TweenColor per pass and keeps it in _tween; with Loop set, the finish callback starts
 * the next pass in the opposite direction.
 */
#include "engine/tweens/TweenCycleColorComponent.hpp"

#include <utility>

#include "engine/tweens/TweenKinds.hpp"

namespace Harrowby {

void TweenCycleColorComponent::OnEnable()
{
    if (RunOnEnable)
        Play(true, nullptr);
}

void TweenCycleColorComponent::OnDisable()
{
    if (_tween)
        _tween->StopAndDestroy(false);
    _tween.reset();
}

void TweenCycleColorComponent::Play(bool fadeDirection, std::function<void()> onFinish)
{
    if (_tween)
        _tween->StopAndDestroy(false);
    _tween = std::make_shared<TweenColor>(ToChange.Get(), fadeDirection ? From : To, fadeDirection ? To : From);
    _tween->SetCreator(this);
    _tween->SetTime(Time);
    _tween->SetOnFinished([this, fadeDirection, onFinish = std::move(onFinish)] {
        // The next pass gets no callback, so onFinish runs once, after the first pass; by then
        // _tween already holds the new tween.
        if (Loop)
            Play(!fadeDirection, nullptr);
        if (onFinish)
            onFinish();
    });
    _tween->Play();
}

} // namespace Harrowby
