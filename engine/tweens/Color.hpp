#pragma once
// The engine's colour is the platform UI's (see platform/ui/Color.hpp).
#include "platform/ui/Color.hpp"

namespace Harrowby {

using Color = Platform::Color;

} // namespace Harrowby
