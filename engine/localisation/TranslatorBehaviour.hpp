#pragma once
// A label that shows the translation of one key: when enabled it writes the key's text into the
// text component on its own scene object and writes it again whenever the language changes
// (the engine's OnTranslationChanged); it listens exactly while enabled.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {

class TranslatorBehaviour : public Platform::Component {
public:
    // The key, and a key that replaces it when not empty (the Android form of a text).
    std::string _textTag;
    std::string _androidTextTag;

    // The key in use and a new key, translated at once while enabled.
    const std::string& Key() const { return _androidTextTag.empty() ? _textTag : _androidTextTag; }
    void SetKey(std::string key);
    // Writes the key's translation into the text component; logs "Text Component is null" and
    // does nothing without one.
    void Translate();
    // The text component of this object, found the first time.
    Platform::Text* GetText();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Ref<Platform::Text> _text;
    bool _looked = false;
};

} // namespace Harrowby
