/*
 * Expands numbered placeholders in one pass from left to right, copying other text as it goes. The
 * helpers share a cursor, `at`, which they move past what they consume, so each parsing step
 * starts where the previous one stopped. The first error ends the pass through Fail(), and the
 * partly built text is dropped.
 */
#include "engine/localisation/CompositeFormat.hpp"

#include <cstddef>

namespace Harrowby {
namespace {

// Alignments and indexes beyond this are refused rather than padded into huge texts.
constexpr std::size_t MAX_NUMBER = 1000000;

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

void SkipBlanks(std::string_view text, std::size_t& at)
{
    while (at < text.size() && text[at] == ' ')
        ++at;
}

// Reads at least one digit and leaves `at` on the first character after the number. The limit is
// checked after each digit, so a long run of digits is refused long before `value` could overflow:
// 1000000 passes, 1000001 does not.
bool ReadNumber(std::string_view text, std::size_t& at, std::size_t& value)
{
    if (at >= text.size() || !IsDigit(text[at]))
        return false;
    value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        value = value * 10 + static_cast<std::size_t>(text[at] - '0');
        if (value > MAX_NUMBER)
            return false;
        ++at;
    }
    return true;
}

std::optional<std::string> Fail(std::string* error, std::string message)
{
    if (error)
        *error = std::move(message);
    return std::nullopt;
}

} // namespace

std::optional<std::string> CompositeFormat::Format(
    std::string_view format, const std::vector<std::string>& arguments, std::string* error)
{
    std::string result;
    result.reserve(format.size());
    std::size_t at = 0;
    while (at < format.size()) {
        char c = format[at];
        // Outside a placeholder a closing brace is valid only when doubled. The one that ends a
        // placeholder is consumed further down and never gets here.
        if (c == '}') {
            if (at + 1 < format.size() && format[at + 1] == '}') {
                result.push_back('}');
                at += 2;
                continue;
            }
            return Fail(error, "a closing brace without an opening one at " + std::to_string(at));
        }
        if (c != '{') {
            result.push_back(c);
            ++at;
            continue;
        }
        // Doubled braces must be tested before a placeholder is parsed: "{{0}}" becomes the
        // literal text "{0}" and uses no argument.
        if (at + 1 < format.size() && format[at + 1] == '{') {
            result.push_back('{');
            at += 2;
            continue;
        }
        // Kept for the error messages, since `at` moves on during parsing.
        const std::size_t start = at;
        ++at;
        std::size_t index = 0;
        // The number must follow the brace directly: "{ 0}" fails, while blanks after the number
        // and around the alignment are skipped.
        if (!ReadNumber(format, at, index))
            return Fail(error, "a placeholder without an argument number at " + std::to_string(start));
        SkipBlanks(format, at);
        bool leftAligned = false;
        std::size_t width = 0;
        if (at < format.size() && format[at] == ',') {
            ++at;
            SkipBlanks(format, at);
            if (at < format.size() && format[at] == '-') {
                leftAligned = true;
                ++at;
            }
            if (!ReadNumber(format, at, width))
                return Fail(error, "a placeholder with a bad alignment at " + std::to_string(start));
            SkipBlanks(format, at);
        }
        if (at < format.size() && format[at] == ':') {
            ++at;
            while (at < format.size() && format[at] != '}') {
                if (format[at] == '{')
                    return Fail(error, "a brace inside the format part at " + std::to_string(at));
                ++at;
            }
        }
        if (at >= format.size() || format[at] != '}')
            return Fail(error, "an unclosed placeholder at " + std::to_string(start));
        ++at;
        if (index >= arguments.size())
            return Fail(error,
                "placeholder {" + std::to_string(index) + "} but " + std::to_string(arguments.size())
                    + " argument(s) given");
        const std::string& argument = arguments[index];
        // The width is a minimum, so a longer argument is never cut. It counts bytes, not visible
        // characters. "{0,-5}|" with "abc" gives two blanks after the text: "abc  |".
        std::size_t padding = width > argument.size() ? width - argument.size() : 0;
        if (!leftAligned)
            result.append(padding, ' ');
        result.append(argument);
        if (leftAligned)
            result.append(padding, ' ');
    }
    return result;
}

} // namespace Harrowby
