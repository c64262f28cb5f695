/*
 * Gives popups their shared show and hide behaviour: fading, sliding in and out, folding, asking a
 * question, and a full transition panel that can be awaited. Each animation keeps its running
 * tween in a member, stops it before starting another, and does the closing work in the tween's
 * completion, such as running the stored hide action and deactivating the object. Buttons mostly
 * go through the popup manager, which is looked up at each use and may be absent. Popups receive
 * their content in Setup as a typed parameter and must cope with one of the wrong type. The two
 * functions at the end lay out a window between the bars and wire its buttons.
 */
#include "client/ui/main/PopupBases.hpp"

#include <any>
#include <memory>
#include <stdexcept>
#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/StandardControls.hpp"
#include "client/ui/kit/Theme.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

void Warning(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// The translation of the key; its arguments may come from outside (names, server texts), so no
// tag in them takes effect.
std::string TranslatedWithEscapedArguments(const std::string& tag, const std::vector<std::string>& parameters)
{
    std::vector<std::string> escaped;
    escaped.reserve(parameters.size());
    for (const std::string& parameter : parameters)
        escaped.push_back(Platform::EscapeRichText(parameter));
    return Harrowby::LanguageDictionary::Get(tag, escaped);
}

Velmora::PopupManager* Popups()
{
    return GameMaster::PopupManager();
}

// Tells the listeners of the switch event which culling mode applies now; with no subscriber
// nothing is invoked. Hiding announces Normal as the fade starts, while the popup's own mode is
// announced only once it is fully shown.
void AnnounceCulling(QuorlinLogic::CameraCullingMode mode)
{
    auto& event = QuorlinLogic::GameManager::EventManager().OnCameraCullingModeSwitched;
    if (event.HasSubscribers())
        event.Invoke(mode);
}

} // namespace

PopableObject::PopableObject()
{
    CameraCullingMode = QuorlinLogic::CameraCullingMode::Normal;
}

// The callback runs right after the show has been started, so with a canvas group it does not wait
// for the fade to end.
void PopableObject::AnimateShow(std::function<void()> onEnabled)
{
    Show();
    if (onEnabled)
        onEnabled();
}

void PopableObject::AnimateHide(std::function<void()> onFinish)
{
    Hide();
    onHideAnimationFinished = std::move(onFinish);
}

// Throws whenever this version is called; the working way out is OnClickExitButton, which goes
// through the popup manager.
void PopableObject::OnClickExit()
{
    throw std::logic_error("Dont use this method");
}

Harrowby::Button* PopableObject::InstantiateExitButton(Platform::UIRect*)
{
    throw std::logic_error("Dont use this method");
}

// The object is activated before the fade starts, since OnSpawned leaves it inactive.
void PopableObject::Show()
{
    GetSceneObject()->SetActive(true);
    TweenFadeIn();
}

void PopableObject::Hide()
{
    AnnounceCulling(QuorlinLogic::CameraCullingMode::Normal);
    TweenFadeOut();
}

// Starts from the alpha reached, so a popup caught at 0.4 while fading out goes from 0.4 up to 1
// without a jump. Input is switched on only in the completion, and the popup's culling mode
// follows after that.
void PopableObject::TweenFadeIn()
{
    Platform::CanvasGroup* group = _canvasGroup.Get();
    Fade(group ? group->Alpha() : 0.0f, 1.0f, [this] {
        if (Platform::CanvasGroup* shown = _canvasGroup.Get()) {
            shown->SetInteractable(true);
            shown->SetBlocksRaycasts(true);
            Harrowby::CanvasGroupExtensions::Enable(shown);
        }
        OnShowAnimationFinished();
    });
}

