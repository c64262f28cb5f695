/*
 * Checks the arithmetic of UI rectangles: from anchors, pivot, position and size to a rectangle in
 * the parent, and on through canvas scale and rotation to the screen. Tests of the plain
 * arithmetic work on bare objects and read results at once, while those with a canvas run a layout
 * or a frame first. The last test counts recomputed rectangles to show that a change spreads only
 * to the elements that depend on it.
 */
#include <gtest/gtest.h>

#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

using RectTransformTest = Testing::UiFixture;

// A parent of 400 by 200 with its pivot at its centre; the child's rectangle in the parent's space.
TEST_F(RectTransformTest, AnchorsPivotAndOffsetsGiveTheRectangle)
{
    struct Case {
        const char* Name;
        Vector2 AnchorMin, AnchorMax, Pivot, Position, SizeDelta;
        Rect Expected; // in the parent's space (parent rectangle is -200..200 by -100..100)
    };
    // The size is the anchor box plus SizeDelta, and the position moves the pivot from its
    // matching point in that box. For the third row the anchor point is (200, 100), the pivot
    // lands on (190, 90), and taking off the full size gives a minimum of (90, 40). In the fifth
    // row the width is 400 + 0, the top edge lies at 100 - 5 = 95, and a height of 30 puts the
    // bottom at 65.
    const Case cases[] = {
        {"centre point", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}},
        {"lower-left point", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80, 100, 50}},
        {"upper-right point, pivot at top right", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 50}, {90, 40, 100, 50}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -80, 380, 160}},
        {"stretched across, fixed height at the top", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {-200, 65, 400, 30}},
        {"anchor box inside, pivot off-centre", {0.25f, 0.25f}, {0.75f, 0.75f}, {0, 0}, {5, 5}, {0, 0},
            {-95, -45, 200, 100}},
    };
    auto* parent = Host.CreateObject("parent")->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* child = Host.CreateObject("child", parent->GetTransform())->AddComponent<RectTransform>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        child->SetAnchors(c.AnchorMin, c.AnchorMax);
        child->SetPivot(c.Pivot);
        child->SetAnchoredPosition(c.Position);
        child->SetSizeDelta(c.SizeDelta);
        // GetRect is relative to the child's own pivot, so its corners go through LocalToParent
        // before they can be compared with the table.
        const Rect local = child->GetRect();
        const Affine2D toParent = child->LocalToParent();
        const Vector2 min = toParent.Apply(local.Min());
        const Vector2 max = toParent.Apply(local.Max());
        EXPECT_NEAR(min.X, c.Expected.X, 1e-3);
        EXPECT_NEAR(min.Y, c.Expected.Y, 1e-3);
        EXPECT_NEAR(max.X - min.X, c.Expected.Width, 1e-3);
        EXPECT_NEAR(max.Y - min.Y, c.Expected.Height, 1e-3);
    }
}

TEST_F(RectTransformTest, OffsetsAndEdgeInsetsAreTheSameValuesSeenOtherwise)
{
    auto* parent = Host.CreateObject("parent")->AddComponent<RectTransform>();
    parent->SetSizeDelta({400, 200});
    auto* child = Host.CreateObject("child", parent->GetTransform())->AddComponent<RectTransform>();
    child->SetPivot({0.3f, 0.7f});
    // Offsets are measured from the anchors at the corners, which makes the upper one negative for
    // an inset. The uneven pivot has no part in the size: 400 - 20 by 200 - 20.
    child->Stretch(10);
    EXPECT_EQ(child->OffsetMin(), Vector2(10, 10));
    EXPECT_EQ(child->OffsetMax(), Vector2(-10, -10));
    EXPECT_EQ(child->Size(), Vector2(380, 180));

    child->SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 20, 50);
    const Rect r = child->GetRect();
    // The parent's top edge is at y 100, so an inset of 20 puts the child's top at 80. Only Y is
    // checked, so the X passed in does not matter.
    const Vector2 top = child->LocalToParent().Apply({0, r.YMax()});
    EXPECT_NEAR(top.Y, 100 - 20, 1e-3);
    EXPECT_NEAR(r.Height, 50, 1e-3);

    child->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 123);
    // Size is read here and not SizeDelta, because the two differ for a stretched element: the 380
    // wide child above has a delta of -20.
    EXPECT_NEAR(child->Size().X, 123, 1e-3);
}

TEST_F(RectTransformTest, RootCanvasCoversTheScreenInScaledUnits)
{
    auto* canvas = MakeCanvas();
    Screen::SetSize(540, 960); // half the reference: the scale is 0.5
    Ui.RunLayout();
    auto* rect = canvas->GetComponent<RectTransform>();
    EXPECT_EQ(rect->Size(), Vector2(1080, 1920));
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->ScaleFactor(), 0.5f);
    Vector2 corners[4];
    rect->GetScreenCorners(corners);
    // Corner 0 is the lower left and corner 2 the upper right, in screen pixels: 1080 by 1920
    // units at a scale of 0.5.
    EXPECT_EQ(corners[0], Vector2(0, 0));
    EXPECT_EQ(corners[2], Vector2(540, 960));
}

