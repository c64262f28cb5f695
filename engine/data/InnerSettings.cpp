/*
 * Puts an in-memory copy in front of the stored notation: the first read loads and checks it, and
 * later reads use the copy.
 */
#include "engine/data/InnerSettings.hpp"

#include "engine/core/EventManager.hpp"

namespace Harrowby {

CurrencyNotation InnerSettings::GetCurrencyNotation()
{
    if (!_notation) {
        int stored = Load<int>(CURRENCY_NOTATION_KEY, static_cast<int>(CurrencyNotation::Metric));
        if (stored == static_cast<int>(CurrencyNotation::Scientific)) {
            _notation = CurrencyNotation::Scientific;
        } else {
            // The unknown number is not written back; caching Metric keeps the warning from
            // repeating on later reads.
            if (stored != static_cast<int>(CurrencyNotation::Metric))
                Log::Warning("Unknown currency notation " + std::to_string(stored) + " stored; using metric");
            _notation = CurrencyNotation::Metric;
        }
    }
    return *_notation;
}

void InnerSettings::SetCurrencyNotation(CurrencyNotation value)
{
    // Cached before the event goes out, so a listener that reads the notation gets the new one.
    _notation = value;
    Save(static_cast<int>(value), CURRENCY_NOTATION_KEY);
    if (auto* events = GameMaster::EventManager())
        events->RaiseNotationTypeChanged();
}

} // namespace Harrowby
