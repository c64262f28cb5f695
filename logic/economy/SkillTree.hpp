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

private:
    ModelList<Skill> _skills;
};

} // namespace QuorlinLogic
