#pragma once
// The range of a number the player types: an option of the game's executables, an argument of a
// script command or a parameter of the automatic player. One rule for all of them: the number is
// finite; it is 0 where the range allows 0, or else between Min and Max. Min is never below 0.001,
// so a value that is not 0 but too small to mean anything (1e-300) is refused like one too large.
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <system_error>

namespace Velmora {

struct NumberRange {
    double Min = 0.001;
    double Max = 1.0;
    bool AllowZero = false;
    // How the range reads in messages and the documentation ("a number from 0.001 to 600").
    const char* Text = "";

    bool Contains(double value) const
    {
        if (!std::isfinite(value))
            return false;
        if (value == 0)
            return AllowZero;
        return value >= Min && value <= Max;
    }

    // Reads the whole text as a decimal number within the range.
    bool Parse(std::string_view text, double& value) const
    {
        double parsed = 0;
        const char* end = text.data() + text.size();
        auto [last, error] = std::from_chars(text.data(), end, parsed);
        if (text.empty() || error != std::errc() || last != end || !Contains(parsed))
            return false;
        value = parsed;
        return true;
    }
};

} // namespace Velmora
