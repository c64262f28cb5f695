#pragma once
// The inline icons of rich-text labels: each TextIcon is one sprite of the "text_icons" sheet,
// shown by a sprite tag in the label's text.
#include <cstdint>
#include <optional>
#include <string>

#include "logic/economy/CurrencyType.hpp"

namespace Velmora {

enum class TextIcon : std::int32_t {
    Unknown = 1,
    Jule = 2,
    Watt = 3,
    Premium = 4,
    Video = 5,
    Clock = 6,
    Experience = 7,
    CheckEmpty = 8,
    CheckChecked = 9,
    GuildCoin = 10,
    SpeedTicket = 11,
    Bless = 12,
    ExpBoost = 13,
    VideoTicket = 14,
    EventSpinFlower = 15,
    EventSpinToken = 16,
    EventDarkCardCollectableMaterial = 17,
    EventDarkCardToken = 18,
    EventCraftBlacksmithCollectableMineral = 19,
    EventCraftBlacksmithCollectableEssence = 20,
    EventCraftBlacksmithCollectableOre = 21,
    EventCraftBlacksmithToken = 22,
    EventAlchemistCollectableRoot = 23,
    EventAlchemistCollectableEssence = 24,
    EventAlchemistCollectableHerb = 25,
    EventAlchemistCollectableFlower = 26,
    EventAlchemistToken = 27,
    EventFlappyToken = 28,
    EventFlappyCollectable = 29,
    EventEasterEggToken = 30,
    EventEasterEggCollectable = 31,
};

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
