#pragma once
// A coloured UI element (image or text) as far as tweens need it: the colour it is drawn with.
#include "engine/tweens/Color.hpp"
#include "platform/scene/Component.hpp"

namespace Harrowby {

class Graphic : public Platform::Component {
public:
    Harrowby::Color Color() const { return _color; }
    void SetColor(Harrowby::Color color) { _color = color; }

private:
    Harrowby::Color _color;
};

} // namespace Harrowby
