/*
 * Draws and runs the 3D-looking worlds behind the menus out of flat tinted sprites. The scene
 * factories registered at start lead to Build, which picks a palette row, assembles the camera,
 * ground, figures, clouds and sun under one root, and activates that root last. From then on the
 * components run themselves: Update turns pointer input into a camera target, and LateUpdate eases
 * the camera towards it and turns billboards to match. Two file-level variables are shared by all
 * worlds, the current main camera and the camera's target position. Clouds and species figures
 * instead react to game events, subscribed to only while their component is enabled.
 */
#include "client/ui/main/WorldView.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/events/EventCollectables.hpp"
#include "client/ui/guild/GuildPartyButton.hpp"
#include "client/ui/guild/GuildPopup.hpp"
#include "client/ui/items/SoulEnhancePopup.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Physics.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/SpriteRenderer.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using Platform::Color;
using Platform::SceneObject;
using Platform::Vector3;
using QuorlinLogic::AgeType;
using QuorlinLogic::GameManager;

// Splits a 0xRRGGBB number into channels from 0 to 1. For 0xB8452E the bytes are 184, 69 and 46,
// giving about 0.72, 0.27 and 0.18; alpha is passed separately.
constexpr Color Hex(unsigned rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// Overwritten by every Build call, so it refers to the camera of the world built last. Code that
// reads it through MainCamera() has to handle null.
Platform::Ref<Platform::Camera> g_mainCamera;
// Where the camera is heading, not where it is. Awake resets it, input moves it, and LateUpdate
// clamps it and then writes the camera's real position back.
Vector3 g_position;

// The camera: up and to the side of the island, looking at its centre; the view is 1920 units high,
// so a unit is about a pixel of the 1080 by 1920 canvas.
constexpr Vector3 CAMERA_START{1400.0f, 1600.0f, 0.0f};
// The lower and upper bounds share the same Y, so clamping holds the camera's height at 1600 while
// X and Z may vary.
constexpr Vector3 CAMERA_MIN{900.0f, 1600.0f, -900.0f};
constexpr Vector3 CAMERA_MAX{2000.0f, 1600.0f, 900.0f};
// Half the height of the view: 2 * 960 gives the 1920 units.
constexpr float ORTHOGRAPHIC_SIZE = 960.0f;

// The look of an age: its sky, sea, ground and hills, and the figures that stand on its island.
struct WorldLook {
    // The key LookOf searches by.
    AgeType Age;
    Color Sky;
    Color Sea;
    Color Ground;
    Color Hills;
    Color Sun;
    // Emoji text used twice: as the drawing itself in RegisterSprites and, through FigureSprite,
    // as part of the sprite's name. The three entries take the three places of figuresAt in Build,
    // in order.
    const char* Figures[3];
    // Entry i is shown once research SPECIES_RESEARCH[i] is invented, so the order matters.
    const char* Species[2];
};

// One row per age, then Heaven; each age's palette and figures differ from its neighbours'.
constexpr WorldLook LOOKS[] = {
    {AgeType::Archean, Hex(0xB8452E), Hex(0x5A1A12), Hex(0x4A3A36), Hex(0x2E2422), Hex(0xFFB347), {"🌋", "🌋", "🔥"},
        {"🪨", "💧"}},
    {AgeType::Proterozoik, Hex(0x6E8FB5), Hex(0x1E4D7A), Hex(0x8A7A66), Hex(0x5E5346), Hex(0xFFE08A),
        {"🦠", "🪨", "💧"}, {"🦠", "🌊"}},
    {AgeType::Kambr, Hex(0x4FA3C7), Hex(0x116A8C), Hex(0xC9B78A), Hex(0x8F7F5A), Hex(0xFFF0A0), {"🦐", "🐚", "🦞"},
        {"🦀", "🐚"}},
    {AgeType::Ordowik, Hex(0x3E8DBE), Hex(0x0B4F7D), Hex(0xB7A57E), Hex(0x6F6A4E), Hex(0xFFF3B0), {"🐙", "🦑", "🐚"},
        {"🐙", "🦐"}},
    {AgeType::Sylur, Hex(0x67B0C9), Hex(0x1C6E80), Hex(0x7E9A5C), Hex(0x4F6B3A), Hex(0xFFF6C0), {"🐟", "🌱", "🪨"},
        {"🐟", "🌱"}},
    {AgeType::Dewon, Hex(0x7CC0B0), Hex(0x17706A), Hex(0x5E9E4E), Hex(0x3C6E34), Hex(0xFFEFA8), {"🌿", "🐠", "🌱"},
        {"🐠", "🌿"}},
    {AgeType::Karbon, Hex(0x7FA37A), Hex(0x2E5E4A), Hex(0x3E7A34), Hex(0x24501E), Hex(0xF6E7A0), {"🌳", "🐛", "🌲"},
        {"🐛", "🪲"}},
    {AgeType::Perm, Hex(0xD9A066), Hex(0x7A5230), Hex(0xC48A4E), Hex(0x8E5E32), Hex(0xFFD27A), {"🌵", "🦎", "🪨"},
        {"🦎", "🌵"}},
    {AgeType::Trias, Hex(0xE6B87A), Hex(0x3C7A8A), Hex(0xB5894A), Hex(0x7E5A2E), Hex(0xFFE3A0), {"🐊", "🌴", "🦎"},
        {"🐊", "🦎"}},
    {AgeType::Jura, Hex(0x9FD3A8), Hex(0x2A7D6E), Hex(0x4E9A3E), Hex(0x2F6A2A), Hex(0xFFF0B8), {"🦕", "🌴", "🌿"},
        {"🦕", "🌴"}},
    {AgeType::Kreda, Hex(0xF2A97E), Hex(0x2F6F8E), Hex(0x6AA84E), Hex(0x40762E), Hex(0xFFCF8A), {"🦖", "🌺", "🌴"},
        {"🦖", "🌺"}},
    {AgeType::Paleogen, Hex(0xA9D6E5), Hex(0x2B7FA6), Hex(0x7DBA5A), Hex(0x4F8A3A), Hex(0xFFF4C8), {"🌳", "🦔", "🐎"},
        {"🦔", "🐎"}},
    {AgeType::Neogen, Hex(0xF0D98C), Hex(0x3B86A8), Hex(0xC7B95E), Hex(0x8E8A3C), Hex(0xFFE9A0), {"🦒", "🐒", "🌾"},
        {"🦒", "🐒"}},
    {AgeType::QuaternaryPleistocene, Hex(0xC9DDEB), Hex(0x5E8FAE), Hex(0xE8EEF2), Hex(0xB8C8D4), Hex(0xFFFFFF),
        {"🦣", "🌲", "⛄"}, {"🦣", "🐧"}},
    {AgeType::QuaternaryHolocene, Hex(0x8EC9F0), Hex(0x2F86C4), Hex(0x6DBF4E), Hex(0x3F8F34), Hex(0xFFF2A8),
        {"🏠", "🌾", "🐄"}, {"🐄", "🐑"}},
};
// Kept out of LOOKS because it is chosen by the heaven flag, not by its age.
constexpr WorldLook HEAVEN{AgeType::Unknown, Hex(0xF7D98A), Hex(0xFFF4DE), Hex(0xFFFFFF), Hex(0xF2E6D0), Hex(0xFFFFFF),
    {"👼", "⛲", "🌈"}, {"🌟", "👼"}};

// The species figures appear with the researches that unlock the second and the fourth family.
constexpr int SPECIES_RESEARCH[2] = {12, 14};

// The flag wins over the age. The result refers to a constant of this file, so it stays valid for
// as long as the program runs.
const WorldLook& LookOf(AgeType age, bool heaven)
{
    if (heaven)
        return HEAVEN;
    for (const WorldLook& look : LOOKS)
        if (look.Age == age)
            return look;
    // An age without a row, such as Unknown, gets the first world instead of failing.
    return LOOKS[0];
}

// Registration and Build both make their names here, so the two cannot drift apart: "🐚" becomes
// "world_🐚" in both places.
std::string FigureSprite(const char* emoji)
{
    return std::string("world_") + emoji;
}

// The position is local to the parent, so a child of the camera moves with the camera and a child
// of the root stays in the world.
SceneObject* Sprite(const char* name, SceneObject& parent, const std::string& sprite, Color color,
    Platform::Vector2 size, Vector3 position, int order)
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    SceneObject* object = host->CreateObject(name, &parent.GetTransform());
    object->GetTransform().SetLocalPosition(position);
    auto* renderer = object->AddComponent<Platform::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetColor(color);
    renderer->SetSize(size);
    // Layers in use, from back to front: sky -10, sun rays -9, sea -6, island -5, sun -4, hills
    // and figures 0, clouds 1. A new piece needs an order that fits between these.
    renderer->SetSortingOrder(order);
    return object;
}

