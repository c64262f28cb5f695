#include "client/ui/kit/TextIcons.hpp"

#include <array>

namespace Velmora {
namespace {

// The sheet's index of each icon, by the icon's value from Jule (2) on.
constexpr std::array<int, 30> ICON_INDEX = {
    0, // Jule
    1, // Watt
    2, // Premium
    3, // Video
    5, // Clock
    4, // Experience
    6, // CheckEmpty
    7, // CheckChecked
    8, // GuildCoin
    9, // SpeedTicket
    10, // Bless
    11, // ExpBoost
    12, // VideoTicket
    14, // EventSpinFlower
    13, // EventSpinToken
    16, // EventDarkCardCollectableMaterial
    15, // EventDarkCardToken
    18, // EventCraftBlacksmithCollectableMineral
    19, // EventCraftBlacksmithCollectableEssence
    20, // EventCraftBlacksmithCollectableOre
    17, // EventCraftBlacksmithToken
    25, // EventAlchemistCollectableRoot
    22, // EventAlchemistCollectableEssence
    26, // EventAlchemistCollectableHerb
    27, // EventAlchemistCollectableFlower
    21, // EventAlchemistToken
    24, // EventFlappyToken
    23, // EventFlappyCollectable
    28, // EventEasterEggToken
    29, // EventEasterEggCollectable
};

} // namespace

std::optional<int> IconStringGetter::IndexOf(TextIcon icon)
{
    const int value = static_cast<int>(icon);
    const int slot = value - static_cast<int>(TextIcon::Jule);
    if (slot < 0 || slot >= static_cast<int>(ICON_INDEX.size()))
        return std::nullopt;
    return ICON_INDEX[static_cast<std::size_t>(slot)];
}

std::string IconStringGetter::GetIcon(TextIcon icon)
{
    const std::optional<int> index = IndexOf(icon);
    if (!index)
        return {};
    return "<sprite=\"text_icons\" index=" + std::to_string(*index) + ">";
}

std::string IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType currency)
{
    switch (currency) {
    case QuorlinLogic::CurrencyType::Basic:
        return GetIcon(TextIcon::Jule);
    case QuorlinLogic::CurrencyType::Watts:
        return GetIcon(TextIcon::Watt);
    case QuorlinLogic::CurrencyType::Premium:
        return GetIcon(TextIcon::Premium);
    default:
        return {};
    }
}

} // namespace Velmora
