/*
 * Gives integers in a closed range from a replaceable source, or from the process generator when
 * none is set.
 */
#include "logic/items/LootRandom.hpp"

#include <algorithm>
#include <random>
#include <utility>

namespace QuorlinLogic::LootRandom {
namespace {

Source& Current()
{
    static Source source;
    return source;
}

std::mt19937_64& Generator()
{
    static std::mt19937_64 generator = [] {
        std::random_device device;
        std::seed_seq seed{device(), device(), device(), device()};
        return std::mt19937_64(seed);
    }();
    return generator;
}

} // namespace

void SetSource(Source source)
{
    Current() = std::move(source);
}

void Seed(std::uint64_t seed)
{
    // Leaves a replaced source in force; the seed shows only in draws from the generator.
    Generator().seed(seed);
}

std::int64_t Next(std::int64_t minInclusive, std::int64_t maxInclusive)
{
    // The distribution requires min not above max. A range of one value also uses up no draw.
    if (maxInclusive <= minInclusive)
        return minInclusive;
    const Source& source = Current();
    const std::int64_t drawn = source
        ? source(minInclusive, maxInclusive)
        : std::uniform_int_distribution<std::int64_t>(minInclusive, maxInclusive)(Generator());
    return std::clamp(drawn, minInclusive, maxInclusive);
}

} // namespace QuorlinLogic::LootRandom
