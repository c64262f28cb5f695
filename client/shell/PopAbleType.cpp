/*
 * Translates between popup kinds and their names by searching a list built at compile time from
 * the kinds table.
 */
#include "client/shell/PopAbleType.hpp"

#include <string>

namespace Velmora {
namespace {

struct NamedKind {
    PopAbleType Kind;
    std::string_view Name;
};

// A row such as Shop becomes {PopAbleType::Shop, "Shop"}, so names follow the enumerators'
// spelling.
constexpr NamedKind NAMES[] = {
#define VELMORA_POPUP_NAME(kind, number, builder, example) {PopAbleType::kind, #kind},
    VELMORA_POPUP_KINDS(VELMORA_POPUP_NAME)
#undef VELMORA_POPUP_NAME
};

} // namespace

std::string ToString(PopAbleType type)
{
    for (const NamedKind& row : NAMES)
        if (row.Kind == type)
            return std::string(row.Name);
    return std::to_string(static_cast<std::int32_t>(type));
}

std::optional<PopAbleType> PopAbleTypeFromName(std::string_view name)
{
    // The match is exact, including upper and lower case, and a number as text is not accepted.
    for (const NamedKind& row : NAMES)
        if (row.Name == name)
            return row.Kind;
    return std::nullopt;
}

} // namespace Velmora
