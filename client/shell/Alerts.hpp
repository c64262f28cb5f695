#pragma once
// The shell's ways to tell the player something without a popup:
//
// AlertManager: one toast in the middle of the screen. Show puts the translation of a key (with
// its arguments) on it, ShowUntranslated a ready-made text (escaped, so that outside text shows
// exactly as it is and carries no markup). The toast moves from the centre to _toMove over
// _moveOutTime seconds of unscaled time and, after that same delay, fades out over _fadeOutTime
// seconds of game time. Alerts are not queued: a new one replaces the text and restarts both
// movements from the centre at full opacity.
//
// InputBlocker: two full-screen layers above every popup that swallow every touch. The plain one
// is on or off; the counted one stays on while any holder wants it. The counts live in the
// logic's facade (QuorlinLogic::InputBlocker); this component shows them.
//
// NotificationPopupBehaviour: the in-game banner of the automatic research. Texts queue up while
// the banner is switched on in the settings; a show request joins every queued text (one per line)
// into one banner that slides in (0.3 s), stays (1.5 s) and slides out (0.3 s). A request while the
// banner is visible leaves the queue alone.
//
// AlertManager and InputBlocker are single: a second one destroys its own object when it wakes.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class SwitchBehaviour;
class TweenCanvasGroup;
class TweenRectTransformPosition;
} // namespace Harrowby

namespace Velmora {

class AlertManager : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::RectTransform> _toAnimate;
    Platform::Ref<Platform::Text> _text;
    Platform::Ref<Platform::CanvasGroup> _canvasGroupToAnimate;
    float _fadeOutTime = 0.6f;
    float _moveOutTime = 1.4f;
    Platform::Vector2 _toMove{0.0f, 220.0f};

    static AlertManager* Instance();

    // Without an alert manager the alert is lost, with the error "Alert manager is null".
    static void Show(const std::string& tag, const std::vector<std::string>& args = {});
    static void ShowUntranslated(const std::string& msg);

    // The text on the toast now (tests and the state).
    std::string CurrentText() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Display(const std::string& text);
    void StopTweens();

    std::shared_ptr<Harrowby::TweenCanvasGroup> _canvasTween;
    std::shared_ptr<Harrowby::TweenRectTransformPosition> _moveTween;
};

// The logic's alerts on the toast; each one also goes to `echo` when given (the console).
class ScreenAlerts final : public QuorlinLogic::IAlerts {
public:
    explicit ScreenAlerts(std::shared_ptr<QuorlinLogic::IAlerts> echo = nullptr)
        : _echo(std::move(echo))
    { }
    void Show(const std::string& key, const std::vector<std::string>& args) override;
    void ShowUntranslated(const std::string& text) override;

private:
    std::shared_ptr<QuorlinLogic::IAlerts> _echo;
};

class InputBlocker : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _blockerV1;
    Platform::Ref<Platform::SceneObject> _blockerV2;
    Platform::Ref<Harrowby::SwitchBehaviour> _isBlocking;
    Platform::Ref<Harrowby::SwitchBehaviour> _isBlockingV2;

    static InputBlocker* Instance();

    // The logic's facade (one count for the whole process).
    static void Block() { QuorlinLogic::InputBlocker::Block(); }
    static void Unblock() { QuorlinLogic::InputBlocker::Unblock(); }
    static void StartBlocking() { QuorlinLogic::InputBlocker::StartBlocking(); }
    static void StartUnblocking() { QuorlinLogic::InputBlocker::StartUnblocking(); }

    // What the layers show.
    void ShowPlain(bool blocking);
    void ShowCounted(bool blocking);
    bool IsPlainShown() const;
    bool IsCountedShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
};

// The logic's blocker calls reach the layers of the running InputBlocker (none: shown nowhere).
class InputBlockerLayers final : public QuorlinLogic::IInputBlocker {
public:
    void SetPlainBlocking(bool blocking) override;
    void SetCountedBlocking(bool blocking) override;
};

class NotificationPopupBehaviour : public Platform::Component {
public:
    static constexpr float SLIDE_SECONDS = 0.3f;
    static constexpr float SHOWN_SECONDS = 1.5f;

    // Template settings.
    Platform::Ref<Platform::Text> _upperBoldedText;
    Platform::Ref<Platform::RectTransform> Transform;
    Platform::Vector2 _hiddenPosition{0.0f, 200.0f};
    Platform::Vector2 _shownPosition{0.0f, -40.0f};

    void AddToQueue(const std::string& notificationText);
    void TryShowNotification();
    void PlayShow(const std::string& text);
    void PlayHide();
    void OnHidden();
    void CleanTween();

    bool IsVisible() const { return _isVisible; }
    std::size_t QueuedCount() const { return _queueOfNotifications.size(); }
    std::string CurrentText() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Slide(Platform::Vector2 from, Platform::Vector2 to, float delay, std::function<void()> onFinish);

    std::deque<std::string> _queueOfNotifications;
    bool _isVisible = false;
    std::shared_ptr<Harrowby::TweenRectTransformPosition> Tween;
};

} // namespace Velmora
