/*
 * Checks animation clips, particles, the camera with raycasts and culling, and the driver that
 * finds UI elements by path or by text. Animators and particles are advanced by hand with exact
 * times, so clip positions and particle counts can be worked out in advance. Drawing is checked
 * through the commands in the draw list, which the tests read after running the layout. The driver
 * tests build small element trees and compare the paths, points and JSON that come back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Camera.hpp"
#include "platform/scene/Physics.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/UiTestSupport.hpp"

namespace Platform {
namespace {

using AnimatorTest = Testing::UiFixture;

TEST_F(AnimatorTest, ClipsRunTheirEventsEndAndFollowTransitions)
{
    auto* animator = Host.CreateObject("a")->AddComponent<Animator>();
    std::vector<std::string> log;
    float sampled = -1;
    // The values are the clip's name, its length in seconds, whether it loops, its sampler, its
    // timed events and the clip that follows it.
    animator->AddClip({"idle", 1.0f, true, {}, {}, {}});
    animator->AddClip(
        {"pop", 0.5f, false, [&](float t) { sampled = t; }, {{0.25f, [&] { log.push_back("half"); }}}, "idle"});
    // Leads from "idle" to "pop" once the trigger "Tap" is set. Setting the trigger changes
    // nothing until the next Advance.
    animator->AddTransition({"idle", "pop", "Tap", {}, false});
    // Nothing in this test sets "Reset", so this transition must not disturb the others.
    animator->AddTransition({"", "idle", "", [](const Animator& a) { return a.GetBool("Reset"); }, false});
    animator->OnClipEnded().Add(this, [&](const std::string& clip) { log.push_back("end " + clip); });
    animator->Play("idle");

    animator->Advance(0.6f);
    EXPECT_EQ(animator->CurrentClip(), "idle");
    animator->SetTrigger("Tap");
    // The 0.1 s are spent on the change and "pop" begins at 0. That is why the next advance of 0.3
    // s samples 0.3 and not 0.4.
    animator->Advance(0.1f); // the transition takes the frame
    EXPECT_EQ(animator->CurrentClip(), "pop");
    EXPECT_FALSE(animator->GetTrigger("Tap")) << "a trigger is used up";
    animator->Advance(0.3f);
    EXPECT_EQ(log, (std::vector<std::string>{"half"}));
    EXPECT_FLOAT_EQ(sampled, 0.3f);
    // 0.3 + 0.3 would be 0.6, past the clip's 0.5 s. The last sample is held at the full length,
    // the end is reported once and "half" is not repeated.
    animator->Advance(0.3f);
    EXPECT_FLOAT_EQ(sampled, 0.5f);
    EXPECT_EQ(log, (std::vector<std::string>{"half", "end pop"}));
    EXPECT_EQ(animator->CurrentClip(), "idle") << "the next clip follows";
    // A full second brings "idle" to its end, whether or not it kept the 0.1 s left over from
    // "pop".
    animator->Advance(1.0f);
    EXPECT_EQ(log.back(), "end idle") << "a looping clip ends each pass";

    animator->Play("missing");
    EXPECT_TRUE(Log.Contains(LogLevel::Error, "no clip 'missing'"));
}

TEST_F(AnimatorTest, ParticlesAreEmittedFlyAndDieAndRepeatForASeed)
{
    auto* canvas = MakeCanvas();
    auto* emitter = MakeElement("trail", canvas, {500, 500, 10, 10})->AddComponent<ParticleSystem>();
    emitter->EmissionRate = 30;
    emitter->Lifetime = 0.5f;
    // Without spread the particles share one direction, so the position below can be worked out.
    emitter->SpreadAngle = 0;
    emitter->SetShapeRotation({0, 0, -90}); // up turned to the right
    Frames(1);
    emitter->Simulate(0.1f);
    // 30 a second for 0.1 s makes 3, and each of them becomes one draw command.
    EXPECT_EQ(emitter->ParticleCount(), 3);
    Ui.RunLayout();
    ASSERT_EQ(Ui.GetDrawList().Commands.size(), 3u);
    // Emitted at the element's pivot (its lower left at 500, 500) and flying right.
    emitter->Simulate(0.1f);
    Ui.RunLayout();
    const DrawCommand& first = Ui.GetDrawList().Commands.front();
    // The middle between two opposite corners is the centre of the quad, whatever its size.
    const float x = (first.Corners[0].X + first.Corners[2].X) * 0.5f;
    // At 120 units a second for 0.1 s the particle has moved 12 units, from 500 to 512.
    EXPECT_NEAR(x, 500 + 120 * 0.1f, 1.0f);
    EXPECT_NEAR((first.Corners[0].Y + first.Corners[2].Y) * 0.5f, 500, 1e-3);
    // Emission has to end first, or new particles would appear during the 0.6 s that outlast the
    // 0.5 s lifetime of the old ones.
    emitter->Stop();
    emitter->Simulate(0.6f);
    EXPECT_EQ(emitter->ParticleCount(), 0);
}

using WorldTest = Testing::UiFixture;

TEST_F(WorldTest, ACameraLooksAtAPointProjectsToTheScreenAndHitsBoxes)
{
    Screen::SetSize(1000, 2000);
    auto* cameraObject = Host.CreateObject("camera");
    auto* camera = cameraObject->AddComponent<Camera>();
    // The size is half the height of the view in world units. With an aspect of 0.5 the view
    // reaches 10 units up and 5 sideways, in the same proportions as the 1000 by 2000 screen.
    camera->SetOrthographicSize(10);
    camera->SetAspect(0.5f);
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->GetTransform().LookAt({0, 0, 0});
    EXPECT_NEAR(cameraObject->GetTransform().Forward().Z, 1, 1e-5);
    cameraObject->GetTransform().SetPosition({0, -10, 0});
    // The camera looks along +Y here, so another up direction is passed: one parallel to the view
    // could not fix the roll.
    cameraObject->GetTransform().LookAt({0, 0, 0}, {0, 0, 1});
    const Vector3 forward = cameraObject->GetTransform().Forward();
    EXPECT_NEAR(forward.Y, 1, 1e-5);
    // Puts the camera back to looking along +Z, which the projections and rays below rely on.
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    cameraObject->GetTransform().SetEulerAngles({0, 0, 0});

    Vector3 screen = camera->WorldToScreenPoint({5, 10, 0});
    EXPECT_NEAR(screen.X, 1000, 1e-3); // half the width is 5 world units
    EXPECT_NEAR(screen.Y, 2000, 1e-3);
    EXPECT_NEAR(screen.Z, 10, 1e-3);
    // The middle of the screen, 10 units in front of a camera at z = -10, is the world's origin.
    Vector3 back = camera->ScreenToWorldPoint({500, 1000, 10});
    EXPECT_NEAR(back.X, 0, 1e-4);
    EXPECT_NEAR(back.Z, 0, 1e-4);

    auto* boxObject = Host.CreateObject("box");
    boxObject->GetTransform().SetPosition({2, 0, 0});
    boxObject->GetTransform().SetLocalEulerAngles({0, 0, 45});
    auto* box = boxObject->AddComponent<BoxCollider>();
    box->Size = {2, 2, 2};
    auto* farObject = Host.CreateObject("far");
    farObject->GetTransform().SetPosition({2, 0, 20});
    farObject->AddComponent<BoxCollider>()->Size = {4, 4, 1};
    RaycastInfo hit;
    const Vector3 atBox = camera->WorldToScreenPoint({2, 0, 0});
    ASSERT_TRUE(Physics::Raycast(Host.Scene(), camera->ScreenPointToRay({atBox.X, atBox.Y}), hit));
    EXPECT_EQ(hit.Collider, box) << "the nearer box";
    // The box is 2 deep, so its front is 1 nearer than its centre 10 units away. The ray itself
    // starts 0.3 in front of the camera, which leaves 8.7.
    EXPECT_NEAR(hit.Distance, 10 - 0.3f - 1, 1e-3);
    // The corner of the unturned box misses the turned one.
    const Vector3 corner = camera->WorldToScreenPoint({2.9f, 0.9f, 0});
    ASSERT_TRUE(Physics::Raycast(Host.Scene(), camera->ScreenPointToRay({corner.X, corner.Y}), hit));
    EXPECT_EQ(hit.Collider->Name(), "far");
    boxObject->SetLayer(3);
    // The mask has a bit for each layer, so 1 << 3 lets the ray meet layer 3 alone.
    EXPECT_TRUE(Physics::Raycast(Host.Scene(), camera->ScreenPointToRay({atBox.X, atBox.Y}), hit, 1e30f, 1 << 3));
    EXPECT_EQ(hit.Collider, box);
}

TEST_F(WorldTest, TheCullingMaskPicksTheLayersDrawnBeforeTheUi)
{
    auto* cameraObject = Host.CreateObject("camera");
    cameraObject->GetTransform().SetPosition({0, 0, -10});
    auto* camera = cameraObject->AddComponent<Camera>();
    auto* first = Host.CreateObject("world")->AddComponent<SpriteRenderer>();
    first->SetColor({0, 1, 0, 1});
    auto* other = Host.CreateObject("other")->AddComponent<SpriteRenderer>();
    other->GetSceneObject()->SetLayer(1);
    auto* canvas = MakeCanvas();
    MakeImage("ui", canvas, {0, 0, 10, 10})->SetColor({1, 0, 0, 1});
    struct Case {
        int Mask;
        std::size_t Commands;
    };
    // All bits draw both sprites and the UI image, 3 commands. Mask 1 keeps layer 0 and drops the
    // sprite on layer 1. Mask 0 leaves the UI image, which the camera's mask does not affect.
    for (const Case& c : {Case{~0, 3}, Case{1, 2}, Case{0, 1}}) {
        camera->SetCullingMask(c.Mask);
        Ui.RunLayout();
        // Fatal on purpose: back() below must not be called on an empty list.
        ASSERT_EQ(Ui.GetDrawList().Commands.size(), c.Commands) << c.Mask;
        EXPECT_EQ(Ui.GetDrawList().Commands.back().Tint, Color(1, 0, 0, 1)) << "the UI is drawn last";
    }
    camera->SetCullingMask(1);
    Ui.RunLayout();
    EXPECT_EQ(Ui.GetDrawList().Commands.front().Tint, Color(0, 1, 0, 1));
    EXPECT_NEAR(camera->Aspect(), 1080.0f / 1920.0f, 1e-6) << "the camera takes the screen's shape";
}

using DriverTest = Testing::UiFixture;

TEST_F(DriverTest, PathsNameObjectsAndDescribeGivesTheTreeAsJson)
{
    auto* canvas = MakeCanvas();
    auto* bar = MakeElement("Bar", canvas, {0, 1800, 1080, 120});
    MakeImage("Button", bar, {0, 0, 100, 100});
    MakeImage("Button", bar, {200, 0, 100, 100});
    auto* label = MakeElement("Label", bar, {400, 0, 300, 100})->AddComponent<Text>();
    label->SetText("<b>Hi</b> &amp; bye");
    Frames(1);
    // Without an index a path means the first child of that name; [1] means the second.
    EXPECT_EQ(Driver.Find("Canvas/Bar/Button"), bar->GetTransform().GetChild(0)->GetSceneObject());
    EXPECT_EQ(Driver.Find("Bar/Button[1]"), bar->GetTransform().GetChild(1)->GetSceneObject());
    EXPECT_EQ(Driver.Find("Label"), label->GetSceneObject());
    // The first segment may name an object deep in the tree, as "Label" does, but each later one
    // must be a direct child of the one before.
    EXPECT_EQ(Driver.Find("Canvas/Button"), nullptr) << "later segments are children";
    EXPECT_EQ(Driver.Find("Bar/Button[2]"), nullptr);
    EXPECT_EQ(Driver.Find("Bar//Button"), nullptr);
    // The second button covers 200 to 300 across and 1800 to 1900 up, so its middle is (250,
    // 1850).
    EXPECT_EQ(Driver.PointOf("Bar/Button[1]").value(), Vector2(250, 1850));
    // Text that reads as two numbers is taken as a point and needs no element.
    EXPECT_EQ(Driver.PointOf("12.5,7").value(), Vector2(12.5f, 7));
    EXPECT_FALSE(Driver.PointOf("nowhere"));
    EXPECT_EQ(Driver.PlainText("Label"), "Hi & bye");

    EXPECT_EQ(Driver.Describe("Bar/Button[1]"),
        R"({"name":"Button","active":true,"rect":[200.0,1800.0,100.0,100.0],"alpha":1.0,"interactable":true})");
    EXPECT_NE(Driver.Describe().find(R"("text":"Hi & bye")"), std::string::npos);
    EXPECT_EQ(Driver.Describe("nowhere"), "null");
    bar->SetActive(false);
    // The label's own flag was not changed; it counts as inactive, with alpha 0, because its
    // parent is.
    EXPECT_FALSE(Driver.IsActive("Label"));
    EXPECT_EQ(Driver.EffectiveAlpha("Label"), 0.0f);
}

TEST_F(DriverTest, ARowIsFoundByTheTextItShows)
{
    auto* canvas = MakeCanvas();
    auto* list = MakeElement("List", canvas, {0, 0, 1080, 1000});
    // Rows as a list names them (one name shared, one unique), a hidden pool row, nested labels.
    const char* rows[][2] = {{"Row", "Sage: Friends?"}, {"Row", "Rook: Let's be friends!"}, {"Spare", "Rook: spare"},
        {"Row", "Rook: Join the Star Weavers"}};
    for (int i = 0; i < 4; ++i) {
        auto* row = MakeElement(rows[i][0], list, {0, 100.0f * i, 1080, 100});
        // The text sits two levels below the row, so the search must look deep and still answer
        // with the list's direct child.
        MakeElement("Message", MakeElement("Body", row, {0, 0, 1080, 100}), {0, 0, 800, 100})
            ->AddComponent<Text>()
            ->SetText(rows[i][1]);
    }
    list->GetTransform().GetChild(2)->GetSceneObject()->SetActive(false);
    Frames(1);
    struct Case {
        const char* Text;
        std::optional<std::string> Row;
    };
    // "Rook" stands in several rows and the first visible one wins. The index counts only siblings
    // of the same name: the last row is the list's fourth child but the third "Row", hence Row[2].
    // Hidden rows and an empty text give no match.
    for (const Case& c : {Case{"friends!", "Canvas/List/Row[1]"}, Case{"Rook", "Canvas/List/Row[1]"},
             Case{"Star Weavers", "Canvas/List/Row[2]"}, Case{"spare", std::nullopt}, Case{"nobody", std::nullopt},
             Case{"", std::nullopt}}) {
        EXPECT_EQ(Driver.RowHolding("Canvas/List", c.Text), c.Row) << c.Text;
        if (c.Row) {
            EXPECT_NE(Driver.Find(*c.Row + "/Body/Message"), nullptr) << "the path leads back to the row";
        }
    }
    list->GetTransform().GetChild(2)->GetSceneObject()->SetActive(true);
    // The answer begins with the list's path as the caller wrote it, here the short "List".
    EXPECT_EQ(Driver.RowHolding("List", "spare"), "List/Spare") << "a unique name is written as it is";
    EXPECT_EQ(Driver.RowHolding("nowhere", "Rook"), std::nullopt);
}

} // namespace
} // namespace Platform
