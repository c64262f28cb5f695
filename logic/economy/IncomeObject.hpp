#pragma once
// An income object of the save ("IncomeObjects", keyed by id) with its state. The income rules,
// the requirements and the run-time cycle state come with the income objects feature.
#include <cstdint>
#include <optional>
#include <vector>

#include "logic/economy/CurrencyType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class IncomeObject {
public:
    // An income object's id is also its family; modifiers aim at one family or, with Unknown, at all.
    enum class Family : std::int32_t {
        Unknown = 0,
        Archeans = 1,
        Bacteria = 2,
        Animals = 3,
        Plants = 4,
        Fungus = 5,
        Protist = 6,
    };

    int Id = 0;
    CurrencyType IncomeCurrencyType = CurrencyType::Unknown;
    std::int64_t InitialAmountPerSecond = 0;
    std::int64_t InitialObjectCost = 0; // Jules
    float CostModifierPerAmount = 0;
    std::int64_t WattsPerObject = 0;
    float TimeForIncome = 1; // base cycle time in seconds
    double CurrentIncomeModifier = 1; // research multiplier of the income
    bool IsAutomaticalyCreated = false;
    double LastCreationTimestamp = 0;
    float SecondsBetweenOneCreation = 0;
    std::optional<std::vector<int>> EnhanceSteps; // none for an object that cannot be enhanced
    int EnhanceStep = 0;
    int Amount = 0;

    Family FamilyType() const { return static_cast<Family>(Id); }

    HARROWBY_JSON_FIELDS(Id, IncomeCurrencyType, InitialAmountPerSecond, InitialObjectCost, CostModifierPerAmount,
        WattsPerObject, TimeForIncome, CurrentIncomeModifier, IsAutomaticalyCreated, LastCreationTimestamp,
        SecondsBetweenOneCreation, EnhanceSteps, EnhanceStep, Amount);
    // FamilyType is written after the fields and ignored on reading.
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        HarrowbyJsonFields(self, visitor);
        visitor.ReadOnly("FamilyType", [&] { return self.FamilyType(); });
    }
};

} // namespace QuorlinLogic
