#pragma once
// Date and time texts from a format in the invariant (English) culture. Custom specifiers: d, dd
// (day), ddd, dddd (day name), M, MM (month), MMM, MMMM (month name), y, yy, yyy, yyyy (year),
// h, hh (12-hour), H, HH (24-hour), m, mm, s, ss, f..fffffff and F..FFFFFFF (fractions, the F form
// without trailing zeros), t, tt (A/P, AM/PM), ':' and '/' separators; quoted texts ('...' or
// "..."), '\' escapes the next character and '%' marks a lone specifier. A format of one letter is
// a standard format (d, D, f, F, g, G, M, m, o, O, r, R, s, t, T, u, Y, y); the empty format is G.
// Any other character is written as it is.
#include <string>
#include <string_view>

#include "engine/data/Timer.hpp"

namespace Harrowby {

class DateFormat {
public:
    static std::string Format(DateTime date, std::string_view format);
};

} // namespace Harrowby
