/*
 * Wraps a kit button and its label so that a screen can write the text itself. Make is what fills
 * both references, and the other methods look them up again on each call. When a reference gives
 * null, the setters do nothing and the readers return an empty string or false, so callers need no
 * check of their own.
 */
#include "client/ui/economy/ScreenButton.hpp"

#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"

namespace Velmora {

ScreenButton ScreenButton::Make(
    const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, Platform::Vector2 size)
{
    ScreenButton made;
    // The screen writes the label: no key is translated.
    Platform::Button* button = Kit::WrittenTextButton(name, parent, offset, size, Kit::ButtonKind::Primary);
    made.Button = button;
    // Label stays empty if the button has no child of this name; SetText then has no effect, while
    // the button itself still works.
    if (Platform::Transform* label = button->GetSceneObject()->GetTransform().Find("Label"))
        made.Label = label->GetSceneObject()->GetComponent<Platform::Text>();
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
