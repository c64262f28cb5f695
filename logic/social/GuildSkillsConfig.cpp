/*
 * Pairs each guild skill with a number and words the text that shows it. The numbers come from the
 * network configuration or the built-in list, and the entry at index n - 1 belongs to the skill
 * whose enum value is n. The first lookup builds the models and the object keeps them, so the
 * pointers and references it hands out point into its own list and die with it.
 */
#include "logic/social/GuildSkillsConfig.hpp"

#include <cmath>

#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

std::string_view GuildSkillTypeName(GuildSkillType type)
{
    switch (type) {
    case GuildSkillType::MoreMembers:
        return "MoreMembers";
    case GuildSkillType::EnergyIncome:
        return "EnergyIncome";
    case GuildSkillType::PowderIncome:
        return "PowderIncome";
    case GuildSkillType::DonateModifier:
        return "DonateModifier";
    case GuildSkillType::DonateCooldownModifier:
        return "DonateCooldownModifier";
    case GuildSkillType::GiftsCooldownModifier:
        return "GiftsCooldownModifier";
    default:
        return "Unknown";
    }
}

std::string GuildSkillModel::GetDescription() const
{
    const char* key = nullptr;
    switch (Type) {
    case GuildSkillType::MoreMembers: {
        // A whole number of places; a value the server sent out of range names none.
        const double places = std::trunc(ValuePerLevel);
        // 2.9 gives 2 places. The range test has to come before the cast, because converting a
        // double that long long cannot hold is undefined behaviour; NaN, the infinities and
        // magnitudes from 1e15 up give 0.
        const long long whole = std::isfinite(places) && std::abs(places) < 1e15 ? static_cast<long long>(places) : 0;
        return Harrowby::LanguageDictionary::Get("GUILD_SKILL_DESCRIPTION_MEMBERS", {std::to_string(whole)});
    }
    case GuildSkillType::EnergyIncome:
        key = "GUILD_SKILL_DESCRIPTION_MORE_ENERGY";
        break;
    case GuildSkillType::PowderIncome:
        key = "GUILD_SKILL_DESCRIPTION_MORE_POWDER";
        break;
    case GuildSkillType::DonateModifier:
        key = "GUILD_SKILL_DESCRIPTION_DONATE";
        break;
    case GuildSkillType::DonateCooldownModifier:
        key = "GUILD_SKILL_DESCRIPTION_DONATE_COOLDOWN";
        break;
    case GuildSkillType::GiftsCooldownModifier:
        key = "GUILD_SKILL_DESCRIPTION_GIFTS_COOLDOWN";
        break;
    default:
        return {};
    }
    // The key is set on every path to this line, since MoreMembers and the default case have
    // already returned. A new skill type without its own case gets the empty text.
    return Harrowby::LanguageDictionary::Get(key, {Harrowby::StringFormatter::FormatToPercents(ValuePerLevel)});
}

const std::vector<GuildSkillModel>& GuildSkillsConfig::GetGuildSkillModels()
{
    if (_models)
        return *_models;
    std::vector<double> values(BUILT_IN_VALUES.begin(), BUILT_IN_VALUES.end());
    const std::shared_ptr<NetworkConfig> tunables = GameManager::Backend().NetworkConfiguration();
    // A short list is dropped whole, not merged: five server values leave all six built-in ones in
    // force. Entries after the sixth are ignored.
    if (tunables && tunables->GuildSkillsValues && tunables->GuildSkillsValues->size() >= BUILT_IN_VALUES.size())
        values = *tunables->GuildSkillsValues;
    _models.emplace();
    // Counting from 1 skips Unknown. Type 3, PowderIncome, takes values[2], which is 0.05 in the
    // built-in list.
    for (int type = 1; type <= static_cast<int>(BUILT_IN_VALUES.size()); ++type)
        _models->push_back({static_cast<GuildSkillType>(type), values[static_cast<std::size_t>(type - 1)]});
    return *_models;
}

const GuildSkillModel* GuildSkillsConfig::GetByType(GuildSkillType type)
{
    for (const GuildSkillModel& model : GetGuildSkillModels())
        if (model.Type == type)
            return &model;
    return nullptr;
}

} // namespace QuorlinLogic
