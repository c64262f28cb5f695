/*
 * Turns taps on the world into money, floating labels and icons that fly to the purse. A press and
 * release on the tap area runs OnClick, which credits the pocket and calls Display; that shows a
 * pooled label and raises the energy launch event. The energy panel answers by sending a pooled
 * icon to the purse slot, and the landing raises the finish event that the slot subscribes to.
 * Auto-bot clicks join at Display with a random point, while watts flights start from their own
 * event. Labels and icons are made in Awake and reused in rotation, so the panels' parent
 * transforms must be set before their objects are activated.
 */
#include "client/ui/main/TapArea.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <random>

#include "client/shell/EventsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/RootCanvasBehaviour.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/WorldView.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using Platform::SceneObject;
using Platform::Vector2;
using QuorlinLogic::GameManager;

constexpr float PI = 3.14159265358979f;
constexpr float LABEL_WIDTH = 360.0f;
constexpr float LABEL_HEIGHT = 72.0f;
constexpr float ICON_SIZE = 72.0f;
// In seconds of unscaled time, so the pulse keeps its length when the game's time is slowed or
// paused.
constexpr float PULSE_TIME = 0.2f;

// Each Ref names the instance that woke last. Awake sets it, and OnDestroy clears it only if it
// still points at the object being destroyed.
Platform::Ref<ClickableAreaBehaviour> g_tapArea;
Platform::Ref<EnergyCurrencySlotBehaviour> g_julesSlot;
Platform::Ref<PowderCurrencySlotBehaviour> g_wattsSlot;

// Without a frame host the step is zero, so the animations stand still instead of failing.
float DeltaTime(bool unscaled)
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return 0.0f;
    return static_cast<float>(unscaled ? host->UnscaledDeltaTime() : host->DeltaTime());
}

// Screen pixels into the lower-left-anchored units of a rectangle.
Vector2 ScreenToParent(Vector2 screen, const Platform::RectTransform& parent)
{
    // The position is taken as a fraction of the screen and applied to the parent's size. On a
    // screen 540 wide with a parent 1080 wide, pixel 135 is a quarter of the way across and
    // becomes 270. A screen without size would divide by zero, so it yields the origin.
    const Vector2 size = Platform::Screen::Size();
    const Platform::Rect rect = parent.GetRect();
    if (size.X <= 0.0f || size.Y <= 0.0f)
        return {};
    return {screen.X / size.X * rect.Width, screen.Y / size.Y * rect.Height};
}

// Falls back to the origin, the lower-left corner, when there is no UI system or the input has no
// pointer position.
Vector2 PointerPosition()
{
    Platform::UiSystem* ui = Platform::UiSystem::Current();
    if (!ui)
        return {};
    return ui->Input().PointerPosition().value_or(Vector2{});
}

// The flights' curves: the icon leaves sideways quickly and climbs late, so the path bends.
float OutQuad(float t)
{
    // Halfway through the time this gives 0.5 * 1.5 = 0.75 while InQuad gives 0.25, so an icon is
    // three quarters of the way across but has made a quarter of its climb.
    return t * (2.0f - t);
}
float InQuad(float t)
{
    return t * t;
}
float Bell(float t)
{
    // Goes from 0 up to 1 at the middle and back to 0. Used as the weight of the random offset, it
    // lets flights spread in mid-air and still start at the tap and end on the purse.
    return std::sin(PI * std::clamp(t, 0.0f, 1.0f));
}

std::minstd_rand& Random()
{
    // Seeded from the clock on first use and then shared by the icon scatter and the auto-bot
    // points. The mask keeps the low 31 bits, so the value fits the cast.
    static std::minstd_rand random(
        static_cast<unsigned>(std::chrono::steady_clock::now().time_since_epoch().count() & 0x7FFFFFFF));
    return random;
}

float Uniform(float min, float max)
{
    std::uniform_real_distribution<float> distribution(min, max);
    return distribution(Random());
}

} // namespace

// --- Labels -----------------------------------------------------------------------------------

