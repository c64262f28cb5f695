#pragma once
// A timed income multiplier: running ones are saved per currency; item templates carry one as the
// boost a multiplier item grants (there `D` is the duration of one item and `ClaimTs` is unused).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/economy/CurrencyType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct IncomeModyfierModel {
    CurrencyType CurrType = CurrencyType::Unknown; // the currency whose income it raises
    float Mul = 0; // the fraction added to the income (0.5 adds 50 %)
    double D = 0; // duration in seconds
    double ClaimTs = 0; // when it started, Unix seconds
    int Id = 0; // template id of the item that gave it

    HARROWBY_JSON_FIELDS(CurrType, Mul, D, ClaimTs, Id);
};

// The running multipliers of each currency, as the save keeps them; none apart from empty.
using IncomeModyfierModelsByCurrency
    = std::optional<std::map<CurrencyType, std::vector<std::shared_ptr<IncomeModyfierModel>>>>;

} // namespace QuorlinLogic
