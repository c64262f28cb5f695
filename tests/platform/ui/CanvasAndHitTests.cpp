/*
 * Checks how canvases turn a tree of elements into draw commands and raycast hits. Each test
 * builds its elements through the fixture's Make helpers, runs a layout or whole frames, and then
 * reads the draw list, the hit targets or the topmost hit under a point. Changes to components are
 * checked only after such a run, so a new case has to set its state, run, then read. One table
 * test reuses a single tree for its rows, the other builds and destroys a canvas for each.
 */
#include <gtest/gtest.h>

#include "platform/scene/CanvasRenderer.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

using CanvasTest = Testing::UiFixture;

TEST_F(CanvasTest, CanvasGroupsMultiplyAlphaAndAndTheirFlagsDownTheTree)
{
    struct Case {
        const char* Name;
        float OuterAlpha, InnerAlpha;
        bool OuterBlocks, InnerBlocks, OuterInteractable, InnerInteractable, InnerIgnoresParents;
        float Alpha;
        bool Blocks, Interactable;
    };
    // Alphas of 0.5 and 0.4 give 0.2 together; once the inner group ignores its parents, only its
    // own 0.4 and its own flags count. In the last row an alpha of 0 does not block anything: the
    // image still gives a draw command and is still hit.
    const Case cases[] = {
        {"both on", 1, 1, true, true, true, true, false, 1, true, true},
        {"alphas multiply", 0.5f, 0.4f, true, true, true, true, false, 0.2f, true, true},
        {"outer stops raycasts", 1, 1, false, true, true, true, false, 1, false, true},
        {"inner stops interaction", 1, 1, true, true, true, false, false, 1, true, false},
        {"inner ignores the outer group", 0.5f, 0.4f, false, true, false, true, true, 0.4f, true, true},
        {"transparent outer", 0, 1, true, true, true, true, false, 0, true, true},
    };
    auto* canvas = MakeCanvas();
    auto* outer = MakeElement("outer", canvas, {0, 0, 100, 100});
    auto* inner = MakeElement("inner", outer, {0, 0, 100, 100});
    auto* image = MakeImage("image", inner, {0, 0, 100, 100});
    auto* outerGroup = outer->AddComponent<CanvasGroup>();
    auto* innerGroup = inner->AddComponent<CanvasGroup>();
    // The image has an alpha of its own to show that the groups multiply into it and do not
    // replace it: in the second row 0.5 times 0.2 gives a tint of 0.1.
    image->SetColor({1, 1, 1, 0.5f});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Both groups live through all rows, so each row sets every value the table varies; one
        // left out would carry over from the row before.
        outerGroup->SetAlpha(c.OuterAlpha);
        innerGroup->SetAlpha(c.InnerAlpha);
        outerGroup->SetBlocksRaycasts(c.OuterBlocks);
        innerGroup->SetBlocksRaycasts(c.InnerBlocks);
        outerGroup->SetInteractable(c.OuterInteractable);
        innerGroup->SetInteractable(c.InnerInteractable);
        innerGroup->SetIgnoreParentGroups(c.InnerIgnoresParents);
        Ui.RunLayout();
        // Asserted, not just expected, because the next check reads the first command.
        ASSERT_EQ(Ui.GetDrawList().Commands.size(), 1u);
        EXPECT_NEAR(Ui.GetDrawList().Commands[0].Tint.A, 0.5f * c.Alpha, 1e-5);
        EXPECT_NEAR(Driver.EffectiveAlpha("image"), 0.5f * c.Alpha, 1e-5);
        // Blocking decides whether the image is a hit target at all. Interaction is a separate
        // question: the fourth row is still hit although its groups allow no interaction.
        EXPECT_EQ(Ui.HitTargets().size(), c.Blocks ? 1u : 0u);
        EXPECT_EQ(UiSystem::GroupsAllowInteraction(image->GetSceneObject()), c.Interactable);
    }
}

