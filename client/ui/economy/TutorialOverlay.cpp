/*
 * Guides a player through the tutorial: elements stay hidden until their step, a marker points at
 * a control, and the last dialog can be replayed. TutorialOverlay::Build makes one canvas with a
 * panel and a separate listener object. The listener scans the scene for tutorial elements over
 * several frames and then switches them as the step changes, while the panel redraws its marker
 * and tap hint on step, marker and popup events. Both remove themselves once the tutorial is
 * finished. A static flag, cleared by a step change, decides whether the step's first or second
 * marker is due.
 */
#include "client/ui/economy/TutorialOverlay.hpp"

#include <cmath>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IAnalizer.hpp"
#include "engine/core/Log.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/progression/SingleDialog.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using Platform::RectTransform;
using Platform::SceneObject;
using QuorlinLogic::GameManager;
using QuorlinLogic::TutorialManager;

// The whole level is tried before going deeper, so a match here wins over one nested under an
// earlier sibling. The deep search then takes one branch to its end before the next.
SceneObject* Named(const std::vector<Platform::Transform*>& level, std::string_view name, bool deep)
{
    for (Platform::Transform* t : level)
        if (!t->IsDestroyed() && t->GetSceneObject()->Name() == name)
            return t->GetSceneObject();
    if (deep)
        for (Platform::Transform* t : level)
            if (!t->IsDestroyed())
                if (SceneObject* found = Named(t->Children(), name, true))
                    return found;
    return nullptr;
}

Harrowby::EventManager* EngineEvents()
{
    return Harrowby::GameMaster::EventManager();
}

} // namespace

// In "Canvas/Menu/Buttons/World", "Canvas" may sit at any depth, while the later names must be
// direct children, one level per segment. The first match for a segment is kept and no other is
// tried, so names should be unique among siblings.
SceneObject* FindByUiPath(Platform::Scene& scene, std::string_view path)
{
    SceneObject* current = nullptr;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string_view segment
            = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        // An empty path, a doubled slash and a trailing slash all end here. For "A/" the second
        // round starts at the path's size, which the loop's <= still admits, and finds an empty
        // segment.
        if (segment.empty())
            return nullptr;
        current
            = current ? Named(current->GetTransform().Children(), segment, false) : Named(scene.Roots(), segment, true);
        if (!current || slash == std::string_view::npos)
            return current;
        start = slash + 1;
    }
    return current;
}

// ---- TutorialObjectBehaviour

void TutorialObjectBehaviour::Awake()
{
    // Subscribing comes before Validate, which may drop the subscription and destroy this
    // component. The other way round, a finished tutorial would leave a handler behind on a
    // destroyed component.
    _subscriptions.Add(
        GameManager::EventManager().OnTutorialStepChanged, [this](int step) { OnTutorialStepChanged(step); });
    Validate();
}

void TutorialObjectBehaviour::OnTutorialStepChanged(int)
{
    Validate();
}

void TutorialObjectBehaviour::SetValue(bool isTutorialStepFinished, bool instant)
{
    if (Harrowby::SwitchBehaviour* fade = _switch.Get()) {
        // The switch's second argument has the opposite sense of `instant`, hence the negation.
        fade->SetValue(isTutorialStepFinished, !instant);
        return;
    }
    if (GetSceneObject()->ActiveSelf() != isTutorialStepFinished)
        GetSceneObject()->SetActive(isTutorialStepFinished);
}

// Does nothing while the tutorial runs. Once it is finished, the scene object is left visible and
// just the switch and this component are destroyed, so the element no longer depends on the
// tutorial.
void TutorialObjectBehaviour::Validate()
{
    if (!TutorialManager::IsFinished())
        return;
    if (Harrowby::SwitchBehaviour* fade = _switch.Get()) {
        fade->SetValue(true, false);
        fade->Destroy();
    }
    if (!GetSceneObject()->ActiveSelf())
        GetSceneObject()->SetActive(true);
    _subscriptions.Reset();
    Destroy();
}

// ---- TutorialListenerBehaviour

