#include "engine/core/BraskMath.hpp"

#include <algorithm>

namespace Harrowby {

std::vector<char> BraskMath::SortAlphabetic(const std::vector<char>& characters)
{
    std::vector<char> sorted = characters;
    std::sort(sorted.begin(), sorted.end(),
        [](char a, char b) { return static_cast<unsigned char>(a) < static_cast<unsigned char>(b); });
    return sorted;
}

std::mt19937& BraskMath::RandomEngine()
{
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

} // namespace Harrowby
