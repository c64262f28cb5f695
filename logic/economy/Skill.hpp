#pragma once
// A node of the skill tree ("Skills"). Its unlock requirement comes with the requirements feature.
#include "logic/economy/SkillType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Skill {
    int Id = 0; // above 0 to be choosable
    SkillType Type = SkillType::Unknown;
    float Modifier = 0; // a fraction, or seconds for ResearchTimeModifier

    HARROWBY_JSON_FIELDS(Id, Type, Modifier);
};

} // namespace QuorlinLogic
