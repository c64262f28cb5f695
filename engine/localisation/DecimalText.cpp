/*
 * Turns doubles into decimal text by working on their digits rather than by further floating-point
 * arithmetic. DigitsOf() takes a limited number of significant digits from the magnitude, and
 * Fixed() and ScientificPattern() pick digits by power of ten, round them by hand and put the sign
 * back. Values that are not finite go to NonFinite() before any digits are taken.
 */
#include "engine/localisation/DecimalText.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <vector>

namespace Harrowby::DecimalText {
namespace {

// The first significant digits of a finite, non-negative value: digit k has the weight
// 10^(Exponent - k); the digits beyond them are zero.
// The digits sit in the value itself (at most 60 of them), so a text formatted again as an
// amount ticks allocates nothing for them.
struct Digits {
    char D[64] = {};
    int Size = 0;
    int Exponent = 0;

    // The digit with weight 10^power, or 0 outside the stored ones, so callers may ask for any
    // place. For 1234.5 Exponent is 3, and At(2) reads D[1], which is 2.
    int At(int power) const
    {
        const int index = Exponent - power;
        return index >= 0 && index < Size ? D[index] - '0' : 0;
    }
};

Digits DigitsOf(double magnitude, int significantDigits)
{
    Digits digits;
    if (magnitude == 0.0) {
        digits.D[0] = '0';
        digits.Size = 1;
        return digits;
    }
    char buffer[128];
    // One digit stands before the point, hence the minus one. The upper bound of 60 keeps the
    // digits within D and the text within the buffer.
    const int precision = std::clamp(significantDigits, 1, 60) - 1;
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = text.find('e');
    for (char c : text.substr(0, e))
        if (c >= '0' && c <= '9' && digits.Size < static_cast<int>(sizeof digits.D))
            digits.D[digits.Size++] = c;
    // from_chars does not accept a leading plus sign, so it is stepped over; a minus sign is read
    // as part of the number.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+' ? 1 : 0), text.data() + text.size(), digits.Exponent);
    return digits;
}

void InsertGroupSeparators(std::string& integerPart)
{
    // Works from the right, so an insertion never shifts the positions still to come: "1234567"
    // becomes "1234,567", then "1,234,567".
    for (int i = static_cast<int>(integerPart.size()) - 3; i > 0; i -= 3)
        integerPart.insert(static_cast<std::size_t>(i), 1, ',');
}

} // namespace

std::string NonFinite(double value)
{
    if (std::isnan(value))
        return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

std::string Fixed(double value, int decimals, FixedRules rules)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const Digits digits = DigitsOf(std::fabs(value), rules.SignificantDigits);
    // At least the units place is kept, so 0.05 still gets its leading 0.
    const int high = std::max(digits.Exponent, 0);
    // Kept between calls (one per thread): an amount formatted every frame reuses its storage.
    thread_local std::vector<int> kept;
    kept.clear();
    for (int power = high; power >= -decimals; --power)
        kept.push_back(digits.At(power));
    int integerCount = high + 1;
    // Rounds half away from zero on the decimal digits, not the binary value: with 15 significant
    // digits, 2.675 to two decimals gives 2.68. The carry runs leftwards through nines, and if it
    // leaves the front a new digit is added: 9.96 to one decimal goes from 9,9 to 1,0,0 and gives
    // "10.0".
    if (digits.At(-decimals - 1) >= 5) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0; --i) {
            if (++kept[static_cast<std::size_t>(i)] < 10)
                break;
            kept[static_cast<std::size_t>(i)] = 0;
        }
        if (i < 0) {
            kept.insert(kept.begin(), 1);
            ++integerCount;
        }
    }
    std::string integerPart;
    for (int i = 0; i < integerCount; ++i)
        integerPart.push_back(static_cast<char>('0' + kept[static_cast<std::size_t>(i)]));
    // For a lone "0" the search finds nothing, and the cap at size - 1 keeps that digit from being
    // erased.
    integerPart.erase(0, std::min(integerPart.find_first_not_of('0'), integerPart.size() - 1));
    std::string fraction;
    for (std::size_t i = static_cast<std::size_t>(integerCount); i < kept.size(); ++i)
        fraction.push_back(static_cast<char>('0' + kept[i]));
    // When all digits are zeros, npos + 1 wraps to 0 and the fraction is emptied, so no point is
    // written either.
    if (rules.TrimZeros)
        fraction.erase(fraction.find_last_not_of('0') + 1);
    // Tested after rounding, so -0.004 to two decimals gives "0.00" without a minus sign.
    const bool zero = std::all_of(kept.begin(), kept.end(), [](int d) { return d == 0; });
    if (rules.GroupSeparators)
        InsertGroupSeparators(integerPart);
    std::string text = value < 0 && !zero ? "-" : "";
    text += integerPart;
    if (!fraction.empty())
        text += "." + fraction;
    return text;
}

std::string ScientificPattern(double value, int significantDigits)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    const Digits digits = DigitsOf(std::fabs(value), significantDigits);
    int first = digits.At(digits.Exponent);
    int second = digits.At(digits.Exponent - 1);
    int exponent = digits.Exponent;
    // The third digit decides the rounding, and a carry out of the first digit raises the
    // exponent: 996000 goes from 9.9 to "1.0e6".
    if (digits.At(digits.Exponent - 2) >= 5 && ++second == 10) {
        second = 0;
        if (++first == 10) {
            first = 1;
            ++exponent;
        }
    }
    std::string text = value < 0 ? "-" : "";
    text += std::to_string(first) + "." + std::to_string(second) + "e" + std::to_string(exponent);
    return text;
}

} // namespace Harrowby::DecimalText
