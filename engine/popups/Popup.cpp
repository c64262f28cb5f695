/*
 * Connects a popup's exit buttons to OnClickExit, passes its sorting depth to its canvas and
 * compares parameters for the manager. Canvas and rectangle are looked up lazily, and SetDepth
 * shares that lookup by going through Canvas().
 */
#include "engine/popups/Popup.hpp"

#include "engine/core/Log.hpp"
#include "engine/popups/CanvasExtension.hpp"
#include "platform/scene/Transform.hpp"

namespace Harrowby {

bool Popup::IsSameParameter(const PopupParameter& param) const
{
    if (!_lastParameter.HasValue())
        return true;
    return _lastParameter == param;
}

Harrowby::Canvas* Popup::Canvas()
{
    // A failed lookup is not remembered, so a canvas added later is found by the next call.
    if (!_canvas)
        _canvas = GetComponent<Harrowby::Canvas>();
    return _canvas.Get();
}

Platform::UIRect* Popup::Rect()
{
    if (!_rect)
        _rect = GetComponent<Platform::UIRect>();
    return _rect.Get();
}

void Popup::SetDepth(int depth)
{
    Harrowby::Canvas* canvas = Canvas();
    if (!canvas) {
        Log::Error("Popup doesn't have canvas");
        return;
    }
    CanvasExtension::SetDepth(canvas, depth);
}

void Popup::OnEnable()
{
    // The handlers hold a weak handle: an exit button outside the popup's object may be clicked
    // after the popup is gone, and then does nothing.
    auto clickExit = [self = Platform::Ref<Popup>(this)] {
        if (Popup* popup = self.Get())
            popup->OnClickExit();
    };
    // The new button is kept in ExitButton, so enabling the popup again does not make a second
    // one.
    if (!ExitButton && HaveExitButton) {
        ExitButton = InstantiateExitButton(MainExitButtonParent.Get());
        if (Button* button = ExitButton.Get()) {
            button->GetTransform()->SetLocalPosition(Platform::Vector3::Zero());
            button->RemoveAllListeners();
            button->AddListener(clickExit);
        } else {
            Log::Error("Exit button is null");
        }
    }
    for (auto& ref : AdditionalExitButton) {
        if (Button* button = ref.Get()) {
            // Enabling can happen repeatedly: without this removal one click would call
            // OnClickExit several times. It also drops listeners added elsewhere.
            button->RemoveAllListeners();
            button->AddListener(clickExit);
        }
    }
}

} // namespace Harrowby
