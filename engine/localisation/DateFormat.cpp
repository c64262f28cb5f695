/*
 * Writes a date by walking a pattern and replacing each run of equal specifier letters with a
 * field of the date. Format() first swaps a one-letter standard format for its full pattern, then
 * splits the date once and handles run after run. The fields are printed as they come, with no
 * zone conversion, and the names are fixed English ones.
 */
#include "engine/localisation/DateFormat.hpp"

#include <array>
#include <chrono>
#include <cstdlib>

namespace Harrowby {
namespace {

// Indexed by Fields::WeekDay, so Sunday has to stay first.
constexpr std::array<const char*, 7> DAY_NAMES
    = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 12> MONTH_NAMES = {"January", "February", "March", "April", "May", "June", "July",
    "August", "September", "October", "November", "December"};

struct Fields {
    long long Year = 1;
    unsigned Month = 1;
    unsigned Day = 1;
    unsigned WeekDay = 0; // 0 is Sunday
    long long Hour = 0;
    long long Minute = 0;
    long long Second = 0;
    long long Millisecond = 0;
};

Fields Split(DateTime date)
{
    using namespace std::chrono;
    // Rounding down rather than towards zero keeps the time of day non-negative before 1970: one
    // millisecond before the epoch splits into 31 December 1969, 23:59:59.999.
    auto day = floor<days>(date);
    year_month_day ymd{day};
    hh_mm_ss<milliseconds> time{date - day};
    Fields fields;
    fields.Year = static_cast<int>(ymd.year());
    fields.Month = static_cast<unsigned>(ymd.month());
    fields.Day = static_cast<unsigned>(ymd.day());
    fields.WeekDay = weekday{day}.c_encoding();
    fields.Hour = time.hours().count();
    fields.Minute = time.minutes().count();
    fields.Second = time.seconds().count();
    fields.Millisecond = time.subseconds().count();
    return fields;
}

// Pads with zeros up to `width` digits and never shortens. The sign is set apart first and not
// counted, so 7 with width 2 gives "07" and -5 with width 4 gives "-0005".
std::string Padded(long long value, std::size_t width)
{
    bool negative = value < 0;
    std::string digits = std::to_string(negative ? -value : value);
    if (digits.size() < width)
        digits.insert(0, width - digits.size(), '0');
    return negative ? "-" + digits : digits;
}

// The full pattern of a standard letter, or an empty view for other letters, which Format() takes
// as "not standard". The views point at string literals, so they stay valid after the return.
std::string_view Standard(char letter)
{
    switch (letter) {
    case 'd':
        return "MM/dd/yyyy";
    case 'D':
        return "dddd, dd MMMM yyyy";
    case 'f':
        return "dddd, dd MMMM yyyy HH:mm";
    case 'F':
        return "dddd, dd MMMM yyyy HH:mm:ss";
    case 'g':
        return "MM/dd/yyyy HH:mm";
    case 'G':
        return "MM/dd/yyyy HH:mm:ss";
    case 'M':
    case 'm':
        return "MMMM dd";
    case 'o':
    case 'O':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffff";
    case 'r':
    case 'R':
        // The quotes matter: without them the M in GMT would be replaced by the month number.
        return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
    case 's':
        return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
    case 't':
        return "HH:mm";
    case 'T':
        return "HH:mm:ss";
    case 'u':
        return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
    case 'Y':
    case 'y':
        return "yyyy MMMM";
    default:
        return {};
    }
}

// The fraction of a second to `count` digits (milliseconds precision, zeros beyond).
std::string Fraction(long long millisecond, std::size_t count, bool trimZeros)
{
    // Padding to three digits comes first so that each digit keeps its place: 45 ms is "045", and
    // two digits of it are "04", cut off and not rounded. Trimming can leave nothing at all, as
    // for 0 ms.
    std::string digits = Padded(millisecond, 3);
    if (count <= 3)
        digits.resize(count);
    else
        digits.append(count - 3, '0');
    if (trimZeros) {
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
    }
    return digits;
}

} // namespace

std::string DateFormat::Format(DateTime date, std::string_view format)
{
    if (format.empty())
        format = "G";
    // Only a pattern of exactly one character can be standard. "d" becomes the short date, while
    // "%d" has two characters and so reaches the loop as the bare day number. A lone "H" is not
    // standard and also stays a custom specifier.
    if (format.size() == 1 && !Standard(format[0]).empty())
        format = Standard(format[0]);
    const Fields f = Split(date);
    std::string out;
    std::size_t at = 0;
    while (at < format.size()) {
        char c = format[at];
        // The length of the run picks the form of the field, and the whole run is consumed at the
        // bottom of the loop, including letters beyond the longest known form.
        std::size_t run = 1;
        while (at + run < format.size() && format[at + run] == c)
            ++run;
        switch (c) {
        case 'd':
            if (run <= 2)
                out += Padded(f.Day, run);
            else
                out += run == 3 ? std::string(DAY_NAMES[f.WeekDay]).substr(0, 3) : DAY_NAMES[f.WeekDay];
            break;
        case 'M':
            if (run <= 2)
                out += Padded(f.Month, run);
            else
                out += run == 3 ? std::string(MONTH_NAMES[f.Month - 1]).substr(0, 3) : MONTH_NAMES[f.Month - 1];
            break;
        case 'y':
            // One or two letters keep the last two digits of the year: 2005 gives "5" for y and
            // "05" for yy. Longer runs pad the full year to the run's length.
            out += run <= 2 ? Padded(std::llabs(f.Year) % 100, run) : Padded(f.Year, run);
            break;
        case 'h':
            // Hours 0 and 12 both show as 12 on a 12-hour clock; 13 shows as 1.
            out += Padded(f.Hour % 12 == 0 ? 12 : f.Hour % 12, run >= 2 ? 2 : 1);
            break;
        case 'H':
            out += Padded(f.Hour, run >= 2 ? 2 : 1);
            break;
        case 'm':
            out += Padded(f.Minute, run >= 2 ? 2 : 1);
            break;
        case 's':
            out += Padded(f.Second, run >= 2 ? 2 : 1);
            break;
        case 'f':
        case 'F':
            out += Fraction(f.Millisecond, run > 7 ? 7 : run, c == 'F');
            break;
        case 't':
            out += run == 1 ? (f.Hour < 12 ? "A" : "P") : (f.Hour < 12 ? "AM" : "PM");
            break;
        // Quoted text is copied up to the next quote of the same kind, or to the end when none
        // follows. The branch sets `at` itself and uses continue, because the run length has no
        // meaning here: '' is an empty quotation, not a run of two.
        case '\'':
        case '"': {
            std::size_t end = format.find(c, at + 1);
            std::size_t stop = end == std::string_view::npos ? format.size() : end;
            out.append(format.substr(at + 1, stop - at - 1));
            at = end == std::string_view::npos ? format.size() : end + 1;
            continue;
        }
        // Takes just one backslash and the character after it, whatever the run length. A
        // backslash at the very end writes nothing, and `at` then passes the end and stops the
        // loop.
        case '\\':
            if (at + 1 < format.size())
                out.push_back(format[at + 1]);
            at += 2;
            continue;
        case '%':
            at += 1;
            continue;
        default:
            out.append(run, c);
            break;
        }
        at += run;
    }
    return out;
}

} // namespace Harrowby