// One 1080 by 1920 canvas; "back" covers the screen, "front" the middle 200 by 200.
TEST_F(CanvasTest, RaycastFindsTheTopmostElementThatTakesInput)
{
    struct Case {
        const char* Name;
        // A plain function pointer, so the lambdas cannot capture: a setup reaches everything from
        // these three objects, as the last row finds the canvas through the parent of back.
        void (*Setup)(SceneObject& front, SceneObject& back, SceneObject& clip);
        Vector2 Point;
        const char* Expected; // "" for nothing
    };
    // Front covers x 440 to 640 and y 860 to 1060. Turned by 45 degrees it is a diamond reaching
    // about 141 from its centre along the axes: (635, 1055) is 95 off both ways, 190 in sum, and
    // misses, while (540, 1095) is 135 straight up and hits. The mask's strip runs from x 490 to
    // 590, so 620 is cut off and 560 is not.
    const Case cases[] = {
        {"topmost wins", [](SceneObject&, SceneObject&, SceneObject&) {}, {540, 960}, "front"},
        {"outside the front", [](SceneObject&, SceneObject&, SceneObject&) {}, {100, 100}, "back"},
        {"a transparent image still takes input",
            [](SceneObject& front, SceneObject&, SceneObject&) {
                front.GetComponent<Image>()->SetColor({1, 1, 1, 0});
            },
            {540, 960}, "front"},
        {"a group that does not block lets it through",
            [](SceneObject& front, SceneObject&, SceneObject&) {
                front.AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
            },
            {540, 960}, "back"},
        {"an inactive element is not hit",
            [](SceneObject& front, SceneObject&, SceneObject&) { front.SetActive(false); }, {540, 960}, "back"},
        {"not a raycast target",
            [](SceneObject& front, SceneObject&, SceneObject&) {
                front.GetComponent<Image>()->SetRaycastTarget(false);
            },
            {540, 960}, "back"},
        {"a disabled graphic is not hit",
            [](SceneObject& front, SceneObject&, SceneObject&) { front.GetComponent<Image>()->SetEnabled(false); },
            {540, 960}, "back"},
        {"rotated 45 degrees: the corner of the old box misses",
            [](SceneObject& front, SceneObject&, SceneObject&) {
                front.GetTransform().SetLocalEulerAngles({0, 0, 45});
            },
            {635, 1055}, "back"},
        {"rotated 45 degrees: a point of the turned box hits",
            [](SceneObject& front, SceneObject&, SceneObject&) {
                front.GetTransform().SetLocalEulerAngles({0, 0, 45});
            },
            {540, 1095}, "front"},
        {"clipped by a mask above it",
            [](SceneObject&, SceneObject&, SceneObject& clip) { clip.AddComponent<RectMask2D>(); }, {620, 960}, "back"},
        {"inside the mask", [](SceneObject&, SceneObject&, SceneObject& clip) { clip.AddComponent<RectMask2D>(); },
            {560, 960}, "front"},
        {"a disabled raycaster takes the canvas out",
            [](SceneObject&, SceneObject& back, SceneObject&) {
                back.GetTransform().Parent()->GetSceneObject()->GetComponent<GraphicRaycaster>()->SetEnabled(false);
            },
            {540, 960}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto* canvas = MakeCanvas();
        auto* back = MakeImage("back", canvas, {0, 0, 1080, 1920})->GetSceneObject();
        // The clip object is a 100-wide strip in the middle that holds the front element.
        auto* clip = MakeElement("clip", canvas, {490, 0, 100, 1920});
        auto* front = MakeImage("front", clip, {-50, 860, 200, 200})->GetSceneObject();
        // The pivot goes to the middle so that a rotation turns the box about its centre. The
        // anchored position places the pivot, so (50, 960) in the strip is (540, 960) on screen.
        front->GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
        front->GetComponent<RectTransform>()->SetAnchoredPosition({50, 960});
        c.Setup(*front, *back, *clip);
        Ui.RunLayout();
        SceneObject* hit = Ui.Events().RaycastTop(c.Point);
        EXPECT_EQ(hit ? hit->Name() : std::string(), c.Expected);
        // A canvas left in place could answer the next case's raycast with its own images.
        canvas->DestroyImmediate();
    }
}

TEST_F(CanvasTest, CanvasesDrawAndTakeInputBySortingOrder)
{
    auto* low = MakeCanvas("low", 5);
    auto* high = MakeCanvas("high", 10);
    // The higher canvas gets its image first, so an order taken from the images' creation would
    // put in-low on top.
    MakeImage("in-high", high, {0, 0, 1080, 1920});
    MakeImage("in-low", low, {0, 0, 1080, 1920});
    // A nested canvas that overrides the sorting is a layer of its own, above both.
    auto* nested = MakeElement("popup", low, {0, 0, 1080, 1920});
    auto* nestedCanvas = nested->AddComponent<Canvas>();
    nestedCanvas->SetOverrideSorting(true);
    nestedCanvas->SetSortingOrder(20);
    nested->AddComponent<GraphicRaycaster>();
    MakeImage("in-popup", nested, {0, 0, 100, 100})->SetColor({1, 0, 0, 1});
    Ui.RunLayout();
    const auto& commands = Ui.GetDrawList().Commands;
    ASSERT_EQ(commands.size(), 3u);
    EXPECT_EQ(commands[2].Tint, Color(1, 0, 0, 1));
    // (50, 50) lies in the 100 by 100 popup image; (500, 500) lies outside it and falls through to
    // the canvas of order 10.
    EXPECT_EQ(Ui.Events().RaycastTop({50, 50})->Name(), "in-popup");
    EXPECT_EQ(Ui.Events().RaycastTop({500, 500})->Name(), "in-high");

    nestedCanvas->SetSortingOrder(7); // between the two roots
    Ui.RunLayout();
    EXPECT_EQ(Ui.Events().RaycastTop({50, 50})->Name(), "in-high");
}

TEST_F(CanvasTest, AnUnchangedFrameGivesAnEqualDrawList)
{
    auto* canvas = MakeCanvas();
    auto* image = MakeImage("image", canvas, {0, 0, 100, 100});
    auto* label = MakeElement("label", canvas, {0, 200, 400, 100})->AddComponent<Text>();
    label->SetText("Hello");
    Frames(2);
    const std::uint64_t version = Ui.DrawListVersion();
    Frames(3);
    EXPECT_FALSE(Ui.DrawListChanged());
    EXPECT_EQ(Ui.DrawListVersion(), version);

    label->SetText("Hello"); // the same text is no change
    Frames(1);
    EXPECT_FALSE(Ui.DrawListChanged());
    // The renderer's alpha reaches the tint while the image's colour stays untouched. Command 0 is
    // the image, which was made before the label.
    image->GetSceneObject()->AddComponent<CanvasRenderer>()->SetAlpha(0.5f);
    Frames(1);
    EXPECT_TRUE(Ui.DrawListChanged());
    EXPECT_NEAR(Ui.GetDrawList().Commands[0].Tint.A, 0.5f, 1e-6);
}

} // namespace
} // namespace Platform