void ClickInfoSlotBehaviour::Set(
    Vector2 screenSpacePosition, const std::string& text, Platform::RectTransform& parent, const Platform::Color* color)
{
    // A null colour means the label's basic one. It is set on each use because the same label may
    // have shown another colour before.
    if (Platform::Text* label = _text.Get()) {
        label->SetColor(color ? *color : _basicColor);
        label->SetText(text);
    }
    if (Platform::Text* shadow = _shadow.Get())
        shadow->SetText(text);
    // The previous use faded the group to zero, so a reused label would stay invisible without
    // this.
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(1.0f);
    SetShown(true);
    if (Platform::RectTransform* rect = _toMove.Get()) {
        // ScreenToParent measures from the parent's lower-left corner, so both anchors must sit
        // there for the result to be used as an anchored position.
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetAnchoredPosition(ScreenToParent(screenSpacePosition, parent));
    }
    // Must follow the positioning: Animate takes the current anchored position as the start of the
    // rise.
    Animate();
}

void ClickInfoSlotBehaviour::Animate()
{
    const Platform::RectTransform* rect = _toMove.Get();
    _from = rect ? rect->AnchoredPosition() : Vector2{};
    _scaledElapsed = 0.0f;
    _unscaledElapsed = 0.0f;
    _animating = true;
}

void ClickInfoSlotBehaviour::Update()
{
    if (!_animating)
        return;
    // The fade in scaled time, the rise in unscaled time; the rise's end resets the label.
    _scaledElapsed += DeltaTime(false);
    // The rise alone ends the label. While game time is paused the label keeps its alpha, yet it
    // still moves up and is taken down on schedule.
    _unscaledElapsed += DeltaTime(true);
    // The floor prevents a division by zero when the animation time is zero; such a label finishes
    // almost at once.
    const float time = std::max(_animationTime, 0.0001f);
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(1.0f - std::clamp(_scaledElapsed / time, 0.0f, 1.0f));
    const float rise = std::clamp(_unscaledElapsed / time, 0.0f, 1.0f);
    // The position is computed from the start and not added up frame by frame, so rounding does
    // not build up. With a rise of 120 units, half the time puts the label 60 above its start.
    if (Platform::RectTransform* rect = _toMove.Get())
        rect->SetAnchoredPosition(_from + _vectorToMoveUp * rise);
    if (rise >= 1.0f)
        Reset();
}

// Ends a run of the label and also prepares it for the next: the animation's end, the pool's
// set-up and GetSlot all come here. Calling it on an idle label is harmless, and a destroyed one
// is left alone.
void ClickInfoSlotBehaviour::Reset()
{
    if (IsDestroyed())
        return;
    _animating = false;
    if (Platform::Text* label = _text.Get())
        label->SetText({});
    if (Platform::Text* shadow = _shadow.Get())
        shadow->SetText({});
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        group->SetAlpha(0.0f);
    SetShown(false);
}

void ClickInfoSlotBehaviour::SetShown(bool shown)
{
    // The label's own object stays active and its leaves (the text and its shadow) go on and off:
    // switching an object with children walks and copies its children each time, which a tap must
    // not pay for, and leaves that are off cost the layout walk nothing.
    for (Platform::Text* part : {_text.Get(), _shadow.Get()})
        if (part)
            part->GetSceneObject()->SetActive(shown);
}

// --- Flying icons -----------------------------------------------------------------------------

bool ClickAnimationBehaviour::IsShown() const
{
    // An icon without a separate picture is judged by its own object, which matches what SetShown
    // switches in that case.
    const Platform::SceneObject* picture = _picture.Get();
    return picture ? picture->ActiveSelf() : GetSceneObject()->ActiveSelf();
}

void ClickAnimationBehaviour::SetShown(bool shown)
{
    // The icon's own object stays active and its leaves (the picture and the trail) go on and off,
    // as the labels' do.
    if (!_picture.Get()) {
        GetSceneObject()->SetActive(shown);
        return;
    }
    _picture.Get()->SetActive(shown);
    if (Platform::Transform* trail = _trail.Get())
        trail->GetSceneObject()->SetActive(shown);
}

// Positions are in units from the parent's lower-left corner. The `onFinish` event is kept as a
// pointer and invoked at landing, so it has to outlive the flight; the panels here pass events
// that belong to the logic's event manager.
void ClickAnimationBehaviour::LaunchAnimation(Vector2 from, Vector2 to, const Harrowby::Multicast<>* onFinish)
{
    SetShown(true);
    Platform::RectTransform* rect = _rectTransform.Get();
    _lastFramePosition = rect ? rect->AnchoredPosition() : Vector2{};
    if (rect) {
        rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        rect->SetAnchoredPosition(from);
    }
    _from = from;
    _to = to;
    // One offset of up to 20 units either way on both axes, drawn once per flight, so that
    // repeated taps at one spot do not retrace the same path.
    _randomizer = {Uniform(-20.0f, 20.0f), Uniform(-20.0f, 20.0f)};
    _onFinish = onFinish;
    _elapsed = 0.0f;
    _flying = true;
}

