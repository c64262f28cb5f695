/*
 * Sorts characters by code, turns a float into the double that its shortest decimal text names,
 * and holds the one random engine that the header's shuffle draws from.
 */
#include "engine/core/BraskMath.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace Harrowby {

std::vector<char> BraskMath::SortAlphabetic(const std::vector<char>& characters)
{
    std::vector<char> sorted = characters;
    // Compared as unsigned, since a signed char would put codes from 128 up before the ASCII ones.
    std::sort(sorted.begin(), sorted.end(),
        [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    return sorted;
}

double BraskMath::FloatAsDecimal(float value)
{
    // The income chain asks for the same few sums on every tick: the last answer is kept.
    thread_local float lastValue = 0.0f;
    thread_local double lastResult = 0.0;
    // The bits are compared, not the values: -0.0f does not take the answer stored for 0.0f, and a
    // repeated NaN still matches.
    if (std::memcmp(&value, &lastValue, sizeof value) == 0)
        return lastResult;
    char text[32];
    auto written = std::to_chars(text, text + sizeof(text), value);
    double result = value;
    if (written.ec == std::errc())
        std::from_chars(text, written.ptr, result);
    lastValue = value;
    lastResult = result;
    return result;
}

std::mt19937& BraskMath::RandomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace Harrowby