void TutorialListenerBehaviour::OnEnable()
{
    _isRegistered = true;
    _subscriptions.Add(
        GameManager::EventManager().OnTutorialStepChanged, [this](int step) { OnTutorialStateChanged(step); });
}

void TutorialListenerBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void TutorialListenerBehaviour::OnSpawned()
{
    StartTask(FindAndRegisterAllTutorialBehaviours());
}

// Two frames pass after each root, so ten roots take about twenty frames. A step change during the
// scan reaches the elements found so far; the closing call then brings the full list to the
// current step.
Platform::Task TutorialListenerBehaviour::FindAndRegisterAllTutorialBehaviours()
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host) {
        Harrowby::Log::Error("Scene is not loaded");
        // Without a host the scan waits one frame, tries once more and then gives up with no
        // element registered.
        co_await Platform::NextFrame();
        host = Platform::FrameHost::Current();
        if (!host)
            co_return;
    }
    // The roots as they are now; one that goes during the scan is skipped.
    std::vector<Platform::Ref<SceneObject>> roots;
    for (Platform::Transform* root : host->Scene().Roots())
        if (!root->IsDestroyed())
            roots.emplace_back(root->GetSceneObject());
    for (const auto& root : roots) {
        if (SceneObject* object = root.Get())
            RegisterAllTutorialElementsUnder(object->GetTransform());
        co_await Platform::NextFrame();
        co_await Platform::NextFrame();
    }
    Harrowby::Log::Info("Succesfuly registered all tutorial elements");
    OnTutorialStateChanged(TutorialManager::CurrentStep());
}

// Inactive objects are not filtered out, which matters because an element waiting for its step may
// itself be inactive.
void TutorialListenerBehaviour::RegisterAllTutorialElementsUnder(Platform::Transform& transform)
{
    if (auto* element = transform.GetComponent<TutorialObjectBehaviour>())
        _tutorialElements.emplace_back(element);
    for (Platform::Transform* child : transform.Children())
        if (!child->IsDestroyed())
            RegisterAllTutorialElementsUnder(*child);
}

// An element with TutorialStep 4 is hidden at step 3 and shown from step 4 on; a finished tutorial
// shows it whatever its number. The scan's closing call comes through here as well as the event.
void TutorialListenerBehaviour::OnTutorialStateChanged(int step)
{
    const bool finished = TutorialManager::IsFinished();
    for (const auto& ref : _tutorialElements)
        if (TutorialObjectBehaviour* element = ref.Get())
            element->SetValue(finished || step >= element->TutorialStep, false);
    if (!finished) {
        if (Harrowby::IAnalizer* analytics = GameManager::Analizer())
            analytics->SendEvent("TutorialStep_" + std::to_string(step), false);
        return;
    }
    // The second pass sets the end state without a fade, as the listener's object goes right
    // after. Elements that have already destroyed themselves come back null and are skipped.
    for (const auto& ref : _tutorialElements)
        if (TutorialObjectBehaviour* element = ref.Get())
            element->SetValue(true, true);
    GetSceneObject()->Destroy();
}

// ---- TutorialPanelBehaviour

bool TutorialPanelBehaviour::_isArrowFirstShowedOnce = false;

// The array `defaults` in Build runs in this same order. Adding or moving an entry in one alone
// would pair a path with another marker's fallback place and kind.
const std::array<const char*, TutorialPanelBehaviour::MARKER_COUNT>& TutorialPanelBehaviour::MarkerTargets()
{
    // By TutorialMarkers value: the bottom menu's buttons, the research, age and income objects
    // screens' elements. A marker whose target is not built (the top bar has no avatar yet) stays
    // at its own place.
    static const std::array<const char*, MARKER_COUNT> targets = {
        "Canvas/Menu/Buttons/World", // WorldArrow: the button that opens the income objects
        "Canvas/Bar/Avatar", // AvatarArrow
        "Canvas/Menu/Buttons/Quests", // QuestsArrow
        "Canvas/Menu/Buttons/Ages", // EonTabArrow
        "Shell/Popups/Age/Window/Requirements", // EonReqArrow
        "Shell/Popups/Age/Window/Start", // EonLightUp
        "Shell/Popups/Researches/Window/List", // ResearchLightUp
        "Canvas/Menu/Buttons/Research", // ReserachArrow
        "Shell/Popups/IncomeObjects/Window/List/Content/Slot[0]/Buy", // WorldLightUp
    };
    return targets;
}

