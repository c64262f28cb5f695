#pragma once
// The three wallets: Jules (Basic), Watts and gems (Premium). The pocket lives as long as the
// facade; loads set the amounts, never replace the wallets.
//
// Taps, the cached income per second and the income tick come with the currencies feature;
// Update is a no-op until then.
#include "logic/economy/Currency.hpp"
#include "logic/economy/CurrencyType.hpp"

namespace QuorlinLogic {

class Pocket {
public:
    // Share of the Jules income per second that one tap pays.
    static constexpr double PERCENT_OF_INCOME_PER_SECOND_FOR_SINGLE_TAP = 0.02;

    Pocket();

    Currency& Jules() { return _jules; }
    Currency& Watts() { return _watts; }
    Currency& Premium() { return _premium; }
    const Currency& Jules() const { return _jules; }
    const Currency& Watts() const { return _watts; }
    const Currency& Premium() const { return _premium; }

    // Basic, Watts or Premium; none for any other type.
    Currency* GetCurrencyByType(CurrencyType type);

    // Advances the three currencies by the seconds since the previous tick.
    void Update(double diff);

private:
    Currency _jules;
    Currency _watts;
    Currency _premium;
};

} // namespace QuorlinLogic
