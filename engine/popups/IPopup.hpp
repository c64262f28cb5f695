#pragma once
// What the popup manager needs of a popup. The manager keeps IsVisible: true once a show
// animation reports that the popup is enabled, false once a hide animation has ended.
#include <any>
#include <functional>

#include "engine/popups/PopupParameter.hpp"

namespace Harrowby {

class IPopup {
public:
    virtual ~IPopup() = default;

    virtual bool IsVisible() const = 0;
    virtual void SetIsVisible(bool visible) = 0;
    // Showing this popup leaves the current one open beneath it.
    virtual bool GetDontConceal() const = 0;
    // True when no parameter was remembered yet, otherwise whether the remembered one equals it.
    virtual bool IsSameParameter(const PopupParameter& param) const = 0;
    virtual void SetParameter(const PopupParameter& param) = 0;
    // Showing this popup first hides every open popup.
    virtual bool GetHideAll() const = 0;
    // Starts the show animation; `onEnabled` runs once the popup is on screen (it may run at once).
    virtual void AnimateShow(std::function<void()> onEnabled) = 0;
    // Starts the hide animation; `onFinish` runs when it has ended (it may run at once).
    virtual void AnimateHide(std::function<void()> onFinish) = 0;
    // Fills the content for the parameter.
    virtual void Setup(const PopupParameter& parameter) = 0;
    virtual void OnClickExit() = 0;
    // The sorting depth among the popups: higher is drawn above.
    virtual void SetDepth(int depth) = 0;
    virtual void ResetState() = 0;
    // The key the popup is registered under.
    virtual void SetPopupType(std::any type) = 0;
};

} // namespace Harrowby