// A marker out of range is ignored. The path is looked up again at each placement, so a change
// also moves a marker that is already showing.
void TutorialPanelBehaviour::SetMarkerTarget(QuorlinLogic::TutorialMarkers marker, std::string path)
{
    const int index = static_cast<int>(marker);
    if (index >= 0 && index < MARKER_COUNT)
        TutorialStepToArrowTransformPosition[static_cast<std::size_t>(index)].TargetPath = std::move(path);
}

void TutorialPanelBehaviour::RegisterHelpMarkerStepProgressed()
{
    // The flag is set before the event goes out, because the panel's handler redraws at once and
    // reads it to choose between the first and second marker.
    _isArrowFirstShowedOnce = true;
    GameManager::EventManager().OnTutorialMarkerStepProgressed.Invoke();
}

// A press in the bottom menu travels in a loop: the menu's event calls the static
// RegisterHelpMarkerStepProgressed, that raises the logic's event, and the handler for it here
// redraws the helpers. Popup changes are ignored until a step change or a marker's progress has
// set _started.
void TutorialPanelBehaviour::OnEnable()
{
    auto& events = GameManager::EventManager();
    _subscriptions.Add(events.OnTutorialStepChanged, [this](int step) { OnTutorialStepChanged(step); });
    _subscriptions.AddIgnoringArguments(events.OnBigBangStarted, [this] { FadeOut(); });
    _subscriptions.AddIgnoringArguments(events.OnBigBangDone, [this] { FadeIn(); });
    _subscriptions.AddIgnoringArguments(events.OnTutorialMarkerStepProgressed, [this] {
        _started = true;
        SetupHelpers();
    });
    // The bottom menu's buttons report the marker their press answers.
    _subscriptions.AddIgnoringArguments(
        BottomMenuBehaviour::OnHelpMarkerStepProgressed(), [] { RegisterHelpMarkerStepProgressed(); });
    // The first arrow's popup conditions follow the popups as they open and close.
    if (Harrowby::EventManager* engine = EngineEvents())
        _subscriptions.AddIgnoringArguments(engine->OnPopupsStateChanged, [this] {
            if (_started)
                SetupHelpers();
        });
}

// OnEnable subscribes afresh, so a panel switched off and on again would handle each event twice
// without this reset.
void TutorialPanelBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void TutorialPanelBehaviour::OnTutorialStepChanged(int)
{
    _started = true;
    // A new step begins with its first marker again. This must come before SetupHelpers below, or
    // the step would open on its second one.
    _isArrowFirstShowedOnce = false;
    if (!TutorialManager::IsFinished() && !_ending && !_shown) {
        _shown = true;
        FadeIn();
    }
    if (TutorialManager::IsFinished() && !_ending) {
        // _ending lets the closing sequence run once, even if more step changes arrive while the
        // panel waits to be destroyed.
        _ending = true;
        if (GameManager::Backend().IsLoggedIn() && GameManager::Settings().CurrentNickname().empty())
            if (Velmora::PopupManager* popups = GameMaster::PopupManager())
                popups->Show(PopAbleType::ChangeNickname, false);
        FadeOut();
        // The panel is passed as a parameter, not captured: a coroutine copies its parameters into
        // its own frame, while the captures of this temporary lambda would be gone after the first
        // wait. The Ref covers a panel destroyed in the meantime.
        StartTask([](Platform::Ref<TutorialPanelBehaviour> self) -> Platform::Task {
            co_await Platform::WaitForSeconds(TIME_TO_DESTROY);
            if (TutorialPanelBehaviour* panel = self.Get())
                panel->GetSceneObject()->Destroy();
        }(Platform::Ref<TutorialPanelBehaviour>(this)));
    }
    SetupHelpers();
}

