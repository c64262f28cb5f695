#pragma once
// The random source of loot draws and gift picks: one generator for the process, seeded once from
// the device's entropy on first use, or by Seed (the headless game's --seed) so that a run repeats.
// Tests replace the source to script the draws.
#include <cstdint>
#include <functional>

namespace QuorlinLogic::LootRandom {

// Answers an integer in [minInclusive, maxInclusive].
using Source = std::function<std::int64_t(std::int64_t minInclusive, std::int64_t maxInclusive)>;

// Replaces the source; an empty function restores the process generator.
void SetSource(Source source);
// Seeds the process generator: the draws that follow are the stream of a 64-bit Mersenne Twister
// with that seed (uniform integer distribution per draw).
void Seed(std::uint64_t seed);
// A draw in [minInclusive, maxInclusive]; a source's answer outside the range is clamped into it.
// A range with max below min answers min.
std::int64_t Next(std::int64_t minInclusive, std::int64_t maxInclusive);

} // namespace QuorlinLogic::LootRandom
