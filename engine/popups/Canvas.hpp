#pragma once
// The canvas a popup is drawn on is the UI's canvas (platform/ui/Canvas.hpp): popups are ordered
// by its sorting order (higher is drawn on top); the sibling order of their scene objects is left
// alone.
#include "platform/ui/Canvas.hpp"

namespace Harrowby {

using Canvas = Platform::Canvas;

} // namespace Harrowby
