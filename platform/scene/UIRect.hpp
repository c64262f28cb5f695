#pragma once
// The rectangle of a UI element: its size delta (the size when both anchors coincide) and its
// anchored position (the pivot's offset from the anchor point), in canvas units. Anchors and
// pivot are kept for a renderer's layout; nothing here interprets them yet.
#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"

namespace Platform {

class UIRect : public Component {
public:
    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { _sizeDelta = size; }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { _anchoredPosition = position; }

    // In 0..1 of the parent rectangle; both default to its centre.
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { _anchorMin = anchor; }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { _anchorMax = anchor; }
    // In 0..1 of this rectangle; defaults to its centre.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }

private:
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
};

} // namespace Platform
