/*
 * Both functions build a tween, hand it its time, creator, curve, clock and finish callback, play
 * it, and return it so that the caller can stop it early.
 */
#include "engine/tweens/TweensExtension.hpp"

#include <utility>

namespace Harrowby {

std::shared_ptr<TweenRectTransformPosition> TweensExtension::TweenPosition(Platform::UIRect* rect,
    Platform::Component* creator, Platform::Vector2 from, Platform::Vector2 to, float time, Tween::Callback onFinish,
    bool unscaledTime, EasingCurve animationCurve)
{
    auto tween = std::make_shared<TweenRectTransformPosition>(from, to, rect);
    tween->SetTime(time);
    tween->SetCreator(creator);
    tween->SetAnimationCurve(std::move(animationCurve));
    tween->SetUnscaledTime(unscaledTime);
    tween->SetOnFinished(std::move(onFinish));
    // Play comes after the setup because the tween registers with TweensManager when it first
    // plays, and the manager takes the creator at that moment to know when to drop the tween.
    tween->Play();
    return tween;
}

std::shared_ptr<TweenCanvasGroup> TweensExtension::TweenAlpha(Platform::CanvasGroup* canvasGroup,
    Platform::Component* creator, float from, float to, float time, Tween::Callback onFinish, bool unscaledTime,
    EasingCurve animationCurve, float delay)
{
    auto tween = std::make_shared<TweenCanvasGroup>(canvasGroup, from, to);
    tween->SetTime(time);
    tween->SetCreator(creator);
    tween->SetAnimationCurve(std::move(animationCurve));
    tween->SetUnscaledTime(unscaledTime);
    tween->SetOnFinished(std::move(onFinish));
    tween->SetDelay(delay);
    tween->Play();
    return tween;
}

} // namespace Harrowby
