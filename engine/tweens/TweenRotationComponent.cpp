/*
 * Repeats a rotation by chaining tweens: the finish callback of each pass calls Play, which stops
 * the old tween and makes the next.
 */
#include "engine/tweens/TweenRotationComponent.hpp"

#include <utility>

#include "engine/tweens/TweenKinds.hpp"

namespace Harrowby {

void TweenRotationComponent::OnEnable()
{
    if (RunOnEnable)
        Play(nullptr);
}

void TweenRotationComponent::Play(std::function<void()> onFinish)
{
    if (_tween)
        _tween->StopAndDestroy(false);
    _tween = std::make_shared<TweenRotation>(_isInverted ? To : From, _isInverted ? From : To, ToRotate.Get());
    _tween->SetCreator(this);
    _tween->SetTime(Time);
    _tween->SetOnFinished([this, onFinish = std::move(onFinish)] {
        if (!Loop && onFinish)
            onFinish();
        // Flipped before Play, which reads it to choose the ends: after a pass from From to To,
        // the next runs from To to From.
        if (BackAndForth)
            _isInverted = !_isInverted;
        Play(nullptr);
    });
    _tween->Play();
}

} // namespace Harrowby
