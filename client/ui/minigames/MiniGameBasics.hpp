#pragma once
// What both mini games share: the fixed step they advance by, the seeded random source they draw
// from (injected, so that a seed and a recorded input replay to the same round), the boxes their
// triggers test, and a round's recorded taps.
//
// A game advances only by whole steps of MINI_GAME_STEP seconds; a view that gets a frame of
// another length keeps the rest for the next frame (MiniGameStepper). A tap belongs to the step
// that runs after it came in.
#include <cstdint>
#include <random>
#include <vector>

namespace Velmora {

inline constexpr float MINI_GAME_STEP = 1.0f / 60.0f;
// A view runs at most this many steps in one frame, so a long stall never runs away.
inline constexpr int MINI_GAME_MAX_STEPS_PER_FRAME = 8;

// One generator per game, from a seed.
class MiniGameRandom {
public:
    explicit MiniGameRandom(std::uint64_t seed = 1)
        : _engine(seed)
    { }
    void Seed(std::uint64_t seed) { _engine.seed(seed); }
    // Uniform over 0..count-1; 0 for no choice.
    int Index(int count);
    // Uniform over [min, max]; min when the range is empty.
    float Range(float min, float max);

private:
    std::mt19937_64 _engine;
};

// An axis-aligned box: the lower left corner and the size, in the game's units.
struct MiniGameBox {
    float X = 0.0f;
    float Y = 0.0f;
    float W = 0.0f;
    float H = 0.0f;
};
bool Overlaps(const MiniGameBox& a, const MiniGameBox& b);

// A trigger's contact with one collider: it fires once when the two start to overlap and again
// only after they parted.
class TriggerContact {
public:
    // Whether this test is the entering edge.
    bool Enter(bool overlapping)
    {
        const bool entered = overlapping && !_inside;
        _inside = overlapping;
        return entered;
    }
    void Clear() { _inside = false; }

private:
    bool _inside = false;
};

// Turns frame times into whole steps.
class MiniGameStepper {
public:
    // How many steps this frame's time makes (at most the cap; the rest of a long frame is dropped).
    int Steps(double frameSeconds);
    void Clear() { _carried = 0.0; }

private:
    double _carried = 0.0;
};

// The seed the next loaded game scene draws from: a fixed one set here (a script, a test), else one
// from the clock.
void SetNextMiniGameSeed(std::uint64_t seed);
std::uint64_t NextMiniGameSeed();

// A round's input: the steps (counted from the start of the round) at which the player tapped.
struct MiniGameRecording {
    std::uint64_t Seed = 1;
    std::vector<int> TapSteps;
};

} // namespace Velmora
