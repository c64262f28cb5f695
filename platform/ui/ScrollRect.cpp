/*
 * Moves a content rectangle behind a view by dragging, scrolling, coasting and springing back. The
 * ways of moving it work out an anchored position and hand it to SetContentPosition, which holds
 * disabled axes still and reports changes. CalculateOffset is their common measure of how far the
 * content must shift to cover the view again. LateUpdate measures the speed during a drag, and
 * after it coasts on with that speed or springs back from beyond the edge.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/frame/FrameHost.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Platform {
namespace {

// Damps a stretch so that it approaches the view's size without reaching it, keeping the sign: 100
// beyond the edge of a view 400 wide gives about 48.
float RubberDelta(float overStretching, float viewSize)
{
    if (viewSize <= 0.0f)
        return 0.0f;
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize
        * (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring toward the target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt)
{
    // Keeps the division below finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    // Approximates e to the power of -x: 1 at x = 0, and falling toward 0 for long steps.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // A step that would pass the target lands on it instead, and the speed becomes 0.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

} // namespace

// Without a viewport, the object's own rectangle is the view; that can be missing too, so callers
// test for null.
RectTransform* ScrollRect::ViewRect() const
{
    if (RectTransform* view = Viewport.Get())
        return view;
    return GetSceneObject()->GetComponent<RectTransform>();
}

Rect ScrollRect::ViewBounds() const
{
    const RectTransform* view = ViewRect();
    return view ? view->GetRect() : Rect{};
}

Rect ScrollRect::ContentBounds() const
{
    const RectTransform* view = ViewRect();
    const RectTransform* content = Content.Get();
    if (!view || !content)
        return {};
    const Rect r = content->GetRect();
    // All four corners are converted, so that content turned against the view still gets a box
    // around the whole of it.
    const Vector2 points[4] = {{r.XMin(), r.YMin()}, {r.XMin(), r.YMax()}, {r.XMax(), r.YMax()}, {r.XMax(), r.YMin()}};
    Vector2 min{1e30f, 1e30f};
    Vector2 max{-1e30f, -1e30f};
    for (const auto& p : points) {
        const Vector2 v = view->LocalPointFrom(*content, p);
        min = {std::min(min.X, v.X), std::min(min.Y, v.Y)};
        max = {std::max(max.X, v.X), std::max(max.Y, v.Y)};
    }
    Rect bounds = Rect::FromMinMax(min, max);
    // Content smaller than the view counts as the view's size, placed by its pivot.
    const Rect viewBounds = ViewBounds();
    // Content 100 wide in a view 300 wide, with pivot 0.5, grows by 200 and its left edge moves
    // 100 to the left. The limits then hold it where its pivot places it.
    const Vector2 pivot = content->Pivot();
    if (bounds.Width < viewBounds.Width) {
        const float grow = viewBounds.Width - bounds.Width;
        bounds.X -= grow * pivot.X;
        bounds.Width = viewBounds.Width;
    }
    if (bounds.Height < viewBounds.Height) {
        const float grow = viewBounds.Height - bounds.Height;
        bounds.Y -= grow * pivot.Y;
        bounds.Height = viewBounds.Height;
    }
    return bounds;
}

// The shift that would bring the content back over the view once it has moved by `delta`; zero on
// a disabled axis or when unrestricted. With a view from 0 to 300 and content from 20 to 620, X is
// -20.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const
{
    Vector2 offset;
    if (Movement == MovementType::Unrestricted)
        return offset;
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    const Vector2 min = content.Min() + delta;
    const Vector2 max = content.Max() + delta;
    if (Horizontal) {
        const float minOffset = view.XMin() - min.X;
        const float maxOffset = view.XMax() - max.X;
        // The tolerance keeps rounding errors from counting as a stretch.
        if (minOffset < -0.001f)
            offset.X = minOffset;
        else if (maxOffset > 0.001f)
            offset.X = maxOffset;
    }
    if (Vertical) {
        const float minOffset = view.YMin() - min.Y;
        const float maxOffset = view.YMax() - max.Y;
        if (maxOffset > 0.001f)
            offset.Y = maxOffset;
        else if (minOffset < -0.001f)
            offset.Y = minOffset;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* content = Content.Get();
    if (!content)
        return;
    Vector2 current = content->AnchoredPosition();
    if (!Horizontal)
        position.X = current.X;
    if (!Vertical)
        position.Y = current.Y;
    // Compared after the disabled axes are put back, so a move along only those raises no event.
    if (position == current)
        return;
    content->SetAnchoredPosition(position);
    _onValueChanged.Invoke(NormalizedPosition());
}

// 0 when the lower edges meet and 1 when the upper ones do; a stretch goes outside that range. A
// view from 0 to 300 and content from -150 to 450 give 150 / 300 = 0.5.
Vector2 ScrollRect::NormalizedPosition() const
{
    const Rect view = ViewBounds();
    const Rect content = ContentBounds();
    Vector2 result;
    const float spanX = content.Width - view.Width;
    const float spanY = content.Height - view.Height;
    // Content no larger than the view leaves no span to divide by, so the answer is 0 or 1 by the
    // side it lies on.
    result.X = spanX > 0.0f ? (view.XMin() - content.XMin()) / spanX : (view.XMin() > content.XMin() ? 1.0f : 0.0f);
    result.Y = spanY > 0.0f ? (view.YMin() - content.YMin()) / spanY : (view.YMin() > content.YMin() ? 1.0f : 0.0f);
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 normalized)
{
    RectTransform* content = Content.Get();
    if (!content)
        return;
    const Rect view = ViewBounds();
    const Rect bounds = ContentBounds();
    Vector2 position = content->AnchoredPosition();
    const float spanX = bounds.Width - view.Width;
    // Solves NormalizedPosition backwards: with a view from 0 to 300 and content from -150 to 450,
    // 1 asks for a minimum at -300, a move of -150.
    const float spanY = bounds.Height - view.Height;
    // Where the content's minimum must sit, and how far it is from there now.
    position.X += (view.XMin() - normalized.X * spanX) - bounds.XMin();
    position.Y += (view.YMin() - normalized.Y * spanY) - bounds.YMin();
    SetContentPosition(position);
    // Otherwise leftover speed would carry the content away from the position just set.
    _velocity = {};
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& data)
{
    // A press alone stops coasting content, before any drag begins.
    _velocity = {};
    data.Used = true;
}

void ScrollRect::OnBeginDrag(PointerEventData& data)
{
    const RectTransform* view = ViewRect();
    const RectTransform* content = Content.Get();
    if (!view || !content)
        return;
    // From where the pointer went down, so that the content follows it the whole way.
    _pointerStart = view->ScreenPointToLocalPoint(data.PressPosition).value_or(Vector2{});
    // OnDrag works from these two starts instead of adding up steps, so being held at an edge
    // shifts nothing between pointer and content.
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data)
{
    const RectTransform* view = ViewRect();
    RectTransform* content = Content.Get();
    if (!_dragging || !view || !content)
        return;
    std::optional<Vector2> local = view->ScreenPointToLocalPoint(data.Position);
    if (!local)
        return;
    Vector2 position = _contentStart + (*local - _pointerStart);
    // Adding the offset puts the content exactly at its limit. Elastic movement then gives back
    // the damped part of the stretch: 100 too far in a view of 400 shows as about 48.
    Vector2 offset = CalculateOffset(position - content->AnchoredPosition());
    position = position + offset;
    if (Movement == MovementType::Elastic) {
        const Rect viewBounds = ViewBounds();
        if (offset.X != 0.0f)
            position.X -= RubberDelta(offset.X, viewBounds.Width);
        if (offset.Y != 0.0f)
            position.Y -= RubberDelta(offset.Y, viewBounds.Height);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&)
{
    _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& data)
{
    RectTransform* content = Content.Get();
    if (!content)
        return;
    Vector2 delta = data.ScrollDelta;
    delta.Y = -delta.Y;
    // With one axis enabled, the larger part of the delta drives it, so a sideways delta of 3 also
    // scrolls a vertical list.
    if (Vertical && !Horizontal) {
        if (std::abs(delta.X) > std::abs(delta.Y))
            delta.Y = delta.X;
        delta.X = 0.0f;
    } else if (Horizontal && !Vertical) {
        if (std::abs(delta.Y) > std::abs(delta.X))
            delta.X = delta.Y;
        delta.Y = 0.0f;
    }
    Vector2 position = content->AnchoredPosition() + delta * ScrollSensitivity;
    // Elastic content stops at its limits here as well; only a drag stretches it.
    if (Movement != MovementType::Unrestricted)
        position = position + CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
    data.Used = true;
}

void ScrollRect::LateUpdate()
{
    RectTransform* content = Content.Get();
    if (!content)
        return;
    const FrameHost* host = FrameHost::Current();
    // Without a host the time step is 0, which skips both the movement and the speed measurement
    // below.
    const float dt = host ? static_cast<float>(host->UnscaledDeltaTime()) : 0.0f;
    const Vector2 offset = CalculateOffset({});
    if (!_dragging && dt > 0.0f
        && (offset.X != 0.0f || offset.Y != 0.0f || _velocity.X != 0.0f || _velocity.Y != 0.0f)) {
        Vector2 position = content->AnchoredPosition();
        float* positions[2] = {&position.X, &position.Y};
        float* speeds[2] = {&_velocity.X, &_velocity.Y};
        const float offsets[2] = {offset.X, offset.Y};
        for (int axis = 0; axis < 2; ++axis) {
            if (Movement == MovementType::Elastic && offsets[axis] != 0.0f) {
                float speed = *speeds[axis];
                *positions[axis]
                    = SmoothDamp(*positions[axis], *positions[axis] + offsets[axis], speed, Elasticity, dt);
                if (std::abs(speed) < 1.0f)
                    speed = 0.0f;
                *speeds[axis] = speed;
            } else if (Inertia) {
                *speeds[axis] *= std::pow(DecelerationRate, dt);
                // Raising the rate to dt makes the slowing independent of the frame length: a rate
                // of 0.25 halves the speed in half a second. Decay alone only creeps toward 0, so
                // the cut-off ends the coasting.
                if (std::abs(*speeds[axis]) < 1.0f)
                    *speeds[axis] = 0.0f;
                *positions[axis] += *speeds[axis] * dt;
            } else {
                *speeds[axis] = 0.0f;
            }
        }
        // Coasting may have passed the edge in this step, so the content is put back before it is
        // shown to listeners.
        if (Movement == MovementType::Clamped)
            position = position + CalculateOffset(position - content->AnchoredPosition());
        SetContentPosition(position);
    }
    if (_dragging && Inertia && dt > 0.0f && _hasPrevious) {
        const Vector2 moved = (content->AnchoredPosition() - _previous) * (1.0f / dt);
        // Blends in the measured speed to smooth out jerks: a frame of 0.02 s moves the velocity a
        // fifth of the way. The cap at 1 keeps a long frame from overshooting.
        const float t = std::min(1.0f, dt * 10.0f);
        _velocity = _velocity + (moved - _velocity) * t;
    }
    // Recorded after the movement and outside drags too, so the first speed of a new drag is
    // measured from the last frame's position.
    _previous = content->AnchoredPosition();
    _hasPrevious = true;
}

} // namespace Platform
