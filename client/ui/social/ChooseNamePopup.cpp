/*
 * Lets the player type a nickname and closes once the users service takes it. MakeChooseNamePopup
 * builds the frame, the hint, the field and the two buttons, then stores in the behaviour the
 * references its methods use. Setup prepares an opening by emptying the field and fixing whether
 * the popup may be closed. Accepting and closing both end in OnClickExitButton, but by different
 * conditions: the service's answer for the first, _canBeClosed for the second.
 */
#include "client/ui/social/ChooseNamePopup.hpp"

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

void ChooseNamePopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const bool* closable = parameter.Get<bool>();
    // Get gives a null pointer when the parameter holds no bool, and that counts as closable, so a
    // stored false is the one value that locks the popup. The flag is written at every Setup, so a
    // locked opening does not carry over to the next one.
    _canBeClosed = !closable || *closable;
    if (Platform::InputField* input = _inputField.Get())
        input->SetText("");
    if (Platform::Button* close = _closeButton.Get())
        close->GetSceneObject()->SetActive(_canBeClosed);
}

void ChooseNamePopupBehaviour::OnClickAccept()
{
    Platform::InputField* input = _inputField.Get();
    if (!input)
        return;
    // A false result leaves the popup and the typed text as they are, ready for correcting. On
    // success _canBeClosed is not consulted, so an accepted name also closes a locked popup.
    if (QuorlinLogic::GameManager::Backend().Users().ChangeNickName(input->GetText()))
        OnClickExitButton();
}

PopableObject* MakeChooseNamePopup(Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {936.0f, 680.0f};
    options.TitleKey = "CHOOSE_NICKNAME";
    options.CloseButton = true;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("ChangeNickname", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<ChooseNamePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    popup->_closeButton = frame.Close;
    Platform::Ref<ChooseNamePopupBehaviour> self = popup;
    // The listener holds a Ref and resolves it at the tap, so it does nothing once the popup is
    // gone. CanBeClosed is tested here as well, besides Setup hiding the button.
    frame.Close->AddListener([self] {
        if (ChooseNamePopupBehaviour* p = self.Get(); p && p->CanBeClosed())
            p->OnClickExitButton();
    });
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* hint = Kit::TopBand("Hint", *content, 112.0f, 0.0f, 0.0f);
    Kit::LabelStyle hintStyle = Kit::Small;
    Kit::KeyLabel(*hint, "CHOOSE_NICKNAME_HINT", hintStyle);
    Platform::SceneObject* field = Kit::Centred("Input", *content, {0.0f, -64.0f}, {720.0f, Theme::ButtonHeight});
    Platform::Image* back = Kit::Panel(*field, Theme::PanelRaised, true);
    Kit::LabelStyle style = Kit::Amount;
    style.Alignment = Platform::TextAnchor::MiddleCenter;
    Platform::Text* text = Kit::Label(*Kit::Stretched("Text", *field, Theme::PanelPadding), style);
    // What the player types shows exactly as typed: no tag in it takes effect.
    text->SetRichText(false);
    Kit::LabelStyle placeholderStyle = Kit::Body;
    placeholderStyle.Color = Theme::TextMuted;
    placeholderStyle.Wrap = false;
    Platform::Text* placeholder = Kit::KeyLabel(
        *Kit::Stretched("Placeholder", *field, Theme::PanelPadding), "ENTER_NICKNAME", placeholderStyle);
    auto* input = field->AddComponent<Platform::InputField>();
    input->TextComponent = text;
    input->Placeholder = placeholder;
    input->TargetGraphic = back;
    // A little more than the longest nickname is let through, so that the length alert explains.
    input->SetCharacterLimit(24);
    popup->_inputField = input;
    Kit::FooterButton("Accept", frame, 0, 1, Kit::ButtonKind::Primary, "ACCEPT_NICKNAME")->AddListener([self] {
        if (ChooseNamePopupBehaviour* p = self.Get())
            p->OnClickAccept();
    });
    return popup;
}

} // namespace Velmora
