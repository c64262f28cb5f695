/*
 * Drives the toast, the touch-blocking layers and the notification banner. The toast and the
 * blocker register themselves in weak globals when they wake, and the static calls and the
 * adapters for the logic find them there. The banner instead subscribes to the logic's events: one
 * event fills its queue, the other starts a chain of slides in which the end of each step calls
 * the next. Running tweens are kept in members so that they can be stopped before new ones start
 * or the object goes.
 */
#include "client/shell/Alerts.hpp"

#include <utility>

#include "client/shell/GameMaster.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/ui/RichText.hpp"

namespace Velmora {
namespace {

// The single instances, held weakly: a destroyed one is simply gone.
Platform::Ref<AlertManager> g_alerts;
Platform::Ref<InputBlocker> g_blocker;

// Clears the handle after stopping, so a second call does nothing.
void Stop(std::shared_ptr<Harrowby::TweenCanvasGroup>& tween)
{
    if (tween)
        tween->StopAndDestroy(true);
    tween.reset();
}

void Stop(std::shared_ptr<Harrowby::TweenRectTransformPosition>& tween)
{
    if (tween)
        tween->StopAndDestroy(true);
    tween.reset();
}

} // namespace

AlertManager* AlertManager::Instance()
{
    return g_alerts.Get();
}

void AlertManager::Awake()
{
    // The first living instance wins. The duplicate leaves before it registers or touches its
    // widgets. Once the registered one is destroyed the weak reference is empty, and a new
    // instance can take its place.
    if (g_alerts.Get() && g_alerts.Get() != this) {
        GetSceneObject()->Destroy();
        return;
    }
    g_alerts = this;
    if (Platform::RectTransform* rect = _toAnimate.Get())
        rect->SetAnchoredPosition({0.0f, 0.0f});
    if (Platform::Text* text = _text.Get())
        text->SetText("");
    // The toast starts invisible and takes no touches. Display raises the opacity alone, so the
    // toast stays untouchable while it shows.
    if (Platform::CanvasGroup* group = _canvasGroupToAnimate.Get()) {
        group->SetAlpha(0.0f);
        group->SetBlocksRaycasts(false);
        group->SetInteractable(false);
    }
}

void AlertManager::OnDestroy()
{
    StopTweens();
}

void AlertManager::Show(const std::string& tag, const std::vector<std::string>& args)
{
    AlertManager* alerts = Instance();
    if (!alerts) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Alert manager is null");
        return;
    }
    alerts->Display(Harrowby::LanguageDictionary::Get(tag, args));
}

void AlertManager::ShowUntranslated(const std::string& msg)
{
    AlertManager* alerts = Instance();
    if (!alerts) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Alert manager is null");
        return;
    }
    // Server texts and other outside texts carry no markup of ours.
    alerts->Display(Platform::EscapeRichText(msg));
}

std::string AlertManager::CurrentText() const
{
    const Platform::Text* text = _text.Get();
    return text ? std::string(text->GetText()) : std::string();
}

void AlertManager::StopTweens()
{
    Stop(_canvasTween);
    Stop(_moveTween);
}

// Restarts the toast from the centre. With the initial settings, and game time at normal speed, it
// moves from 0 to 1.4 s and fades from 1.4 to 2.0 s. Each widget is optional; a missing one just
// loses its part of the effect.
void AlertManager::Display(const std::string& text)
{
    if (Platform::Text* label = _text.Get())
        label->SetText(text);
    // The old tweens must stop before the position and opacity are reset, or they would go on
    // changing both under the new text.
    StopTweens();
    Platform::RectTransform* rect = _toAnimate.Get();
    Platform::CanvasGroup* group = _canvasGroupToAnimate.Get();
    if (rect)
        rect->SetAnchoredPosition({0.0f, 0.0f});
    if (group)
        group->SetAlpha(1.0f);
    if (rect)
        _moveTween = Harrowby::TweensExtension::TweenPosition(
            rect, this, {0.0f, 0.0f}, _toMove, _moveOutTime, nullptr, /*unscaledTime=*/true);
    if (group) {
        // The callback runs later, when the group may be gone. The weak reference then gives null,
        // where a plain pointer would dangle.
        Platform::Ref<Platform::CanvasGroup> faded = group;
        _canvasTween = Harrowby::TweensExtension::TweenAlpha(
            group, this, 1.0f, 0.0f, _fadeOutTime,
            [faded] {
                if (Platform::CanvasGroup* done = faded.Get())
                    done->SetAlpha(0.0f);
            },
            /*unscaledTime=*/false, nullptr, /*delay=*/_moveOutTime);
    }
}

// The echo gets the key and its arguments, not the translation, and gets them even when no alert
// manager exists.
void ScreenAlerts::Show(const std::string& key, const std::vector<std::string>& args)
{
    if (_echo)
        _echo->Show(key, args);
    AlertManager::Show(key, args);
}

void ScreenAlerts::ShowUntranslated(const std::string& text)
{
    // The echo receives the text as it came; the escaping is done for the toast alone.
    if (_echo)
        _echo->ShowUntranslated(text);
    AlertManager::ShowUntranslated(text);
}

InputBlocker* InputBlocker::Instance()
{
    return g_blocker.Get();
}

void InputBlocker::Awake()
{
    if (g_blocker.Get() && g_blocker.Get() != this) {
        GetSceneObject()->Destroy();
        return;
    }
    g_blocker = this;
}

void InputBlocker::OnEnable()
{
    // The count is kept: a holder that started before still ends its hold.
    ShowPlain(false);
    // Starts from off, then lets the logic's count decide: with one holder left the counted layer
    // comes back on. The plain layer has no count to restore from and stays off until the next
    // call.
    ShowCounted(false);
    if (QuorlinLogic::InputBlocker::Count() > 0)
        ShowCounted(true);
}

