#include "logic/items/LootRandom.hpp"

#include <algorithm>
#include <chrono>
#include <random>
#include <utility>

namespace QuorlinLogic::LootRandom {
namespace {

Source& Current()
{
    static Source source;
    return source;
}

std::int64_t ClockSeeded(std::int64_t minInclusive, std::int64_t maxInclusive)
{
    const auto seed = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    std::mt19937_64 generator(seed);
    std::uniform_int_distribution<std::int64_t> distribution(minInclusive, maxInclusive);
    return distribution(generator);
}

} // namespace

void SetSource(Source source)
{
    Current() = std::move(source);
}

std::int64_t Next(std::int64_t minInclusive, std::int64_t maxInclusive)
{
    if (maxInclusive <= minInclusive)
        return minInclusive;
    const Source& source = Current();
    const std::int64_t drawn = source ? source(minInclusive, maxInclusive) : ClockSeeded(minInclusive, maxInclusive);
    return std::clamp(drawn, minInclusive, maxInclusive);
}

} // namespace QuorlinLogic::LootRandom
