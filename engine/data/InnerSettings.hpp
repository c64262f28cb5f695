#pragma once
// The engine library's own settings: the currency notation, cached after the first read. One
// instance, owned by the engine game master.
#include <optional>

#include "engine/data/CurrencyNotation.hpp"
#include "engine/data/GameplaySettings.hpp"

namespace Harrowby {

class InnerSettings : public GameplaySettings {
public:
    static constexpr const char* CURRENCY_NOTATION_KEY = "gs_currency_notation_v4";

    // The stored notation (Metric when nothing or an unknown number is stored), read once and cached.
    CurrencyNotation GetCurrencyNotation();
    // Caches and stores the notation, then raises OnNotationTypeChanged on the engine event hub.
    void SetCurrencyNotation(CurrencyNotation value);

private:
    std::optional<CurrencyNotation> _notation;
};

} // namespace Harrowby
