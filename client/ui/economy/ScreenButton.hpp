#pragma once
// A button of the screen kit whose label the screen writes itself (a translated text with its
// arguments and icon tags), shown as one of the kit's kinds: disabled takes the touches away.
#include <string>

#include "client/ui/kit/Kit.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

struct ScreenButton {
    Platform::Ref<Platform::Button> Button;
    Platform::Ref<Platform::Text> Label;

    // A kit button ("Name", its label "Name/Label") centred in its parent at an offset.
    static ScreenButton Make(
        const char* name, Platform::SceneObject& parent, Platform::Vector2 offset, Platform::Vector2 size);

    void SetText(const std::string& text) const;
    std::string Text() const;
    void SetKind(Kit::ButtonKind kind) const;
    bool IsInteractable() const;
    void SetActive(bool active) const;
    bool IsActive() const;
};

} // namespace Velmora
