#pragma once
// A node of the skill tree ("Skills"): offered at the level of its unlock requirement, chosen at
// most one a level, and adding its value to one kind of effect.
#include <memory>

#include "logic/economy/SkillType.hpp"
#include "logic/items/Requirements.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Skill {
    // The level answered for a skill without an unlock requirement: never reached.
    static constexpr int UNREACHABLE_LEVEL = 999;

    int Id = 0; // unique; above 0 to be choosable
    std::shared_ptr<Requirements> UnlockRequirement; // its Level is the level offering the skill
    SkillType Type = SkillType::Unknown;
    float Modifier = 0; // a fraction, or seconds for ResearchTimeModifier

    HARROWBY_JSON_FIELDS(Id, UnlockRequirement, Type, Modifier);

    // Whether the player has chosen it.
    bool IsChosen() const;
    // The level offering it; UNREACHABLE_LEVEL with an error line without a requirement.
    int RequiredLevel() const;
    // No skill chosen yet at its level, and its requirement is met.
    bool IsAbleToChoose() const;
    // Chooses it when able; otherwise a warning and nothing changes.
    void Choose() const;
};

} // namespace QuorlinLogic
