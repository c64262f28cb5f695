#pragma once
// The income earned while the game was away, computed when a save is loaded and held for the
// offline-income popup. The absence (capped) is paid piecewise at the moments the running
// multipliers end, each piece with the multipliers that still ran, so the payment is a handful of
// income ticks however long the absence was.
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

    // What the popup's claims multiply the amount by.
    static constexpr double PLAIN_CLAIM_MULTIPLIER = 1;
    static constexpr double VIDEO_CLAIM_MULTIPLIER = 4;

    // The configured cap of the offline income, raised by the offline-time skills; 0 without a
    // configuration. The automatic creation of income objects uses the same cap.
    static double MaxSecondsOfPassiveIncome();

    // Pays the Jules income since the given save time into the wallet and answers what was paid.
    // Nothing is paid before the tutorial is finished.
    static std::shared_ptr<PassiveIncomeInformation> Calculate(double lastCalculationTimestamp);

    // Grants the amount once more: once with the plain claim, four times with the video claim
    // (`doubled`). Runs once per information; raises OnPassiveIncomeClaimed.
    void Claim(bool doubled);
    void ClaimX2() { Claim(true); }

    bool IsClaimed() const { return _isClaimed; }

private:
    bool _isClaimed = false;
};

} // namespace QuorlinLogic
