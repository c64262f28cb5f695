#pragma once
// Sprite switches by index: one for a UI image, one for a world sprite renderer. The target is
// looked up on the same scene object when not set. Before the component was first enabled,
// SwitchImage calls wait in a queue and run in order at that first enable.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace Harrowby {

template <class Target> class SpriteSwitchBehaviour : public Platform::Component {
public:
    // Editor settings.
    Platform::Ref<Target> Image;
    std::vector<Platform::SpriteRef> Sprites;

    void SwitchImage(int index)
    {
        if (_isInstantioned) {
            SwitchImageInternal(index);
            return;
        }
        _onEnable.push_back([this, index] { SwitchImage(index); });
    }

    void SwitchImageInternal(int index)
    {
        Target* target = GetImage();
        if (!target) {
            Log::Error("Cannot get image in Image Sprite switch behaviour");
            return;
        }
        if (index < 0 || static_cast<std::size_t>(index) >= Sprites.size()) {
            Log::Error("Can't get sprite by index: " + std::to_string(index) + " in ImageSpriteSwitchBehaviour");
            return;
        }
        target->SetSprite(Sprites[static_cast<std::size_t>(index)]);
    }

    Target* GetImage()
    {
        if (!Image)
            Image = GetComponent<Target>();
        return Image.Get();
    }

protected:
    void OnEnable() override
    {
        _isInstantioned = true;
        auto queued = std::move(_onEnable);
        _onEnable.clear();
        for (auto& call : queued)
            call();
    }

private:
    bool _isInstantioned = false;
    std::vector<std::function<void()>> _onEnable;
};

class ImageSpriteSwitchBehaviour : public SpriteSwitchBehaviour<Platform::Image> { };
class SpriteRendererSwitchBehaviour : public SpriteSwitchBehaviour<Platform::SpriteRenderer> { };

} // namespace Harrowby
