/*
 * Measures the gap between successive ticks and keeps one computed offline income until a caller
 * collects it.
 */
#include "logic/core/BackgroundBehaviourManager.hpp"

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"

namespace QuorlinLogic {

bool BackgroundBehaviourManager::IsGameTooLongInBackground(double now)
{
    // The comparison must come before the overwrite below. A first call has no earlier tick and
    // gives false; ticks at 100 and 1000 differ by 900, which already counts.
    bool tooLong = _lastRegisteredTick && now - *_lastRegisteredTick >= MAXIMUM_SECONDS_IN_BACKGROUND_WITHOUT_RELOAD;
    _lastRegisteredTick = now;
    return tooLong;
}

void BackgroundBehaviourManager::CalculatePassiveIncome(double lastCalculationTime)
{
    _pending = PassiveIncomeInformation::Calculate(lastCalculationTime);
    GameManager::EventManager().OnPassiveIncomeStateChanged.Invoke();
}

bool BackgroundBehaviourManager::TryGetPasivIncomeInformation(std::shared_ptr<PassiveIncomeInformation>& information)
{
    information = std::move(_pending);
    _pending.reset();
    return information != nullptr;
}

} // namespace QuorlinLogic