void ClickAnimationBehaviour::Update()
{
    if (!_flying)
        return;
    _elapsed += DeltaTime(false);
    // A time of zero or less counts as finished, so the icon lands in its first update.
    const float p = _animationTime > 0.0f ? std::min(_elapsed / _animationTime, 1.0f) : 1.0f;
    // A missing curve means linear motion, and a missing weight means no scatter.
    const float x = _xCurve ? _xCurve(p) : p;
    const float y = _yCurve ? _yCurve(p) : p;
    const float w = _randomizerWetDry ? _randomizerWetDry(p) : 0.0f;
    // From (100, 100) to (500, 1700) at half time, the curves give x = 100 + 400 * 0.75 = 400 and
    // y = 100 + 1600 * 0.25 = 500, plus the full random offset because its weight peaks there.
    if (Platform::RectTransform* rect = _rectTransform.Get())
        rect->SetAnchoredPosition(
            {_from.X + (_to.X - _from.X) * x + w * _randomizer.X, _from.Y + (_to.Y - _from.Y) * y + w * _randomizer.Y});
    UpdateTrail();
    if (p < 1.0f)
        return;
    // Cleared before the handlers run, so a flight reports its landing once. The icon is hidden
    // after they return.
    _flying = false;
    if (_onFinish)
        _onFinish->Invoke();
    OnFinish();
}

void ClickAnimationBehaviour::UpdateTrail()
{
    Platform::Transform* trail = _trail.Get();
    const Platform::RectTransform* rect = _rectTransform.Get();
    if (!trail || !rect)
        return;
    const Vector2 current = rect->AnchoredPosition();
    const Vector2 back = _lastFramePosition - current;
    const float length = std::sqrt(back.X * back.X + back.Y * back.Y);
    // Too short a step has no dependable direction. The stored position is left as it was, so slow
    // movement adds up over several frames until it is long enough to turn the trail.
    if (length < 0.01f)
        return;
    // The unsigned angle between the backward motion and up, in degrees.
    _trailAngle = std::acos(std::clamp(back.Y / length, -1.0f, 1.0f)) * 180.0f / PI;
    trail->SetLocalRotation(Platform::Quaternion::FromEuler({0.0f, 0.0f, -_trailAngle}));
    _lastFramePosition = current;
}

void ClickAnimationBehaviour::OnFinish()
{
    SetShown(false);
}

// Stops a flight without raising its finish event, unlike the landing in Update. An icon taken
// back in mid-air for a new launch therefore drops the old landing, and there can be fewer
// landings than launches.
void ClickAnimationBehaviour::Reset()
{
    _flying = false;
    _onFinish = nullptr;
    SetShown(false);
}

void ClickAnimationsPanelBehaviour::Awake()
{
    PrepareObjects();
}

void ClickAnimationsPanelBehaviour::PrepareObjects()
{
    // The whole pool is made up front, so a tap later reuses objects instead of creating them.
    // Reset leaves the new icons hidden and idle.
    _spawnedAnimationObjects.clear();
    for (int i = 0; i < _maxNumberOfObjs; ++i)
        if (ClickAnimationBehaviour* icon = MakeObject(i))
            icon->Reset();
}

