/*
 * Computes the sizes elements ask for and writes the resulting positions and sizes into their
 * rectangles. Enabled controllers register in one list shared by all scenes, from which
 * EnabledControllers picks those of one scene. Row and column groups ask LayoutUtility for the
 * sizes of children they control, which may call OwnSizes on a nested group, so requests are
 * gathered from the descendants upwards; grids use their fixed cell size instead. Placement then
 * goes through SetChildAlongAxis. Widths are settled before heights, because the height of wrapped
 * text depends on its width.
 */
#include "platform/ui/Layout.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/Text.hpp"

namespace Platform {
namespace {

// Created on the first call, so it exists whenever the first controller is enabled. It holds plain
// pointers without owning them, so OnDisable must take a controller out before the object goes
// away.
std::vector<LayoutController*>& Registry()
{
    static std::vector<LayoutController*> controllers;
    return controllers;
}

using Axis = RectTransform::Axis;

} // namespace

void LayoutController::OnEnable()
{
    Registry().push_back(this);
}

void LayoutController::OnDisable()
{
    std::erase(Registry(), this);
}

// Appends to the list without clearing it. The order is that of enabling, not of the hierarchy, so
// a caller that needs parents first has to sort by Depth.
void LayoutController::EnabledControllers(const Scene& scene, std::vector<LayoutController*>& out)
{
    for (LayoutController* controller : Registry())
        if (!controller->IsDestroyed() && &controller->GetSceneObject()->GetScene() == &scene)
            out.push_back(controller);
}

// Counts the parent links, so a root has depth 0 and a parent's depth is always smaller than its
// child's.
int LayoutController::Depth() const
{
    int depth = 0;
    for (const Transform* t = GetTransform()->Parent(); t; t = t->Parent())
        ++depth;
    return depth;
}

RectTransform* LayoutController::OwnRect() const
{
    return GetSceneObject()->GetComponent<RectTransform>();
}

// A disabled LayoutElement has no effect: its IgnoreLayout flag does not take the child out of the
// layout.
bool LayoutUtility::Ignored(const RectTransform& rect)
{
    const auto* element = rect.GetSceneObject()->GetComponent<LayoutElement>();
    return element && element->Enabled() && element->IgnoreLayout;
}

// An enabled layout group decides first and an enabled graphic is asked only without one. A
// LayoutElement then replaces single values, so it can override the preferred width and leave the
// rest as computed.
LayoutSizes LayoutUtility::Sizes(RectTransform& rect, Axis axis, float width)
{
    SceneObject* object = rect.GetSceneObject();
    const bool horizontal = axis == Axis::Horizontal;
    LayoutSizes sizes;
    // A negative flexible size means that nothing was requested; ChildSizes later raises it to 0.
    sizes.Flexible = -1.0f;
    if (auto* group = object->GetComponent<LayoutGroup>(); group && group->Enabled()) {
        sizes = group->OwnSizes(axis, width);
    } else if (auto* graphic = object->GetComponent<Graphic>(); graphic && graphic->Enabled()) {
        // A graphic gives only a preferred size; its minimum stays 0. The width matters only for
        // the height, and a negative one asks for the natural height.
        if (horizontal)
            sizes.Preferred = graphic->PreferredSize().X;
        else
            sizes.Preferred = width >= 0.0f ? graphic->PreferredHeightFor(width) : graphic->PreferredSize().Y;
    }
    if (const auto* element = object->GetComponent<LayoutElement>(); element && element->Enabled()) {
        const float min = horizontal ? element->MinWidth : element->MinHeight;
        const float preferred = horizontal ? element->PreferredWidth : element->PreferredHeight;
        const float flexible = horizontal ? element->FlexibleWidth : element->FlexibleHeight;
        if (min >= 0.0f)
            sizes.Min = min;
        if (preferred >= 0.0f)
            sizes.Preferred = preferred;
        if (flexible >= 0.0f)
            sizes.Flexible = flexible;
    }
    // Keeps the preferred size from falling below the minimum: with a minimum of 80 and a
    // preferred size of 50, the result is 80.
    sizes.Preferred = std::max(sizes.Preferred, sizes.Min);
    return sizes;
}

// Replaces the contents of the list. ActiveSelf looks at the child's own flag, and children
// without a RectTransform are left out.
void LayoutGroup::Children(std::vector<RectTransform*>& out) const
{
    out.clear();
    const Transform* transform = GetTransform();
    for (std::size_t i = 0; i < transform->ChildCount(); ++i) {
        SceneObject* child = transform->GetChild(i)->GetSceneObject();
        if (child->IsDestroyed() || !child->ActiveSelf())
            continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (rect && !LayoutUtility::Ignored(*rect))
            out.push_back(rect);
    }
}

// Both anchors collapse onto the left or top edge, so the size delta is the size itself and the
// position no longer depends on the parent's size. The other axis keeps its values.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size)
{
    Vector2 min = child.AnchorMin();
    Vector2 max = child.AnchorMax();
    Vector2 delta = child.SizeDelta();
    Vector2 anchored = child.AnchoredPosition();
    const Vector2 pivot = child.Pivot();
    if (axis == Axis::Horizontal) {
        min.X = max.X = 0.0f;
        delta.X = size;
        anchored.X = position + size * pivot.X;
    } else {
        min.Y = max.Y = 1.0f;
        delta.Y = size;
        // Positions count downwards from the top while y grows upwards, hence the signs. Position
        // 10, size 40 and pivot 0.5 give -10 - 20 = -30, the place of the pivot.
        anchored.Y = -position - size * (1.0f - pivot.Y);
    }
    child.SetAnchors(min, max);
    child.SetSizeDelta(delta);
    child.SetAnchoredPosition(anchored);
}

// A child whose size is not controlled reports its current size delta as both minimum and
// preferred size, so the group arranges it without asking its content.
LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform& child, Axis axis, float width) const
{
    const bool controls = axis == Axis::Horizontal ? ChildControlWidth : ChildControlHeight;
    const bool expand = axis == Axis::Horizontal ? ChildForceExpandWidth : ChildForceExpandHeight;
    LayoutSizes sizes;
    if (controls) {
        sizes = LayoutUtility::Sizes(child, axis, width);
    } else {
        const float current = axis == Axis::Horizontal ? child.SizeDelta().X : child.SizeDelta().Y;
        sizes = {current, current, 0.0f};
    }
    // Forced expansion gives each child a weight of at least 1; larger weights stay. The second
    // max turns "no request" (-1) into 0, as negative weights would spoil the sums.
    if (expand)
        sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    sizes.Flexible = std::max(sizes.Flexible, 0.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::OwnSizes(Axis axis, float width)
{
    std::vector<RectTransform*> children;
    Children(children);
    // True for the height of a column and the width of a row, the axis on which children follow
    // one another.
    const bool along = (axis == Axis::Vertical) == _vertical;
    const float padding = axis == Axis::Horizontal ? Padding.Left + Padding.Right : Padding.Top + Padding.Bottom;
    const float innerWidth = width >= 0.0f ? width - Padding.Left - Padding.Right : -1.0f;
    // Starting from the padding makes it the answer for a group without children. Along the axis
    // sizes add up: padding 20, spacing 5 and children of 30 and 40 give 20 + 30 + 5 + 40 = 95.
    // Across it the largest child plus padding counts.
    LayoutSizes total{padding, padding, 0.0f};
    bool first = true;
    for (RectTransform* child : children) {
        // A child's height wraps at the width it will get: the whole inner width in a column.
        const float childWidth = axis == Axis::Vertical && _vertical ? innerWidth : -1.0f;
        LayoutSizes sizes = ChildSizes(*child, axis, childWidth);
        if (along) {
            total.Min += sizes.Min + (first ? 0.0f : Spacing);
            total.Preferred += sizes.Preferred + (first ? 0.0f : Spacing);
            total.Flexible += sizes.Flexible;
        } else {
            total.Min = std::max(total.Min, sizes.Min + padding);
            total.Preferred = std::max(total.Preferred, sizes.Preferred + padding);
            total.Flexible = std::max(total.Flexible, sizes.Flexible);
        }
        first = false;
    }
    return total;
}

void HorizontalOrVerticalLayoutGroup::ApplyLayout()
{
    RectTransform* own = OwnRect();
    if (!own)
        return;
    Children(_children);
    const Vector2 size = own->Size();
    // The alignment is read as a 3 x 3 table, row by row: value 5 gives column 2 and row 1, so the
    // factors below are 1.0 across and 0.5 down.
    const int column = static_cast<int>(ChildAlignment) % 3;
    const int row = static_cast<int>(ChildAlignment) / 3;
    // The cross axis first, so that heights can wrap text at the widths given.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        const bool along = (axis == Axis::Vertical) == _vertical;
        const bool controls = axis == Axis::Horizontal ? ChildControlWidth : ChildControlHeight;
        const float start = axis == Axis::Horizontal ? Padding.Left : Padding.Top;
        const float inner = (axis == Axis::Horizontal ? size.X - Padding.Left - Padding.Right
                                                      : size.Y - Padding.Top - Padding.Bottom);
        const float alignment
            = axis == Axis::Horizontal ? static_cast<float>(column) * 0.5f : static_cast<float>(row) * 0.5f;
        // In the vertical pass the size delta already holds the width from the horizontal pass;
        // swapping the passes would wrap text at stale widths. In the horizontal pass -1 says that
        // no width is given.
        auto widthOf = [&](RectTransform& child) { return axis == Axis::Vertical ? child.SizeDelta().X : -1.0f; };
        if (!along) {
            for (RectTransform* child : _children) {
                LayoutSizes sizes = ChildSizes(*child, axis, widthOf(*child));
                // A controlled child is cut to the room, stretched to it when flexible, and
                // finally held at its minimum, which wins. With room 100, preferred 140 and
                // minimum 120 it gets 120, and centred it sticks out by 10 on each side.
                float childSize = controls ? std::min(inner, sizes.Preferred) : sizes.Preferred;
                if (controls && sizes.Flexible > 0.0f)
                    childSize = std::max(childSize, inner);
                childSize = std::max(childSize, sizes.Min);
                SetChildAlongAxis(*child, axis, start + (inner - childSize) * alignment, childSize);
            }
            continue;
        }
        float preferred = 0.0f;
        float flexible = 0.0f;
        // The free room and the sum of the weights must be known before the first child can be
        // placed, hence a measuring loop ahead of the placing loop.
        for (std::size_t i = 0; i < _children.size(); ++i) {
            LayoutSizes sizes = ChildSizes(*_children[i], axis, widthOf(*_children[i]));
            preferred += sizes.Preferred + (i > 0 ? Spacing : 0.0f);
            flexible += sizes.Flexible;
        }
        // Never negative: when the children need more than the room, they keep their preferred
        // sizes and run past the end.
        const float extra = std::max(0.0f, inner - preferred);
        const bool grows = controls && flexible > 0.0f && extra > 0.0f;
        float position = start + (grows ? 0.0f : extra * alignment);
        for (RectTransform* child : _children) {
            LayoutSizes sizes = ChildSizes(*child, axis, widthOf(*child));
            float childSize = sizes.Preferred;
            // Free room is shared by weight: 40 units between weights 1 and 3 add 10 and 30 to the
            // preferred sizes.
            if (grows)
                childSize += extra * sizes.Flexible / flexible;
            else if (!controls && flexible > 0.0f && extra > 0.0f) {
                // Children keep their size; the free room is shared out between them.
                const float share = extra * sizes.Flexible / flexible;
                SetChildAlongAxis(*child, axis, position + share * alignment, childSize);
                position += childSize + share + Spacing;
                continue;
            }
            SetChildAlongAxis(*child, axis, position, childSize);
            position += childSize + Spacing;
        }
    }
}

// The result is at least 1 on every path, which the callers rely on when they divide by it.
int GridLayoutGroup::Columns(float width, int count) const
{
    if (GridConstraint == Constraint::FixedColumnCount)
        return std::max(1, ConstraintCount);
    if (GridConstraint == Constraint::FixedRowCount) {
        const int rows = std::max(1, ConstraintCount);
        // Rounds up, so that no more than the given rows are needed: 7 children in 2 rows take (7
        // + 1) / 2 = 4 columns.
        return std::max(1, (count + rows - 1) / rows);
    }
    const float inner = width - Padding.Left - Padding.Right;
    const float step = CellSize.X + Spacing.X;
    // n cells have only n - 1 gaps, so one extra spacing is added before dividing: a room of 320
    // with cells of 100 and spacing 10 gives 330 / 110 = 3. The small term keeps rounding errors
    // from losing a column that just fits; a step of 0 or less falls back to one column.
    return std::max(1, step > 0.0f ? static_cast<int>(std::floor((inner + Spacing.X + 0.001f) / step)) : 1);
}

LayoutSizes GridLayoutGroup::OwnSizes(Axis axis, float width)
{
    // The member list keeps its capacity: asking the sizes each layout allocates nothing.
    Children(_children);
    const int count = static_cast<int>(_children.size());
    RectTransform* own = OwnRect();
    // Without a given width the current width of the grid decides how many columns fit.
    const int columns = Columns(width >= 0.0f ? width : (own ? own->Size().X : 0.0f), count);
    if (axis == Axis::Horizontal) {
        // An empty grid still asks for the width of one cell, while its height below has no rows
        // and is just the padding.
        const int shown = std::min(columns, std::max(count, 1));
        const float w = Padding.Left + Padding.Right + static_cast<float>(shown) * CellSize.X
            + static_cast<float>(std::max(0, shown - 1)) * Spacing.X;
        return {w, w, -1.0f};
    }
    // A partly filled last row counts as a whole one: 7 children in 3 columns need 3 rows.
    const int rows = count == 0 ? 0 : (count + columns - 1) / columns;
    const float h = Padding.Top + Padding.Bottom + static_cast<float>(rows) * CellSize.Y
        + static_cast<float>(std::max(0, rows - 1)) * Spacing.Y;
    return {h, h, -1.0f};
}

void GridLayoutGroup::ApplyLayout()
{
    RectTransform* own = OwnRect();
    if (!own)
        return;
    Children(_children);
    const int count = static_cast<int>(_children.size());
    const int columns = Columns(own->Size().X, count);
    // Index 4 in 3 columns lands in column 1, row 1. Each child takes the cell size on both axes,
    // whatever size it asks for.
    for (int i = 0; i < count; ++i) {
        const int column = i % columns;
        const int row = i / columns;
        SetChildAlongAxis(*_children[static_cast<std::size_t>(i)], Axis::Horizontal,
            Padding.Left + static_cast<float>(column) * (CellSize.X + Spacing.X), CellSize.X);
        SetChildAlongAxis(*_children[static_cast<std::size_t>(i)], Axis::Vertical,
            Padding.Top + static_cast<float>(row) * (CellSize.Y + Spacing.Y), CellSize.Y);
    }
}

// Measures the element through LayoutUtility, so a layout group on the same object supplies the
// size before a graphic does.
void ContentSizeFitter::ApplyLayout()
{
    RectTransform* own = OwnRect();
    if (!own)
        return;
    if (HorizontalFit != FitMode::Unconstrained) {
        LayoutSizes sizes = LayoutUtility::Sizes(*own, Axis::Horizontal);
        own->SetSizeWithCurrentAnchors(
            Axis::Horizontal, HorizontalFit == FitMode::MinSize ? sizes.Min : sizes.Preferred);
    }
    if (VerticalFit != FitMode::Unconstrained) {
        // Size().X is read after the horizontal fit has been applied, so text wraps at the new
        // width; fitting the height first would use the old one.
        LayoutSizes sizes = LayoutUtility::Sizes(*own, Axis::Vertical, own->Size().X);
        own->SetSizeWithCurrentAnchors(Axis::Vertical, VerticalFit == FitMode::MinSize ? sizes.Min : sizes.Preferred);
    }
}

} // namespace Platform
