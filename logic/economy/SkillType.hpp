#pragma once
// The effect of a skill of the skill tree.
#include <cstdint>

namespace QuorlinLogic {

enum class SkillType : std::int32_t {
    Unknown = 0,
    JulesModifier = 1,
    WattsModifier = 2,
    ExperienceModifier = 3,
    ResearchTimeModifier = 4,
    IncomeTimeModifier = 5,
    PassiveIncomeMaxOfflineTimeModifier = 6,
    GuildDonateXpModifier = 7,
    GuildDonateCooldownModifier = 8,
    GiftsCooldownModifier = 9,
    AeonProcessCostModifier = 10,
    ExtraExpModifier = 11,
    ExtraExpBooster = 12,
    CatalystDropModifier = 13,
    EnhanceBoost = 14,
};

} // namespace QuorlinLogic
