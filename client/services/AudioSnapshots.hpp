#pragma once
// The audio mixes of the game (their numbers are stored in the client settings).
#include <cstdint>

namespace Velmora {

enum class AudioSnapshots : std::int32_t {
    Loading = 0,
    Default = 1,
    DisabledUIAndGameplay = 3,
    DisabledSoundtrack = 4,
    DisabledAll = 5,
};

} // namespace Velmora
