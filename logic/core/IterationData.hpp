#pragma once
// The state of the current run, from one big bang to the next.
#include <map>
#include <optional>

#include "logic/economy/AgeType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct IterationData {
    double SaveTimeStamp = 0; // time of the last save; the offline income at load counts from it
    double WattsNew = 0; // the Watts wallet at the last save
    double JulesNew = 0; // the Jules wallet at the last save
    AgeType CurrentAgeType = AgeType::Archean;
    // Income object id to the id of the last research finished for it in this run; none until the
    // first entry.
    std::optional<std::map<int, int>> LastResearchForIncomeObjects;

    HARROWBY_JSON_FIELDS(SaveTimeStamp, WattsNew, JulesNew, CurrentAgeType, LastResearchForIncomeObjects);

    // The stored research id, 0 when there is none.
    int LastResearchIdForIncomeObject(int incomeObjectId) const
    {
        if (!LastResearchForIncomeObjects)
            return 0;
        auto found = LastResearchForIncomeObjects->find(incomeObjectId);
        return found == LastResearchForIncomeObjects->end() ? 0 : found->second;
    }

    void SetAsLastResearchForIncomeObject(int incomeObject, int researchId)
    {
        if (!LastResearchForIncomeObjects)
            LastResearchForIncomeObjects.emplace();
        (*LastResearchForIncomeObjects)[incomeObject] = researchId;
    }

    // Copies the amounts of the Jules and Watts wallets (GameManager::Pocket) into JulesNew and
    // WattsNew, then answers this record. An amount that is not finite is not taken: the error is
    // logged and the value of the last save stays.
    IterationData& GetSave();
};

} // namespace QuorlinLogic
