#pragma once
// A sprite drawn in the world is the UI's SpriteRenderer (platform/ui/SpriteRenderer.hpp).
#include "engine/tweens/Color.hpp"
#include "platform/ui/SpriteRenderer.hpp"

namespace Harrowby {

using SpriteRenderer = Platform::SpriteRenderer;

} // namespace Harrowby
