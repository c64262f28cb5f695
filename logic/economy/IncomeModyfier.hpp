#pragma once
// One running timed income multiplier over its saved record (shared with the save, never copied):
// it raises one currency's income by `Multiplier` from its claim for `Duration` seconds.
#include <memory>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"

namespace QuorlinLogic {

class IncomeModyfier : public Harrowby::Networking::DataObject<IncomeModyfierModel> {
public:
    explicit IncomeModyfier(std::shared_ptr<IncomeModyfierModel> model, bool dontWarnAboutMissingData = false);

    // The record's fields; zero values without a record.
    QuorlinLogic::CurrencyType CurrencyType() const;
    float Multiplier() const;
    double Duration() const;
    double ClaimTimestamp() const;
    int ItemId() const;

    double EndTimestamp() const { return ClaimTimestamp() + Duration(); }
    // Whole seconds to the end on the logic clock (fraction dropped); never below 0.
    int SecondsLeft() const;
    // Ended once the clock is past the end: a multiplier still counts at its exact end time.
    bool IsEnded() const;
    // Whether the moment lies within [claim, end].
    bool WasActive(double timestamp) const;
    // Not ended, given by the same item and of (nearly) the same multiplier.
    bool IsSame(const IncomeModyfierModel& other) const;
    // Lengthens the multiplier; a value of 0 or less (or not finite) changes nothing.
    void AddSeconds(double seconds);
};

// A list of multipliers: a currency's running ones, or those a caller forces in their place.
using IncomeModyfierList = std::vector<std::shared_ptr<IncomeModyfier>>;

} // namespace QuorlinLogic