// Without a parent it logs an error and returns null, adding nothing to the pool. Otherwise the
// icon is appended, so its place in the list matches the index it was made for.
ClickAnimationBehaviour* ClickAnimationsPanelBehaviour::MakeObject(int index)
{
    Platform::RectTransform* parent = _parentTransform.Get();
    if (!parent) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "There is no parent for the flying icons");
        return nullptr;
    }
    const std::string name = "Icon[" + std::to_string(index) + "]";
    SceneObject* object
        = Kit::Anchored(name.c_str(), *parent->GetSceneObject(), {0.0f, 0.0f}, {0.0f, 0.0f}, {ICON_SIZE, ICON_SIZE});
    // With a central pivot, the flight's start and target positions refer to the middle of the
    // icon.
    object->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 0.5f});
    // A faint streak behind the icon, turned along the flight.
    SceneObject* trail = Kit::Centred("Trail", *object, {0.0f, 0.0f}, {ICON_SIZE * 0.3f, ICON_SIZE * 1.6f});
    // The pivot at the middle of the top edge makes the streak turn about its end and not about
    // its centre. It measures 21.6 by 115.2 units for an icon of 72.
    trail->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 1.0f});
    Platform::Color streak = Theme::Text;
    streak.A = 0.25f;
    Kit::Picture(*trail, Theme::PanelSprite, streak);
    // Made after the trail, so as the later sibling it is drawn over it.
    SceneObject* picture = Kit::Stretched("Picture", *object);
    Kit::Picture(*picture, Sprite())->SetPreserveAspect(true);
    auto* icon = object->AddComponent<ClickAnimationBehaviour>();
    icon->_picture = picture;
    icon->_rectTransform = object->GetComponent<Platform::RectTransform>();
    icon->_trail = &trail->GetTransform();
    icon->_xCurve = &OutQuad;
    icon->_yCurve = &InQuad;
    icon->_randomizerWetDry = &Bell;
    _spawnedAnimationObjects.push_back(icon);
    return icon;
}

// Hands out an icon ready for launch, stopping the flight it may still be in. Null means an index
// outside the pool or an icon that no longer exists.
ClickAnimationBehaviour* ClickAnimationsPanelBehaviour::GetEnergyObject(int i)
{
    if (i < 0 || i >= static_cast<int>(_spawnedAnimationObjects.size()))
        return nullptr;
    ClickAnimationBehaviour* icon = _spawnedAnimationObjects[static_cast<std::size_t>(i)].Get();
    if (icon)
        icon->Reset();
    return icon;
}

Vector2 ClickAnimationsPanelBehaviour::GetAnchoredPosition(Platform::Vector3 position) const
{
    const Platform::RectTransform* parent = _parentTransform.Get();
    return parent ? ScreenToParent({position.X, position.Y}, *parent) : Vector2{};
}

void ClickAnimationsPanelBehaviour::LaunchEnergyAnimationObject(Platform::Vector3 position)
{
    if (_maxNumberOfObjs <= 0)
        return;
    // Icons are taken in rotation: with a pool of 5, launch number 7, counted from 0, uses icon 2.
    // When launches outrun the flights, the icon launched longest ago is the one that is cut
    // short.
    const int index = static_cast<int>(_currentSlot % _maxNumberOfObjs);
    ++_currentSlot;
    ClickAnimationBehaviour* icon = GetEnergyObject(index);
    if (!icon)
        return;
    // The target is read once, at launch, so a purse that moves during the flight does not bend
    // the path.
    icon->LaunchAnimation(GetAnchoredPosition(position), GetCurrencySlotTargetRect(), GetOnFinishAnimationEvent());
}

void EnergyClickAnimationsPanelBehaviour::Awake()
{
    // The base builds the icons first, so the pool exists before a launch event can reach this
    // panel.
    ClickAnimationsPanelBehaviour::Awake();
    // The panel is the event's only handler.
    auto& launched = GameManager::EventManager().OnEnergyAnimationLaunched;
    // Handlers added earlier are dropped, so if a second panel wakes, one tap still launches one
    // icon, from the panel that woke last.
    launched.Clear();
    Platform::Ref<EnergyClickAnimationsPanelBehaviour> self = this;
    launched.Add(this, [self](Platform::Vector3 position) {
        if (EnergyClickAnimationsPanelBehaviour* panel = self.Get())
            panel->LaunchEnergyAnimationObject(position);
    });
}

void EnergyClickAnimationsPanelBehaviour::OnDestroy()
{
    // The handler was added with this panel as its owner, which is the key it is removed by.
    GameManager::EventManager().OnEnergyAnimationLaunched.Remove(this);
}

Vector2 EnergyClickAnimationsPanelBehaviour::GetCurrencySlotTargetRect() const
{
    return EnergyCurrencySlotBehaviour::GetAnimDestinationRect();
}

const Harrowby::Multicast<>* EnergyClickAnimationsPanelBehaviour::GetOnFinishAnimationEvent() const
{
    return &GameManager::EventManager().OnEnergyAnimationFinished;
}

void PowderClickAnimationBehaviour::Awake()
{
    ClickAnimationsPanelBehaviour::Awake();
    auto& events = GameManager::EventManager();
    // These handlers capture the bare pointer, so they rely on OnDestroy resetting the
    // subscriptions before the panel goes away.
    _subscriptions.Add(events.OnWattsAnimationLaunched, [this](double value) { LaunchAnimation(value); });
    _subscriptions.AddIgnoringArguments(events.OnIncomePanelOpened, [this] { SetAnimaitonsCanvas(); });
}

