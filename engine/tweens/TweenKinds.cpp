/*
 * Turns the progress that Tween::Update passes to DoProgress into a concrete value and writes it
 * out. The constructors store the two ends and a handle to the target; the handle is resolved
 * again on each step, because the target may be destroyed while the tween plays. A missing target
 * only skips the write: the tween still runs to its end and calls back.
 */
#include "engine/tweens/TweenKinds.hpp"

#include <utility>

#include "engine/tweens/TweenLerp.hpp"

namespace Harrowby {

using TweenLerp::Lerp;

TweenCanvasGroup::TweenCanvasGroup(Platform::CanvasGroup* canvasGroup, float from, float to)
    : _from(from)
    , _to(to)
    , _canvasGroup(canvasGroup)
{ }

void TweenCanvasGroup::DoProgress(float progress)
{
    if (auto* group = _canvasGroup.Get())
        group->SetAlpha(Lerp(_from, _to, progress));
}

TweenColor::TweenColor(Graphic* graphic, Color from, Color to)
    : _from(from)
    , _to(to)
    , _graphic(graphic)
{ }

void TweenColor::DoProgress(float progress)
{
    if (auto* graphic = _graphic.Get())
        graphic->SetColor(Lerp(_from, _to, progress));
}

TweenFloat::TweenFloat(std::function<void(float)> onChange, float from, float to)
    : _from(from)
    , _to(to)
    , _onChange(std::move(onChange))
{ }

// The callback gets the interpolated value, not the progress. From 0 to 8 with the InQuad curve, a
// linear 0.5 arrives here as 0.25 and the callback receives 2.
void TweenFloat::DoProgress(float progress)
{
    if (_onChange)
        _onChange(Lerp(_from, _to, progress));
}

TweenPosition::TweenPosition(Platform::Transform* transform, Platform::Vector3 from, Platform::Vector3 to, bool local)
    : _from(from)
    , _to(to)
    , _transform(transform)
    , _local(local)
{ }

void TweenPosition::DoProgress(float progress)
{
    auto* transform = _transform.Get();
    if (!transform)
        return;
    Platform::Vector3 position;
    // With a curve set, _from and _to play no part: the curve's result is itself the coordinate,
    // not a factor between the two ends.
    if (TimeToValueCurve) {
        const float v = TimeToValueCurve(TweenLerp::Clamp01(progress));
        position = {v, v, v};
    } else {
        position = Lerp(_from, _to, progress);
    }
    if (_local)
        transform->SetLocalPosition(position);
    else
        transform->SetPosition(position);
}

TweenPositionCurveControlled::TweenPositionCurveControlled(
    Platform::UIRect* target, Platform::Vector2 from, Platform::Vector2 to)
    : _from(from)
    , _to(to)
    , _target(target)
    , _xDistance(to.X - from.X)
    , _yDistance(to.Y - from.Y)
{ }

// Each axis is its start plus the distance scaled by its own curve, plus the random share. From X
// 10 to 30 with x = 0.5, r = 0.2 and XModiierRandomizer = 5, the result is 10 + 20 * 0.5 + 0.2 * 5
// = 21.
void TweenPositionCurveControlled::DoProgress(float progress)
{
    auto* target = _target.Get();
    if (!target)
        return;
    // Curves are read on 0..1 only: the last step's progress a little over 1 reads their end.
    const float p = TweenLerp::Clamp01(progress);
    const float x = XCurve ? XCurve(p) : p;
    const float y = YCurve ? YCurve(p) : p;
    // Progress() is the linear progress, so the tween's easing curve shapes the path but not the
    // timing of the random offset.
    const float r = RandomizerWetDry ? RandomizerWetDry(TweenLerp::Clamp01(Progress())) : 0.0f;
    target->SetAnchoredPosition(
        {_from.X + _xDistance * x + r * XModiierRandomizer, _from.Y + _yDistance * y + r * YModiierRandomizer});
}

TweenRectTransformPosition::TweenRectTransformPosition(
    Platform::Vector2 from, Platform::Vector2 to, Platform::UIRect* target)
    : _from(from)
    , _to(to)
    , _target(target)
{ }

void TweenRectTransformPosition::DoProgress(float progress)
{
    if (auto* target = _target.Get())
        target->SetAnchoredPosition(Lerp(_from, _to, progress));
}

TweenRendererColor::TweenRendererColor(const std::vector<SpriteRenderer*>& targets, Color to)
    : _to(to)
{
    // Null entries become empty handles, which DoProgress passes over.
    for (auto* target : targets)
        _targets.emplace_back(target);
    // The first target's colour is the start for the whole list, so the others take it on the
    // first step whatever colour they had. With an empty list or a null first entry, _from keeps
    // its default value.
    if (!targets.empty() && targets.front())
        _from = targets.front()->Color();
}

TweenRendererColor::TweenRendererColor(SpriteRenderer* target, Color to)
    : _to(to)
    , _target(target)
{
    if (target)
        _from = target->Color();
}

void TweenRendererColor::DoProgress(float progress)
{
    // One colour is computed per step and shared. Each constructor fills either _target or
    // _targets, so one of the two writes below has nothing to do.
    const Color color = Lerp(_from, _to, progress);
    if (auto* target = _target.Get())
        target->SetColor(color);
    for (auto& ref : _targets)
        if (auto* target = ref.Get())
            target->SetColor(color);
}

TweenRotation::TweenRotation(Platform::Vector3 from, Platform::Vector3 to, Platform::Transform* target)
    : _from(from)
    , _to(to)
    , _target(target)
{ }

// The angles are interpolated as plain numbers: from 350 to 10 degrees the halfway value is 180, a
// turn of 340 degrees rather than 20.
void TweenRotation::DoProgress(float progress)
{
    if (auto* target = _target.Get())
        target->SetEulerAngles(Lerp(_from, _to, progress));
}

TweenScale::TweenScale(Platform::Transform* transform, Platform::Vector3 from, Platform::Vector3 to)
    : _from(from)
    , _to(to)
    , _transform(transform)
{ }

// A null rect leaves the handle empty, so the tween plays without writing a scale.
TweenScale::TweenScale(Platform::UIRect* rect, Platform::Vector3 from, Platform::Vector3 to)
    : _from(from)
    , _to(to)
    , _transform(rect ? rect->GetTransform() : nullptr)
{ }

void TweenScale::DoProgress(float progress)
{
    auto* transform = _transform.Get();
    if (!transform)
        return;
    // The curve's result is used directly as a uniform scale, so it may go beyond 1; only its
    // input is clamped.
    if (TimeToValueCurve) {
        const float v = TimeToValueCurve(TweenLerp::Clamp01(progress));
        transform->SetLocalScale({v, v, v});
    } else {
        transform->SetLocalScale(Lerp(_from, _to, progress));
    }
}

} // namespace Harrowby