// After the tutorial's end nothing is redrawn, so a marker still showing fades out together with
// the panel.
void TutorialPanelBehaviour::SetupHelpers()
{
    if (TutorialManager::IsFinished())
        return;
    DisplayArrow();
    DisplayTapTapGraphics();
}

void TutorialPanelBehaviour::DisableAllMarkers()
{
    for (Marker& marker : TutorialStepToArrowTransformPosition)
        if (SceneObject* object = marker.Object.Get())
            if (object->ActiveSelf())
                object->SetActive(false);
}

// An index outside the table turns nothing on, which after DisableAllMarkers means that no marker
// shows.
void TutorialPanelBehaviour::TurnOnMarkerOfIndex(int index)
{
    if (index < 0 || index >= MARKER_COUNT)
        return;
    Marker& marker = TutorialStepToArrowTransformPosition[static_cast<std::size_t>(index)];
    if (SceneObject* object = marker.Object.Get()) {
        object->SetActive(true);
        PlaceMarker(marker);
    }
}

// At most one marker is on afterwards. The first shows while its conditions hold and no progress
// has been reported in this step; once progress is reported the second takes over, if the step has
// one. When the first's conditions fail before that, none shows.
void TutorialPanelBehaviour::DisplayArrow()
{
    DisableAllMarkers();
    std::shared_ptr<QuorlinLogic::TutorialStep> step = GameManager::TutorialManager().GetCurrentStep();
    if (!step) {
        Harrowby::Log::Error("Current tutorial step is null");
        return;
    }
    const QuorlinLogic::HelpersSetup* helpers = step->HelpersSetup.get();
    if (!helpers)
        return;
    if (IsConditionToShowFirstArrowHelperReached() && !_isArrowFirstShowedOnce)
        TurnOnMarkerOfIndex(static_cast<int>(helpers->FirstMarkerPosition));
    else if (helpers->IsSecondMarkerActive && _isArrowFirstShowedOnce)
        TurnOnMarkerOfIndex(static_cast<int>(helpers->SecondMarkerPosition));
}

// All conditions must hold together. An empty list passes, so an active first arrow without
// conditions shows at once.
bool TutorialPanelBehaviour::IsConditionToShowFirstArrowHelperReached() const
{
    std::shared_ptr<QuorlinLogic::TutorialStep> step = GameManager::TutorialManager().GetCurrentStep();
    if (!step) {
        Harrowby::Log::Error("Step is null");
        return false;
    }
    const QuorlinLogic::HelpersSetup* helpers = step->HelpersSetup.get();
    if (!helpers || !helpers->IsFirstArrowActive)
        return false;
    for (const QuorlinLogic::ArrowCondition& condition : helpers->FirstMarkerConditions)
        if (!IsConditionReached(condition))
            return false;
    return true;
}

// A missing popup manager counts as the popup being closed. WhenOpened is checked first and
// decides alone if both flags are set; with neither set the condition holds.
bool TutorialPanelBehaviour::IsConditionReached(const QuorlinLogic::ArrowCondition& condition)
{
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    const bool open = popups && popups->IsOpened(static_cast<PopAbleType>(condition.Popup));
    if (condition.WhenOpened)
        return open;
    if (condition.WhenClosed)
        return !open;
    return true;
}

void TutorialPanelBehaviour::DisplayTapTapGraphics()
{
    SceneObject* hint = TapTapGraphics.Get();
    if (!hint)
        return;
    std::shared_ptr<QuorlinLogic::TutorialStep> step = GameManager::TutorialManager().GetCurrentStep();
    const bool shown = step && step->HelpersSetup && step->HelpersSetup->IsTapTapActive;
    if (hint->ActiveSelf() != shown)
        hint->SetActive(shown);
}

// Counts down from the current step, so with dialogs on steps 2 and 4, step 5 yields step 4.
// Numbers without a step are passed over, and null means that no dialog has come up so far.
std::shared_ptr<QuorlinLogic::TutorialStep> TutorialPanelBehaviour::GetLastStepWithDialog() const
{
    const QuorlinLogic::TutorialManager& tutorial = GameManager::TutorialManager();
    for (int number = TutorialManager::CurrentStep(); number >= 1; --number)
        if (std::shared_ptr<QuorlinLogic::TutorialStep> step = tutorial.GetStepByNumber(number))
            if (step->HasNpcBeforeStep)
                return step;
    return nullptr;
}

