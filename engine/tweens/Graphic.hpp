#pragma once
// A coloured UI element (image or text) is the UI's Graphic (platform/ui/Graphic.hpp).
#include "engine/tweens/Color.hpp"
#include "platform/ui/Graphic.hpp"

namespace Harrowby {

using Graphic = Platform::Graphic;

} // namespace Harrowby
