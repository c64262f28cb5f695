#pragma once
// The audio mixes of the game (their numbers are stored in the client settings) and the music.
#include <cstdint>

namespace Velmora {

// The music of a game scene.
enum class Soundtrack : std::int32_t {
    Standard = 0,
    Heaven = 1,
    None = 3,
};

enum class AudioSnapshots : std::int32_t {
    Loading = 0,
    Default = 1,
    DisabledUIAndGameplay = 3,
    DisabledSoundtrack = 4,
    DisabledAll = 5,
};

} // namespace Velmora
