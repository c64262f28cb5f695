#pragma once
// The language list (popup kind ChooseLanguagePopup, 14): one slot per language whose texts are
// packaged, the chosen one framed. Tapping a slot stores the language, loads it (the open screens
// relabel themselves) and frames that slot. Closing the list changes nothing else: privacy
// consent is given only by accepting the privacy policy.
//
//   ChooseLanguagePopup     the popup frame, titled "CHOOSE_LANGUAGE", with its close button
//     Window/Content/Slot[i]  Selected (the frame), Flag (the code), Name
#include <functional>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Velmora {

class LanguageSlotBehaviour : public Platform::Component {
public:
    Platform::Ref<Platform::Text> _image; // the flag: the language's code on its tile
    Platform::Ref<Platform::Text> _name;
    Platform::Ref<Platform::SceneObject> _selectedFrame;

    void Set(std::function<void()> onClick, const std::string& flag, bool isSelected);
    void OnClick();
    void Deselect();
    bool IsSelected() const;

private:
    std::function<void()> _onClick;
};

class LanguageChoosePopupBehaviour : public PopableObject {
public:
    struct LanguageSlotSetup {
        std::string LanguageCode;
        std::string LanguageFlag;
    };

    // The language the panel shows as chosen: the stored choice, resolved to a packaged one.
    static std::string ShownLanguage();
    static std::string LanguageName(const std::string& code);
    // Stores and loads a listed (packaged) language; false, changing nothing, for any other code.
    static bool Choose(const std::string& language);

    // Template settings: the slots, and one setup per packaged language.
    std::vector<Platform::Ref<LanguageSlotBehaviour>> _languageSlots;
    std::vector<LanguageSlotSetup> _languageSlotSetups;

    void Setup(const Harrowby::PopupParameter&) override { SetupSlots(); }
    void SetupSlots();
    void OnClickSlot(const std::string& language);
};

} // namespace Velmora
