#pragma once
// The nickname popup (kind ChangeNickname, 27): a text field and an accept button that hands the
// typed name to the users service, which checks it (3 to 12 characters, no space, none of the
// forbidden characters) with its own alerts and sends it. An accepted name closes the popup; a
// refused one keeps it open. Opened with false it cannot be closed (the profile asks a logged-in
// player without a nickname for one); with true or nothing it has its close button.
//
//   ChangeNickname          the popup frame, titled "CHOOSE_NICKNAME", its close button "Window/Close"
//     Window/Content/Hint   what a nickname may hold
//     Window/Content/Input  the field (Text, Placeholder)
//     Window/Accept         the footer's button
#include "client/ui/main/PopupBases.hpp"

namespace Platform {
class Button;
class InputField;
} // namespace Platform

namespace Velmora {

class ChooseNamePopupBehaviour : public PopableObject {
public:
    Platform::Ref<Platform::InputField> _inputField;
    Platform::Ref<Platform::Button> _closeButton;

    // The parameter: a bool saying whether the popup may be closed (none: it may).
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickAccept();
    bool CanBeClosed() const { return _canBeClosed; }

private:
    bool _canBeClosed = true;
};

} // namespace Velmora
