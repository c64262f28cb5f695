#pragma once
// The base of every popup component. The manager opens and closes it; subclasses animate it and
// fill its content. The sorting depth goes to the canvas on the popup's own scene object.
#include <any>
#include <functional>
#include <vector>

#include "engine/popups/Button.hpp"
#include "engine/popups/Canvas.hpp"
#include "engine/popups/IPopup.hpp"
#include "engine/popups/PopupParameter.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/UIRect.hpp"

namespace Harrowby {

class Popup : public Platform::Component, public IPopup {
public:
    // Editor settings.
    bool HideAll = false;
    bool DontConceal = false;
    bool HaveExitButton = false;
    Platform::Ref<Platform::UIRect> MainExitButtonParent;
    std::vector<Platform::Ref<Button>> AdditionalExitButton;
    Platform::Ref<Button> ExitButton;

    bool IsVisible() const override { return _isVisible; }
    void SetIsVisible(bool visible) override { _isVisible = visible; }
    bool GetDontConceal() const override { return DontConceal; }
    bool IsSameParameter(const PopupParameter& param) const override;
    void SetParameter(const PopupParameter& param) override { _lastParameter = param; }
    bool GetHideAll() const override { return HideAll; }
    void AnimateShow(std::function<void()> onEnabled) override = 0;
    void AnimateHide(std::function<void()> onFinish) override = 0;
    void Setup(const PopupParameter& parameter) override = 0;
    void OnClickExit() override = 0;
    // Logs "Popup doesn't have canvas" without a canvas on the popup's object.
    void SetDepth(int depth) override;
    void ResetState() override = 0;
    void SetPopupType(std::any type) override { _popupType = std::move(type); }

    const PopupParameter& LastParameter() const { return _lastParameter; }
    const std::any& PopupType() const { return _popupType; }
    // The canvas and UI rectangle of the popup's object, looked up on first use.
    Harrowby::Canvas* Canvas();
    Platform::UIRect* Rect();

protected:
    // Makes the exit button under the given parent (when HaveExitButton is set and none exists).
    virtual Button* InstantiateExitButton(Platform::UIRect* mainExitButtonParent) = 0;
    // Wires the exit buttons to OnClickExit. Subclasses that override it call it.
    void OnEnable() override;

private:
    PopupParameter _lastParameter;
    std::any _popupType;
    Platform::Ref<Harrowby::Canvas> _canvas;
    Platform::Ref<Platform::UIRect> _rect;
    bool _isVisible = false;
};

} // namespace Harrowby
