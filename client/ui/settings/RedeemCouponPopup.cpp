/*
 * Builds a popup with one text field and sends what the player typed to the backend as a coupon
 * code. MakeRedeemCouponPopup wires the field and both buttons, and the footer button leads to
 * OnClickRedeem, which reads the field at the time of the press.
 */
#include "client/ui/settings/RedeemCouponPopup.hpp"

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/social/Users.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

// The text is passed on exactly as it stands, empty or of the wrong length included, as no check
// is made here. The popup stays open after the call, so the player can correct the code and press
// again. Without an input field nothing is sent.
void RedeemCouponPopup::OnClickRedeem()
{
    if (Platform::InputField* input = _inputField.Get())
        QuorlinLogic::GameManager::Backend().Users().RedeemCoupon(input->GetText());
}

PopableObject* MakeRedeemCouponPopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 560.0f};
    options.TitleKey = "REDEEM_COUPON";
    options.CloseButton = true;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("RedeemCouponPopup", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<RedeemCouponPopup>();
    popup->SetCanvasGroup(frame.Group);
    // Both button listeners share this Ref and test it on each press, so a press does nothing once
    // the popup is gone.
    Platform::Ref<RedeemCouponPopup> self = popup;
    frame.Close->AddListener([self] {
        if (RedeemCouponPopup* p = self.Get())
            p->OnClickExitButton();
    });
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* field = Kit::Centred("Input", *content, {0.0f, 0.0f}, {720.0f, Theme::ButtonHeight});
    Platform::Image* back = Kit::Panel(*field, Theme::PanelRaised, true);
    Kit::LabelStyle style = Kit::Amount;
    style.Alignment = Platform::TextAnchor::MiddleCenter;
    Platform::Text* text = Kit::Label(*Kit::Stretched("Text", *field, Theme::PanelPadding), style);
    // What the player types shows exactly as typed: no tag in it takes effect.
    text->SetRichText(false);
    Kit::LabelStyle hint = Kit::Body;
    hint.Color = Theme::TextMuted;
    hint.Wrap = false;
    // The hint gets the same stretched area and padding as the typed text, so it stands where the
    // code will appear. Its muted colour sets it apart from real input.
    Platform::Text* placeholder
        = Kit::KeyLabel(*Kit::Stretched("Placeholder", *field, Theme::PanelPadding), "ENTER_COUPON_CODE", hint);
    auto* input = field->AddComponent<Platform::InputField>();
    input->TextComponent = text;
    input->Placeholder = placeholder;
    input->TargetGraphic = back;
    // Codes have a fixed length; a little more is let through so the length alert can explain.
    input->SetCharacterLimit(static_cast<int>(QuorlinLogic::Users::COUPON_LENGTH) * 2);
    // OnClickRedeem reaches the typed text only through this reference; left unset, the redeem
    // button would do nothing.
    popup->_inputField = input;
    Kit::FooterButton("Redeem", frame, 0, 1, Kit::ButtonKind::Primary, "REDEEM")->AddListener([self] {
        if (RedeemCouponPopup* p = self.Get())
            p->OnClickRedeem();
    });
    return popup;
}

} // namespace Velmora
