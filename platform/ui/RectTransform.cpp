/*
 * Keeps each element's rectangle and its matrix to the screen up to date on demand. Setters store
 * an input and raise two counters, the element's own and one shared by all elements. A query then
 * goes through Refresh, which compares counters, brings the parent up to date first by asking for
 * its versions, and recomputes just the stage whose inputs differ. The element's own versions grow
 * only when a result really differs, so children can skip work in turn.
 */
#include "platform/ui/RectTransform.hpp"

#include <algorithm>

#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/CanvasRenderer.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/RectMask2D.hpp"

namespace Platform {

RectTransform::RectTransform()
{
    // Counts as a change because ParentRect caches its lookup, including a null result: children
    // must look again once their parent object gains this component.
    ++s_changes;
}

RectTransform::~RectTransform()
{
    ++s_changes;
}

Vector2 RectTransform::OffsetMin() const
{
    // With position 10, size delta 100 and pivot 0.5 this gives 10 - 50 = -40, and OffsetMax gives
    // 60.
    return {_anchoredPosition.X - _sizeDelta.X * _pivot.X, _anchoredPosition.Y - _sizeDelta.Y * _pivot.Y};
}

Vector2 RectTransform::OffsetMax() const
{
    return {
        _anchoredPosition.X + _sizeDelta.X * (1.0f - _pivot.X), _anchoredPosition.Y + _sizeDelta.Y * (1.0f - _pivot.Y)};
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    // The size shrinks by the change and the pivot moves by its share of it, so the upper-right
    // corner stays put. From size 100, pivot 0.5 and position 0, moving the minimum from -50 to
    // -30 gives size 80 and position 10; the maximum is still 50.
    Vector2 change = offset - OffsetMin();
    SetSizeDelta(_sizeDelta - change);
    SetAnchoredPosition(_anchoredPosition + Vector2{change.X * (1.0f - _pivot.X), change.Y * (1.0f - _pivot.Y)});
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    Vector2 change = offset - OffsetMax();
    SetSizeDelta(_sizeDelta + change);
    SetAnchoredPosition(_anchoredPosition + Vector2{change.X * _pivot.X, change.Y * _pivot.Y});
}

void RectTransform::Stretch(float inset)
{
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    // Each offset setter leaves the other corner alone, so the two calls don't disturb each other.
    // An inset of 10 with a centred pivot ends as size delta -20 and position 0.
    SetOffsetMin({inset, inset});
    SetOffsetMax({-inset, -inset});
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    RectTransform* parent = ParentRect();
    Vector2 parentSize = parent ? parent->Size() : Vector2{};
    Vector2 delta = _sizeDelta;
    // The anchor box already supplies part of the size: in a parent 400 wide with anchors 0 and 1,
    // a size of 300 needs a delta of -100. A root has a parent size of zero, so its delta is the
    // size itself.
    if (axis == Axis::Horizontal)
        delta.X = size - parentSize.X * (_anchorMax.X - _anchorMin.X);
    else
        delta.Y = size - parentSize.Y * (_anchorMax.Y - _anchorMin.Y);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const bool horizontal = edge == Edge::Left || edge == Edge::Right;
    const bool far = edge == Edge::Right || edge == Edge::Top;
    const float anchor = far ? 1.0f : 0.0f;
    Vector2 min = _anchorMin;
    Vector2 max = _anchorMax;
    Vector2 delta = _sizeDelta;
    Vector2 position = _anchoredPosition;
    if (horizontal) {
        min.X = max.X = anchor;
        delta.X = size;
        // The position is that of the pivot, not of the edge. Inset 10, size 50 and pivot 0.5 give
        // 35 from the left edge and -35 from the right.
        position.X = far ? -inset - size * (1.0f - _pivot.X) : inset + size * _pivot.X;
    } else {
        min.Y = max.Y = anchor;
        delta.Y = size;
        position.Y = far ? -inset - size * (1.0f - _pivot.Y) : inset + size * _pivot.Y;
    }
    SetAnchors(min, max);
    SetSizeDelta(delta);
    SetAnchoredPosition(position);
}

const RectTransform::Parts& RectTransform::UiParts() const
{
    const SceneObject* object = GetSceneObject();
    if (!object)
        return _parts;
    if (object->ComponentsVersion() == _partsVersion)
        return _parts;
    _partsVersion = object->ComponentsVersion();
    // Start from empty so that pointers to components since removed don't survive the new lookup.
    _parts = {};
    for (const auto& owned : object->Components()) {
        Component* component = owned.get();
        if (component->IsDestroyed())
            continue;
        if (!_parts.Graphic)
            _parts.Graphic = dynamic_cast<Platform::Graphic*>(component);
        if (!_parts.Group)
            _parts.Group = dynamic_cast<CanvasGroup*>(component);
        if (!_parts.Canvas)
            _parts.Canvas = dynamic_cast<Platform::Canvas*>(component);
        if (!_parts.Mask)
            _parts.Mask = dynamic_cast<RectMask2D*>(component);
        if (!_parts.Raycaster)
            _parts.Raycaster = dynamic_cast<GraphicRaycaster*>(component);
        if (!_parts.Renderer)
            _parts.Renderer = dynamic_cast<CanvasRenderer*>(component);
    }
    return _parts;
}

RectTransform* RectTransform::ParentRect() const
{
    const Transform* transform = GetTransform();
    const Transform* parent = transform ? transform->Parent() : nullptr;
    // The shared change count is checked as well as the parent pointer, since the same parent
    // object may have gained or lost its RectTransform.
    if (parent != _seenParentTransform || _parentLookupEpoch != s_changes || _parentRect.IsGone()) {
        _seenParentTransform = parent;
        _parentLookupEpoch = s_changes;
        _parentRect
            = parent && !parent->IsDestroyed() ? parent->GetSceneObject()->GetComponent<RectTransform>() : nullptr;
    }
    return _parentRect.Get();
}

void RectTransform::SetRootScreenMap(std::optional<Affine2D> map)
{
    if (_rootMap == map)
        return;
    _rootMap = map;
    // The map is an input of Refresh, so the element's own version must grow too, or Refresh would
    // return before reading the new map.
    ++_inputVersion;
    ++s_changes;
}

void RectTransform::Refresh() const
{
    const std::uint64_t epoch = s_changes + Transform::ChangeCount();
    // The shared count starts at 1 and the seen value at 0, so the first query gets past this
    // test.
    if (epoch == _seenEpoch)
        return;
    _seenEpoch = epoch;

    const Transform* transform = GetTransform();
    const Vector3 euler = transform ? transform->LocalEulerAngles() : Vector3{};
    const Vector3 scale = transform ? transform->LocalScale() : Vector3::One();
    const Vector3 offset = transform ? transform->LocalPosition() : Vector3{};
    const RectTransform* parent = ParentRect();
    std::uint64_t parentRect = 0;
    std::uint64_t parentScreen = 0;
    if (parent) {
        // These calls refresh the parent, and through it its ancestors, so its _rect and _toScreen
        // can be read directly below.
        parentRect = parent->RectVersion();
        parentScreen = parent->ScreenVersion();
    }
    const bool placementChanged
        = _seenInputs != _inputVersion || parent != _seenParent || parentRect != _seenParentRect;
    const bool localChanged
        = placementChanged || !(euler == _seenEuler) || !(scale == _seenScale) || !(offset == _seenOffset);
    // If only the parent's screen map moved, the layout block is skipped and just the final matrix
    // is computed again.
    if (!localChanged && parentScreen == _seenParentScreen)
        return;
    _seenInputs = _inputVersion;
    _seenParent = parent;
    _seenParentRect = parentRect;
    _seenParentScreen = parentScreen;
    _seenEuler = euler;
    _seenScale = scale;
    _seenOffset = offset;

    if (localChanged) {
        Vector2 size = _sizeDelta;
        Vector2 pivotPosition = _anchoredPosition;
        if (parent) {
            // For a parent box from -200 with width 400 and anchors 0.25 and 0.75, the anchor box
            // runs from -100 to 100. A size delta of -20 makes the element 180 wide, and a centred
            // pivot with position 0 lands at 0.
            const Rect parentBox = parent->_rect;
            const Vector2 anchorMin{
                parentBox.X + parentBox.Width * _anchorMin.X, parentBox.Y + parentBox.Height * _anchorMin.Y};
            const Vector2 anchorMax{
                parentBox.X + parentBox.Width * _anchorMax.X, parentBox.Y + parentBox.Height * _anchorMax.Y};
            const Vector2 box = anchorMax - anchorMin;
            size = box + _sizeDelta;
            pivotPosition = anchorMin + Vector2{box.X * _pivot.X, box.Y * _pivot.Y} + _anchoredPosition;
        }
        Rect rect{-_pivot.X * size.X, -_pivot.Y * size.Y, size.X, size.Y};
        // A pure move leaves this rectangle equal, so children see no new rectangle version and
        // keep their layout.
        if (!(rect == _rect)) {
            _rect = rect;
            ++_rectVersion;
        }
        // The right-hand factor applies first: scale and rotate about the pivot, which is the
        // local origin, then move into the parent's space.
        _local = Affine2D::Translation(pivotPosition + Vector2{offset.X, offset.Y}) * Affine2D::Rotation(euler.Z)
            * Affine2D::Scaling({scale.X, scale.Y});
        ++s_layouts;
    }
    // A root map replaces _local entirely, so a placed root's own position, rotation and scale
    // don't reach the screen. With a parent, the root map is ignored.
    Affine2D toScreen = parent ? parent->_toScreen * _local : (_rootMap ? *_rootMap : _local);
    if (!(toScreen == _toScreen)) {
        _toScreen = toScreen;
        ++_screenVersion;
    }
}

Rect RectTransform::GetRect() const
{
    Refresh();
    return _rect;
}

const Affine2D& RectTransform::LocalToScreen() const
{
    // The returned reference points into the cache, so its value can change with a later refresh;
    // copy it to keep it.
    Refresh();
    return _toScreen;
}

Affine2D RectTransform::LocalToParent() const
{
    Refresh();
    return _local;
}

void RectTransform::GetScreenCorners(Vector2 corners[4]) const
{
    Refresh();
    const Rect& r = _rect;
    corners[0] = _toScreen.Apply({r.XMin(), r.YMin()});
    corners[1] = _toScreen.Apply({r.XMin(), r.YMax()});
    corners[2] = _toScreen.Apply({r.XMax(), r.YMax()});
    corners[3] = _toScreen.Apply({r.XMax(), r.YMin()});
}

Rect RectTransform::ScreenBounds() const
{
    Vector2 c[4];
    GetScreenCorners(c);
    Vector2 min = c[0];
    Vector2 max = c[0];
    // All four corners are needed because rotation can make any of them the extreme one.
    for (const auto& p : c) {
        min = {std::min(min.X, p.X), std::min(min.Y, p.Y)};
        max = {std::max(max.X, p.X), std::max(max.Y, p.Y)};
    }
    return Rect::FromMinMax(min, max);
}

std::optional<Vector2> RectTransform::ScreenPointToLocalPoint(Vector2 screen) const
{
    std::optional<Affine2D> inverse = LocalToScreen().Inverse();
    if (!inverse)
        return std::nullopt;
    return inverse->Apply(screen);
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const
{
    std::optional<Vector2> local = ScreenPointToLocalPoint(screen);
    // Testing in local space handles rotated elements exactly. An element with no inverse contains
    // no point.
    return local && GetRect().Contains(*local);
}

Vector2 RectTransform::LocalPointFrom(const RectTransform& other, Vector2 local) const
{
    // Going through screen pixels means the two elements need no common parent. Without an inverse
    // the result is the zero vector, this element's pivot.
    return ScreenPointToLocalPoint(other.LocalToScreen().Apply(local)).value_or(Vector2{});
}

} // namespace Platform
