#pragma once
// Composite formatting of translated texts: "{0}", "{1}", ... are replaced by the arguments, with
// an optional alignment ("{0,5}" pads on the left, "{0,-5}" on the right) and an optional format
// part ("{0:N2}", ignored: the arguments are texts already). "{{" and "}}" stand for braces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Harrowby {

class CompositeFormat {
public:
    // The formatted text, or none when the format is malformed or names an argument that was not
    // given; `error` (when given) then says what is wrong.
    static std::optional<std::string> Format(
        std::string_view format, const std::vector<std::string>& arguments, std::string* error = nullptr);
};

} // namespace Harrowby