// A standing figure, its feet on the ground.
SceneObject* Figure(const char* name, SceneObject& parent, const std::string& sprite, Color color,
    Platform::Vector2 size, float x, float z)
{
    // The sprite is placed by its centre, so it is raised by half its height: a figure 180 units
    // high gets y = 90.
    SceneObject* object = Sprite(name, parent, sprite, color, size, {x, size.Y * 0.5f, z}, 0);
    object->AddComponent<Billboard>();
    return object;
}

// Null when there is no UI system, which is why every caller tests the result before reading the
// pointer.
Platform::Input* CurrentInput()
{
    Platform::UiSystem* ui = Platform::UiSystem::Current();
    return ui ? &ui->Input() : nullptr;
}

// Covers both kinds of overlay, scenes and popups. A manager that does not exist counts as having
// nothing open.
bool IsSomethingOpen()
{
    const SceneManager* scenes = SceneManager::Instance();
    if (scenes && scenes->IsAnythingOpened())
        return true;
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    return popups && popups->IsAnythingOpened();
}

// With no host the step is 0, so movement scaled by it simply stands still.
float FrameDelta()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    return host ? static_cast<float>(host->DeltaTime()) : 0.0f;
}

} // namespace

// --- Camera -----------------------------------------------------------------------------------

Vector3& CameraMovementBehaviour::Position()
{
    return g_position;
}