void InputBlocker::OnDestroy()
{
    // A duplicate that destroyed itself in Awake also ends here, and it must not clear the entry
    // of the instance that stays.
    if (g_blocker.Raw() == this)
        g_blocker = nullptr;
}

void InputBlocker::ShowPlain(bool blocking)
{
    if (Harrowby::SwitchBehaviour* state = _isBlocking.Get())
        state->SetValue(blocking, blocking);
    if (Platform::SceneObject* layer = _blockerV1.Get())
        layer->SetActive(blocking);
}

void InputBlocker::ShowCounted(bool blocking)
{
    if (Harrowby::SwitchBehaviour* state = _isBlockingV2.Get())
        state->SetValue(blocking, blocking);
    if (Platform::SceneObject* layer = _blockerV2.Get())
        layer->SetActive(blocking);
}

// Reads the layer object, not the last request: without a layer it answers false even after
// ShowPlain(true).
bool InputBlocker::IsPlainShown() const
{
    const Platform::SceneObject* layer = _blockerV1.Get();
    return layer && layer->ActiveSelf();
}

bool InputBlocker::IsCountedShown() const
{
    const Platform::SceneObject* layer = _blockerV2.Get();
    return layer && layer->ActiveSelf();
}

void InputBlockerLayers::SetPlainBlocking(bool blocking)
{
    if (InputBlocker* blocker = InputBlocker::Instance())
        blocker->ShowPlain(blocking);
}

void InputBlockerLayers::SetCountedBlocking(bool blocking)
{
    // With no running blocker the call is dropped here, but the logic's count remains, and
    // OnEnable picks it up when a blocker appears.
    if (InputBlocker* blocker = InputBlocker::Instance())
        blocker->ShowCounted(blocking);
}

void NotificationPopupBehaviour::Awake()
{
    auto& events = QuorlinLogic::GameManager::EventManager();
    // `this` is the key of both subscriptions, and OnDestroy removes them by it. The handlers use
    // `this`, so they must not outlast the component.
    events.OnAddToQueueNotificationPopup.Add(this, [this](const std::string& text) { AddToQueue(text); });
    events.OnShowNotifications.Add(this, [this] { TryShowNotification(); });
    if (Platform::RectTransform* rect = Transform.Get())
        rect->SetAnchoredPosition(_hiddenPosition);
}

void NotificationPopupBehaviour::OnDestroy()
{
    auto& events = QuorlinLogic::GameManager::EventManager();
    events.OnAddToQueueNotificationPopup.Remove(this);
    events.OnShowNotifications.Remove(this);
    // The finish callbacks of the slides use this object, so a running slide is stopped before it
    // goes.
    CleanTween();
}

void NotificationPopupBehaviour::AddToQueue(const std::string& notificationText)
{
    InGameNotificationsManager* switches = GameMaster::InGameNotificationsManger();
    const std::optional<bool> enabled = switches ? switches->AreEnabled() : std::optional<bool>();
    // Only an explicit "off" drops the text. Without a settings manager, or with no value from it,
    // the text is queued. The switch is looked at here and not when showing, so texts already
    // queued still appear after it is turned off.
    if (enabled.has_value() && !*enabled)
        return;
    _queueOfNotifications.push_back(notificationText);
}

void NotificationPopupBehaviour::TryShowNotification()
{
    // Texts that arrive while the banner is up wait for another show request; OnHidden does not
    // start one.
    if (_queueOfNotifications.empty() || _isVisible)
        return;
    std::string text = std::move(_queueOfNotifications.front());
    _queueOfNotifications.pop_front();
    // Empties the queue into one text: "A" and "B" become "A\r\nB" on a single banner.
    while (!_queueOfNotifications.empty()) {
        text += "\r\n" + _queueOfNotifications.front();
        _queueOfNotifications.pop_front();
    }
    PlayShow(text);
}

void NotificationPopupBehaviour::PlayShow(const std::string& text)
{
    CleanTween();
    // Must be set before Slide. Without a transform, Slide calls its callback at once and the
    // chain runs through OnHidden inside this call; setting the flag afterwards would leave it
    // true and block later banners.
    _isVisible = true;
    if (Platform::Text* label = _upperBoldedText.Get())
        label->SetText(text);
    Slide(_hiddenPosition, _shownPosition, 0.0f, [this] { PlayHide(); });
}

void NotificationPopupBehaviour::PlayHide()
{
    CleanTween();
    // The time on show is the delay of the outgoing slide: 0.3 s in, 1.5 s waiting and 0.3 s out
    // make 2.1 s in all.
    Slide(_shownPosition, _hiddenPosition, SHOWN_SECONDS, [this] { OnHidden(); });
}

void NotificationPopupBehaviour::OnHidden()
{
    if (Platform::Text* label = _upperBoldedText.Get())
        label->SetText("");
    _isVisible = false;
}

void NotificationPopupBehaviour::CleanTween()
{
    Stop(Tween);
}

std::string NotificationPopupBehaviour::CurrentText() const
{
    const Platform::Text* label = _upperBoldedText.Get();
    return label ? std::string(label->GetText()) : std::string();
}

void NotificationPopupBehaviour::Slide(
    Platform::Vector2 from, Platform::Vector2 to, float delay, std::function<void()> onFinish)
{
    Platform::RectTransform* rect = Transform.Get();
    if (!rect) {
        // Nothing to move: the step ends at once.
        if (onFinish)
            onFinish();
        return;
    }
    // Overwrites the handle without stopping the old slide, so callers run CleanTween first.
    Tween = Harrowby::TweensExtension::TweenPosition(rect, this, from, to, SLIDE_SECONDS, std::move(onFinish));
    Tween->SetDelay(delay);
}

} // namespace Velmora
