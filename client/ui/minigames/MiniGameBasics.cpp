/*
 * Supplies the seeds, the random draws, the overlap test and the frame-to-step conversion that the
 * mini games run on.
 */
#include "client/ui/minigames/MiniGameBasics.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>

namespace Velmora {
namespace {

std::optional<std::uint64_t>& FixedSeed()
{
    static std::optional<std::uint64_t> seed;
    return seed;
}

} // namespace

void SetNextMiniGameSeed(std::uint64_t seed)
{
    FixedSeed() = seed;
}

std::uint64_t NextMiniGameSeed()
{
    // A fixed seed is not used up: once set, each later call returns it.
    if (FixedSeed())
        return *FixedSeed();
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int MiniGameRandom::Index(int count)
{
    if (count <= 1)
        return 0;
    const int drawn = std::uniform_int_distribution<int>(0, count - 1)(_engine);
    return std::clamp(drawn, 0, count - 1);
}

float MiniGameRandom::Range(float min, float max)
{
    if (!(max > min))
        return min;
    return std::uniform_real_distribution<float>(min, max)(_engine);
}

bool Overlaps(const MiniGameBox& a, const MiniGameBox& b)
{
    // Strict on all sides, so boxes that merely share an edge do not touch.
    return a.X < b.X + b.W && b.X < a.X + a.W && a.Y < b.Y + b.H && b.Y < a.Y + a.H;
}

int MiniGameStepper::Steps(double frameSeconds)
{
    if (!std::isfinite(frameSeconds) || frameSeconds <= 0.0)
        return 0;
    _carried += frameSeconds;
    // A frame of exactly one step counts as one even after rounding.
    constexpr double EPSILON = 1e-7;
    int steps = static_cast<int>(std::floor((_carried + EPSILON) / MINI_GAME_STEP));
    // The tolerance can grant a step slightly early; the leftover would then be below zero and is
    // held at 0.
    _carried = std::max(0.0, _carried - steps * static_cast<double>(MINI_GAME_STEP));
    // A stall of 0.2 seconds makes 12 steps: 8 run and the rest of the time is forgotten.
    if (steps > MINI_GAME_MAX_STEPS_PER_FRAME) {
        steps = MINI_GAME_MAX_STEPS_PER_FRAME;
        _carried = 0.0;
    }
    return steps;
}

} // namespace Velmora