TEST_F(RectTransformTest, CanvasScalerBlendsWidthAndHeightLogarithmically)
{
    struct Case {
        Vector2 Screen;
        float Match;
        float Expected;
    };
    // The ratios to a 1080 by 1920 reference are blended as logarithms. For 2160 by 1920 they are
    // 2 and 1, and an even match gives the square root of 2, about 1.414, where a plain average
    // would give 1.5. A screen of zero size, which has no logarithm, gives 1.
    const Case cases[] = {{{1080, 1920}, 0.5f, 1.0f}, {{810, 1440}, 0.5f, 0.75f}, {{2160, 1920}, 0.0f, 2.0f},
        {{2160, 1920}, 1.0f, 1.0f}, {{2160, 1920}, 0.5f, 1.41421356f}, {{0, 0}, 0.5f, 1.0f}};
    CanvasScaler scaler;
    for (const Case& c : cases) {
        scaler.SetMatchWidthOrHeight(c.Match);
        EXPECT_NEAR(scaler.ScaleFor(c.Screen), c.Expected, 1e-5) << c.Screen.X << "x" << c.Screen.Y << " " << c.Match;
    }
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    scaler.SetConstantScaleFactor(2);
    EXPECT_EQ(scaler.ScaleFor({100, 100}), 2.0f);
}

TEST_F(RectTransformTest, RotationAndScaleOfTheTransformTurnTheRectangleOnScreen)
{
    auto* canvas = MakeCanvas();
    auto* element = MakeElement("e", canvas, {440, 860, 200, 200}); // centre at (540, 960)
    auto* rect = element->GetComponent<RectTransform>();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition({540, 960});
    element->GetTransform().SetLocalEulerAngles({0, 0, 90});
    element->GetTransform().SetLocalScale({2, 1, 1});
    Ui.RunLayout();
    // Local (100, 0) is scaled to (200, 0), then turned to (0, 200) from the centre.
    EXPECT_NEAR(rect->LocalToScreen().Apply({100, 0}).X, 540, 1e-3);
    EXPECT_NEAR(rect->LocalToScreen().Apply({100, 0}).Y, 1160, 1e-3);
    std::optional<Vector2> back = rect->ScreenPointToLocalPoint({540, 1160});
    // The result is empty when the point cannot be mapped back, so it is asserted before it is
    // read.
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->X, 100, 1e-3);
    EXPECT_NEAR(back->Y, 0, 1e-3);
    // Scaled to 400 by 200 and then turned, the element covers x 440 to 640 and y 760 to 1160.
    EXPECT_TRUE(rect->ContainsScreenPoint({540, 1150}));
    EXPECT_FALSE(rect->ContainsScreenPoint({700, 960})); // inside before the turn, outside after it

    // A scale of 0 leaves the map to the screen without an inverse. The new scale counts at once,
    // with no layout run in between.
    element->GetTransform().SetLocalScale({0, 1, 1}); // squashed flat: no local point
    EXPECT_FALSE(rect->ScreenPointToLocalPoint({540, 960}));
}

TEST_F(RectTransformTest, OnlyElementsWhoseInputsChangedAreLaidOutAgain)
{
    auto* canvas = MakeCanvas();
    // Images, so that the layout's walk asks every element for its rectangle.
    auto* panel = MakeImage("panel", canvas, {0, 0, 500, 500})->GetSceneObject();
    auto* moved = MakeImage("moved", panel, {0, 0, 100, 100})->GetSceneObject();
    MakeImage("child-of-moved", moved, {0, 0, 10, 10});
    for (int i = 0; i < 20; ++i)
        MakeImage("still" + std::to_string(i), canvas, {0, 0, 10, 10});
    Frames(2);
    // The counter is shared by all elements and keeps growing, so the checks compare it with this
    // value, taken after two frames have settled the tree.
    const std::uint64_t before = RectTransform::LayoutCount();
    Frames(3);
    EXPECT_EQ(RectTransform::LayoutCount(), before) << "nothing changed, nothing is laid out";

    moved->GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    Frames(1);
    // The moved element only: its child keeps its rectangle (only its map to the screen moves).
    EXPECT_EQ(RectTransform::LayoutCount(), before + 1);

    // Two more on top of the one for the move above, which makes three since the first reading.
    panel->GetComponent<RectTransform>()->SetSizeDelta({600, 500});
    Frames(1);
    // The panel and its direct child (anchored in it); the grandchild's parent kept its size.
    EXPECT_EQ(RectTransform::LayoutCount(), before + 3);
}

} // namespace
} // namespace Platform
