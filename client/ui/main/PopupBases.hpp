#pragma once
// The bases of the client's screens and the small popups many screens use.
//
// PopableObject: every popup the popup manager opens. Showing activates the object and fades the
// whole screen in over 0.2 s (interactable and blocking input only once the fade ended); hiding
// takes input away at once and fades out over 0.2 s, then runs the manager's action and
// deactivates the object. A new fade always replaces a running one, whose finish never runs; it
// starts from the alpha reached so far. A full-screen popup announces CameraCullingMode::Nothing
// when it has appeared and Normal as soon as it starts to hide, so the world is not drawn behind it.
//
// ConfirmPopup: the yes/no question (kind 19). A second request for the same text while it is
// the current popup is ignored (the configurations compare by text only).
//
// TransitionPanel: the full-screen fade behind scene changes. Show while visible and Hide while
// hidden do nothing and never run their completion.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/PopAbleType.hpp"
#include "engine/core/ISpawnCallbackReceiver.hpp"
#include "engine/popups/Popup.hpp"
#include "logic/core/CameraCullingMode.hpp"
#include "logic/core/ClientServices.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class TweenCanvasGroup;
}

namespace Velmora {

class PopableObject : public Harrowby::Popup, public Harrowby::ISpawnCallbackReceiver {
public:
    static constexpr float TIME_FOR_FADE = 0.2f;
    static constexpr float TIME_TO_SHOW_HIDE = 0.2f;

    PopableObject();

    // Template settings.
    bool IsTopBarVisible = false;
    QuorlinLogic::CameraCullingMode CameraCullingMode = QuorlinLogic::CameraCullingMode::Normal;
    void SetCanvasGroup(Platform::CanvasGroup* group) { _canvasGroup = group; }
    Platform::CanvasGroup* CanvasGroup() const { return _canvasGroup.Get(); }

    void AnimateShow(std::function<void()> onEnabled) override;
    void AnimateHide(std::function<void()> onFinish) override;
    // The engine's exit-button mechanism is not used by the client's screens: both throw.
    void OnClickExit() override;
    void ResetState() override { }

    virtual void Show();
    virtual void Hide();
    virtual void OnHideAnimationFinished();
    virtual void OnShowAnimationFinished();
    virtual void TweenFadeIn();
    // Close buttons are bound to it: closes this popup through the client's popup manager.
    virtual void OnClickExitButton();
    virtual void ListenEvents() { }
    virtual void RemoveEventListeners() { }
    // Once, when the start-up sequence made the popup from its template: warns about a template
    // left active or with an animator (which is removed) and deactivates the object.
    void OnSpawned() override;

    void TweenFadeOut();
    void Fade(float from, float to, std::function<void()> onFinish);
    // The kind the popup was registered under; 0 when none was stored.
    PopAbleType PopupType() const;
    // Whether a fade runs (for tests).
    bool IsFading() const;

protected:
    Harrowby::Button* InstantiateExitButton(Platform::UIRect* mainExitButtonParent) override;

private:
    std::shared_ptr<Harrowby::TweenCanvasGroup> _tween;
    std::function<void()> onHideAnimationFinished;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
};

class ConfirmPopup : public PopableObject {
public:
    // The parameter of the question.
    struct SetupConfig {
        SetupConfig() = default;
        // The text is the translation of the key with its arguments.
        SetupConfig(std::function<void(bool)> onResult, const std::string& tag,
            const std::vector<std::string>& parameters = {});

        std::string text;
        std::function<void(bool)> OnResult;
        // When set, the no button runs it instead of closing the popup.
        std::function<void()> OverridenCloseAction;

        friend bool operator==(const SetupConfig& a, const SetupConfig& b) { return a.text == b.text; }
    };

    void SetText(Platform::Text* text) { _text = text; }
    const SetupConfig* Config() const { return _hasConfig ? &_config : nullptr; }

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickYes();
    void OnClickNo();

private:
    void Close();

    Platform::Ref<Platform::Text> _text;
    std::function<void()> _overridenCloseAction;
    SetupConfig _config;
    bool _hasConfig = false;
};

// The logic's yes/no question through the client's popup manager.
class ConfirmPopupService final : public QuorlinLogic::IConfirmPopup {
public:
    void SetupConfig(std::function<void(bool)> onResult, const std::string& tag,
        const std::vector<std::string>& parameters) override;
};

class TransitionPanel : public Platform::Component {
public:
    TransitionPanel();
    ~TransitionPanel() override;

    // Template settings.
    void SetCanvasGroup(Platform::CanvasGroup* group) { _cnvGroup = group; }
    float TransitionTime = 0.3f;

    static TransitionPanel* Instance() { return _instance; }
    bool IsVisible() const { return _isVisible; }

    static void Enable(bool enabled, std::function<void()> onFinish);
    void Show(std::function<void()> onFinish);
    void Hide(std::function<void()> onFinish);
    // Waitable forms: the task ends when the fade ended (at once without a panel, or when the
    // panel is already in that state).
    static Platform::Task Show();
    static Platform::Task Hide();

protected:
    void OnEnable() override;

private:
    // Marks the new state and stops a running fade; answers the group to fade, or none after the
    // finish ran at once (no group to fade).
    Platform::CanvasGroup* StartFade(bool visible, std::function<void()>& onFinish);

    static TransitionPanel* _instance;
    Platform::Ref<Platform::CanvasGroup> _cnvGroup;
    bool _isVisible = false;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _currentTween;
};

} // namespace Velmora