void CameraMovementBehaviour::Awake()
{
    // The target is shared, so a newly awakened camera must replace whatever the previous world
    // left in it; otherwise it would drift towards the old position.
    g_position = _initialPosition;
}

// Limits each axis on its own. With the bounds set in Build, X = 2300 becomes 2000 and Z = -1200
// becomes -900. The upper bound is applied last, so it wins if the two are ever crossed.
Vector3 CameraMovementBehaviour::Clamp(Vector3 position) const
{
    return {std::min(_maxValues.X, std::max(_minValues.X, position.X)),
        std::min(_maxValues.Y, std::max(_minValues.Y, position.Y)),
        std::min(_maxValues.Z, std::max(_minValues.Z, position.Z))};
}

void CameraMovementBehaviour::Update()
{
    // Any popup or panel cuts a drag off.
    if (IsSomethingOpen()) {
        // Clearing the flags makes a finger that is still down when the popup closes start a new
        // drag from the camera's current place, instead of jumping by the distance it moved
        // meanwhile.
        _isMouseHandled = false;
        _isTouchHandled = false;
        return;
    }
    HandleTouch();
    // The wheel changes the height in development builds only.
    if (Harrowby::GameMaster::Device().IsDevelopment())
        HandleMouse();
}

void CameraMovementBehaviour::DragTo(Platform::Vector2 pointer)
{
    // Screen axes are crossed over because the camera looks at the island from the +X side:
    // sideways movement drives Z and vertical movement drives X. A press at (500, 900) dragged to
    // (400, 950) gives Z +100 and X +50.
    _deltaXY.Z = _initialTouchPosition.X - pointer.X;
    _deltaXY.X = pointer.Y - _initialTouchPosition.Y;
    // Measured from the start of the drag rather than added up frame by frame, so the target does
    // not accumulate errors and survives LateUpdate overwriting g_position.
    g_position = _initialCameraPosition + _deltaXY;
}

void CameraMovementBehaviour::HandleTouch()
{
    const Platform::Input* input = CurrentInput();
    const bool touching = input && input->PointerPressed() && input->PointerPosition().has_value();
    if (!touching) {
        _isTouchHandled = false;
        return;
    }
    const Platform::Vector2 pointer = *input->PointerPosition();
    // The first frame of a press only records the finger and camera positions as the drag's
    // origin; movement starts with the next frame.
    if (!_isTouchHandled) {
        _isTouchHandled = true;
        _initialTouchPosition = {pointer.X, pointer.Y, 0.0f};
        _initialCameraPosition = GetTransform()->Position();
        return;
    }
    DragTo(pointer);
}

