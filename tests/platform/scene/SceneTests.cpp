/*
 * Drives a scene through FrameHost and checks when components are woken, started, updated,
 * disabled and freed, then sibling order, transform arithmetic and the orthographic camera. Probe
 * components append a word to the fixture's event list in their callbacks; a test changes the
 * scene, runs frames with Frame and compares the words that Take hands over. Whether Take comes
 * before or after Frame matters: it shows which callbacks run inside the call itself and which
 * wait for a frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/frame/FrameTestSupport.hpp"
#include "platform/scene/Camera.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Platform {
namespace {

// Records its life cycle callbacks as words, prefixed when a tag is given, such as "early:enable".
// The event list is borrowed and has to outlive the component, because disable and destroy are
// recorded during its destruction too.
class LifeProbe : public Component {
public:
    explicit LifeProbe(std::vector<std::string>* events, std::string tag = "")
        : _events(events)
        , _tag(std::move(tag))
    { }
    bool ThrowInUpdate = false;

protected:
    void Awake() override { Add("awake"); }
    void OnEnable() override { Add("enable"); }
    void Start() override { Add("start"); }
    void Update() override
    {
        // Recorded before the throw, so a failing update still shows in the list.
        Add("update");
        if (ThrowInUpdate)
            throw std::runtime_error("update broke");
    }
    void OnDisable() override { Add("disable"); }
    void OnDestroy() override { Add("destroy"); }

private:
    void Add(const std::string& what) { _events->push_back(_tag.empty() ? what : _tag + ":" + what); }
    std::vector<std::string>* _events;
    std::string _tag;
};

// Runs a given action in its update (after recording it).
class UpdateAction : public Component {
public:
    UpdateAction(std::vector<std::string>* events, std::function<void()> action)
        : _events(events)
        , _action(std::move(action))
    { }

protected:
    void Update() override
    {
        // Recorded first, so that callbacks set off by the action follow the word "action" in the
        // list.
        _events->push_back("action");
        _action();
    }

private:
    std::vector<std::string>* _events;
    std::function<void()> _action;
};

class SceneTest : public ::testing::Test {
protected:
    std::vector<std::string> Events; // outlives the host, whose destruction still calls back
    FrameHost Host;

    void Frame() { Host.RunFrame(0.02); }
    // Leaves the list empty, so the next comparison sees just the events since this call.
    std::vector<std::string> Take() { return std::exchange(Events, {}); }
};

using Names = std::vector<std::string>;

TEST_F(SceneTest, LifeCycleCallbacksRunInOrder)
{
    auto* object = Host.CreateObject("object");
    auto* probe = object->AddComponent<LifeProbe>(&Events);
    // Awake and OnEnable run inside AddComponent; Start waits for the first frame, where it comes
    // right before the first Update.
    EXPECT_EQ(Take(), (Names{"awake", "enable"}));
    Frame();
    EXPECT_EQ(Take(), (Names{"start", "update"}));
    probe->SetEnabled(false);
    Frame();
    // The frame after disabling adds no update.
    EXPECT_EQ(Take(), Names{"disable"});
    probe->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Names{"enable", "update"})); // Start only once
    probe->Destroy();
    EXPECT_TRUE(Take().empty()); // the callbacks wait for the end of the frame
    Frame();
    EXPECT_EQ(Take(), (Names{"disable", "destroy"}));
    EXPECT_EQ(object->GetComponent<LifeProbe>(), nullptr);
}

TEST_F(SceneTest, ComponentsUnderAnInactiveParentWakeWhenItIsActivated)
{
    auto* parent = Host.CreateObject("parent");
    // The parent is switched off before the child exists, so the probe is added to an object that
    // is active itself but not in the hierarchy. Even Awake is held back then.
    parent->SetActive(false);
    auto* child = Host.CreateObject("child", &parent->GetTransform());
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    child->AddComponent<LifeProbe>(&Events);
    Frame();
    EXPECT_TRUE(Take().empty());

    parent->SetActive(true);
    EXPECT_TRUE(child->ActiveInHierarchy());
    // No frame has run since the activation: SetActive itself wakes the components below.
    EXPECT_EQ(Take(), (Names{"awake", "enable"}));
    Frame();
    EXPECT_EQ(Take(), (Names{"start", "update"}));

    parent->SetActive(false);
    EXPECT_EQ(Take(), Names{"disable"});
    auto* other = Host.CreateObject("other");
    // The probe is already awake and started, so becoming active again through the new parent
    // gives just an enable.
    child->GetTransform().SetParent(&other->GetTransform()); // moving under an active parent
    EXPECT_EQ(Take(), Names{"enable"});
}

TEST_F(SceneTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled)
{
    auto* probe = Host.CreateObject("object")->AddComponent<LifeProbe>(&Events);
    probe->SetEnabled(false);
    Frame();
    // Awake and enable came from AddComponent and disable from SetEnabled; the frame added
    // nothing, so Start is still owed and follows in the next enabled frame.
    EXPECT_EQ(Take(), (Names{"awake", "enable", "disable"}));
    probe->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Names{"enable", "start", "update"}));
}

TEST_F(SceneTest, AComponentEnabledDuringAnUpdateRunsInItWhenItComesLaterInTheOrder)
{
    auto* early = Host.CreateObject("early")->AddComponent<LifeProbe>(&Events, "early");
    bool toggle = false;
    LifeProbe* late = nullptr;
    LifeProbe* stopped = nullptr;
    // The lambda holds references to late and stopped, which are still null here. The toggle flag
    // keeps it from using them until both are set. The creation order early, toggler, late,
    // stopped is the update order the test relies on.
    Host.CreateObject("toggler")->AddComponent<UpdateAction>(&Events, [&] {
        if (!toggle)
            return;
        toggle = false;
        early->SetEnabled(true);
        late->SetEnabled(true);
        stopped->SetEnabled(false);
    });
    late = Host.CreateObject("late")->AddComponent<LifeProbe>(&Events, "late");
    stopped = Host.CreateObject("stopped")->AddComponent<LifeProbe>(&Events, "stopped");
    Frame();
    Take();
    early->SetEnabled(false);
    late->SetEnabled(false);
    Frame();
    // The two disables are recorded at once by SetEnabled, before the frame adds the action and
    // the one probe still enabled.
    EXPECT_EQ(Take(), (Names{"early:disable", "late:disable", "action", "stopped:update"}));

    // Started ones enabled by the action: the one after it runs in the same phase, the one before
    // it from the next frame; the one it disables runs no more.
    toggle = true;
    Frame();
    // The enable and disable callbacks run inside the action. The update pass then goes on behind
    // the toggler: late gets its turn, stopped is passed over, and early has already missed its
    // place.
    EXPECT_EQ(Take(), (Names{"action", "early:enable", "late:enable", "stopped:disable", "late:update"}));
    Frame();
    EXPECT_EQ(Take(), (Names{"early:update", "action", "late:update"}));
}

TEST_F(SceneTest, DestroyIsGoneAtOnceAndFreedAtTheEndOfTheFrame)
{
    auto* parent = Host.CreateObject("parent");
    auto* child = Host.CreateObject("child", &parent->GetTransform());
    auto* probe = child->AddComponent<LifeProbe>(&Events, "child");
    Ref<SceneObject> parentRef = parent;
    Ref<LifeProbe> probeRef = probe;
    // A reference to a derived type converts to one of its base and still compares equal to it.
    Ref<Component> asComponent = probeRef;
    EXPECT_EQ(probeRef.Get(), probe);
    EXPECT_TRUE(asComponent == probeRef);
    Frame();
    Take();

    // Destroying the parent makes references to it and to the child's probe read as null at once,
    // though the memory stays until the frame ends.
    parent->Destroy();
    EXPECT_FALSE(parentRef);
    EXPECT_TRUE(probeRef == nullptr); // everything below goes with it
    EXPECT_EQ(asComponent.Get(), nullptr);
    // The count still includes both objects, while a search by name already passes over them.
    EXPECT_EQ(Host.Scene().ObjectCount(), 2u); // still in memory
    EXPECT_EQ(Host.Scene().Find("child"), nullptr);
    Frame();
    EXPECT_EQ(Take(), (Names{"child:disable", "child:destroy"})); // no update after Destroy
    EXPECT_EQ(Host.Scene().ObjectCount(), 0u);
    EXPECT_TRUE(parentRef.IsGone());
    // The life record tells whether the memory is gone, unlike the reference, which was null from
    // Destroy on.
    EXPECT_TRUE(probeRef.LifeRecord().expired());
}

TEST_F(SceneTest, DestroyImmediateOutsideAFrameFreesAtOnce)
{
    auto* object = Host.CreateObject("object");
    Ref<LifeProbe> probe = object->AddComponent<LifeProbe>(&Events);
    Take();
    // With no frame running, the callbacks and the release both happen inside this call.
    object->DestroyImmediate();
    EXPECT_EQ(Take(), (Names{"disable", "destroy"}));
    EXPECT_EQ(Host.Scene().ObjectCount(), 0u);
    EXPECT_TRUE(probe.LifeRecord().expired());
}

TEST_F(SceneTest, GetComponentSkipsDestroyedOnesAndKeepsAddOrder)
{
    auto* object = Host.CreateObject("object");
    auto* first = object->AddComponent<LifeProbe>(&Events, "1");
    auto* second = object->AddComponent<LifeProbe>(&Events, "2");
    EXPECT_EQ(object->GetComponents<LifeProbe>(), (std::vector<LifeProbe*>{first, second}));
    // A component looks up its siblings on its own object, here the transform.
    EXPECT_EQ(first->GetComponent<Transform>(), &object->GetTransform());
    first->Destroy();
    // The second probe is found at once, with no frame needed to clear the first away.
    EXPECT_EQ(object->GetComponent<LifeProbe>(), second);
    EXPECT_EQ(object->GetComponents<Component>().size(), 2u); // the transform and the second probe
}

TEST_F(SceneTest, AnExceptionInACallbackIsLoggedAndOthersStillRun)
{
    Testing::FrameLogCapture capture;
    auto* object = Host.CreateObject("object");
    object->AddComponent<LifeProbe>(&Events, "1")->ThrowInUpdate = true;
    object->AddComponent<LifeProbe>(&Events, "2");
    Frame();
    Take();
    Frame();
    // The first frame already threw, yet probe 1 updates again here: an exception neither disables
    // it nor keeps probe 2 from its turn.
    EXPECT_EQ(Take(), (Names{"1:update", "2:update"}));
    EXPECT_TRUE(capture.Contains(LogLevel::Exception, "update broke"));
}

TEST_F(SceneTest, SiblingOrderAndReparenting)
{
    Testing::FrameLogCapture capture;
    auto* a = Host.CreateObject("a");
    auto* b = Host.CreateObject("b");
    auto* c = Host.CreateObject("c");
    auto name = [](Transform* t) { return t->GetSceneObject()->Name(); };
    auto roots = [&] {
        Names names;
        for (auto* root : Host.Scene().Roots())
            names.push_back(name(root));
        return names;
    };
    EXPECT_EQ(roots(), (Names{"a", "b", "c"}));
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(roots(), (Names{"c", "a", "b"}));
    // With three roots the last index is 2, so 99 puts a at the end.
    a->GetTransform().SetSiblingIndex(99); // clamped
    EXPECT_EQ(roots(), (Names{"c", "b", "a"}));
    EXPECT_EQ(b->GetTransform().GetSiblingIndex(), 1);

    ASSERT_TRUE(b->GetTransform().SetParent(&a->GetTransform()));
    ASSERT_TRUE(c->GetTransform().SetParent(&a->GetTransform()));
    EXPECT_EQ(roots(), Names{"a"});
    // Children are appended in the order they were attached: b at 0, c at 1. An index past the
    // end, such as 2, gives null.
    EXPECT_EQ(name(a->GetTransform().GetChild(1)), "c");
    EXPECT_EQ(a->GetTransform().GetChild(2), nullptr);
    EXPECT_EQ(a->GetTransform().Find("b"), &b->GetTransform());
    EXPECT_TRUE(c->GetTransform().IsChildOf(&a->GetTransform()));

    // b is already below a, so a cannot go under it. The call returns false and logs an error, and
    // the tree can still be searched.
    EXPECT_FALSE(a->GetTransform().SetParent(&b->GetTransform())); // a cycle
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "descendant"));
    EXPECT_EQ(Host.Scene().Find("c"), c);
}

TEST_F(SceneTest, UnloadSceneKeepsObjectsMarkedToSurvive)
{
    auto* keep = Host.CreateObject("keep");
    keep->SetSurvivesSceneChange(true);
    Host.CreateObject("drop");
    Host.Scene().UnloadScene();
    // The frame lets the unloaded objects be freed before the roots are counted.
    Frame();
    ASSERT_EQ(Host.Scene().Roots().size(), 1u);
    EXPECT_EQ(Host.Scene().Roots()[0], &keep->GetTransform());
}

void ExpectNear(Vector3 actual, Vector3 expected)
{
    // Floats near 270 lie about 0.00003 apart, so for the angles compared here this tolerance
    // leaves room for a few rounding steps.
    EXPECT_NEAR(actual.X, expected.X, 1e-4f);
    EXPECT_NEAR(actual.Y, expected.Y, 1e-4f);
    EXPECT_NEAR(actual.Z, expected.Z, 1e-4f);
}

TEST_F(SceneTest, TransformComposesParentPositionRotationAndScale)
{
    auto* parent = Host.CreateObject("parent");
    auto* child = Host.CreateObject("child", &parent->GetTransform());
    auto& p = parent->GetTransform();
    auto& c = child->GetTransform();
    p.SetLocalPosition({10, 0, 0});
    p.SetLocalEulerAngles({0, 0, 90});
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition({1, 0, 0});
    // Scale comes first, then the turn, then the offset: (1,0,0) becomes (2,0,0), turned by 90
    // degrees about Z (0,2,0), and moved by the parent (10,2,0).
    ExpectNear(c.Position(), {10, 2, 0});

    // Setting a world position has to undo the parent's offset, turn and scale to find the local
    // one; reading it back applies them again.
    c.SetPosition({4, 5, 6});
    ExpectNear(c.Position(), {4, 5, 6});
    ExpectNear(c.InverseTransformPoint(c.TransformPoint({1, 2, 3})), {1, 2, 3});

    c.SetEulerAngles({30, 45, 60});
    ExpectNear(c.EulerAngles(), {30, 45, 60});
    c.SetEulerAngles({0, 0, 0});
    // World angle 0 under a parent turned by 90 needs a local -90, which is reported as 270.
    ExpectNear(c.LocalEulerAngles(), {0, 0, 270}); // undoes the parent's turn
}

TEST(QuaternionTest, EulerRoundTripsAndAppliesZThenXThenY)
{
    for (Vector3 angles : {Vector3{10, 20, 30}, Vector3{80, 170, 300}, Vector3{0, 0, 0}, Vector3{350, 5, 90}}) {
        auto back = Quaternion::FromEuler(angles).ToEuler();
        // Different angle triples can describe the same rotation, so the test compares what the
        // rotations do to a vector, not the angles.
        ExpectNear(Quaternion::FromEuler(back).Rotate({1, 2, 3}), Quaternion::FromEuler(angles).Rotate({1, 2, 3}));
    }
    // Z 90 turns +X into +Y, then X 90 turns +Y into +Z.
    ExpectNear(Quaternion::FromEuler({90, 0, 90}).Rotate({1, 0, 0}), {0, 0, 1});
    // Looking straight down keeps the rotation exact.
    auto down = Quaternion::FromEuler({90, 30, 0});
    // At X 90 the Y and Z turns share one axis, so the angles read back may differ from 90, 30, 0
    // while the rotation stays the same.
    ExpectNear(Quaternion::FromEuler(down.ToEuler()).Rotate({1, 0, 0}), down.Rotate({1, 0, 0}));
}

TEST_F(SceneTest, OrthographicCameraProjectsToTheViewport)
{
    auto* object = Host.CreateObject("camera");
    auto* camera = object->AddComponent<Camera>();
    object->GetTransform().SetLocalPosition({0, 0, -10});
    camera->SetOrthographicSize(5);
    camera->SetAspect(2);
    // Size 5 is half the view height, so the view is 10 high and, at aspect 2, 20 wide. The point
    // gives 5 / 20 + 0.5 = 0.75 and 2.5 / 10 + 0.5 = 0.75; its depth is 0 - (-10) = 10.
    ExpectNear(camera->WorldToViewportPoint({5, 2.5f, 0}), {0.75f, 0.75f, 10});
    ExpectNear(camera->WorldToViewportPoint({-10, -5, -20}), {0, 0, -10}); // behind the camera
    ExpectNear(camera->ViewportToWorldPoint({0.75f, 0.75f, 10}), {5, 2.5f, 0});

    object->GetTransform().SetLocalEulerAngles({0, 180, 0}); // turned around: now looks along -Z
    // From Z -10 looking along -Z, the point at -20 lies 10 ahead and the origin 10 behind.
    EXPECT_GT(camera->WorldToViewportPoint({0, 0, -20}).Z, 0.0f);
    EXPECT_LT(camera->WorldToViewportPoint({0, 0, 0}).Z, 0.0f);
}

TEST_F(SceneTest, AddingToADestroyedObjectIsRefused)
{
    Testing::FrameLogCapture capture;
    auto* object = Host.CreateObject("object");
    object->Destroy();
    EXPECT_EQ(object->AddComponent<LifeProbe>(&Events), nullptr);
    EXPECT_EQ(Host.CreateObject("child", &object->GetTransform()), nullptr);
    object->GetTransform().Destroy(); // a transform goes only with its object
    // One error for each refused call: the component, the child object and the transform's own
    // Destroy.
    EXPECT_EQ(capture.Lines(LogLevel::Error).size(), 3u);
}

} // namespace
} // namespace Platform
