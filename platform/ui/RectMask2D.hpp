#pragma once
// Clips the elements below it (not itself) to its rectangle: they draw only inside it and take
// pointer input only there. Nested masks clip to the overlap. A rotated mask clips to the box
// around it on the screen.
#include "platform/scene/Component.hpp"

namespace Platform {

class RectMask2D : public Component { };

} // namespace Platform