void CameraMovementBehaviour::HandleMouse()
{
    const Platform::Input* input = CurrentInput();
    // During a drag the whole target is recomputed from the drag's origin, so the wheel is ignored
    // until the finger lifts.
    if (!input || _isTouchHandled)
        return;
    // Only the sign is used: the step is the frame time times _mouseScrollSpeed, however far the
    // wheel turned.
    const float wheel = input->WheelDelta().Y;
    if (wheel > 0.0f)
        g_position.Y += FrameDelta() * _mouseScrollSpeed;
    else if (wheel < 0.0f)
        g_position.Y -= FrameDelta() * _mouseScrollSpeed;
}

void CameraMovementBehaviour::LateUpdate()
{
    Platform::Transform* target = _transformToLookAt.Get();
    if (!target)
        return;
    Platform::Transform& transform = *GetTransform();
    // Clamped before easing, so the camera heads for a point within bounds and does not push
    // against an edge.
    g_position = Clamp(g_position);
    // The share of the remaining way covered this frame. At 1/60 s and speed 1.6 it is about
    // 0.027, so a target 300 units away moves the camera 8 units. The cap at 1 keeps a frame
    // longer than 0.625 s from overshooting.
    const float factor = std::min(1.0f, FrameDelta() * _cameraMovementSpeed);
    const Vector3 from = transform.Position();
    transform.SetPosition(from + (g_position - from) * factor);
    transform.LookAt(target->Position(), {0.0f, 1.0f, 0.0f});
    // Drops the rest of the way. While a drag lasts, DragTo sets the full target again in the next
    // Update; once it ends, target and camera coincide and the camera stops at once.
    g_position = transform.Position();
}

void CameraBehaviour::Awake()
{
    // Looks on its own object, so the Camera component must already be there; Build adds it first.
    _camera = GetSceneObject()->GetComponent<Platform::Camera>();
    _subscriptions.Add(GameManager::EventManager().OnCameraCullingModeSwitched,
        [this](QuorlinLogic::CameraCullingMode mode) { SetupCullingMask(mode); });
}

void CameraBehaviour::OnDestroy()
{
    // The handler captures this, so it must be disconnected before the component goes away.
    _subscriptions.Reset();
}

// The mode's numeric value is itself the mask, so changing the enum's values changes what the
// camera draws.
void CameraBehaviour::SetupCullingMask(QuorlinLogic::CameraCullingMode cullingMode)
{
    if (Platform::Camera* camera = _camera.Get())
        camera->SetCullingMask(static_cast<int>(cullingMode));
}

// --- Scene pieces -----------------------------------------------------------------------------

void CloudsBehaviour::OnEnable()
{
    _subscriptions.AddIgnoringArguments(GameManager::EventManager().OnCloudSettingsChanged, [this] { Setup(); });
    // Catches up with a setting that changed while the component was disabled and not listening.
    Setup();
}

void CloudsBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void CloudsBehaviour::Setup()
{
    // The object switched here must not be the one carrying this component, nor a parent of it:
    // disabling itself would drop the subscription, and the clouds could not come back. Build
    // therefore passes the child "Particles". Without settings the clouds are shown.
    const Velmora::Settings* settings = GameMaster::Settings();
    if (SceneObject* clouds = _particleSystem.Get())
        clouds->SetActive(settings == nullptr || settings->AreCloudsEnabled());
}

void AnimalsBehaviour::OnEnable()
{
    Refresh();
    _subscriptions.AddIgnoringArguments(GameManager::EventManager().OnResearchesStateChanged, [this] { Refresh(); });
}

void AnimalsBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// Runs through the whole list on every change, so the result depends only on the current
// researches and repeated calls do no harm.
void AnimalsBehaviour::Refresh()
{
    const auto& researches = GameManager::Researches();
    for (const Specie& specie : _animals) {
        SceneObject* object = specie.Object.Get();
        if (!object)
            continue;
        const auto research = researches.GetById(specie.ResearchId);
        // An id with no matching research hides the figure, just like one not yet invented.
        object->SetActive(research && research->IsInvented());
    }
}

