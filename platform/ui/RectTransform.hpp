#pragma once
// The rectangle of a UI element, placed in its parent's rectangle by anchors, a pivot and offsets:
//
//   anchors      AnchorMin and AnchorMax, in 0..1 of the parent rectangle: the corners of the
//                element's anchor box (equal anchors pin a point, different ones stretch);
//   pivot        in 0..1 of the element's own rectangle: the point that sits at the anchored
//                position and about which the element rotates and scales;
//   offsets      SizeDelta (the size beyond the anchor box) and AnchoredPosition (the pivot's
//                offset from its point in the anchor box); OffsetMin/OffsetMax are the same
//                values seen as the distances of the element's corners from the anchor box's.
//
// Rotation (about Z, degrees), scale and an extra offset (the local position's x and y) come from
// the scene object's transform, so tweens of the transform move UI elements too. The rectangle
// and the map to screen pixels are derived lazily and cached: a query costs a comparison while
// nothing changed anywhere, so only elements whose inputs changed are laid out again.
//
// A rectangle whose parent object carries no RectTransform is a root: its parent is taken as an
// empty rectangle at the origin, unless a root canvas places it on the screen.
#include <cstdint>
#include <optional>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Geometry.hpp"

namespace Platform {

class Canvas;
class CanvasGroup;
class CanvasRenderer;
class Graphic;
class GraphicRaycaster;
class RectMask2D;

class RectTransform : public Component {
public:
    // The components of the element's object that the UI's walk reads (the first enabled-or-not,
    // not destroyed one of each kind), looked up again only when the object's components change.
    struct Parts {
        Platform::Graphic* Graphic = nullptr;
        CanvasGroup* Group = nullptr;
        Platform::Canvas* Canvas = nullptr;
        RectMask2D* Mask = nullptr;
        GraphicRaycaster* Raycaster = nullptr;
        CanvasRenderer* Renderer = nullptr;
    };
    const Parts& UiParts() const;

    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Bottom, Top };

    RectTransform();
    ~RectTransform() override;

    Vector2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(Vector2 size) { Set(_sizeDelta, size); }
    Vector2 AnchoredPosition() const { return _anchoredPosition; }
    void SetAnchoredPosition(Vector2 position) { Set(_anchoredPosition, position); }
    // Both default to the centre of the parent.
    Vector2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(Vector2 anchor) { Set(_anchorMin, anchor); }
    Vector2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(Vector2 anchor) { Set(_anchorMax, anchor); }
    void SetAnchors(Vector2 min, Vector2 max)
    {
        SetAnchorMin(min);
        SetAnchorMax(max);
    }
    // Defaults to the centre of the element.
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { Set(_pivot, pivot); }

    // The lower-left corner's offset from the anchor box's lower-left corner, and the upper-right
    // corner's from the anchor box's upper-right corner.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Anchors 0..1 on both axes with the given inset on every side: the element fills its parent.
    void Stretch(float inset = 0.0f);
    // Makes the element that wide (or high) keeping the anchors (the size delta absorbs it).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent at a distance and with a size on that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The element's rectangle in its own space, whose origin is the pivot.
    Rect GetRect() const;
    // Its width and height (GetRect's size).
    Vector2 Size() const { return GetRect().Size(); }
    // Local space to screen pixels (origin at the lower left of the screen).
    const Affine2D& LocalToScreen() const;
    // Local space to the parent rectangle's local space.
    Affine2D LocalToParent() const;
    // The corners on the screen in the order lower left, upper left, upper right, lower right.
    void GetScreenCorners(Vector2 corners[4]) const;
    // The axis-aligned box around the screen corners.
    Rect ScreenBounds() const;
    // The screen point in this element's local space (none when the element is squashed flat).
    std::optional<Vector2> ScreenPointToLocalPoint(Vector2 screen) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // The point of this element's local space that is at the screen point of `local` in other.
    Vector2 LocalPointFrom(const RectTransform& other, Vector2 local) const;

    // The RectTransform of the parent object, or null for a root.
    RectTransform* ParentRect() const;

    // Grows when the rectangle (size or placement about the pivot) changes, and when the map to
    // the screen changes.
    std::uint64_t RectVersion() const
    {
        Refresh();
        return _rectVersion;
    }
    std::uint64_t ScreenVersion() const
    {
        Refresh();
        return _screenVersion;
    }

    // A root canvas puts its rectangle on the screen with this map (local space to pixels).
    void SetRootScreenMap(std::optional<Affine2D> map);

    // Grows whenever any UI element's own inputs or the set of UI components change.
    static std::uint64_t ChangeCount() { return s_changes; }
    static void NoteChange() { ++s_changes; }
    // How many times any element's rectangle was computed (for tests of the dirty tracking).
    static std::uint64_t LayoutCount() { return s_layouts; }

private:
    void Set(Vector2& field, Vector2 value)
    {
        if (field == value)
            return;
        field = value;
        ++_inputVersion;
        ++s_changes;
    }
    void Refresh() const;

    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    std::optional<Affine2D> _rootMap;

    // Inputs seen by the cached values.
    std::uint64_t _inputVersion = 1;
    mutable std::uint64_t _seenEpoch = 0;
    mutable std::uint64_t _seenInputs = 0;
    mutable const RectTransform* _seenParent = nullptr;
    mutable std::uint64_t _seenParentRect = 0;
    mutable std::uint64_t _seenParentScreen = 0;
    mutable Vector3 _seenEuler;
    mutable Vector3 _seenScale;
    mutable Vector3 _seenOffset;
    mutable const void* _seenParentTransform = nullptr;
    mutable Ref<RectTransform> _parentRect;
    mutable std::uint64_t _parentLookupEpoch = 0;
    // Derived values.
    mutable Rect _rect;
    mutable Affine2D _local;
    mutable Affine2D _toScreen;
    mutable std::uint64_t _rectVersion = 0;
    mutable std::uint64_t _screenVersion = 0;
    mutable Parts _parts;
    mutable std::uint64_t _partsVersion = ~std::uint64_t{0};

    static inline std::uint64_t s_changes = 1;
    static inline std::uint64_t s_layouts = 0;
};

} // namespace Platform
