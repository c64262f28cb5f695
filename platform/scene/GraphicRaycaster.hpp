#pragma once
// Lets pointer input hit the UI elements below it while the component is enabled.
#include "platform/scene/Component.hpp"

namespace Platform {

class GraphicRaycaster : public Component { };

} // namespace Platform