void PowderClickAnimationBehaviour::OnDestroy()
{
    _subscriptions.Reset();
}

// The amount does not affect the flight. The event carries no position, so the icon starts
// wherever the pointer is at that moment.
void PowderClickAnimationBehaviour::LaunchAnimation(double)
{
    const Vector2 pointer = PointerPosition();
    LaunchEnergyAnimationObject({pointer.X, pointer.Y, 0.0f});
}

void PowderClickAnimationBehaviour::SetAnimaitonsCanvas()
{
    Platform::Canvas* canvas = _canvas.Get();
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!canvas || !popups)
        return;
    // Runs when the income panel opens. The flights' canvas gets a sorting order ten above the
    // popups' target depth, for example 130 for a depth of 120, so the icons stay visible over the
    // panel.
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(popups->TargetDepth() + 10);
}

Vector2 PowderClickAnimationBehaviour::GetCurrencySlotTargetRect() const
{
    return PowderCurrencySlotBehaviour::GetAnimDestinationRect();
}

const Harrowby::Multicast<>* PowderClickAnimationBehaviour::GetOnFinishAnimationEvent() const
{
    return &GameManager::EventManager().OnWattsAnimationFinished;
}

// --- Purse slots ------------------------------------------------------------------------------

Vector2 CurrencySlotBehaviour::ReadRect() const
{
    // The purse's left edge plus 20 across, its middle up, in the units of the stretched area
    // the flights cross (lower-left origin).
    const Platform::RectTransform* purse = _animationDestinationRect.Get();
    // Without the purse or the area the answer is the origin, so a flight would end in the
    // lower-left corner.
    const Platform::RectTransform* area = _parentRectStreched.Get();
    if (!purse || !area)
        return {};
    const Platform::Rect bounds = purse->ScreenBounds();
    // On a 1080 by 1920 screen with an area of the same size, a purse at x 40, y 1800 and 80 high
    // gives (40, 1840), and the offset makes it (60, 1840). The offset is added after the
    // conversion, so it counts in area units and not in pixels.
    const Vector2 point = ScreenToParent({bounds.X, bounds.Y + bounds.Height * 0.5f}, *area);
    return {point.X + RANGE_FROM_EDGE_TO_ICON_RECT, point.Y};
}

void CurrencySlotBehaviour::Pulse()
{
    // Counts landings even when one arrives during a pulse; the pulse itself just starts over with
    // its full time.
    ++_landings;
    // The purse icon shrinks a little and grows back (in its own update, allocating nothing).
    _pulseLeft = PULSE_TIME;
}

void CurrencySlotBehaviour::Update()
{
    Platform::RectTransform* icon = _icon.Get();
    if (_pulseLeft <= 0.0f || !icon)
        return;
    // Stopping at exactly zero makes the last step compute a scale of 1, so the icon does not stay
    // slightly shrunk.
    _pulseLeft = std::max(0.0f, _pulseLeft - DeltaTime(true));
    const float t = 1.0f - _pulseLeft / PULSE_TIME; // 0 to 1
    // A triangle wave: a quarter of the way through the scale is 0.9, at the middle 0.8, at three
    // quarters 0.9 again, and at the end 1.
    const float scale = 1.0f - 0.2f * (t < 0.5f ? 2.0f * t : 2.0f - 2.0f * t);
    icon->GetSceneObject()->GetTransform().SetLocalScale({scale, scale, 1.0f});
}

EnergyCurrencySlotBehaviour* EnergyCurrencySlotBehaviour::Instance()
{
    return g_julesSlot.Get();
}

Vector2 EnergyCurrencySlotBehaviour::GetAnimDestinationRect()
{
    const EnergyCurrencySlotBehaviour* slot = Instance();
    return slot ? slot->ReadRect() : Vector2{};
}

void EnergyCurrencySlotBehaviour::Awake()
{
    g_julesSlot = this;
}

void EnergyCurrencySlotBehaviour::OnEnable()
{
    // The slot listens only while enabled. OnDisable drops the subscription, so enabling it again
    // does not make one landing count twice.
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnEnergyAnimationFinished, [this] { LaunchEnergyAnimTuchdown(); });
}

void EnergyCurrencySlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void EnergyCurrencySlotBehaviour::OnDestroy()
{
    // If a newer slot has already registered itself, destroying the old one must not wipe out the
    // new entry.
    if (g_julesSlot.Raw() == this)
        g_julesSlot = nullptr;
}

PowderCurrencySlotBehaviour* PowderCurrencySlotBehaviour::Instance()
{
    return g_wattsSlot.Get();
}

Vector2 PowderCurrencySlotBehaviour::GetAnimDestinationRect()
{
    const PowderCurrencySlotBehaviour* slot = Instance();
    return slot ? slot->ReadRect() : Vector2{};
}

void PowderCurrencySlotBehaviour::Awake()
{
    // Follows the same scheme as the energy slot, with its own global and the watts finish event,
    // so the two purses can exist side by side.
    g_wattsSlot = this;
}

void PowderCurrencySlotBehaviour::OnEnable()
{
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnWattsAnimationFinished, [this] { LaunchWattsAnimTuchdown(); });
}

void PowderCurrencySlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void PowderCurrencySlotBehaviour::OnDestroy()
{
    if (g_wattsSlot.Raw() == this)
        g_wattsSlot = nullptr;
}

// --- The tap area -----------------------------------------------------------------------------

ClickableAreaBehaviour* ClickableAreaBehaviour::Instance()
{
    return g_tapArea.Get();
}

void ClickableAreaBehaviour::Awake()
{
    g_tapArea = this;
    PrepareSlots();
}

void ClickableAreaBehaviour::OnDestroy()
{
    if (g_tapArea.Raw() == this)
        g_tapArea = nullptr;
}

// The scene event reports later changes only, so the current scene is read once here to bring the
// area up to date. Without a scene manager the null scene counts as the main world.
void ClickableAreaBehaviour::OnEnable()
{
    if (EventsManager* client = GameMaster::Events())
        _subscriptions.Add(client->OnGameSceneChanged, [this](const GameScene* scene) { Refresh(scene); });
    _subscriptions.Add(GameManager::EventManager().OnAutoBotClicked, [this](double value) { OnAutoBotClicked(value); });
    const SceneManager* scenes = SceneManager::Instance();
    Refresh(scenes ? scenes->GetCurrentGameScene() : nullptr);
}

void ClickableAreaBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void ClickableAreaBehaviour::Refresh(const GameScene* scene)
{
    // A null scene stands for the main world. In any other scene the area's group is disabled, and
    // auto-bot clicks no longer show labels.
    const bool mainWorld = scene == nullptr;
    Harrowby::CanvasGroupExtensions::Enable(_cnvsGroup.Get(), mainWorld);
    _isAbleToDisplayAutobotClicks = mainWorld;
}

// Builds the label pool under the parent set by the builder; without that parent the pool stays
// empty and Display reports an error.
void ClickableAreaBehaviour::PrepareSlots()
{
    _spawnedSlots.clear();
    Platform::RectTransform* parent = _parentTransform.Get();
    if (!parent)
        return;
    Kit::LabelStyle style = Kit::Amount;
    style.Alignment = Platform::TextAnchor::MiddleCenter;
    style.Color = Theme::Jules;
    for (int i = 0; i < _maximumNumbersOfSlots; ++i) {
        const std::string name = "Slot[" + std::to_string(i) + "]";
        SceneObject* object = Kit::Anchored(
            name.c_str(), *parent->GetSceneObject(), {0.0f, 0.0f}, {0.0f, 0.0f}, {LABEL_WIDTH, LABEL_HEIGHT});
        // The pivot is at the middle of the lower edge, so the label stands above the tapped point
        // instead of under the finger.
        object->GetComponent<Platform::RectTransform>()->SetPivot({0.5f, 0.0f});
        auto* group = object->AddComponent<Platform::CanvasGroup>();
        // The labels lie over the tap area, and without this a visible one would swallow the next
        // tap.
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
        auto* slot = object->AddComponent<ClickInfoSlotBehaviour>();
        slot->_canvasGroup = group;
        Kit::LabelStyle shadow = style;
        shadow.Color = Theme::Hex(0x000000, 0.55f);
        SceneObject* under = Kit::Stretched("Shadow", *object);
        auto* underRect = under->GetComponent<Platform::RectTransform>();
        // Equal offsets on both corners shift the shadow 4 units right and 4 down without changing
        // its size.
        underRect->SetOffsetMin({4.0f, -4.0f});
        underRect->SetOffsetMax({4.0f, -4.0f});
        slot->_shadow = Kit::Label(*under, shadow);
        slot->_text = Kit::Label(*Kit::Stretched("Text", *object), style);
        slot->_toMove = object->GetComponent<Platform::RectTransform>();
        slot->_basicColor = Theme::Jules;
        // The rise the scene sets: far enough to read as floating on a 1080 by 1920 canvas.
        slot->_vectorToMoveUp = {0.0f, 120.0f};
        // New labels start empty, transparent and switched off, the same state in which GetSlot
        // hands them out.
        slot->Reset();
        _spawnedSlots.push_back(slot);
    }
}

