#include "engine/localisation/TranslatorBehaviour.hpp"

#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Harrowby {

void TranslatorBehaviour::SetKey(std::string key)
{
    _textTag = std::move(key);
    _androidTextTag.clear();
    if (IsActiveAndEnabled())
        Translate();
}

Platform::Text* TranslatorBehaviour::GetText()
{
    if (!_looked) {
        _looked = true;
        _text = GetSceneObject()->GetComponent<Platform::Text>();
    }
    return _text.Get();
}

void TranslatorBehaviour::Translate()
{
    Platform::Text* text = GetText();
    if (!text) {
        Log::Error("Text Component is null");
        return;
    }
    // A translator wakes when it is added, before its owner gives it a key: without a key there is
    // nothing to look up yet, and the text stays as it is.
    if (Key().empty())
        return;
    text->SetText(LanguageDictionary::Get(Key(), {}));
}

void TranslatorBehaviour::OnEnable()
{
    // Without the engine (a label made before it starts or gone after it stopped) there is no
    // change of language to follow.
    if (EventManager* events = GameMaster::IsInitialized() ? GameMaster::EventManager() : nullptr)
        events->OnTranslationChanged.Add(this, [this] { Translate(); });
    Translate();
}

void TranslatorBehaviour::OnDisable()
{
    if (EventManager* events = GameMaster::IsInitialized() ? GameMaster::EventManager() : nullptr)
        events->OnTranslationChanged.Remove(this);
}

} // namespace Harrowby