// The reverse order of the fade in: input is cut before the first step, so a popup on its way out
// takes no more clicks. The object itself stays active until OnHideAnimationFinished, because the
// fade still has to be seen.
void PopableObject::TweenFadeOut()
{
    Platform::CanvasGroup* group = _canvasGroup.Get();
    if (group) {
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
    Fade(group ? group->Alpha() : 1.0f, 0.0f, [this] {
        if (Platform::CanvasGroup* hidden = _canvasGroup.Get()) {
            hidden->SetAlpha(0.0f);
            Harrowby::CanvasGroupExtensions::Disable(hidden);
        }
        OnHideAnimationFinished();
    });
}

// Runs one fade at a time: the previous tween is stopped first, so that two never drive the same
// alpha. Without a canvas group the completion runs inside this call, before the caller gets
// control back.
void PopableObject::Fade(float from, float to, std::function<void()> onFinish)
{
    if (_tween) {
        _tween->StopAndDestroy(true);
        _tween.reset();
    }
    Platform::CanvasGroup* group = _canvasGroup.Get();
    if (!group) {
        // Nothing to fade: the step ends at once.
        if (onFinish)
            onFinish();
        return;
    }
    _tween = Harrowby::TweensExtension::TweenAlpha(group, this, from, to, TIME_FOR_FADE, std::move(onFinish));
}

// The tween pointer is kept after the fade ends, so a set pointer alone doesn't mean that a fade
// is running; the tween's own state has to be asked as well.
bool PopableObject::IsFading() const
{
    return _tween && !_tween->IsFinished() && !_tween->IsWaitingToBeDestroyed();
}

void PopableObject::OnShowAnimationFinished()
{
    AnnounceCulling(CameraCullingMode);
}

// The stored action is taken out of the member before it runs. It therefore runs once per hide,
// and an action that stores a new one for a later hide does not have it wiped afterwards.
void PopableObject::RunHideAction()
{
    if (std::function<void()> action = std::exchange(onHideAnimationFinished, {}))
        action();
}

// The hide action runs while the object is still active; deactivation comes last.
void PopableObject::OnHideAnimationFinished()
{
    RunHideAction();
    GetSceneObject()->SetActive(false);
}

// Closes by asking the manager for this popup's type instead of calling Hide on itself. Without a
// manager only the click is heard and the popup stays as it is.
void PopableObject::OnClickExitButton()
{
    AudioManagerBehaviour::PlayExitClick();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide(PopupType(), nullptr);
}

// Leaves a new popup inactive until Show activates it, and removes an Animator if the object
// carries one. Both cases are logged with a warning so that the popup's setup can be corrected.
void PopableObject::OnSpawned()
{
    Platform::SceneObject* object = GetSceneObject();
    if (object->ActiveSelf())
        Warning("Popup is enabled by default!!! (" + object->Name());
    object->SetActive(false);
    if (auto* animator = object->GetComponent<Platform::Animator>()) {
        animator->Destroy();
        Warning("This Popup hjave animator");
    }
}

// The base keeps the type as std::any. The pointer form of any_cast gives null instead of throwing
// when something else or nothing is stored, and the result is then the enum value 0.
PopAbleType PopableObject::PopupType() const
{
    const std::any& stored = Harrowby::Popup::PopupType();
    if (const auto* type = std::any_cast<PopAbleType>(&stored))
        return *type;
    return static_cast<PopAbleType>(0);
}

// The question is translated here, when the config is made, so the popup receives finished text
// and not a key. InformationPopup differs: it carries the key and translates it in Setup.
ConfirmPopup::SetupConfig::SetupConfig(
    std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& parameters)
    : text(TranslatedWithEscapedArguments(tag, parameters))
    , OnResult(std::move(onResult))
{ }

// Tells two bad cases apart. No parameter at all logs a warning and closes the popup; a parameter
// of another type drops the earlier question with its callbacks and shows "##" as the text.
void ConfirmPopup::Setup(const Harrowby::PopupParameter& parameter)
{
    if (!parameter.HasValue()) {
        Warning("confirm popup parameters are null;");
        Close();
        return;
    }
    if (const SetupConfig* config = parameter.Get<SetupConfig>()) {
        _config = *config;
        _hasConfig = true;
        _overridenCloseAction = config->OverridenCloseAction;
        if (Platform::Text* label = _text.Get())
            label->SetText(config->text);
        return;
    }
    _config = {};
    _hasConfig = false;
    _overridenCloseAction = {};
    if (Platform::Text* label = _text.Get())
        label->SetText("##");
}

void ConfirmPopup::OnClickYes()
{
    if (_hasConfig && _config.OnResult)
        _config.OnResult(true);
    Close();
}

// The answer is reported first. If the config brought its own close action, that action replaces
// Close, so the popup stays open unless the action hides it.
void ConfirmPopup::OnClickNo()
{
    if (_hasConfig && _config.OnResult)
        _config.OnResult(false);
    if (_overridenCloseAction) {
        _overridenCloseAction();
        return;
    }
    Close();
}

void ConfirmPopup::Close()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide(PopAbleType::ConfirmPopup, nullptr);
}

