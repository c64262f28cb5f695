#pragma once
// The effects of the soul of the god. An effect configuration's EnhanceId is one of these values
// (the numbers are the same), and each entry of the user's enhance list names one.
#include <cstdint>
#include <string_view>

namespace QuorlinLogic {

enum class SoulOfTheGodEnhanceType : std::int32_t {
    Unknown = 0,
    GuildDonateExpBoost = 1, // shown only
    ExperienceBoost = 2, // the experience of a big bang is multiplied by 1 + total
    StaminaAddition = 3, // the hell mine's maximum stamina grows by the total (rounded half to even)
    StaminaTimeCut = 4, // the hell mine's seconds per stamina point shrink by the floor of the total
    EnergyIncome = 5, // added to the income multiplier of the income objects
    PowderIncome = 6, // the Watts of buying income objects are multiplied by 1 + total
    CatalystDropChance = 7, // shown only
    ExtraExperience = 8, // shown only
    ExtraExperienceBoost = 9, // the extra-level income boost a becomes a x (1 + skill + total)
};

// The highest effect value; ids above it (and 0) have no effect.
inline constexpr int SOUL_EFFECT_COUNT = 9;

// The enumeration member's name ("ExperienceBoost"); the decimal value for one without a name.
std::string_view SoulOfTheGodEnhanceTypeName(SoulOfTheGodEnhanceType type);

// Converts an effect id to its type unchanged (the values are the same numbers).
struct SoulEffectConfigModelExtension {
    static SoulOfTheGodEnhanceType GetEnhanceType(int enhanceId)
    {
        return static_cast<SoulOfTheGodEnhanceType>(enhanceId);
    }
};

} // namespace QuorlinLogic
