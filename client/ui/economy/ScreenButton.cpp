#include "client/ui/economy/ScreenButton.hpp"

#include "engine/localisation/TranslatorBehaviour.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Velmora {

ScreenButton ScreenButton::Make(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, Platform::Vector2 size)
{
    ScreenButton made;
    Platform::Button* button = Kit::TextButton(name, parent, offset, size, Kit::ButtonKind::Primary, "");
    made.Button = button;
    for (Platform::Transform* child : button->GetSceneObject()->GetTransform().Children()) {
        Platform::SceneObject* part = child->GetSceneObject();
        if (part->Name() != "Label")
            continue;
        // The screen writes the label: the kit's translation of a key stays off.
        if (auto* translator = part->GetComponent<Harrowby::TranslatorBehaviour>())
            translator->SetEnabled(false);
        made.Label = part->GetComponent<Platform::Text>();
    }
    return made;
}

void ScreenButton::SetText(const std::string& text) const
{
    if (Platform::Text* label = Label.Get())
        label->SetText(text);
}

std::string ScreenButton::Text() const
{
    const Platform::Text* label = Label.Get();
    return label ? label->GetText() : std::string();
}

void ScreenButton::SetKind(Kit::ButtonKind kind) const
{
    if (Platform::Button* button = Button.Get())
        Kit::SetButtonKind(*button, kind);
}

bool ScreenButton::IsInteractable() const
{
    const Platform::Button* button = Button.Get();
    return button && button->IsInteractable();
}

void ScreenButton::SetActive(bool active) const
{
    if (Platform::Button* button = Button.Get())
        button->GetSceneObject()->SetActive(active);
}

bool ScreenButton::IsActive() const
{
    const Platform::Button* button = Button.Get();
    return button && button->GetSceneObject()->ActiveSelf();
}

} // namespace Velmora