// ---- SlideAbleObject

void SlideAbleObject::OnEnable()
{
    Harrowby::Popup::OnEnable();
    auto& events = QuorlinLogic::GameManager::EventManager();
    // Cleared before adding, so that enabling again can't leave a handler subscribed twice.
    _subscriptions.Reset();
    _subscriptions.Add(events.OnGameStarted, [this] { SetupLock(); });
    _subscriptions.Add(events.OnBigBangStarted, [this] { TweenFadeOut(); });
    _subscriptions.Add(events.OnBigBangDone, [this] { TweenFadeIn(); });
    _subscriptions.Add(events.OnBigBangDone, [this] { SetupLock(); });
    // Enabling the object does not open the panel: the window stays off until Show turns it on.
    SetWindowActive(false);
    SetupLock();
}

void SlideAbleObject::OnDisable()
{
    _subscriptions.Reset();
}

void SlideAbleObject::SetWindowActive(bool active)
{
    if (Platform::CanvasGroup* window = WindowCanvas.Get())
        window->GetSceneObject()->SetActive(active);
}

// Locked while the player's level is below the level required for this panel's type. With a
// required level of 5, level 4 locks and level 5 unlocks. Without a scene manager the requirement
// is 0. The value is not polled; it is set on enabling, at game start and after a big bang.
void SlideAbleObject::SetupLock()
{
    Harrowby::SwitchBehaviour* lock = Lock.Get();
    if (!lock)
        return;
    const SceneManager* scenes = SceneManager::Instance();
    const int required = scenes ? scenes->GetRequiredLevel(ToShowAndHide) : 0;
    lock->SetValue(CurrentPlayerLevel() < required);
}

void SlideAbleObject::Show()
{
    TweenIn();
    SetWindowActive(true);
    AudioManagerBehaviour::PlaySlideIn();
}

void SlideAbleObject::Hide()
{
    TweenOut();
    AudioManagerBehaviour::PlaySlideOut();
}

// Runs the whole way from the hidden to the shown position, whatever position the panel has at the
// moment. Input is accepted from the start of the slide, not from its end.
void SlideAbleObject::TweenIn()
{
    if (Platform::CanvasGroup* group = CanvasGroup())
        group->SetBlocksRaycasts(true);
    Tween(HiddenRectPosition, ShownRectPosition, [] {});
}

void SlideAbleObject::TweenOut()
{
    Tween(ShownRectPosition, HiddenRectPosition, [this] { OnHideAnimationFinished(); });
}

// Moves the panel between two fixed positions, stopping a slide that is still running. Without a
// panel the completion runs at once, so a hide still gets its closing work done.
void SlideAbleObject::Tween(Platform::Vector2 from, Platform::Vector2 to, std::function<void()> onFinish)
{
    if (_slideTween) {
        _slideTween->StopAndDestroy(true);
        _slideTween.reset();
    }
    Platform::RectTransform* panel = Panel.Get();
    if (!panel) {
        if (onFinish)
            onFinish();
        return;
    }
    // The completion needs the panel and its group still there.
    Platform::Ref<SlideAbleObject> self(this);
    _slideTween = Harrowby::TweensExtension::TweenPosition(
        panel, this, from, to, TIME_TO_SHOW_HIDE, [self, onFinish = std::move(onFinish)] {
            SlideAbleObject* owner = self.Get();
            if (owner && owner->Panel && owner->CanvasGroup() && onFinish)
                onFinish();
        });
}

