#pragma once
// Automatic layout. Layout controllers run in the layout phase, parents before children:
//
//   HorizontalLayoutGroup / VerticalLayoutGroup  place the active children in a row or a column,
//            with padding, spacing and an alignment; with ChildControlWidth/Height they also size
//            the children (their preferred sizes, or the whole room with ChildForceExpand);
//   GridLayoutGroup   places children in cells of one size, row by row from the upper left, with
//            a fixed number of columns or rows, or as many columns as fit;
//   ContentSizeFitter sizes its own element to its preferred (or minimum) size on either axis.
//
// Sizes an element would like come from its LayoutElement (overrides), else a layout group on it,
// else its graphic (a text's size, an image's sprite). Controllers set rectangles only through the
// setters, which do nothing for unchanged values, so a steady layout dirties nothing.
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/TextLayout.hpp"

namespace Platform {

class Scene;

class LayoutController : public Component {
public:
    virtual void ApplyLayout() = 0;
    // The number of objects above this one.
    int Depth() const;
    // The enabled controllers on active objects of a scene.
    static void EnabledControllers(const Scene& scene, std::vector<LayoutController*>& out);

protected:
    void OnEnable() override;
    void OnDisable() override;
    RectTransform* OwnRect() const;
};

// Overrides of what an element asks of layout groups; values below 0 are "no override".
class LayoutElement : public Component {
public:
    bool IgnoreLayout = false;
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    float FlexibleWidth = -1.0f;
    float FlexibleHeight = -1.0f;
};

struct LayoutSizes {
    float Min = 0.0f;
    float Preferred = 0.0f;
    float Flexible = 0.0f;
};

class LayoutUtility {
public:
    // What the element asks along an axis; for the height, a text wraps at `width` when given.
    static LayoutSizes Sizes(RectTransform& rect, RectTransform::Axis axis, float width = -1.0f);
    static bool Ignored(const RectTransform& rect);
};

struct Padding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
};

class LayoutGroup : public LayoutController {
public:
    Platform::Padding Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    // What the group asks of its own parent along an axis.
    virtual LayoutSizes OwnSizes(RectTransform::Axis axis, float width) = 0;

protected:
    // The active children that take part, in sibling order.
    void Children(std::vector<RectTransform*>& out) const;
    // Places a child at a distance from the group's upper-left corner along an axis, with a size.
    static void SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float position, float size);
    std::vector<RectTransform*> _children;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;

    void ApplyLayout() override;
    LayoutSizes OwnSizes(RectTransform::Axis axis, float width) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical)
        : _vertical(vertical)
    { }

private:
    LayoutSizes ChildSizes(RectTransform& child, RectTransform::Axis axis, float width) const;
    bool _vertical;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup()
        : HorizontalOrVerticalLayoutGroup(false)
    { }
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup()
        : HorizontalOrVerticalLayoutGroup(true)
    { }
};

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize{100.0f, 100.0f};
    Vector2 Spacing;
    Constraint GridConstraint = Constraint::Flexible;
    int ConstraintCount = 2;

    void ApplyLayout() override;
    LayoutSizes OwnSizes(RectTransform::Axis axis, float width) override;
    // The number of columns for the group's width and child count.
    int Columns(float width, int count) const;
};

class ContentSizeFitter : public LayoutController {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void ApplyLayout() override;
};

} // namespace Platform
