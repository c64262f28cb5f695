#pragma once
// A species of the save ("Species"): unlocking it adds its bonus to one currency's income.
#include <string>

#include "logic/economy/AgeType.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/Rarity.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Specie {
    int Id = 0; // above 0
    std::string Name;
    std::string Description;
    AgeType BelongAge = AgeType::Unknown; // must be set
    QuorlinLogic::Rarity Rarity = QuorlinLogic::Rarity::Unknown;
    int GraphicId = 0;
    CurrencyType CurrencyTypeModifier = CurrencyType::Unknown; // Unknown for none
    float Modifier = 0; // the bonus as a fraction of the income

    HARROWBY_JSON_FIELDS(Id, Name, Description, BelongAge, Rarity, GraphicId, CurrencyTypeModifier, Modifier);
};

} // namespace QuorlinLogic
