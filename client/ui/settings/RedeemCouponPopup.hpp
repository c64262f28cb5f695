#pragma once
// The coupon entry (popup kind RedeemCouponPopup, 34): a text field for the code and a redeem
// button, which hands the typed code to the backend (its length is checked first, the outcome
// shows as an alert).
//
//   RedeemCouponPopup       the popup frame, titled "REDEEM_COUPON", with its close button
//     Window/Content/Input  the field (Text, Placeholder)
//     Window/Redeem         the footer's button
#include "client/ui/main/PopupBases.hpp"

namespace Platform {
class InputField;
}

namespace Velmora {

class RedeemCouponPopup : public PopableObject {
public:
    Platform::Ref<Platform::InputField> _inputField;

    void Setup(const Harrowby::PopupParameter&) override { }
    void OnClickRedeem();
};

} // namespace Velmora
