#pragma once
// A clickable UI element is the UI's Button (platform/ui/Controls.hpp): click listeners, whether
// it takes clicks, and a click that runs them when it is interactable and active.
#include "platform/ui/Controls.hpp"

namespace Harrowby {

using Button = Platform::Button;

} // namespace Harrowby