// Sends the dialog through the logic's event and leaves the tutorial step untouched. A step
// without a dialog of its own replays the nearest earlier one.
void TutorialPanelBehaviour::OnClickReplayDialog()
{
    if (TutorialManager::IsFinished())
        return;
    std::shared_ptr<QuorlinLogic::TutorialStep> step = GameManager::TutorialManager().GetCurrentStep();
    if (!step) {
        Harrowby::Log::Error("Current step is null");
        return;
    }
    if (!step->HasNpcBeforeStep)
        step = GetLastStepWithDialog();
    if (!step)
        return;
    QuorlinLogic::SingleDialog dialog;
    dialog.NpcId = step->NpcId;
    dialog.DialogTags = step->NpcDialogTags;
    GameManager::EventManager().OnDialogReceived.Invoke(dialog);
}

void TutorialPanelBehaviour::Fade(float to)
{
    // The running fade is stopped first; otherwise a FadeOut during a FadeIn would leave two
    // tweens writing the same alpha.
    if (_fadeTween) {
        _fadeTween->StopAndDestroy(false);
        _fadeTween.reset();
    }
    Platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group)
        return;
    const bool on = to > 0.5f;
    // Touch handling switches at the start of the fade, so a panel fading out stops taking presses
    // before it is invisible.
    group->SetInteractable(on);
    group->SetBlocksRaycasts(on);
    Platform::Ref<Platform::CanvasGroup> target(group);
    // The fade starts from the present alpha, so turning round at 0.4 causes no jump, though it
    // still takes the full TIME_FOR_FADE. The end callback sets the exact final values and holds a
    // Ref, as the group may be gone by then.
    _fadeTween = Harrowby::TweensExtension::TweenAlpha(group, this, group->Alpha(), to, TIME_FOR_FADE, [target, on] {
        if (Platform::CanvasGroup* g = target.Get()) {
            g->SetAlpha(on ? 1.0f : 0.0f);
            g->SetInteractable(on);
            g->SetBlocksRaycasts(on);
        }
    });
}

void TutorialPanelBehaviour::FadeIn()
{
    Fade(1.0f);
}

void TutorialPanelBehaviour::FadeOut()
{
    Fade(0.0f);
}

// Returns the table index of the active marker, or -1 when none is on.
int TutorialPanelBehaviour::ShownMarker() const
{
    for (int i = 0; i < MARKER_COUNT; ++i)
        if (SceneObject* object = TutorialStepToArrowTransformPosition[static_cast<std::size_t>(i)].Object.Get())
            if (object->ActiveSelf())
                return i;
    return -1;
}

// Each early return leaves the marker where it stands. That is its default place until a target
// has been found once, and the last target's place after that, since a placement overwrites the
// default anchors.
void TutorialPanelBehaviour::PlaceMarker(Marker& marker)
{
    SceneObject* object = marker.Object.Get();
    if (!object || marker.TargetPath.empty())
        return;
    SceneObject* target = FindByUiPath(object->GetScene(), marker.TargetPath);
    const auto* targetRect = target && target->ActiveInHierarchy() ? target->GetComponent<RectTransform>() : nullptr;
    auto* rect = object->GetComponent<RectTransform>();
    auto* parent = rect ? rect->ParentRect() : nullptr;
    if (!targetRect || !parent)
        return;
    // The target's box in the panel's space (the panel covers the screen).
    const Platform::Rect box = targetRect->ScreenBounds();
    const Platform::Rect panel = parent->ScreenBounds();
    // Converts screen units to the panel's own. With a panel 1080 wide inside and 540 on screen
    // the factor is 2, so a box at X 100 and 50 wide, with the panel at X 0, has its centre at
    // (100 + 25) x 2 = 250.
    const float scale = parent->GetRect().Width > 0.0f ? parent->GetRect().Width / panel.Width : 1.0f;
    const Platform::Vector2 centre{
        (box.X + box.Width * 0.5f - panel.X) * scale, (box.Y + box.Height * 0.5f - panel.Y) * scale};
    // The positions are measured from the panel's corner, so both anchors must sit at that corner
    // for them to come out right.
    rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    if (marker.IsLightUp) {
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(centre);
        // The frame reaches one RowGap beyond the target on all four sides.
        rect->SetSizeDelta({box.Width * scale + 2.0f * Theme::RowGap, box.Height * scale + 2.0f * Theme::RowGap});
        return;
    }
    // An arrow stands above the target, pointing down at it; its bob is added in LateUpdate.
    rect->SetPivot({0.5f, 0.0f});
    // With the pivot at the arrow's foot, this puts the foot on the target's top edge: a centre at
    // 300 and a height of 80 give 340.
    rect->SetAnchoredPosition({centre.X, centre.Y + box.Height * scale * 0.5f});
}

