#include "client/ui/main/PopupBases.hpp"

#include <any>
#include <memory>
#include <stdexcept>
#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Animator.hpp"

namespace Velmora {
namespace {

void Warning(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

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

void PopableObject::OnClickExit()
{
    throw std::logic_error("Dont use this method");
}

Harrowby::Button* PopableObject::InstantiateExitButton(Platform::UIRect*)
{
    throw std::logic_error("Dont use this method");
}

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

bool PopableObject::IsFading() const
{
    return _tween && !_tween->IsFinished() && !_tween->IsWaitingToBeDestroyed();
}

void PopableObject::OnShowAnimationFinished()
{
    AnnounceCulling(CameraCullingMode);
}

void PopableObject::OnHideAnimationFinished()
{
    if (std::function<void()> action = std::exchange(onHideAnimationFinished, {}))
        action();
    GetSceneObject()->SetActive(false);
}

void PopableObject::OnClickExitButton()
{
    AudioManagerBehaviour::PlayExitClick();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Hide(PopupType(), nullptr);
}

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

PopAbleType PopableObject::PopupType() const
{
    const std::any& stored = Harrowby::Popup::PopupType();
    if (const auto* type = std::any_cast<PopAbleType>(&stored))
        return *type;
    return static_cast<PopAbleType>(0);
}

ConfirmPopup::SetupConfig::SetupConfig(
    std::function<void(bool)> onResult, const std::string& tag, const std::vector<std::string>& parameters)
    : text(Harrowby::LanguageDictionary::Get(tag, parameters))
    , OnResult(std::move(onResult))
{ }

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

TransitionPanel::TransitionPanel()
{
    _instance = this;
}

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
    auto running = std::make_shared<bool>(true);
    TransitionPanel::Enable(show, [running] { *running = false; });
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

} // namespace Velmora
