// The fixed-decimal rounding and the scientific pattern the engine's and the logic's number texts
// share, with the engine's rules (the exact digits, zeros dropped) and the logic's (fifteen
// significant digits, zeros kept, group separators).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/localisation/DecimalText.hpp"

namespace Harrowby {
namespace {

using DecimalText::FixedRules;

TEST(DecimalText, FixedRoundsHalfAwayFromZeroFromTheDigitsItIsGiven)
{
    const FixedRules logic{15, true, false};
    const FixedRules table{15, false, true};
    struct Case {
        double Value;
        int Decimals;
        FixedRules Rules;
        const char* Text;
    };
    const Case cases[] = {
        {2.5, 0, {}, "3"},
        {-2.5, 0, {}, "-3"},
        {1.005, 2, {}, "1"}, // 1.00499999999999989... exactly
        {1.005, 2, logic, "1.01"}, // 1.00500000000000 from fifteen digits
        {0.285, 2, {}, "0.28"},
        {0.285, 2, logic, "0.29"},
        {999.995, 2, logic, "1000"},
        {-0.001, 2, {}, "0"}, // zero has no sign
        {1234567.5, 5, table, "1,234,567.50000"},
        {1e21, 0, logic, "1000000000000000000000"},
        {std::numeric_limits<double>::infinity(), 2, {}, "Infinity"},
        {std::nan(""), 2, logic, "NaN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(DecimalText::Fixed(c.Value, c.Decimals, c.Rules), c.Text);
    }
}

TEST(DecimalText, TheScientificPatternKeepsOneDecimal)
{
    EXPECT_EQ(DecimalText::ScientificPattern(12345), "1.2e4");
    EXPECT_EQ(DecimalText::ScientificPattern(99999, 15), "1.0e5");
    EXPECT_EQ(DecimalText::ScientificPattern(-1250), "-1.3e3");
    EXPECT_EQ(DecimalText::ScientificPattern(-std::numeric_limits<double>::infinity()), "-Infinity");
}

} // namespace
} // namespace Harrowby