// Placing again each frame keeps a marker on a target that scrolls or moves. It runs on unscaled
// time, so the motion goes on while the game's time is slowed or paused.
void TutorialPanelBehaviour::LateUpdate()
{
    const Platform::FrameHost* host = Platform::FrameHost::Current();
    _time += host ? static_cast<float>(host->UnscaledDeltaTime()) : 0.0f;
    for (Marker& marker : TutorialStepToArrowTransformPosition) {
        SceneObject* object = marker.Object.Get();
        if (!object || !object->ActiveSelf())
            continue;
        PlaceMarker(marker);
        if (marker.IsLightUp)
            continue;
        // The bob moves the inner Arrow and not the marker, whose position PlaceMarker rewrites
        // each frame. It swings between 0 and 32 units, about once a second.
        if (Platform::Transform* arrow = object->GetTransform().Find("Arrow"))
            if (auto* rect = arrow->GetSceneObject()->GetComponent<RectTransform>())
                rect->SetAnchoredPosition({0.0f, 16.0f + 16.0f * std::sin(_time * 6.0f)});
    }
    // The replay button stands aside while a popup is open over the screen.
    if (SceneObject* replay = ReplayButton.Get()) {
        const Velmora::PopupManager* popups = GameMaster::PopupManager();
        const bool shown = !(popups && popups->IsAnythingOpened());
        if (replay->ActiveSelf() != shown)
            replay->SetActive(shown);
    }
    if (SceneObject* hint = TapTapGraphics.Get())
        if (hint->ActiveSelf()) {
            // The hint pulses between 0.92 and 1.08 of its size.
            const float scale = 1.0f + 0.08f * std::sin(_time * 8.0f);
            hint->GetTransform().SetLocalScale({scale, scale, 1.0f});
        }
}

// ---- The builder

