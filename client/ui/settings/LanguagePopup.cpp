/*
 * Builds the language list and keeps its slots, the stored setting and the loaded language in
 * step. MakeChooseLanguagePopup creates slots and their setups as two parallel vectors, and
 * SetupSlots later joins them by index, fills in the texts and marks the current language. A tap
 * goes from the slot's button to LanguageSlotBehaviour::OnClick, through the stored closure to
 * OnClickSlot, which clears the frames and calls Choose; control then returns to the slot, which
 * frames itself. The selected frame's active flag is the only record of which slot is selected.
 */
#include "client/ui/settings/LanguagePopup.hpp"

#include <algorithm>

#include "client/services/Language.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

void LanguageSlotBehaviour::Set(std::function<void()> onClick, const std::string& flag, bool isSelected)
{
    if (Platform::Text* image = _image.Get())
        image->SetText(flag);
    _onClick = std::move(onClick);
    if (Platform::SceneObject* frame = _selectedFrame.Get())
        frame->SetActive(isSelected);
}

void LanguageSlotBehaviour::OnClick()
{
    // The callback must run first: through OnClickSlot it clears the frame of every visible slot,
    // this one included. Turning the frame on before it would leave no slot framed.
    if (_onClick)
        _onClick();
    if (Platform::SceneObject* frame = _selectedFrame.Get())
        frame->SetActive(true);
}

void LanguageSlotBehaviour::Deselect()
{
    if (Platform::SceneObject* frame = _selectedFrame.Get())
        frame->SetActive(false);
}

bool LanguageSlotBehaviour::IsSelected() const
{
    const Platform::SceneObject* frame = _selectedFrame.Get();
    // ActiveSelf reads the frame's own flag, so the answer does not change when the slot or the
    // popup around it is hidden. A slot without a frame counts as not selected.
    return frame && frame->ActiveSelf();
}

// Without settings the dictionary's main language stands in for the stored choice. Both sources
// pass through Resolve, so the result can be compared directly with the codes in the setups.
std::string LanguageChoosePopupBehaviour::ShownLanguage()
{
    Velmora::Settings* settings = GameMaster::Settings();
    return PackagedLanguages::Resolve(
        settings ? settings->CurrentLanguage() : Harrowby::LanguageDictionary::GetMainLanguageCountryCode());
}

std::string LanguageChoosePopupBehaviour::LanguageName(const std::string& code)
{
    return PackagedLanguages::Name(code);
}

// Can be run again on the same popup, since each slot's texts, callback, visibility and frame are
// set anew. Slots beyond the setups are hidden: with 8 slots and 5 setups, slots 0 to 4 are filled
// and 5 to 7 switched off.
void LanguageChoosePopupBehaviour::SetupSlots()
{
    const std::string shown = ShownLanguage();
    Velmora::Settings* settings = GameMaster::Settings();
    for (std::size_t i = 0; i < _languageSlots.size(); ++i) {
        LanguageSlotBehaviour* slot = _languageSlots[i].Get();
        if (!slot)
            continue;
        if (i >= _languageSlotSetups.size()) {
            slot->GetSceneObject()->SetActive(false);
            continue;
        }
        const LanguageSlotSetup& setup = _languageSlotSetups[i];
        const bool selected = setup.LanguageCode == shown;
        // The shown language may differ from the stored one after Resolve. Writing it back makes
        // the setting agree with the slot that is framed.
        if (selected && settings)
            settings->SetCurrentLanguage(setup.LanguageCode);
        slot->GetSceneObject()->SetActive(true);
        if (Platform::Text* name = slot->_name.Get())
            name->SetText(LanguageName(setup.LanguageCode));
        // The closure stays in the slot after this loop ends, so it takes a Ref to the popup and
        // its own copy of the code, not a reference into the setups vector.
        Platform::Ref<LanguageChoosePopupBehaviour> self = this;
        const std::string code = setup.LanguageCode;
        slot->Set(
            [self, code] {
                if (LanguageChoosePopupBehaviour* popup = self.Get())
                    popup->OnClickSlot(code);
            },
            setup.LanguageFlag, selected);
    }
}

void LanguageChoosePopupBehaviour::OnClickSlot(const std::string& language)
{
    // Hidden slots are passed over. The tapped slot loses its frame here too and gets it back when
    // control returns to its OnClick.
    for (const Platform::Ref<LanguageSlotBehaviour>& slot : _languageSlots)
        if (LanguageSlotBehaviour* s = slot.Get(); s && s->GetSceneObject()->ActiveInHierarchy())
            s->Deselect();
    Choose(language);
}

