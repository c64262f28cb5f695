#pragma once
// A scroll view: a content rectangle that the pointer drags (and the wheel scrolls) inside a
// viewport, on one or both axes. Past the ends the content either moves freely, stretches back
// elastically, or is clamped; released with speed it glides on (inertia) and slows down. The
// normalised position is 0..1 on each axis: 0 at the left and bottom, 1 at the right and top.
#include "platform/core/Multicast.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Geometry.hpp"

namespace Platform {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Platform::Ref<RectTransform> Content;
    // The visible area (the scroll view's own rectangle when not set).
    Platform::Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    // Seconds an elastic overshoot takes to come back (roughly).
    float Elasticity = 0.1f;
    bool Inertia = true;
    // The share of the speed left after one second.
    float DecelerationRate = 0.135f;
    // Canvas units per wheel step.
    float ScrollSensitivity = 60.0f;

    Vector2 Velocity() const { return _velocity; }
    void SetVelocity(Vector2 velocity) { _velocity = velocity; }
    void StopMovement() { _velocity = {}; }
    bool IsDragging() const { return _dragging; }

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().X; }
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition({value, NormalizedPosition().Y}); }
    float VerticalNormalizedPosition() const { return NormalizedPosition().Y; }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPosition({NormalizedPosition().X, value}); }
    // Raised with the normalised position whenever the content moved.
    Multicast<Vector2>& OnValueChanged() { return _onValueChanged; }

    // The viewport's rectangle and the content's bounds, both in the viewport's space.
    Rect ViewBounds() const;
    Rect ContentBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

protected:
    void LateUpdate() override;

private:
    RectTransform* ViewRect() const;
    // How far the content (moved by delta) must move to sit inside the view.
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentPosition(Vector2 position);

    bool _dragging = false;
    Vector2 _pointerStart;
    Vector2 _contentStart;
    Vector2 _velocity;
    Vector2 _previous;
    bool _hasPrevious = false;
    Multicast<Vector2> _onValueChanged;
};

} // namespace Platform
