#pragma once
// The income earned while the game was away, computed when a save is loaded and held for the
// offline-income popup.
#include <memory>

namespace QuorlinLogic {

class PassiveIncomeInformation {
public:
    // Seconds from the save time to the load, not capped.
    double SecondsInBackground = 0;
    // Jules paid for the absence.
    double BasicCurrency = 0;
    // Whether the offline-income popup is to be shown.
    bool IsAbleToShow = false;

    // The offline income since the given save time, or none when there is nothing to pay. The
    // income chain that pays it comes with the economy; until then no absence pays anything.
    static std::shared_ptr<PassiveIncomeInformation> Calculate(double lastCalculationTimestamp);

    bool IsClaimed() const { return _isClaimed; }

private:
    bool _isClaimed = false;
};

} // namespace QuorlinLogic
