#pragma once
// The running timed income multipliers of each currency.
//
// Keeping the save's multipliers and answering them for the next save are real here; claiming,
// expiry and the multiplier sums come with the income modifiers feature.
#include "logic/core/GameSave.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"

namespace QuorlinLogic {

class IncomeModyfiers {
public:
    void Initialize(const GameSave& save) { _incomeModyfiers = save.CurrModifiers; }
    IncomeModyfierModelsByCurrency GetSave() const { return _incomeModyfiers; }

private:
    IncomeModyfierModelsByCurrency _incomeModyfiers;
};

} // namespace QuorlinLogic