// Works in two steps: a press that passes the tests sets the flag, and a later Update without a
// new press fires OnClick. The handlers thus run outside the frame in which the UI handles the
// same press.
void OnClick3dSceneObject::Update()
{
    if (!SceneManager::Instance())
        return;
    const Platform::Input* input = CurrentInput();
    if (input && input->PointerWentDown()) {
        Platform::UiSystem* ui = Platform::UiSystem::Current();
        // An empty selection lets the tap through, and so does a ClickableRect; any other selected
        // UI element keeps it for itself.
        const SceneObject* selected = ui ? ui->Events().CurrentSelected() : nullptr;
        if (selected && !selected->GetComponent<ClickableRect>())
            return;
        Platform::Camera* camera = WorldView::MainCamera();
        if (IsSomethingOpen() || !camera || !input->PointerPosition())
            return;
        Platform::RaycastInfo hit;
        const Platform::Ray ray = camera->ScreenPointToRay(*input->PointerPosition());
        if (Platform::Physics::Raycast(GetSceneObject()->GetScene(), ray, hit) && hit.Collider
            && hit.Collider->GetSceneObject() == GetSceneObject())
            _isClicked = true;
        return;
    }
    if (_isClicked) {
        // Cleared before the handlers run, so they see IsClicked() as false and one press cannot
        // fire twice.
        _isClicked = false;
        OnClick.Invoke();
    }
}

void CameraLookAt::Start()
{
    // The camera is looked up once. If another world is built later, the target stays the old one,
    // unlike Billboard, which asks again every frame.
    if (_lookAtMainCamera)
        if (Platform::Camera* camera = WorldView::MainCamera())
            _target = camera->GetTransform();
}

void CameraLookAt::LateUpdate()
{
    if (Platform::Transform* target = _target.Get())
        GetTransform()->LookAt(target->Position(), {0.0f, 1.0f, 0.0f});
}

void Billboard::LateUpdate()
{
    // The figures and the camera hang from unturned parents: the camera's own angles are the
    // figure's, copied as they are (no conversion, so an unmoved camera changes nothing).
    if (Platform::Camera* camera = WorldView::MainCamera())
        GetTransform()->SetLocalEulerAngles(camera->GetTransform()->LocalEulerAngles());
}

void Rotate::Update()
{
    Platform::Transform& transform = *GetTransform();
    Vector3 euler = transform.LocalRotation().ToEuler();
    // Scaled by the frame time to be independent of the frame rate: at speed 90, a frame of 0.02 s
    // turns it by 1.8 degrees.
    euler.Y += FrameDelta() * rotationSpeed;
    transform.SetLocalRotation(Platform::Quaternion::FromEuler(euler));
}

void CameraController::Start()
{
    rb = GetSceneObject()->GetComponent<Platform::Rigidbody>();
}

void CameraController::FixedUpdate()
{
    // The order matters: Move writes the whole velocity, zeros included, and Zoom then replaces it
    // while a button is held. The other way round, Move would wipe out the zoom.
    Move();
    Zoom();
}

void CameraController::Move()
{
    Platform::Rigidbody* body = rb.Get();
    const Platform::Input* input = CurrentInput();
    if (!body || !input)
        return;
    body->Velocity = Vector3{input->GetAxisRaw("Horizontal"), 0.0f, input->GetAxisRaw("Vertical")} * moveSpeed;
}

void CameraController::Zoom()
{
    Platform::Rigidbody* body = rb.Get();
    const Platform::Input* input = CurrentInput();
    if (!body || !input)
        return;
    const Vector3 forward = GetTransform()->Forward();
    if (input->GetAxisRaw("Fire1") != 0.0f)
        body->Velocity = forward * zoomSpeed;
    else if (input->GetAxisRaw("Fire2") != 0.0f)
        body->Velocity = forward * -zoomSpeed;
}

