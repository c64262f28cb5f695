#pragma once
// Notices long gaps between ticks (the application was suspended) and holds the offline income
// computed at load until the client takes it.
#include <memory>
#include <optional>

namespace QuorlinLogic {

class PassiveIncomeInformation;

class BackgroundBehaviourManager {
public:
    static constexpr double MAXIMUM_SECONDS_IN_BACKGROUND_WITHOUT_RELOAD = 900.0;

    // True when a tick was registered before and `now` is at least 900 s after it. The tick time
    // becomes `now` in every case.
    bool IsGameTooLongInBackground(double now);
    // Computes the offline income since the given time and raises OnPassiveIncomeStateChanged.
    void CalculatePassiveIncome(double lastCalculationTime);
    // Hands the pending offline income out once: true with the information (and it is cleared),
    // false with none.
    bool TryGetPasivIncomeInformation(std::shared_ptr<PassiveIncomeInformation>& information);

private:
    std::optional<double> _lastRegisteredTick;
    std::shared_ptr<PassiveIncomeInformation> _pending;
};

} // namespace QuorlinLogic