bool SlideAbleObject::IsSliding() const
{
    return _slideTween && !_slideTween->IsFinished() && !_slideTween->IsWaitingToBeDestroyed();
}

// Closing work after sliding out: the window goes off, but the object itself stays active and
// keeps its subscriptions. The group takes input again, ready for the next opening, and the depth
// returns to the manager's initial one, or to the base sorting order when there is no manager.
void SlideAbleObject::OnHideAnimationFinished()
{
    RunHideAction();
    if (Platform::CanvasGroup* group = CanvasGroup())
        group->SetBlocksRaycasts(true);
    SetWindowActive(false);
    Velmora::PopupManager* popups = Popups();
    SetDepth(popups ? popups->InitialDepth : GameMaster::BaseSortingOrder);
}

// One button both opens and closes: the manager is asked whether this panel's type is open, and no
// state of the panel's own is consulted.
void SlideAbleObject::ShowHide()
{
    Velmora::PopupManager* popups = Popups();
    if (!popups)
        return;
    if (popups->IsOpened(ToShowAndHide))
        popups->Hide();
    else
        popups->Show(ToShowAndHide, {}, 0);
}

// Unlike PopableObject's version this keeps the object active and only switches the window off, so
// the lock can follow game events while the panel is closed. It also makes sure there is a canvas
// with its own sorting, adding one if needed.
void SlideAbleObject::OnSpawned()
{
    Platform::SceneObject* object = GetSceneObject();
    object->SetActive(true);
    if (auto* animator = object->GetComponent<Platform::Animator>()) {
        animator->Destroy();
        Warning("This Popup hjave animator");
    }
    Platform::Canvas* canvas = object->GetComponent<Platform::Canvas>();
    if (!canvas)
        canvas = object->AddComponent<Platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(GameMaster::BaseSortingOrder);
    SetWindowActive(false);
}

// ---- MinimizablePopup

void MinimizablePopup::OnEnable()
{
    Harrowby::Popup::OnEnable();
    // A fold cut short by disabling may have left the button locked, so it is released here. The
    // folded state is kept, and the arrows are set from it.
    _isAbleToUse = true;
    SetupArrow();
}

void MinimizablePopup::OnDisable()
{
    // Forgotten, not stopped: a fold that was running still ends and flips the state.
    _minimizeTween.reset();
}

void MinimizablePopup::SetupArrow()
{
    if (Platform::SceneObject* down = DownArrowObj.Get())
        down->SetActive(!_isMinimized);
    if (Platform::SceneObject* up = UpArrowObj.Get())
        up->SetActive(_isMinimized);
}

// Clicks during a fold are ignored. The direction comes from _isMinimized, which changes only when
// a fold has ended.
void MinimizablePopup::OnClickMinimize()
{
    if (!_isAbleToUse)
        return;
    if (_isMinimized)
        TweenRectHeight(MinimizedHeight, NormalHeight);
    else
        TweenRectHeight(NormalHeight, MinimizedHeight);
}

// Call this only while the popup is unfolded: the end of a fold flips _isMinimized whichever way
// it ran. The same holds in reverse for TweenBackToNormal.
void MinimizablePopup::TweenMinimize()
{
    TweenRectHeight(NormalHeight, MinimizedHeight);
}

void MinimizablePopup::TweenBackToNormal()
{
    TweenRectHeight(MinimizedHeight, NormalHeight);
}

// Despite the name, both values are positions of the wrapper's top edge (the Y of its OffsetMax),
// not heights. The button stays locked from here until the completion releases it. A missing
// wrapper is logged before the lock is taken, so the button isn't left dead.
void MinimizablePopup::TweenRectHeight(float from, float to)
{
    if (_minimizeTween) {
        _minimizeTween->StopAndDestroy(true);
        _minimizeTween.reset();
    }
    if (!WrapperRect) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "wrapper rect is not setup!");
        return;
    }
    _isAbleToUse = false;
    // The setter holds a Ref and looks the popup up at each step, so a step that comes after the
    // popup is gone does nothing.
    _minimizeTween = std::make_shared<Harrowby::TweenFloat>(
        [self = Platform::Ref<MinimizablePopup>(this)](float y) {
            if (MinimizablePopup* popup = self.Get())
                popup->UpdateWrapperRectAnchorMaxYValue(y);
        },
        from, to);
    _minimizeTween->SetCreator(this);
    _minimizeTween->SetTime(TIME_TO_SHOW_HIDE);
    _minimizeTween->SetOnFinished([this] { OnMinimiseTweenTweenFinished(); });
    _minimizeTween->Play();
}

