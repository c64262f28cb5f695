#pragma once
// A modifier of the game data ("Modifiers", keyed by id): the effect that trophies and guild runes
// list by id.
#include <string>

#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Modifier {
    int Id = 0;
    std::string Name; // localisation key; the text takes the value in percent as argument 0
    float Value = 0; // the size of the effect as a fraction (0.1 is 10 %)
    bool IsProdTime = false;
    bool IsCostModifier = false;
    bool IsDonationXpModifier = false;
    bool IsDonationTimeModifier = false;
    bool IsGiftTimeModifier = false;
    bool IsExperienceModiifer = false;
    bool IsExtraExperienceModiifer = false;
    QuorlinLogic::CurrencyType CurrencyType = QuorlinLogic::CurrencyType::Unknown;
    IncomeObject::Family FamilyTarget = IncomeObject::Family::Unknown; // Unknown for all families

    HARROWBY_JSON_FIELDS(Id, Name, Value, IsProdTime, IsCostModifier, IsDonationXpModifier, IsDonationTimeModifier,
        IsGiftTimeModifier, IsExperienceModiifer, IsExtraExperienceModiifer, CurrencyType, FamilyTarget);

    // Aims at one family rather than all.
    bool IsFamilyModifier() const { return FamilyTarget != IncomeObject::Family::Unknown; }
    // The translated description with the value in percent times the owned amount as argument.
    std::string ToString(double ownedAmount) const;
    // The translated description with the value in percent as argument.
    std::string ToString() const;
};

} // namespace QuorlinLogic
