#pragma once
// Small math helpers.
#include <cmath>
#include <random>
#include <utility>
#include <vector>

namespace Harrowby {

class BraskMath {
public:
    // Angle of the vector (x, y) in degrees, in -180..180.
    static double GetAngleBeetwenPoints(double x, double y) { return std::atan2(y, x) * 57.29578; }

    static bool AlmostEquals(double nr, double number, double precision) { return std::abs(nr - number) <= precision; }
    static bool AlmostEquals(float nr, float number, float precision) { return std::abs(nr - number) <= precision; }

    // A new list with the characters in ascending code order; the argument is untouched.
    static std::vector<char> SortAlphabetic(const std::vector<char>& characters);

    // In-place shuffle: for each i, swap with a uniformly chosen j in i..count-1.
    template <class T> static void Shuffle(std::vector<T>& list)
    {
        auto& engine = RandomEngine();
        for (std::size_t i = 0; i + 1 < list.size(); ++i) {
            std::uniform_int_distribution<std::size_t> pick(i, list.size() - 1);
            std::swap(list[i], list[pick(engine)]);
        }
    }

    // The float's shortest decimal as a double: 0.35f reads as 0.35, not 0.3500000238. Values
    // written as float literals or summed in float then behave as their decimal in double maths.
    static double FloatAsDecimal(float value);

    // The engine's random generator (seeded once per process).
    static std::mt19937& RandomEngine();
};

} // namespace Harrowby