Vector3 LookAtMouse::TargetFor(const Platform::Camera& camera, Vector3 position, Platform::Vector2 pointer)
{
    const Vector3 toCamera = camera.GetTransform()->Position() - position;
    const float distance = std::sqrt(toCamera.X * toCamera.X + toCamera.Y * toCamera.Y + toCamera.Z * toCamera.Z);
    // Half way out along the pointer's ray: an object at offset (300, 400, 0) from the camera is
    // 500 away, so the point lies 250 along the ray.
    return camera.ScreenPointToRay(pointer).GetPoint(0.5f * distance);
}

void LookAtMouse::Update()
{
    const Platform::Camera* camera = WorldView::MainCamera();
    const Platform::Input* input = CurrentInput();
    if (!camera || !input || !input->PointerPosition())
        return;
    Platform::Transform& transform = *GetTransform();
    transform.LookAt(TargetFor(*camera, transform.Position(), *input->PointerPosition()), {0.0f, 1.0f, 0.0f});
}

// Only the horizontal offset and the depth count; the pointer's Y has no influence. With the
// object at screen x 640 and depth 1000 and the pointer at x 540, the last angle is atan2(100,
// 1000), about 5.7 degrees.
Vector3 RotateToMouse::AnglesFor(Vector3 screenPoint, Platform::Vector2 pointer)
{
    // 180 divided by pi, since atan2 returns radians.
    constexpr float DEGREES = 57.29578f;
    // The pointer's z is 0: the second term is the object's depth.
    const float angle = std::atan2(screenPoint.X - pointer.X, screenPoint.Z);
    return {90.0f, 90.0f, angle * DEGREES};
}

void RotateToMouse::Update()
{
    const Platform::Camera* camera = WorldView::MainCamera();
    const Platform::Input* input = CurrentInput();
    if (!camera || !input || !input->PointerPosition())
        return;
    Platform::Transform& transform = *GetTransform();
    transform.SetEulerAngles(AnglesFor(camera->WorldToScreenPoint(transform.Position()), *input->PointerPosition()));
}

void OnOffObject::OnOffObjectMethod()
{
    // Flips each object by its own flag, not by a common state, so a list that starts out mixed
    // stays mixed. References that no longer resolve are skipped.
    for (const auto& entry : _object)
        if (SceneObject* object = entry.Get())
            object->SetActive(!object->ActiveSelf());
}

// --- The worlds -------------------------------------------------------------------------------

void WorldView::RegisterSprites()
{
    using Platform::SpriteSource;
    using Kind = SpriteSource::Kind;
    // These names are the ones Build passes to Sprite and Figure; renaming one means changing both
    // places.
    Platform::SpriteCatalog::Register("world_sky", {Kind::Svg, "sprites/world_sky.svg", {540, 960}});
    Platform::SpriteCatalog::Register("world_sea", {Kind::Svg, "sprites/world_sea.svg", {512, 256}});
    Platform::SpriteCatalog::Register("world_island", {Kind::Svg, "sprites/world_island.svg", {512, 320}});
    Platform::SpriteCatalog::Register("world_hill", {Kind::Svg, "sprites/world_hill.svg", {512, 192}});
    Platform::SpriteCatalog::Register("world_cloud", {Kind::Svg, "sprites/world_cloud.svg", {384, 192}});
    Platform::SpriteCatalog::Register("world_sun", {Kind::Svg, "sprites/world_sun.svg", {256, 256}});
    auto figure = [](const char* emoji) {
        Platform::SpriteCatalog::Register(FigureSprite(emoji), {Kind::Emoji, emoji, {136, 128}});
    };
    // Many emojis occur in several rows, so the same name is registered repeatedly, each time with
    // identical contents.
    for (const WorldLook& look : LOOKS) {
        for (const char* emoji : look.Figures)
            figure(emoji);
        for (const char* emoji : look.Species)
            figure(emoji);
    }
    for (const char* emoji : HEAVEN.Figures)
        figure(emoji);
    for (const char* emoji : HEAVEN.Species)
        figure(emoji);
}

void WorldView::RegisterScenes()
{
    for (const SceneSetting& setting : SceneManager::DefaultEonScenes()) {
        // Copied out so that the factory holds the value itself; it runs later, when the loop's
        // setting is gone.
        const AgeType age = setting.AgeType;
        SceneLoader::Register(setting.Scene,
            [age](Platform::FrameHost& host, const std::string& name) { return Build(host, name, age, false); });
    }
    for (const GameScene& scene : SceneManager::DefaultGameScenes())
        SceneLoader::Register(scene.SceneName, [](Platform::FrameHost& host, const std::string& name) {
            return Build(host, name, AgeType::Unknown, true);
        });
}

