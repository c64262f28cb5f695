#pragma once
// The random source of loot draws and gift picks. By default every draw uses a new generator seeded
// from the clock; tests and tools replace the source to make the draws deterministic.
#include <cstdint>
#include <functional>

namespace QuorlinLogic::LootRandom {

// Answers an integer in [minInclusive, maxInclusive].
using Source = std::function<std::int64_t(std::int64_t minInclusive, std::int64_t maxInclusive)>;

// Replaces the source; an empty function restores the clock-seeded default.
void SetSource(Source source);
// A draw in [minInclusive, maxInclusive]; a source's answer outside the range is clamped into it.
// A range with max below min answers min.
std::int64_t Next(std::int64_t minInclusive, std::int64_t maxInclusive);

} // namespace QuorlinLogic::LootRandom