ClickInfoSlotBehaviour* ClickableAreaBehaviour::GetSlot(int i)
{
    if (i < 0 || i >= static_cast<int>(_spawnedSlots.size()))
        return nullptr;
    ClickInfoSlotBehaviour* slot = _spawnedSlots[static_cast<std::size_t>(i)].Get();
    if (slot)
        slot->Reset();
    return slot;
}

void ClickableAreaBehaviour::OnPointerDown(Platform::PointerEventData&)
{
    // The press is just remembered; the tap counts on release.
    _isClicked = true;
}

void ClickableAreaBehaviour::OnPointerUp(Platform::PointerEventData&)
{
    // A release without a press on this area is ignored. Clearing the flag before OnClick lets one
    // press pay once.
    if (!_isClicked)
        return;
    _isClicked = false;
    OnClick();
}

// Prefers the pocket's own text, so `amount` matters only for the fallback. The result is a
// reference to a string held elsewhere, and the next fallback overwrites `_fallbackText`, so it
// should be used before this is called again.
const std::string& ClickableAreaBehaviour::TapText(double amount)
{
    if (const auto* representation = GameManager::Pocket().StringRepresentation())
        return representation->ValueInString();
    _fallbackText = QuorlinLogic::StringFormat::FormatCurrency(amount);
    return _fallbackText;
}

void ClickableAreaBehaviour::OnClick()
{
    ++_taps;
    // The pocket is credited before the text is read, so TapText sees the state after this tap.
    const double amount = GameManager::Pocket().Click(false);
    // Starts the period in which Update keeps the menus locked. Auto-bot clicks do not pass here,
    // so they lock nothing.
    if (const Platform::FrameHost* host = Platform::FrameHost::Current())
        _lastClickTimestamp = host->UnscaledTime();
    const Vector2 pointer = PointerPosition();
    Display({pointer.X, pointer.Y, 0.0f}, TapText(amount));
}

void ClickableAreaBehaviour::Display(
    Platform::Vector3 positionInScreenSpace, const std::string& text, const Platform::Color* textColor)
{
    // Labels rotate as the icons do. An empty pool gives -1, which GetSlot turns into null and the
    // check below into an error entry.
    const int index = _maximumNumbersOfSlots > 0 ? static_cast<int>(_currentSlot % _maximumNumbersOfSlots) : -1;
    ++_currentSlot;
    ClickInfoSlotBehaviour* slot = GetSlot(index);
    Platform::RectTransform* parent = _parentTransform.Get();
    if (!slot || !parent) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Cannot get slot for displaying Info");
        return;
    }
    slot->Set({positionInScreenSpace.X, positionInScreenSpace.Y}, text, *parent, textColor);
    // Reached only after a label was shown, so a tap that found no slot launches no icon either.
    // Auto-bot clicks come this way too and get their icon from the same event.
    auto& launched = GameManager::EventManager().OnEnergyAnimationLaunched;
    if (launched.HasSubscribers())
        launched.Invoke(positionInScreenSpace);
}

void ClickableAreaBehaviour::OnAutoBotClicked(double value)
{
    // A point 10 % away from every edge (the upper bounds excluded).
    const int width = Platform::Screen::Width();
    const int height = Platform::Screen::Height();
    // For a width of 1080 the margin is 108 and the range runs from 108 to 971; for a height of
    // 1920 it runs from 192 to 1727.
    const int marginX = static_cast<int>(std::floor(0.1 * width));
    const int marginY = static_cast<int>(std::floor(0.1 * height));
    auto pick = [](int low, int high) {
        // The distribution needs a range that is not empty. On a screen without size both bounds
        // are 0, and the lower one is returned.
        if (high <= low)
            return low;
        std::uniform_int_distribution<int> distribution(low, high - 1);
        return distribution(Random());
    };
    _lastAutobotPoint
        = {static_cast<float>(pick(marginX, width - marginX)), static_cast<float>(pick(marginY, height - marginY))};
    // The point is drawn and stored even when nothing may be shown, so `_lastAutobotPoint` follows
    // the clicks in other scenes as well.
    if (!_isAbleToDisplayAutobotClicks)
        return;
    Display({_lastAutobotPoint.X, _lastAutobotPoint.Y, 0.0f}, TapText(value));
}

