/*
 * Validates a configuration by walking tables that pair a member's name with its value, so one
 * loop serves many members. Plain numbers come first, then the optional integer lists, then the
 * age; the first failure ends the walk, so a later one stays unreported. GameManager runs this
 * check in UpdateModels and UpdateConfig before it takes a configuration over.
 */
#include "logic/core/Config.hpp"

#include <algorithm>
#include <cmath>
#include <type_traits>
#include <utility>

namespace QuorlinLogic {
namespace {

// NaN and both infinities fail along with negative numbers. Positive infinity would pass the
// comparison alone, hence the finite test; zero passes.
bool IsNonNegative(double value)
{
    return std::isfinite(value) && value >= 0;
}

// An absent list and an empty one both pass. For unsigned entries the loop is left out at compile
// time, since they cannot be below zero.
template <class T> bool AllNonNegative(const std::optional<std::vector<T>>& list)
{
    if (!list)
        return true;
    if constexpr (std::is_signed_v<T>)
        return std::all_of(list->begin(), list->end(), [](T entry) { return entry >= 0; });
    else
        return true;
}

} // namespace

std::optional<std::string> Config::FindInvalidMember() const
{
    // The int and float members widen to double without loss, so one table can hold them all. A
    // new number is checked only once it has a row here.
    const std::pair<const char*, double> numbers[] = {
        {"Version", Version},
        {"TutorialVersion", TutorialVersion},
        {"ResearchWatchAdSecondsValue", ResearchWatchAdSecondsValue},
        {"MinimumSecondsForAd", MinimumSecondsForAd},
        {"PremiumCostOfDailyTaskSkip", PremiumCostOfDailyTaskSkip},
        {"SecondsBetweenGifts", SecondsBetweenGifts},
        {"PiggyBankModifier", PiggyBankModifier},
        {"ModifierPerEnhanceStep", ModifierPerEnhanceStep},
        {"ExperiencePerWatt", ExperiencePerWatt},
        {"MaxAllButtonCost", MaxAllButtonCost},
        {"ClaimAllGiftsCost", ClaimAllGiftsCost},
        {"MaxAllButtonMinLevel", MaxAllButtonMinLevel},
        {"AutobotItemId", AutobotItemId},
        {"AutoresearchItemId", AutoresearchItemId},
        {"DefaultAvatarId", DefaultAvatarId},
        {"NumberOfDailyTasksPerDay", NumberOfDailyTasksPerDay},
        {"TicketItemId", TicketItemId},
        {"GuildPartySpecialOfferId", GuildPartySpecialOfferId},
        {"EnhanceSpecialOfferId", EnhanceSpecialOfferId},
        {"MineSpecialOfferId", MineSpecialOfferId},
        {"ExpBoostPotionItemId", ExpBoostPotionItemId},
        {"MinePotionId", MinePotionId},
        {"GreenMineElementId", GreenMineElementId},
        {"IceMineElementId", IceMineElementId},
        {"YellowMineElementId", YellowMineElementId},
        {"FireMineElementId", FireMineElementId},
        {"DailyTasksMaxProgress", DailyTasksMaxProgress},
        {"TimeBetweenGifts", TimeBetweenGifts},
        {"MaxSecondsOffPassiveIncome", MaxSecondsOffPassiveIncome},
        {"IdOfitemThatResetsSkillTree", IdOfitemThatResetsSkillTree},
    };
    for (const auto& [name, value] : numbers) {
        if (!IsNonNegative(value))
            return std::string(name);
    }

    // The rows hold pointers, so no list is copied for the check.
    const std::pair<const char*, const std::optional<std::vector<int>>*> lists[] = {
        {"SkillTreeResetGemsCost", &SkillTreeResetGemsCost},
        {"GameShopRefreshGemsCost", &GameShopRefreshGemsCost},
        {"ListOfMineTrophiesIds", &ListOfMineTrophiesIds},
        {"EnhantBoostersItemIds", &EnhantBoostersItemIds},
        {"RemovedItemsIds", &RemovedItemsIds},
        {"AlwaysUnlockedAvatars", &AlwaysUnlockedAvatars},
        {"GemsPricesForMultipleCraftsAmount", &GemsPricesForMultipleCraftsAmount},
    };
    for (const auto& [name, list] : lists) {
        if (!AllNonNegative(*list))
            return std::string(name);
    }

    // Unknown passes, as it is the member's default; Count itself is already out of range.
    const auto age = static_cast<int>(CurrentLastAgeType);
    if (age < static_cast<int>(AgeType::Unknown) || age >= static_cast<int>(AgeType::Count))
        return std::string("CurrentLastAgeType");
    return std::nullopt;
}

} // namespace QuorlinLogic
