#pragma once
// The skill tree: the game data's skills by id, level and type, and the sums of the chosen ones.
//
// Keeping the record's skills is real here; the tables and the modifier sums come with the skill
// tree feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Skill.hpp"

namespace QuorlinLogic {

class SkillTree {
public:
    void Initialize(const GameSave& save) { _skills = save.Skills; }

    // The sum of the chosen skills of the type. No skill counts until the skill tree feature fills
    // it in: 0.
    float GetModifier(SkillType /*type*/) const { return 0; }
    // Applies the sum of the chosen skills of the type to `value`: the research time loses the sum
    // itself (seconds); the income time, the cooldowns and the aeon process cost lose `value` times
    // the sum; every other type gains `value` times the sum.
    void AddModifier(double& value, SkillType type) const
    {
        const double sum = GetModifier(type);
        if (sum == 0)
            return;
        switch (type) {
        case SkillType::ResearchTimeModifier:
            value -= sum;
            return;
        case SkillType::IncomeTimeModifier:
        case SkillType::GuildDonateCooldownModifier:
        case SkillType::GiftsCooldownModifier:
        case SkillType::AeonProcessCostModifier:
            value -= value * sum;
            return;
        default:
            value += value * sum;
            return;
        }
    }

private:
    ModelList<Skill> _skills;
};

} // namespace QuorlinLogic
