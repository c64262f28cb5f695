#pragma once
// Small pieces the guild screens share.
#include <string>

#include "engine/localisation/TranslatorBehaviour.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::GuildParts {

// A kit button's label that shows a text of the screen's own (a price, an arrow, none) instead of
// its key: the translation is taken off, so no change of language writes the key back.
inline void SetOwnText(Platform::Button* button, const std::string& text)
{
    if (!button)
        return;
    for (Platform::Transform* child : button->GetSceneObject()->GetTransform().Children()) {
        Platform::SceneObject* object = child->GetSceneObject();
        if (object->Name() != "Label")
            continue;
        if (auto* translator = object->GetComponent<Harrowby::TranslatorBehaviour>())
            translator->Destroy();
        if (auto* label = object->GetComponent<Platform::Text>())
            label->SetText(text);
    }
}

} // namespace Velmora::GuildParts
