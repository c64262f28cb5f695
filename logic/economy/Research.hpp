#pragma once
// A research of the save ("Researches") with its state. The research rules and the requirements
// come with the research feature.
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Timer.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Research {
public:
    virtual ~Research() = default;

    int Id = 0; // ids 0 and below are not loaded
    int IncomeObjectTargetId = 0; // 0 or less for none
    bool IncomeTargetWillBeAutomaticalyCreated = false;
    double IncomeObjectMultiplier = 0; // applied only when at least 1
    std::string IncomeObjectName;
    std::string IncomeObjectDescription;
    int GraphicId = 0;
    int SpecieIdToUnlock = 0;
    int AmountOfSecondsTillPurchase = 0;
    std::string Name;
    std::string Description;
    double InventionCost = 0; // Jules
    double InventionTime = 0; // seconds
    bool HaveAddedModifier = false;
    bool HaveAddedAutomaticCreation = false;
    bool HaveAddedSpecieId = false;
    bool IsDTMarked = false;
    double CalculatedInventionTime = 0; // the duration fixed at start
    double InventionStartTimestamp = 0; // 0 or less when not started

    HARROWBY_JSON_FIELDS(Id, IncomeObjectTargetId, IncomeTargetWillBeAutomaticalyCreated, IncomeObjectMultiplier,
        IncomeObjectName, IncomeObjectDescription, GraphicId, SpecieIdToUnlock, AmountOfSecondsTillPurchase, Name,
        Description, InventionCost, InventionTime, HaveAddedModifier, HaveAddedAutomaticCreation, HaveAddedSpecieId,
        IsDTMarked, CalculatedInventionTime, InventionStartTimestamp);

    // Started, and its invention time has run out on the logic clock.
    bool IsInvented() const
    {
        return InventionStartTimestamp > 0
            && InventionStartTimestamp + CalculatedInventionTime - Timer::Timestamp() < 0;
    }
    // The localised name; the key itself while no language is registered.
    std::string GetName() const
    {
        ILanguage* language = GameManager::Language();
        return language ? language->Get(Name) : Name;
    }
};

} // namespace QuorlinLogic
