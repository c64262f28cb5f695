/*
 * Exercises the transform helpers on small hierarchies: destruction checks, layers, resetting,
 * sorting, rectangle sizes, canvas placement and alpha. Each test builds its objects through the
 * host fixture, calls a helper and reads the result back from the scene objects. Where a missing
 * argument matters, the captured error log tells a reported failure from a silent one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/TransformExtensions.hpp"
#include "platform/scene/CanvasRenderer.hpp"
#include "platform/scene/GraphicRaycaster.hpp"

namespace Harrowby {
namespace {

using Names = std::vector<std::string>;
using TransformExtensionsTest = Testing::HostFixture;

class Plain : public Platform::Component { };

TEST_F(TransformExtensionsTest, IsDestroyedForNullAndRightAfterDestroy)
{
    EXPECT_TRUE(TransformExtensions::IsDestroyed(nullptr));
    // The cast sends the null through a component pointer instead of a bare nullptr.
    EXPECT_TRUE(TransformExtensions::IsDestroyed(static_cast<Platform::Component*>(nullptr)));

    auto* parent = Host.CreateObject("parent");
    auto* child = Host.CreateObject("child", &parent->GetTransform());
    auto* component = child->AddComponent<Plain>();
    Platform::Ref<Plain> ref = component;
    EXPECT_FALSE(TransformExtensions::IsDestroyed(component));
    EXPECT_FALSE(TransformExtensions::IsDestroyed(ref));

    parent->Destroy(); // the object above goes: the component counts as gone at once
    EXPECT_TRUE(TransformExtensions::IsDestroyed(component));
    EXPECT_TRUE(TransformExtensions::IsDestroyed(ref));
    EXPECT_TRUE(TransformExtensions::IsDestroyed(child));
    // Running a frame frees the destroyed objects, so from here only the Ref may be asked; the raw
    // pointers would dangle.
    Frame();
    EXPECT_TRUE(TransformExtensions::IsDestroyed(ref)); // and after it is freed
}

TEST_F(TransformExtensionsTest, SetLayerCopiesTheLayerAndRecursiveCoversTheSubtree)
{
    auto* source = Host.CreateObject("source");
    source->SetLayer(5);
    auto* root = Host.CreateObject("root");
    auto* child = Host.CreateObject("child", &root->GetTransform());
    auto* grandchild = Host.CreateObject("grandchild", &child->GetTransform());
    auto* outside = Host.CreateObject("outside");

    // Only the child is changed: the grandchild keeps layer 0, which is what separates this call
    // from the recursive one.
    TransformExtensions::SetLayer(&child->GetTransform(), source);
    EXPECT_EQ(child->Layer(), 5);
    EXPECT_EQ(grandchild->Layer(), 0);

    TransformExtensions::SetLayerRecursive(&root->GetTransform(), source);
    for (auto* object : {root, child, grandchild})
        EXPECT_EQ(object->Layer(), 5) << object->Name();
    EXPECT_EQ(outside->Layer(), 0);

    // A missing source object is reported as an error, while the missing transform two lines down
    // adds no line, so the count stays at 1.
    TransformExtensions::SetLayer(&outside->GetTransform(), nullptr);
    EXPECT_EQ(Capture.Lines(Platform::LogLevel::Error), Names{"gameobject in set layer is null"});
    TransformExtensions::SetLayerRecursive(nullptr, source); // nothing for a missing transform
    EXPECT_EQ(Capture.Lines(Platform::LogLevel::Error).size(), 1u);
}

TEST_F(TransformExtensionsTest, ResetLocalsZeroesTheWorldRotation)
{
    auto* parent = Host.CreateObject("parent");
    // The turned parent makes local and world rotation differ; without it, zeroing either one
    // would give the same result.
    parent->GetTransform().SetLocalEulerAngles({0, 0, 45});
    auto* object = Host.CreateObject("object", &parent->GetTransform());
    auto& transform = object->GetTransform();
    transform.SetLocalPosition({1, 2, 3});
    transform.SetLocalScale({2, 2, 2});
    transform.SetLocalEulerAngles({10, 20, 30});

    TransformExtensions::ResetLocals(&transform);
    EXPECT_EQ(transform.LocalPosition(), Platform::Vector3(0, 0, 0));
    EXPECT_EQ(transform.LocalScale(), Platform::Vector3(1, 1, 1));
    // With no world rotation the X axis maps onto itself. To get there the local turn must cancel
    // the parent's 45 degrees, and -45 reads back as 315.
    auto world = transform.Rotation().Rotate({1, 0, 0});
    EXPECT_NEAR(world.X, 1.0f, 1e-5f);
    EXPECT_NEAR(world.Y, 0.0f, 1e-5f);
    EXPECT_NEAR(transform.LocalEulerAngles().Z, 315.0f, 1e-3f); // the parent's turn undone
}

TEST_F(TransformExtensionsTest, SortChildsUsesOrdinalOrder)
{
    auto* root = Host.CreateObject("root");
    // The names are created out of order, so leaving the children as they are would not pass.
    for (const char* name : {"b", "a", "B", "_", "A10", "A2"})
        Host.CreateObject(name, &root->GetTransform());
    TransformExtensions::SortChilds(&root->GetTransform());
    Names order;
    for (auto* child : root->GetTransform().Children())
        order.push_back(child->GetSceneObject()->Name());
    // Comparison goes by character code: capitals (65 and up) come before the underscore (95) and
    // small letters (97 and up). "A10" precedes "A2" because '1' is less than '2'; digits are not
    // read as numbers.
    EXPECT_EQ(order, (Names{"A10", "A2", "B", "_", "a", "b"}));
    EXPECT_EQ(root->GetTransform().Find("B")->GetSiblingIndex(), 2);
}

TEST_F(TransformExtensionsTest, UISizeSettersKeepTheOtherComponent)
{
    auto* object = Host.CreateObject("rect");
    auto* rect = object->AddComponent<Platform::UIRect>();
    rect->SetSizeDelta({10, 20});
    // Each single setter has to read the current size and write the other component back: 10x20
    // becomes 30x20, then 30x40.
    TransformExtensions::SetUIWidth(&object->GetTransform(), 30);
    EXPECT_EQ(rect->SizeDelta(), Platform::Vector2(30, 20));
    TransformExtensions::SetUIHeight(&object->GetTransform(), 40);
    EXPECT_EQ(rect->SizeDelta(), Platform::Vector2(30, 40));
    TransformExtensions::SetUISize(&object->GetTransform(), 1, 2);
    EXPECT_EQ(rect->SizeDelta(), Platform::Vector2(1, 2));

    auto* bare = Host.CreateObject("bare"); // no rectangle: nothing happens
    TransformExtensions::SetUISize(&bare->GetTransform(), 5, 5);
    // A null transform and an object without a rectangle are both ignored without an error, unlike
    // the missing layer source above.
    TransformExtensions::SetUIWidth(nullptr, 5);
    EXPECT_TRUE(Capture.Lines(Platform::LogLevel::Error).empty());
}

TEST_F(TransformExtensionsTest, SetCanvasPositionPlacesTheRectOverTheWorldPoint)
{
    auto* cameraObject = Host.CreateObject("camera");
    cameraObject->GetTransform().SetLocalPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    // An orthographic size of 5 is half the view height, so with aspect 2 the view is 20 wide and
    // 10 high. The point (5, 2.5) then lies at 5/20 + 0.5 = 0.75 and 2.5/10 + 0.5 = 0.75.
    camera->SetOrthographicSize(5);
    camera->SetAspect(2);
    auto* canvas = Host.CreateObject("canvas")->AddComponent<Platform::UIRect>();
    canvas->SetSizeDelta({1920, 1080});
    auto* rect = Host.CreateObject("marker")->AddComponent<Platform::UIRect>();

    TransformExtensions::SetCanvasPosition(rect, {5, 2.5f, 0}, canvas, camera); // viewport (0.75, 0.75)
    // The position is measured from the canvas centre: (0.75 - 0.5) * 1920 = 480 and (0.75 - 0.5)
    // * 1080 = 270.
    EXPECT_NEAR(rect->AnchoredPosition().X, 480.0f, 1e-2f);
    EXPECT_NEAR(rect->AnchoredPosition().Y, 270.0f, 1e-2f);

    // Without a camera the call logs one error and leaves the rectangle alone. The world origin
    // would have given position 0, so the old 480 proves that nothing moved.
    TransformExtensions::SetCanvasPosition(rect, {0, 0, 0}, canvas, nullptr);
    EXPECT_NEAR(rect->AnchoredPosition().X, 480.0f, 1e-2f);
    EXPECT_EQ(Capture.Lines(Platform::LogLevel::Error).size(), 1u);
}

TEST_F(TransformExtensionsTest, SetAlphaRecursiveSetsRenderersAndSwitchesRaycastersAtTheThreshold)
{
    auto* root = Host.CreateObject("root");
    auto* child = Host.CreateObject("child", &root->GetTransform());
    auto* grandchild = Host.CreateObject("grandchild", &child->GetTransform());
    auto* rootRenderer = root->AddComponent<Platform::CanvasRenderer>();
    auto* grandRenderer = grandchild->AddComponent<Platform::CanvasRenderer>();
    auto* rootRaycaster = root->AddComponent<Platform::GraphicRaycaster>();
    // The child has a raycaster but no renderer, and the grandchild the reverse, so the walk must
    // go on past objects that lack one of the two.
    auto* childRaycaster = child->AddComponent<Platform::GraphicRaycaster>();

    struct Case {
        float Value;
        bool WithRaycast;
        bool ExpectedEnabled;
    };
    // The rows share the same objects, so their order matters: without the raycast flag the
    // enabled state is carried over from the row before. 0.03 without it stays off, then 0.03 with
    // it switches on. The last two rows fix the limit: 0.02 is still off and 0.021 is on, so alpha
    // must be above 0.02.
    for (const Case& c : {Case{0.5f, false, true}, Case{0.01f, false, true}, Case{0.01f, true, false},
             Case{0.0f, false, false}, Case{0.03f, false, false}, Case{0.03f, true, true}, Case{0.0f, true, false},
             Case{0.02f, true, false}, Case{0.021f, true, true}}) {
        TransformExtensions::SetAlphaRecursive(&root->GetTransform(), c.Value, c.WithRaycast);
        EXPECT_FLOAT_EQ(rootRenderer->Alpha(), c.Value);
        EXPECT_FLOAT_EQ(grandRenderer->Alpha(), c.Value);
        EXPECT_EQ(rootRaycaster->Enabled(), c.ExpectedEnabled) << c.Value << " " << c.WithRaycast;
        EXPECT_EQ(childRaycaster->Enabled(), c.ExpectedEnabled) << c.Value << " " << c.WithRaycast;
    }
}

} // namespace
} // namespace Harrowby