bool LanguageChoosePopupBehaviour::Choose(const std::string& language)
{
    // Only the listed (packaged, known) codes are taken; anything else is refused.
    if (!PackagedLanguages::IsPackaged(language))
        return false;
    // Settings are optional here: without them the language is still loaded and true is returned,
    // but the choice is not stored.
    if (Velmora::Settings* settings = GameMaster::Settings())
        settings->SetCurrentLanguage(language);
    PackagedLanguages::Choose(language);
    return true;
}

namespace {

constexpr float WINDOW_WIDTH = 936.0f;
constexpr Kit::Vector2 SLOT{WINDOW_WIDTH - Theme::PanelPadding * 2.0f, 136.0f};
// The list shows at most this many slots before the window stops growing.
constexpr std::size_t MAX_ROWS = 8;

} // namespace

PopableObject* MakeChooseLanguagePopup(Platform::RectTransform& parent)
{
    const std::vector<std::string> codes = PackagedLanguages::Codes();
    // The row count is held between 1 and 8, so an empty list still gets a window one row high,
    // and 12 codes give the height of 8 rows.
    const float rows = static_cast<float>(std::clamp<std::size_t>(codes.size(), 1, MAX_ROWS));
    Kit::PopupFrameOptions options;
    options.WindowSize
        = {WINDOW_WIDTH, Theme::TitleBarHeight + rows * (SLOT.Y + Theme::RowGap) + Theme::RowGap + Theme::PanelPadding};
    options.TitleKey = "CHOOSE_LANGUAGE";
    options.CloseButton = true;
    options.Footer = false;
    const Kit::PopupFrame frame = Kit::MakePopupFrame("ChooseLanguagePopup", *parent.GetSceneObject(), options);
    auto* popup = frame.Root->AddComponent<LanguageChoosePopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    Platform::Ref<LanguageChoosePopupBehaviour> self = popup;
    frame.Close->AddListener([self] {
        if (LanguageChoosePopupBehaviour* p = self.Get())
            p->OnClickExitButton();
    });
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    // This is the window height without title bar and bottom padding, which leaves the rows, a gap
    // after each and one extra gap. The slot positions below rely on it, so a change to the
    // WindowSize formula must be matched here.
    const float contentHeight = options.WindowSize.Y - Theme::TitleBarHeight - Theme::PanelPadding;
    for (std::size_t i = 0; i < codes.size() && i < MAX_ROWS; ++i) {
        const float x = 0.0f;
        // A gap above the first slot leaves room for the selected frame around it.
        const float y
            = contentHeight * 0.5f - Theme::RowGap - SLOT.Y * 0.5f - static_cast<float>(i) * (SLOT.Y + Theme::RowGap);
        const std::string name = "Slot[" + std::to_string(i) + "]";
        Platform::SceneObject* slotObject = Kit::Centred(name.c_str(), *content, {x, y}, SLOT);
        Platform::Image* card = Kit::Card(*slotObject, true);
        // The negative inset makes the frame reach past the slot's edges. It starts inactive and
        // stays so until SetupSlots finds the current language.
        Platform::SceneObject* selected = Kit::Stretched("Selected", *slotObject, -Theme::Step);
        Kit::Picture(*selected, Theme::OutlineSprite, Theme::Positive);
        selected->SetActive(false);
        Platform::SceneObject* flag = Kit::Anchored(
            "Flag", *slotObject, {0.0f, 0.5f}, {Theme::RowGap, 0.0f}, {136.0f, SLOT.Y - Theme::RowGap * 2.0f});
        Kit::Panel(*flag, Theme::Panel);
        Kit::LabelStyle flagStyle = Kit::Heading;
        Platform::Text* flagText = Kit::Label(*Kit::Stretched("Code", *flag, Theme::Step), flagStyle);
        Kit::LabelStyle nameStyle = Kit::Body;
        nameStyle.Alignment = Platform::TextAnchor::MiddleLeft;
        nameStyle.Wrap = false;
        Platform::Text* nameText = Kit::Label(*Kit::Anchored("Name", *slotObject, {1.0f, 0.5f},
                                                  {-Theme::PanelPadding, 0.0f}, {SLOT.X - 136.0f - 64.0f, SLOT.Y}),
            nameStyle);
        auto* slot = slotObject->AddComponent<LanguageSlotBehaviour>();
        slot->_image = flagText;
        slot->_name = nameText;
        slot->_selectedFrame = selected;
        auto* button = slotObject->AddComponent<Platform::Button>();
        button->TargetGraphic = card;
        Platform::Ref<LanguageSlotBehaviour> slotRef = slot;
        button->AddListener([slotRef] {
            if (LanguageSlotBehaviour* s = slotRef.Get())
                s->OnClick();
        });
        // Slot and setup are added together so that equal indexes belong to the same language. The
        // code is used twice, as the language code and as the text on the flag tile.
        popup->_languageSlots.push_back(slot);
        popup->_languageSlotSetups.push_back({codes[i], codes[i]});
    }
    return popup;
}

} // namespace Velmora
