#pragma once
// The inline icons of rich-text labels: each TextIcon is one sprite of the "text_icons" sheet,
// shown by a sprite tag in the label's text.
#include <cstdint>
#include <optional>
#include <string>

#include "logic/economy/CurrencyType.hpp"
#include "logic/items/TextIcon.hpp"

namespace Velmora {

// The one enumeration of inline icons, shared with the item templates of the logic.
using QuorlinLogic::TextIcon;

class IconStringGetter {
public:
    // The sprite tag; {0} is the sprite's index in the sheet.
    static constexpr const char* TEXT_ICON_FORMAT = "<sprite=\"text_icons\" index={0}>";
    static constexpr const char* SHEET = "text_icons";

    // The icon's sprite index in the sheet; none for Unknown and for values outside the table.
    static std::optional<int> IndexOf(TextIcon icon);
    // The sprite tag of the icon; empty for an icon without an index.
    static std::string GetIcon(TextIcon icon);
    // Jules, Watts and gems have their icons; any other currency gives an empty text.
    static std::string GetCurrencyIcon(QuorlinLogic::CurrencyType currency);
};

} // namespace Velmora
