#pragma once
// Decimal texts of doubles, written from their exact decimal digits in the invariant culture: the
// fixed-decimal rounding and the one-decimal scientific pattern that the engine's and the logic's
// number formatting share. The logic passes its own rules (fifteen significant digits, kept
// zeros, group separators) as parameters.
#include <string>

namespace Harrowby::DecimalText {

struct FixedRules {
    // The digits of the value the rounding starts from: 40 settle every decision exactly; 15 is
    // the precision a decimal text of a double shows.
    int SignificantDigits = 40;
    // Trailing zeros of the fraction dropped ("0.##"), else kept ("0.00000").
    bool TrimZeros = true;
    // A comma between groups of thousands of the whole part.
    bool GroupSeparators = false;
};

// "NaN", "Infinity" or "-Infinity".
std::string NonFinite(double value);
// The value with `decimals` decimals, rounded half away from zero from its first significant
// digits. A result of zero has no sign; a value that is not finite gives NonFinite.
std::string Fixed(double value, int decimals, FixedRules rules = {});
// "#.0e0": one digit, a point, one decimal (rounded half away from zero), "e" and the exponent
// (12345 gives "1.2e4"). A value that is not finite gives NonFinite.
std::string ScientificPattern(double value, int significantDigits = 40);

} // namespace Harrowby::DecimalText
