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
// SlideAbleObject: a panel that lives as long as the game and slides its rectangle between a
// hidden and a shown position (0.2 s) instead of fading; it rests at the base depth (100) while
// closed, fades out during a big bang and back in after it, and may show a lock by player level.
//
// MinimizablePopup: a popup whose body folds to a short height and back (0.2 s); clicks during the
// fold are ignored and the arrows change when it ends.
//
// InformationPopup and InformationPopupBehaviour: a translated text; the second with an optional
// check box that must be ticked before its button acts.
//
// TransitionPanel: the full-screen fade behind scene changes. Show while visible and Hide while
// hidden do nothing and never run their completion.
//
// Every text from outside (a foreign parameter, a translation's arguments) reaches a label
// through EscapeRichText, so no tag in it takes effect.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/shell/PopAbleType.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/VelmoraButton.hpp"
#include "engine/core/ISpawnCallbackReceiver.hpp"
#include "engine/popups/Popup.hpp"
#include "logic/core/CameraCullingMode.hpp"
#include "logic/core/ClientServices.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class SwitchBehaviour;
class TweenCanvasGroup;
class TweenFloat;
class TweenRectTransformPosition;
} // namespace Harrowby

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
    // Runs and forgets the action the manager left for the end of the current hide.
    void RunHideAction();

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

// A panel that slides in and out; it stays active from its spawn on and only its window content
// is shown and hidden.
class SlideAbleObject : public PopableObject {
public:
    // Template settings.
    PopAbleType ToShowAndHide = PopAbleType::Unknown;
    Platform::Vector2 HiddenRectPosition;
    Platform::Vector2 ShownRectPosition;
    Platform::Ref<Harrowby::SwitchBehaviour> Lock;
    Platform::Ref<Platform::CanvasGroup> WindowCanvas;
    Platform::Ref<Platform::RectTransform> Panel;

    void SetupLock();
    void Show() override;
    void Hide() override;
    void OnHideAnimationFinished() override;
    // The panel's handle: closes the top popup while the panel is open (current or beneath
    // another), else opens the panel.
    virtual void ShowHide();
    virtual void TweenIn();
    virtual void TweenOut();
    virtual void Tween(Platform::Vector2 from, Platform::Vector2 to, std::function<void()> onFinish);
    // Activates the panel for good, sorts it at the base depth and hides its window.
    void OnSpawned() override;
    bool IsSliding() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetWindowActive(bool active);

    std::shared_ptr<Harrowby::TweenRectTransformPosition> _slideTween;
    Platform::Subscriptions _subscriptions;
};

// A popup whose wrapper rectangle's top offset tweens between a normal and a minimised value.
class MinimizablePopup : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::RectTransform> WrapperRect;
    float MinimizedHeight = 0.0f;
    float NormalHeight = 0.0f;
    Platform::Ref<Platform::SceneObject> UpArrowObj;
    Platform::Ref<Platform::SceneObject> DownArrowObj;

    bool IsMinimized() const { return _isMinimized; }
    bool IsAbleToUse() const { return _isAbleToUse; }
    void SetupArrow();
    void OnClickMinimize();
    void TweenMinimize();
    void TweenBackToNormal();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void TweenRectHeight(float from, float to);
    void UpdateWrapperRectAnchorMaxYValue(float y);
    void OnMinimiseTweenTweenFinished();

    std::shared_ptr<Harrowby::TweenFloat> _minimizeTween;
    bool _isMinimized = false;
    bool _isAbleToUse = false;
};

// The main screens that sit between the top bar and the bottom menu (the income objects, the
// research): the popup's window spans the screen between the bars with the world visible around
// it (no dim), the close button calls OnClickExitButton, and a fold button left of it minimises the
// window to its title, its arrow pointing down while open and up while folded.
void PlaceBetweenBars(const Kit::PopupFrame& frame, MinimizablePopup& popup);
// The same placement for a popup that does not fold (the age screen): the window between the bars,
// no dim, the close button bound; answers the window's rectangle.
Platform::RectTransform* PlaceBetweenBars(const Kit::PopupFrame& frame, PopableObject& popup);

// A translated text (kind 15).
class InformationPopup : public PopableObject {
public:
    struct SetupConfig {
        std::string Tag;
        std::vector<std::string> Parameters;
        friend bool operator==(const SetupConfig& a, const SetupConfig& b)
        {
            return a.Tag == b.Tag && a.Parameters == b.Parameters;
        }
    };

    void SetText(Platform::Text* text) { _text = text; }
    const SetupConfig* Config() const { return _hasConfig ? &_config : nullptr; }
    void Setup(const Harrowby::PopupParameter& parameter) override;

private:
    Platform::Ref<Platform::Text> _text;
    SetupConfig _config;
    bool _hasConfig = false;
};

// Opens the information popup with its key.
class InformationButton : public Platform::Component {
public:
    std::string LanguageTag;
    void OnClick();
};

// An information text with an optional acknowledgement check box.
class InformationPopupBehaviour : public PopableObject {
public:
    struct SetupConfig {
        std::function<void()> OnResult;
        std::string Tag;
        std::vector<std::string> Parameters;
        bool ReqCheckbox = false;
        friend bool operator==(const SetupConfig& a, const SetupConfig& b)
        {
            return a.Tag == b.Tag && a.Parameters == b.Parameters && a.ReqCheckbox == b.ReqCheckbox;
        }
    };

    // Template settings.
    Platform::Ref<Platform::Text> Text;
    Platform::Ref<ButtonLoader> Button;
    Platform::Ref<Platform::SceneObject> CheckBox;
    Platform::Ref<Harrowby::SwitchBehaviour> IsChecked;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void UpdateButton();
    void OnClickSwitch();
    void OnClickYes();
    const SetupConfig* Config() const { return _hasConfig ? &_config : nullptr; }

private:
    bool Ticked() const;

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
