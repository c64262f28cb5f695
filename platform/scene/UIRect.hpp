#pragma once
// The rectangle of a UI element is the UI's RectTransform (platform/ui/RectTransform.hpp); the
// older name stays for the code that knew it by it.
#include "platform/ui/RectTransform.hpp"

namespace Platform {

using UIRect = RectTransform;

} // namespace Platform
