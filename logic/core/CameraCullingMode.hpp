#pragma once
// Whether the world camera draws: popups that cover the whole screen switch it off while shown.
#include <cstdint>

namespace QuorlinLogic {

enum class CameraCullingMode : std::int32_t {
    Nothing = 0,
    Normal = 1,
};

} // namespace QuorlinLogic