// Writes the offset, not the anchor. X is read back and passed through, so the right edge keeps
// its margin while the top edge moves.
void MinimizablePopup::UpdateWrapperRectAnchorMaxYValue(float y)
{
    if (Platform::RectTransform* wrapper = WrapperRect.Get())
        wrapper->SetOffsetMax({wrapper->OffsetMax().X, y});
}

void MinimizablePopup::OnMinimiseTweenTweenFinished()
{
    _isAbleToUse = true;
    _isMinimized = !_isMinimized;
    SetupArrow();
}

// ---- InformationPopup, InformationButton, InformationPopupBehaviour

void InformationPopup::Setup(const Harrowby::PopupParameter& parameter)
{
    const SetupConfig* config = parameter.Get<SetupConfig>();
    if (!config) {
        Warning("information popup needs its setup config");
        _hasConfig = false;
        return;
    }
    _config = *config;
    _hasConfig = true;
    if (Platform::Text* label = _text.Get())
        label->SetText(TranslatedWithEscapedArguments(config->Tag, config->Parameters));
}

void InformationButton::OnClick()
{
    if (Velmora::PopupManager* popups = Popups())
        popups->Show(PopAbleType::InformationPopup, InformationPopup::SetupConfig{LanguageTag, {}}, 0);
}

// A missing check box counts as not ticked, so a popup that requires the tick can't be confirmed
// without one.
bool InformationPopupBehaviour::Ticked() const
{
    const Harrowby::SwitchBehaviour* box = IsChecked.Get();
    return box && box->Value();
}

void InformationPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const SetupConfig* config = parameter.Get<SetupConfig>();
    if (!config) {
        _config = {};
        _hasConfig = false;
        return;
    }
    _config = *config;
    _hasConfig = true;
    if (Platform::SceneObject* box = CheckBox.Get())
        box->SetActive(config->ReqCheckbox);
    // The popup is reused, so the tick from the previous question is cleared; otherwise it would
    // count as agreement to this one. UpdateButton must run after this, because it reads the tick.
    if (Harrowby::SwitchBehaviour* box = IsChecked.Get())
        box->SetValue(false, false);
    if (Platform::Text* label = Text.Get())
        label->SetText(TranslatedWithEscapedArguments(config->Tag, config->Parameters));
    UpdateButton();
}

// Enabled when no tick is required or the tick is set. With ReqCheckbox on, the button starts
// disabled and follows each click on the box.
void InformationPopupBehaviour::UpdateButton()
{
    if (ButtonLoader* button = Button.Get())
        button->SetIsEnabled(!_config.ReqCheckbox || Ticked());
}

void InformationPopupBehaviour::OnClickSwitch()
{
    if (Harrowby::SwitchBehaviour* box = IsChecked.Get())
        box->SetValue(!box->Value(), false);
    UpdateButton();
}

// Checks the tick again instead of relying on the button being disabled. The result callback runs
// before the popup is hidden.
void InformationPopupBehaviour::OnClickYes()
{
    if (_config.ReqCheckbox && !Ticked())
        return;
    if (_hasConfig && _config.OnResult)
        _config.OnResult();
    if (Velmora::PopupManager* popups = Popups())
        popups->Hide();
}

// Asks a yes or no question through the confirm popup. The answer may come before this returns:
// with no manager, or with the popup not registered, onResult gets false at once.
void ConfirmPopupService::SetupConfig(
    std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& parameters)
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups || !popups->IsRegistered(PopAbleType::ConfirmPopup)) {
        // Nobody could answer: a caller waiting for the answer is never left hanging.
        Warning("No confirm popup is shown here; the question " + tag + " is answered no");
        if (onResult)
            onResult(false);
        return;
    }
    popups->Show(PopAbleType::ConfirmPopup, ConfirmPopup::SetupConfig(std::move(onResult), tag, parameters), 0);
}

