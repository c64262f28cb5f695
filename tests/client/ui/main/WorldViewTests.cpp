/*
 * Tests a world view built on its own: dragging its camera, its reactions to game events, taps on
 * the sun, and the look of each age. The fixture builds one world on the loaded shell and keeps
 * pointers into its tree. Tests feed the pointer or raise events, run frames, and then compare
 * transforms, flags and counters. The last test leaves the world's drag camera alone and checks
 * the free camera and the helpers that turn objects towards the pointer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/main/WorldView.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using Platform::Vector2;
using Platform::Vector3;
using QuorlinLogic::AgeType;
using QuorlinLogic::GameManager;
constexpr double FRAME = 1.0 / 60.0;

class WorldViewTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        ASSERT_TRUE(Game->LoadSave());
        GameManager::EnableUpdate();
        Platform::Screen::SetSize(1080, 1920);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        Driver = std::make_unique<Platform::UiDriver>(*Ui);
        ShellScreen::Build();
        MainScreen::RegisterSprites();
        // The scene manager's worlds stay empty here: the world under test is the only camera.
        auto empty = [](Platform::FrameHost& host, const std::string& name) { return host.CreateObject(name); };
        // The empty loaders have to be registered before any frame runs, or a real world with a
        // second camera could load beside the one under test.
        for (const SceneSetting& setting : SceneManager::DefaultEonScenes())
            SceneLoader::Register(setting.Scene, empty);
        World = WorldView::Build(*Host, "WorldArchean", AgeType::Archean, false);
        RunFrames(2, FRAME);
        // Camera and Movement point into World's tree, so they are valid only as long as World is.
        Camera = World->GetTransform().Find("Camera")->GetSceneObject();
        Movement = Camera->GetComponent<CameraMovementBehaviour>();
    }
    void TearDown() override
    {
        // Static registrations outlast the fixture, so they are cleared before the UI goes.
        QuorlinLogic::AlertManager::Register(nullptr);
        QuorlinLogic::InputBlocker::Register(nullptr);
        Driver.reset();
        Ui.reset();
        ClientLoadTest::TearDown();
    }
    void Frames(int count) { RunFrames(count, FRAME); }
    Vector3 CameraAt() const { return Camera->GetTransform().Position(); }
    // Walks the path one name at a time from the world's root: "Clouds/Particles" finds Clouds,
    // then Particles inside it. Gives null as soon as a name isn't found.
    Platform::SceneObject* Part(const std::string& path) const
    {
        Platform::Transform* found = &World->GetTransform();
        std::size_t start = 0;
        while (found && start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            // Without a further slash the rest of the string is the last name, and the loop ends
            // after it.
            found = found->Find(path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        return found ? found->GetSceneObject() : nullptr;
    }

    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::UiDriver> Driver;
    Platform::SceneObject* World = nullptr;
    Platform::SceneObject* Camera = nullptr;
    CameraMovementBehaviour* Movement = nullptr;
};

TEST_F(WorldViewTest, ADragSetsTheTargetOneUnitPerPixelClampedAndTheCameraStopsWhenTheFingerLifts)
{
    const Vector3 start = CameraAt();
    EXPECT_NEAR(start.X, Movement->_initialPosition.X, 0.5f);
    // 100 pixels to the right and 50 up: the target is the start + (50, 0, -100).
    Driver->PointerDown({500.0f, 900.0f});
    Frames(1);
    Driver->PointerMove({600.0f, 950.0f});
    Frames(1);
    EXPECT_TRUE(Movement->IsDragging());
    // The camera eases towards the target at min(1, dt * 1.6): a frame of a second gets there.
    RunFrames(1, 1.0);
    // The axes are crossed: the 50 pixels up move the camera along X, and the 100 pixels to the
    // right move it along Z, backwards. Y, the height, doesn't change.
    EXPECT_NEAR(CameraAt().X, start.X + 50.0f, 0.05f);
    EXPECT_NEAR(CameraAt().Y, start.Y, 0.05f);
    EXPECT_NEAR(CameraAt().Z, start.Z - 100.0f, 0.05f);
    // Short frames go part of the way.
    Driver->PointerMove({700.0f, 950.0f});
    // The target is now 200 below the starting Z with the camera at about 100 below. One frame
    // covers 1.6 / 60 of the gap, under 3 of the 100 units, so the camera lies strictly between
    // the two limits checked next.
    Frames(1);
    EXPECT_LT(CameraAt().Z, start.Z - 100.0f);
    EXPECT_GT(CameraAt().Z, start.Z - 200.0f + 1.0f);
    // Lifting the finger stops the camera at once, short of the target.
    Driver->PointerMove({900.0f, 950.0f});
    Frames(1);
    Driver->PointerUp({900.0f, 950.0f});
    Frames(1);
    // The target was 400 below the start, so a camera still easing towards it would move well
    // beyond 0.01 in the 30 frames that follow.
    const Vector3 lifted = CameraAt();
    Frames(30);
    EXPECT_NEAR(CameraAt().Z, lifted.Z, 0.01f);
    EXPECT_FALSE(Movement->IsDragging());

    // The bounds: each axis limited on its own.
    struct Case {
        Vector3 In;
        Vector3 Out;
    };
    const Vector3 min = Movement->_minValues;
    const Vector3 max = Movement->_maxValues;
    // The first case is out on X alone, the second is over on all three axes at once, and the
    // third is under on Z alone with X in the middle of its range. An axis inside its bounds must
    // come back unchanged.
    const Case cases[] = {{{min.X - 1, min.Y, 0}, {min.X, min.Y, 0}}, {{max.X + 500, max.Y + 1, max.Z + 9}, max},
        {{(min.X + max.X) / 2, min.Y, min.Z - 1}, {(min.X + max.X) / 2, min.Y, min.Z}}};
    for (const Case& c : cases) {
        // Clamp() is called directly, so the camera itself doesn't move here.
        const Vector3 out = Movement->Clamp(c.In);
        EXPECT_FLOAT_EQ(out.X, c.Out.X);
        EXPECT_FLOAT_EQ(out.Y, c.Out.Y);
        EXPECT_FLOAT_EQ(out.Z, c.Out.Z);
    }
}

TEST_F(WorldViewTest, APopupEndsTheDragAndTheNextTouchStartsFromTheCameraWhereItIs)
{
    Driver->PointerDown({500.0f, 900.0f});
    Frames(1);
    Driver->PointerMove({700.0f, 900.0f});
    // Ten frames take the camera only part of the way, so there is still a gap to close when the
    // popup opens.
    Frames(10);
    GameMaster::PopupManager()->Show(PopAbleType::ConfirmPopup, ConfirmPopup::SetupConfig(nullptr, "CONFIRM_QUIT"));
    Frames(1);
    EXPECT_FALSE(Movement->IsDragging());
    const Vector3 held = CameraAt();
    // The finger is still down. If the drag were alive, this move would put the target hundreds of
    // units away, and 20 frames would carry the camera far past the tolerance of 1.
    Driver->PointerMove({1000.0f, 900.0f});
    Frames(20);
    EXPECT_NEAR(CameraAt().Z, held.Z, 1.0f) << "no drag while something is open";
    GameMaster::PopupManager()->Hide();
    // The old touch has to end first, so that the press below counts as a new one.
    Driver->PointerUp({1000.0f, 900.0f});
    Frames(30);
    Driver->PointerDown({500.0f, 900.0f});
    Frames(2);
    EXPECT_TRUE(Movement->IsDragging());
    // The new press is at a different point from the last one. Measuring from the old drag's
    // origin would make the camera jump, so the drag has to start afresh from where the camera
    // stands.
    EXPECT_NEAR(CameraAt().Z, held.Z, 1.0f) << "a new drag starts from the camera's place";
    Driver->PointerUp({500.0f, 900.0f});
    Frames(1);
}

TEST_F(WorldViewTest, TheCameraFollowsTheCullingModeTheCloudsTheirSettingAndTheSpeciesTheirResearch)
{
    auto* camera = Camera->GetComponent<Platform::Camera>();
    auto& events = GameManager::EventManager();
    events.OnCameraCullingModeSwitched.Invoke(QuorlinLogic::CameraCullingMode::Nothing);
    // The handlers run inside Invoke(), so the result can be read without running a frame. An
    // empty mask draws nothing.
    EXPECT_EQ(camera->CullingMask(), 0);
    events.OnCameraCullingModeSwitched.Invoke(QuorlinLogic::CameraCullingMode::Normal);
    EXPECT_EQ(camera->CullingMask(), 1);

    EXPECT_TRUE(Part("Clouds/Particles")->ActiveSelf());
    // Changing the setting doesn't reach the world by itself here. The event that follows is what
    // makes the clouds read it.
    GameMaster::Settings()->SetAreCloudsEnabled(false);
    events.OnCloudSettingsChanged.Invoke();
    EXPECT_FALSE(Part("Clouds/Particles")->ActiveSelf()) << "switched off at once in the shown world";
    GameMaster::Settings()->SetAreCloudsEnabled(true);
    events.OnCloudSettingsChanged.Invoke();
    EXPECT_TRUE(Part("Clouds/Particles")->ActiveSelf());

    auto* animals = Part("Species")->GetComponent<AnimalsBehaviour>();
    ASSERT_EQ(animals->_animals.size(), 2u);
    EXPECT_FALSE(animals->_animals[0].Object.Get()->ActiveSelf()) << "not invented on a fresh game";
    auto research = GameManager::Researches().GetById(animals->_animals[0].ResearchId);
    ASSERT_TRUE(research);
    research->InventionStartTimestamp = 1.0; // long ago: invented
    // Checks the premise first: if the timestamp didn't count as invented, the failure below would
    // wrongly point at the animals.
    ASSERT_TRUE(research->IsInvented());
    events.OnResearchesStateChanged.Invoke();
    EXPECT_TRUE(animals->_animals[0].Object.Get()->ActiveSelf()) << "shown on the next research change";
    // The added entry shares the second animal's object but names an unknown research, which must
    // hide the object and not fail on the lookup. Refresh() is called by hand because no event
    // announces the new entry.
    animals->_animals.push_back({99999, animals->_animals[1].Object});
    animals->Refresh();
    EXPECT_FALSE(animals->_animals[2].Object.Get()->ActiveSelf()) << "a research that does not exist";
}

TEST_F(WorldViewTest, ATapOnTheSunFiresOnTheNextFrameAndNotWhileAPopupIsOpen)
{
    auto* tap = Part("Sun")->GetComponent<OnClick3dSceneObject>();
    int taps = 0;
    // The fixture serves as the key under which the handler is removed at the end.
    tap->OnClick.Add(this, [&] { ++taps; });
    Frames(2);
    auto* camera = Camera->GetComponent<Platform::Camera>();
    // The sun is an object in the world, so the tap has to be aimed at the point where the camera
    // projects it.
    const Vector3 screen = camera->WorldToScreenPoint(Part("Sun")->GetTransform().Position());
    const Vector2 at{screen.X, screen.Y};
    Driver->PointerDown(at);
    Frames(1);
    // The press is only noted in this frame. The event waits for the next one, which is why the
    // count is still zero.
    EXPECT_TRUE(tap->IsClicked());
    EXPECT_EQ(taps, 0);
    Driver->PointerUp(at);
    Frames(1);
    EXPECT_EQ(taps, 1);
    GameMaster::PopupManager()->Show(PopAbleType::ConfirmPopup, ConfirmPopup::SetupConfig(nullptr, "CONFIRM_QUIT"));
    // Gives the popup a quarter of a second to open before the same spot is tapped again.
    Frames(15);
    Driver->PointerDown(at);
    Frames(1);
    Driver->PointerUp(at);
    Frames(2);
    EXPECT_EQ(taps, 1);
    // The handler holds a reference to the local counter, while the world lives on until the
    // fixture is torn down, so it must be removed before this function returns.
    tap->OnClick.Remove(this);
}

TEST_F(WorldViewTest, EveryAgeAndHeavenLookDifferentFromTheirNeighbours)
{
    struct Look {
        std::string Name;
        Platform::Color Sky;
        std::set<std::string> Figures;
    };
    std::vector<Look> looks;
    // Copies everything it needs, the sky's colour and the names of the figures' sheets, so the
    // world can be destroyed right after.
    auto lookOf = [&](Platform::SceneObject* world, const std::string& name) {
        Look look{name, {}, {}};
        Platform::Transform* camera = world->GetTransform().Find("Camera");
        look.Sky = camera->Find("Sky")->GetSceneObject()->GetComponent<Platform::SpriteRenderer>()->Color();
        // A set ignores order and repeats: two worlds with the same pictures in other places still
        // count as looking the same.
        for (Platform::Transform* figure : world->GetTransform().Find("Figures")->Children())
            look.Figures.insert(figure->GetSceneObject()->GetComponent<Platform::SpriteRenderer>()->Sprite().Sheet);
        return look;
    };
    // Ages start at 1 and stop before Count, which is the end marker and not an age.
    for (int age = 1; age < static_cast<int>(AgeType::Count); ++age) {
        const std::string name = "World" + std::to_string(age);
        Platform::SceneObject* world = WorldView::Build(*Host, name, static_cast<AgeType>(age), false);
        looks.push_back(lookOf(world, name));
        world->Destroy();
    }
    Platform::SceneObject* heaven = WorldView::Build(*Host, "Heaven", AgeType::Unknown, true);
    looks.push_back(lookOf(heaven, "Heaven"));
    // Only neighbours in the list are compared, so ages further apart may look alike. Heaven was
    // added last and is therefore compared with the last age.
    for (std::size_t i = 0; i + 1 < looks.size(); ++i) {
        SCOPED_TRACE(looks[i].Name + " and " + looks[i + 1].Name);
        const Platform::Color a = looks[i].Sky;
        const Platform::Color b = looks[i + 1].Sky;
        // The differences of the three channels are added up, so 0.02 in each gives 0.06 and is
        // enough.
        EXPECT_GT(std::abs(a.R - b.R) + std::abs(a.G - b.G) + std::abs(a.B - b.B), 0.05f);
        EXPECT_NE(looks[i].Figures, looks[i + 1].Figures);
    }
    // Every figure's picture is known.
    for (const Look& look : looks)
        for (const std::string& sprite : look.Figures)
            EXPECT_NE(Platform::SpriteCatalog::Find(Platform::SpriteRef(sprite)), nullptr) << sprite;
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

TEST_F(WorldViewTest, TheFreeCameraFliesByItsAxesAndTheMouseHelpersTurnTowardsThePointer)
{
    // The free camera: the keys held give the velocity of each fixed step.
    Platform::SceneObject* flyer = Host->CreateObject("Flyer");
    auto* body = flyer->AddComponent<Platform::Rigidbody>();
    auto* controller = flyer->AddComponent<CameraController>();
    // The two speeds differ, so the resulting velocity shows which of them was applied.
    controller->moveSpeed = 10.0f;
    controller->zoomSpeed = 4.0f;
    // Aims the flyer in a known direction. The forward vector is read back because zooming is
    // expected along it.
    flyer->GetTransform().LookAt({0.0f, 0.0f, 5.0f});
    const Vector3 forward = flyer->GetTransform().Forward();
    struct Case {
        std::vector<Platform::Key> Held;
        bool Pointer;
        Vector3 Velocity;
    };
    using Platform::Key;
    // The letter keys are taken to follow each other in the enum, so D is A + 3 and W is A + 22.
    const Key d = static_cast<Key>(static_cast<int>(Key::A) + 3);
    const Key w = static_cast<Key>(static_cast<int>(Key::A) + 22);
    // Opposite keys cancel out to zero. A held pointer zooms forward and wins over both the arrows
    // and Space, while Space alone zooms backward, each at 4 units a second and not 10.
    const Case cases[] = {
        {{}, false, {0, 0, 0}},
        {{Key::Right}, false, {10, 0, 0}},
        {{Key::Left, Key::Up}, false, {-10, 0, 10}},
        {{d, w}, false, {10, 0, 10}},
        {{Key::Left, Key::Right}, false, {0, 0, 0}},
        {{Key::Right}, true, forward * 4.0f},
        {{Key::Space}, false, forward * -4.0f},
        {{Key::Space}, true, forward * 4.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Held.size());
        for (Key key : c.Held)
            Driver->KeyEvent(key, true);
        if (c.Pointer)
            Driver->PointerDown({10.0f, 10.0f});
        // The fixed steps run before the frame's input is read: they see it from the next frame.
        RunFrames(2, 0.05);
        EXPECT_NEAR(body->Velocity.X, c.Velocity.X, 1e-4f);
        EXPECT_NEAR(body->Velocity.Y, c.Velocity.Y, 1e-4f);
        EXPECT_NEAR(body->Velocity.Z, c.Velocity.Z, 1e-4f);
        for (Key key : c.Held)
            Driver->KeyEvent(key, false);
        if (c.Pointer)
            Driver->PointerUp({10.0f, 10.0f});
        // The released keys also need these frames to be seen by a fixed step, or they would leak
        // into the next case.
        RunFrames(2, 0.05);
    }
    // The body moves by its velocity in each fixed step.
    const Vector3 before = flyer->GetTransform().Position();
    Driver->KeyEvent(Key::Right, true);
    RunFrames(1, 0.02);
    // The frame before this one reads the key. These five last 0.1 s together, and at 10 units a
    // second that is about 1 unit, so the limit of 0.5 leaves room for the timing of the steps.
    RunFrames(5, 0.02);
    EXPECT_GT(flyer->GetTransform().Position().X, before.X + 0.5f);
    Driver->KeyEvent(Key::Right, false);
    flyer->Destroy();

    // The pointer helpers: the angles for a screen point and a pointer, and the point looked at.
    struct Angle {
        Vector3 Screen;
        Vector2 Pointer;
        float Z;
    };
    // Z is the angle whose tangent is the object's screen X minus the pointer's, over the object's
    // depth: 600 - 500 = 100 over 100 gives 45 degrees. With -100 over a depth of -100 both signs
    // count and the result is -135, not 45. The pointer's Y plays no part.
    for (const Angle& c : {Angle{{500, 900, 100}, {500, 10}, 0.0f}, Angle{{600, 900, 100}, {500, 900}, 45.0f},
             Angle{{400, 900, 100}, {500, 900}, -45.0f}, Angle{{500, 900, -100}, {600, 0}, -135.0f}}) {
        const Vector3 angles = RotateToMouse::AnglesFor(c.Screen, c.Pointer);
        EXPECT_FLOAT_EQ(angles.X, 90.0f);
        EXPECT_FLOAT_EQ(angles.Y, 90.0f);
        EXPECT_NEAR(angles.Z, c.Z, 1e-3f);
    }
    Platform::Camera* camera = WorldView::MainCamera();
    ASSERT_NE(camera, nullptr);
    const Vector3 object{0.0f, 0.0f, 0.0f};
    const Vector3 target = LookAtMouse::TargetFor(*camera, object, {540.0f, 960.0f});
    const Platform::Ray ray = camera->ScreenPointToRay({540.0f, 960.0f});
    const Vector3 along = target - ray.Origin;
    const Vector3 toCamera = camera->GetTransform()->Position() - object;
    const auto length = [](Vector3 v) { return std::sqrt(v.X * v.X + v.Y * v.Y + v.Z * v.Z); };
    EXPECT_NEAR(length(along), length(toCamera) * 0.5f, 0.01f) << "half the object's distance along the ray";
    // The length alone would also fit a point behind the ray's origin. A positive dot product
    // shows that the target lies ahead.
    EXPECT_GT(along.X * ray.Direction.X + along.Y * ray.Direction.Y + along.Z * ray.Direction.Z, 0.0f);

    Platform::SceneObject* looker = Host->CreateObject("Looker");
    looker->AddComponent<LookAtMouse>();
    Driver->PointerMove({540.0f, 960.0f});
    // The component turns its object while a frame runs, using the pointer position set just
    // before.
    Frames(1);
    const Vector3 looking = looker->GetTransform().Forward();
    const Vector3 wanted = target - looker->GetTransform().Position();
    // The forward vector has length one, so dividing by the length of the other vector is enough
    // to get the cosine. Staying within 0.001 of 1 means less than 3 degrees off.
    const float cosine = (looking.X * wanted.X + looking.Y * wanted.Y + looking.Z * wanted.Z) / length(wanted);
    EXPECT_NEAR(cosine, 1.0f, 1e-3f) << "it turned to the point on the pointer's ray";
    looker->Destroy();
}

} // namespace
} // namespace Velmora