// The group given by the builder comes first; without one, the root canvas's group is locked
// instead. Null makes Update do nothing.
Platform::CanvasGroup* ClickableAreaBehaviour::RootGroup() const
{
    if (Platform::CanvasGroup* group = _rootGroup.Get())
        return group;
    const RootCanvasBehaviour* root = RootCanvasBehaviour::Instance();
    return root ? root->CanvasGroup() : nullptr;
}

void ClickableAreaBehaviour::Update()
{
    if (!GameManager::IsPlaying())
        return;
    Platform::CanvasGroup* root = RootGroup();
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!root || !host)
        return;
    // Locks the menus for a short time after a tap, so that fast tapping does not press a button
    // by accident. Unscaled time keeps the lock equally long when game time is paused.
    const double since = host->UnscaledTime() - _lastClickTimestamp;
    // Testing Interactable first means the group is written only when its state changes, not on
    // each frame. Unlocking does not ask about popups, so menus locked before a popup opened are
    // still released in time.
    if (since > TIME_OF_ROOT_LOCK && !root->Interactable()) {
        root->SetInteractable(true);
        root->SetAlpha(1.0f);
    } else if (since < TIME_OF_ROOT_LOCK && root->Interactable()) {
        const Velmora::PopupManager* popups = GameMaster::PopupManager();
        // An open popup prevents a new lock, so the group is not dimmed or disabled while the
        // player is using one.
        if (!popups || !popups->IsAnythingOpened()) {
            root->SetInteractable(false);
            root->SetAlpha(0.6f);
        }
    }
}

// --- Builders ---------------------------------------------------------------------------------

ClickableAreaBehaviour* MakeTapArea(SceneObject& canvas, Platform::CanvasGroup* menus)
{
    SceneObject* tapArea = Kit::Stretched("TapArea", canvas);
    // Kept off until the fields below are set, because Awake builds the labels under
    // `_parentTransform` and OnEnable uses `_cnvsGroup`.
    tapArea->SetActive(false);
    // Invisible, yet it takes the taps.
    Kit::Fill(*tapArea, Theme::Invisible, true);
    auto* group = tapArea->AddComponent<Platform::CanvasGroup>();
    tapArea->AddComponent<ClickableRect>();
    SceneObject* labels = Kit::Stretched("Labels", *tapArea);
    auto* area = tapArea->AddComponent<ClickableAreaBehaviour>();
    area->_parentTransform = labels->GetComponent<Platform::RectTransform>();
    area->_cnvsGroup = group;
    // May be null, in which case RootGroup falls back to the root canvas.
    area->_rootGroup = menus;
    tapArea->SetActive(true);
    return area;
}

void MakeFlights(SceneObject& canvas)
{
    SceneObject* flights = Kit::Stretched("Flights", canvas);
    SceneObject* jules = Kit::Stretched("Jules", *flights);
    // As with the tap area, the panel must have its parent before Awake fills the icon pool.
    jules->SetActive(false);
    auto* julesPanel = jules->AddComponent<EnergyClickAnimationsPanelBehaviour>();
    julesPanel->_parentTransform = jules->GetComponent<Platform::RectTransform>();
    jules->SetActive(true);

    SceneObject* watts = Kit::Stretched("Watts", *flights);
    watts->SetActive(false);
    // The watts flights have a canvas of their own so that their sorting order can be raised above
    // the popups; the jules flights have none and stay at the order of the canvas around them.
    auto* canvasOfWatts = watts->AddComponent<Platform::Canvas>();
    auto* wattsPanel = watts->AddComponent<PowderClickAnimationBehaviour>();
    wattsPanel->_parentTransform = watts->GetComponent<Platform::RectTransform>();
    wattsPanel->_canvas = canvasOfWatts;
    watts->SetActive(true);
}

} // namespace Velmora