TransitionPanel* TransitionPanel::_instance = nullptr;

// The panel made last becomes the one that the static calls use.
TransitionPanel::TransitionPanel()
{
    _instance = this;
}

// Clears the pointer only if it still names this panel. When a new panel is made before the old
// one is destroyed, the new one stays registered.
TransitionPanel::~TransitionPanel()
{
    if (_instance == this)
        _instance = nullptr;
}

void TransitionPanel::OnEnable()
{
    if (Platform::CanvasGroup* group = _cnvGroup.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

// Without a panel nothing happens and onFinish is not called. The same goes for a panel already in
// the asked state, so a caller that waits for the callback must check both first, as WaitFor does.
void TransitionPanel::Enable(bool enabled, std::function<void()> onFinish)
{
    TransitionPanel* panel = _instance;
    if (!panel)
        return;
    if (enabled)
        panel->Show(std::move(onFinish));
    else
        panel->Hide(std::move(onFinish));
}

// Common start of both directions. _isVisible changes here, at the start of the fade, so it tells
// where the panel is heading and not what can be seen yet. A null result means there is nothing to
// fade and onFinish has already been called; the caller must then just return. Otherwise onFinish
// is untouched and still the caller's to pass on.
Platform::CanvasGroup* TransitionPanel::StartFade(bool visible, std::function<void()>& onFinish)
{
    _isVisible = visible;
    if (_currentTween) {
        _currentTween->StopAndDestroy(true);
        _currentTween.reset();
    }
    Platform::CanvasGroup* group = _cnvGroup.Get();
    if (!group && onFinish)
        onFinish();
    return group;
}

// Input is blocked from the first frame of the fade, before the panel is opaque, so nothing
// beneath it can be clicked during the transition.
void TransitionPanel::Show(std::function<void()> onFinish)
{
    if (_isVisible)
        return;
    Platform::CanvasGroup* group = StartFade(true, onFinish);
    if (!group)
        return;
    group->SetBlocksRaycasts(true);
    group->SetInteractable(true);
    _currentTween
        = Harrowby::TweensExtension::TweenAlpha(group, this, group->Alpha(), 1.0f, TransitionTime, std::move(onFinish));
}

// The panel goes on blocking input during the whole fade and lets go only in the completion, after
// onFinish has run.
void TransitionPanel::Hide(std::function<void()> onFinish)
{
    if (!_isVisible)
        return;
    Platform::CanvasGroup* group = StartFade(false, onFinish);
    if (!group)
        return;
    Platform::Ref<TransitionPanel> self = this;
    _currentTween = Harrowby::TweensExtension::TweenAlpha(
        group, this, group->Alpha(), 0.0f, TransitionTime, [self, onFinish = std::move(onFinish)] {
            if (onFinish)
                onFinish();
            // Looked up only after onFinish, because that callback may have destroyed the panel.
            TransitionPanel* panel = self.Get();
            if (Platform::CanvasGroup* hidden = panel ? panel->_cnvGroup.Get() : nullptr) {
                hidden->SetBlocksRaycasts(false);
                hidden->SetInteractable(false);
                hidden->SetAlpha(0.0f);
            }
        });
}

namespace {

// Waits frame by frame until the flag is cleared. A panel already in the asked state runs no
// fade, so the wait ends at once rather than never.
Platform::Task WaitFor(bool show)
{
    TransitionPanel* panel = TransitionPanel::Instance();
    if (!panel || panel->IsVisible() == show)
        co_return;
    // Shared with the callback, since either side can outlast the other: the wait also ends when
    // the panel disappears, with the callback possibly still held by a tween.
    auto running = std::make_shared<bool>(true);
    TransitionPanel::Enable(show, [running] { *running = false; });
    // If the panel has no canvas group, the flag is already cleared by Enable and no frame is
    // waited. The instance check ends the wait when the panel is destroyed in the middle of a
    // fade.
    while (*running && TransitionPanel::Instance())
        co_await Platform::NextFrame{};
}

} // namespace

Platform::Task TransitionPanel::Show()
{
    return WaitFor(true);
}

Platform::Task TransitionPanel::Hide()
{
    return WaitFor(false);
}

namespace {
constexpr float BETWEEN_BARS_BOTTOM = 248.0f; // above the bottom menu
constexpr float BETWEEN_BARS_TOP = -360.0f; // below the top bar
} // namespace

// Stretches the window over its parent and insets it, so it leaves both bars uncovered. The
// dimming layer is switched off for the same reason. The close button, if the frame has one, is
// wired to the popup's exit click through a Ref, so a click after the popup is gone does nothing.
Platform::RectTransform* PlaceBetweenBars(const Kit::PopupFrame& frame, PopableObject& popup)
{
    if (Platform::Transform* dim = frame.Root->GetTransform().Find("Dim"))
        dim->GetSceneObject()->SetActive(false);
    auto* window = frame.Window->GetComponent<Platform::RectTransform>();
    // With anchors at the parent's corners the offsets below are margins: positive minimums and
    // negative maximums move the edges inwards.
    window->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    window->SetPivot({0.5f, 0.5f});
    window->SetOffsetMin({Theme::EdgeMargin, BETWEEN_BARS_BOTTOM});
    window->SetOffsetMax({-Theme::EdgeMargin, BETWEEN_BARS_TOP});
    // Clips the content to the window, which a folding popup needs: its content would otherwise
    // show beyond the lowered top edge.
    frame.Window->AddComponent<Platform::RectMask2D>();
    popup.IsTopBarVisible = true;
    Platform::Ref<PopableObject> self(&popup);
    if (frame.Close)
        frame.Close->AddListener([self] {
            if (PopableObject* p = self.Get())
                p->OnClickExitButton();
        });
    return window;
}

// The same placement for a popup that can fold, with the fold's two end positions, a minimize
// button and its arrows added.
void PlaceBetweenBars(const Kit::PopupFrame& frame, MinimizablePopup& popup)
{
    constexpr float BOTTOM = BETWEEN_BARS_BOTTOM;
    constexpr float TOP = BETWEEN_BARS_TOP;
    // The cast selects the other overload; without it the call would resolve to this same
    // function.
    Platform::RectTransform* window = PlaceBetweenBars(frame, static_cast<PopableObject&>(popup));
    popup.WrapperRect = window;
    popup.NormalHeight = TOP;
    // Works out to -(1920 - 248 - 360) = -1312. In a parent 1920 high the top edge drops from 1560
    // to 608, and with the bottom at 248 the window shrinks from 1312 to 360 high.
    popup.MinimizedHeight = -(1920.0f - BOTTOM + TOP);
    Platform::Ref<MinimizablePopup> self(&popup);

    // Shifted left by the width of a close button plus a gap, which leaves the corner itself free
    // for the close button.
    Platform::SceneObject* minimize = Kit::Anchored("Minimize", *frame.Window, {1.0f, 1.0f},
        {-Theme::Step * 2.0f - Theme::CloseButton - Theme::RowGap, -Theme::Step * 2.0f},
        {Theme::CloseButton, Theme::CloseButton});
    Platform::Image* minimizeBack = Kit::Picture(*minimize, Theme::ButtonSprite, Theme::PanelRaised, true);
    auto* minimizeButton = minimize->AddComponent<Platform::Button>();
    minimizeButton->TargetGraphic = minimizeBack;
    minimizeButton->AddListener([self] {
        if (MinimizablePopup* p = self.Get())
            p->OnClickMinimize();
    });
    Platform::SceneObject* down = Kit::Stretched("Down", *minimize);
    Kit::Label(*down, Kit::Heading)->SetText("▼");
    Platform::SceneObject* up = Kit::Stretched("Up", *minimize);
    Kit::Label(*up, Kit::Heading)->SetText("▲");
    // The popup starts unfolded, so only the down arrow shows; from then on SetupArrow switches
    // the two.
    up->SetActive(false);
    popup.DownArrowObj = down;
    popup.UpArrowObj = up;
}

} // namespace Velmora