Platform::Camera* WorldView::MainCamera()
{
    return g_mainCamera.Get();
}

SceneObject* WorldView::Build(Platform::FrameHost& host, const std::string& name, AgeType age, bool heaven)
{
    const WorldLook& look = LookOf(age, heaven);
    SceneObject* root = host.CreateObject(name);
    // Kept inactive during assembly because fields are filled in after AddComponent:
    // CameraMovementBehaviour::Awake, for one, reads _initialPosition, which is set a few lines
    // further down.
    root->SetActive(false);

    SceneObject* lookAt = host.CreateObject("LookAt", &root->GetTransform());
    SceneObject* cameraObject = host.CreateObject("Camera", &root->GetTransform());
    auto* camera = cameraObject->AddComponent<Platform::Camera>();
    camera->SetOrthographicSize(ORTHOGRAPHIC_SIZE);
    camera->SetNearClipPlane(1.0f);
    // Must stay beyond the sky, which hangs 15000 units in front of the camera, or the background
    // would be cut away.
    camera->SetFarClipPlane(20000.0f);
    camera->SetCullingMask(static_cast<int>(QuorlinLogic::CameraCullingMode::Normal));
    // The position comes first, since the viewing direction is worked out from it.
    cameraObject->GetTransform().SetPosition(CAMERA_START);
    cameraObject->GetTransform().LookAt({0.0f, 0.0f, 0.0f});
    auto* movement = cameraObject->AddComponent<CameraMovementBehaviour>();
    movement->_transformToLookAt = &lookAt->GetTransform();
    movement->_initialPosition = CAMERA_START;
    movement->_minValues = CAMERA_MIN;
    movement->_maxValues = CAMERA_MAX;
    cameraObject->AddComponent<CameraBehaviour>();
    cameraObject->AddComponent<DepthTextureCameraRenderer>();
    g_mainCamera = camera;
    // The sky hangs far in front of the camera and moves with it: it always fills the view.
    Sprite("Sky", *cameraObject, "world_sky", look.Sky, {1200.0f, 1980.0f}, {0.0f, 0.0f, 15000.0f}, -10);

    // The ground is drawn as seen from the camera's side and turned with the camera like the figures.
    Sprite("Sea", *root, "world_sea", look.Sea, {2000.0f, 1000.0f}, {0.0f, -60.0f, 0.0f}, -6)
        ->AddComponent<Billboard>();
    // Heaven stands on a cloud instead of rock.
    Sprite("Island", *root, heaven ? "world_cloud" : "world_island", look.Ground,
        heaven ? Platform::Vector2{1100.0f, 550.0f} : Platform::Vector2{980.0f, 612.0f}, {0.0f, -40.0f, 0.0f}, -5)
        ->AddComponent<Billboard>();
    SceneObject* hills = host.CreateObject("Hills", &root->GetTransform());
    // Each row is x, z and width. The height follows from the drawing's proportions: 192 / 512 =
    // 0.375 for a hill and 192 / 384 = 0.5 for a cloud, so the first hill is 440 by 165.
    const float hillsAt[3][3] = {{-330.0f, -190.0f, 440.0f}, {-360.0f, 180.0f, 380.0f}, {-220.0f, 0.0f, 280.0f}};
    for (int i = 0; i < 3; ++i) {
        const std::string hill = "Hill[" + std::to_string(i) + "]";
        Figure(hill.c_str(), *hills, heaven ? "world_cloud" : "world_hill", look.Hills,
            {hillsAt[i][2], hillsAt[i][2] * (heaven ? 0.5f : 0.375f)}, hillsAt[i][0], hillsAt[i][1]);
    }

    SceneObject* figures = host.CreateObject("Figures", &root->GetTransform());
    // Each row is x, z and the side of a square figure; the feet stay at ground level whatever the
    // size.
    const float figuresAt[3][3] = {{-100.0f, -220.0f, 180.0f}, {60.0f, 210.0f, 160.0f}, {180.0f, -40.0f, 130.0f}};
    for (int i = 0; i < 3; ++i) {
        const std::string figure = std::to_string(i);
        Figure(figure.c_str(), *figures, FigureSprite(look.Figures[i]), Hex(0xFFFFFF),
            {figuresAt[i][2], figuresAt[i][2]}, figuresAt[i][0], figuresAt[i][1]);
    }

    SceneObject* species = host.CreateObject("Species", &root->GetTransform());
    auto* animals = species->AddComponent<AnimalsBehaviour>();
    const float speciesAt[2][2] = {{220.0f, 170.0f}, {-30.0f, 50.0f}};
    for (int i = 0; i < 2; ++i) {
        const std::string figure = std::to_string(i);
        SceneObject* object = Figure(figure.c_str(), *species, FigureSprite(look.Species[i]), Hex(0xFFFFFF),
            {120.0f, 120.0f}, speciesAt[i][0], speciesAt[i][1]);
        // The species objects are children of the one holding AnimalsBehaviour, so hiding them
        // does not disable the component that has to show them again.
        animals->_animals.push_back({SPECIES_RESEARCH[i], object});
    }

    SceneObject* clouds = host.CreateObject("Clouds", &root->GetTransform());
    SceneObject* particles = host.CreateObject("Particles", &clouds->GetTransform());
    // Each row is x, z and height, so the last two are swapped when the position is made: the
    // first cloud hangs at (-700, 520, -520).
    const float cloudsAt[4][3]
        = {{-700.0f, -520.0f, 520.0f}, {-900.0f, 380.0f, 600.0f}, {300.0f, 560.0f, 380.0f}, {-200.0f, -60.0f, 700.0f}};
    Color cloud = heaven ? Hex(0xFFFFFF, 0.95f) : Hex(0xFFFFFF, 0.8f);
    for (int i = 0; i < 4; ++i) {
        const std::string name = "Cloud[" + std::to_string(i) + "]";
        SceneObject* object = Sprite(name.c_str(), *particles, "world_cloud", cloud, {420.0f, 210.0f},
            {cloudsAt[i][0], cloudsAt[i][2], cloudsAt[i][1]}, 1);
        object->AddComponent<Billboard>();
    }
    clouds->AddComponent<CloudsBehaviour>()->_particleSystem = particles;

    // The sun (or Heaven's light) over the far side: a tap turns its rays on and off.
    SceneObject* sun = Sprite("Sun", *root, "world_sun", look.Sun, {220.0f, 220.0f}, {-560.0f, 100.0f, -330.0f}, -4);
    sun->AddComponent<Billboard>();
    // Larger than the 220-unit drawing, so a tap just beside the sun still counts. It sits on the
    // same object as OnClick3dSceneObject, which accepts only hits on its own object.
    sun->AddComponent<Platform::BoxCollider>()->Size = {320.0f, 320.0f, 40.0f};
    // As a child of the sun the rays turn with its billboard and need none of their own. They can
    // be hidden without disabling the sun's collider or tap handler.
    SceneObject* rays
        = Sprite("Rays", *sun, "world_sun", Hex(0xFFFFFF, 0.35f), {520.0f, 520.0f}, {0.0f, 0.0f, 10.0f}, -9);
    auto* toggle = sun->AddComponent<OnOffObject>();
    toggle->_object.push_back(rays);
    auto* tap = sun->AddComponent<OnClick3dSceneObject>();
    // The handler keeps a Ref instead of the raw pointer and checks it on each tap, so it does not
    // rely on the component still existing.
    Platform::Ref<OnOffObject> toggleRef = toggle;
    tap->OnClick.Add(nullptr, [toggleRef] {
        if (OnOffObject* t = toggleRef.Get())
            t->OnOffObjectMethod();
    });

    // Heaven's feature buttons stand over two of its figures, the guild house and the guild
    // party's over the third.
    if (heaven) {
        BuildHeavenFeatureButtons(*root);
        BuildGuildHouseButton(*root);
        BuildGuildPartyButton(*root);
    } else {
        BuildEventCollectables(*root); // the running events' collectables
    }

    // Comes after all children and features are attached, so the world starts up complete.
    root->SetActive(true);
    return root;
}

} // namespace Velmora
