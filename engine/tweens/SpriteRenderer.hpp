#pragma once
// A sprite drawn in the world as far as tweens need it: the colour it is tinted with.
#include "engine/tweens/Color.hpp"
#include "platform/scene/Component.hpp"

namespace Harrowby {

class SpriteRenderer : public Platform::Component {
public:
    Harrowby::Color Color() const { return _color; }
    void SetColor(Harrowby::Color color) { _color = color; }

private:
    Harrowby::Color _color;
};

} // namespace Harrowby
