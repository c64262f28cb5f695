#pragma once
// The skill tree: the game data's skills by id, level and type, and the sums of the chosen ones
// applied to the values they change (income, prices, times, cooldowns). The sums are cached per
// type under the player record's skills version (Player::SkillsVersion), which every writer of the
// chosen skills changes, and dropped when the tables are replaced.
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/economy/Skill.hpp"

namespace QuorlinLogic {

class SkillTree {
public:
    using SkillList = std::vector<std::shared_ptr<Skill>>;

    // Replaces the tables with the record's skills, in list order.
    void Initialize(const GameSave& save);

    // The skill of the id, or none with an error line.
    std::shared_ptr<Skill> GetById(int id) const;
    // The skills offered at the level, or none.
    const SkillList* GetSkillsForLevel(int lvl) const;
    bool AreSkillsAvailableForLevel(int lvl) const { return GetSkillsForLevel(lvl) != nullptr; }
    // The highest level offering skills; 0 when none does.
    int GetHighestLevelWhereSkillAvaiable() const;

    // The sum of the chosen skills of the type (0 when none).
    float GetModifier(SkillType type) const;
    // Applies that sum to `value`: the research time loses the sum itself (seconds); the income
    // time, the cooldowns and the aeon process cost lose `value` times the sum; every other type
    // gains `value` times the sum. Integer widths compute in double and keep the floor.
    void AddModifier(double& value, SkillType type) const;
    void AddModifier(std::int64_t& value, SkillType type) const;
    void AddModifier(std::int32_t& value, SkillType type) const;
    void AddModifier(float& value, SkillType type) const;

private:
    std::map<int, std::shared_ptr<Skill>> _skills;
    std::map<int, SkillList> _skillsForLevel;
    std::map<SkillType, SkillList> _skillsOfType;

    float ComputeModifier(SkillType type, const Player& player) const;

    // The sum of each type with the skills version it was computed for (0: none).
    struct CachedSum {
        std::uint64_t Version = 0;
        float Sum = 0;
    };
    static constexpr std::size_t CACHED_TYPES = 16;
    mutable std::array<CachedSum, CACHED_TYPES> _cachedSums{};
};

} // namespace QuorlinLogic