SceneObject* TutorialOverlay::Build()
{
    SceneObject* canvas = Kit::RootCanvas("Tutorial", ORDER);
    if (!canvas)
        return nullptr;
    SceneObject* panelObject = Kit::Stretched("Panel", *canvas);
    // The panel stays inactive while its parts are added, and the choice to activate it comes
    // after the markers, hint and replay button are in place.
    panelObject->SetActive(false);
    auto* group = panelObject->AddComponent<Platform::CanvasGroup>();
    // The overlay never takes a touch except on its replay button.
    // Nothing shows until the tutorial's first step change reaches the panel.
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* panel = panelObject->AddComponent<TutorialPanelBehaviour>();
    panel->_canvasGroup = group;

    // Their own places, where a marker stays while its target is not built: the bottom menu's row,
    // the top bar, the middle of a popup.
    struct Place {
        Kit::Vector2 Anchor;
        Kit::Vector2 Offset;
        bool LightUp;
    };
    // The flag in each row sets the marker's kind for good: a light-up gets a Glow and is
    // stretched round its target, an arrow keeps its size and gets the Arrow child that LateUpdate
    // looks up by name.
    const Place defaults[TutorialPanelBehaviour::MARKER_COUNT] = {
        {{0.5f, 0.0f}, {-324.0f, 232.0f}, false}, // WorldArrow
        {{0.0f, 1.0f}, {120.0f, -360.0f}, false}, // AvatarArrow
        {{0.5f, 0.0f}, {324.0f, 232.0f}, false}, // QuestsArrow
        {{0.5f, 0.0f}, {108.0f, 232.0f}, false}, // EonTabArrow
        {{0.5f, 0.5f}, {0.0f, 120.0f}, false}, // EonReqArrow
        {{0.5f, 0.5f}, {0.0f, -200.0f}, true}, // EonLightUp
        {{0.5f, 0.5f}, {0.0f, 0.0f}, true}, // ResearchLightUp
        {{0.5f, 0.0f}, {-108.0f, 232.0f}, false}, // ReserachArrow
        {{0.5f, 0.5f}, {0.0f, 0.0f}, true}, // WorldLightUp
    };
    for (int i = 0; i < TutorialPanelBehaviour::MARKER_COUNT; ++i) {
        const Place& place = defaults[i];
        const std::string name = "Marker[" + std::to_string(i) + "]";
        SceneObject* marker = Kit::Anchored(name.c_str(), *panelObject, place.Anchor, place.Offset,
            place.LightUp ? Kit::Vector2{360.0f, 200.0f} : Kit::Vector2{128.0f, 160.0f});
        if (place.LightUp) {
            Kit::Picture(*Kit::Stretched("Glow", *marker), Theme::OutlineSprite, Theme::Jules);
        } else {
            SceneObject* arrow = Kit::Anchored("Arrow", *marker, {0.5f, 0.0f}, {0.0f, 16.0f}, {128.0f, 128.0f});
            Kit::LabelStyle style = Kit::Heading;
            style.Size = 112.0f;
            style.Color = Theme::Jules;
            Kit::Label(*arrow, style)->SetText("▼");
        }
        // Markers start hidden; DisplayArrow turns one on when a step asks for it.
        marker->SetActive(false);
        TutorialPanelBehaviour::Marker& entry
            = panel->TutorialStepToArrowTransformPosition[static_cast<std::size_t>(i)];
        entry.Object = marker;
        entry.TargetPath = TutorialPanelBehaviour::MarkerTargets()[static_cast<std::size_t>(i)];
        entry.IsLightUp = place.LightUp;
    }

    // The tapping hint over the world.
    SceneObject* tap = Kit::Centred("TapTap", *panelObject, {80.0f, -80.0f}, {200.0f, 200.0f});
    Kit::Picture(*Kit::Stretched("Hand", *tap), ThingPictures::SymbolSprite("👆"))->SetPreserveAspect(true);
    tap->SetActive(false);
    panel->TapTapGraphics = tap;

    // The replay button, at the left edge under the top bar.
    Platform::Button* replay = Kit::TextButton("Replay", *panelObject, {-540.0f + 24.0f + 120.0f, 960.0f - 440.0f},
        {240.0f, Theme::TouchTarget}, Kit::ButtonKind::Secondary, "TUTORIAL_REPLAY");
    panel->ReplayButton = replay->GetSceneObject();
    Platform::Ref<TutorialPanelBehaviour> self(panel);
    // The button's listener holds a Ref, so a press after the panel is destroyed does nothing.
    replay->AddListener([self] {
        if (TutorialPanelBehaviour* p = self.Get())
            p->OnClickReplayDialog();
    });
    // The panel stays off just when the tutorial is finished and a player exists. Without a player
    // it is switched on whatever IsFinished says, so that it can hear the first step change.
    panelObject->SetActive(!TutorialManager::IsFinished() || !GameManager::Player());

    // The listener sits beside the panel, not under it, so an inactive panel does not switch it
    // off.
    SceneObject* listenerObject = Kit::Element("Listener", *canvas);
    auto* listener = listenerObject->AddComponent<TutorialListenerBehaviour>();
    // This call starts the scene scan; without it no element would be registered and step changes
    // would switch nothing.
    listener->OnSpawned();
    return canvas;
}

} // namespace Velmora
