#pragma once
// One wallet of the pocket: the amount of one currency and the operations that add to it and take
// from it. A load replaces only the amount, never the object, so references held by screens stay
// valid.
//
// Amounts that are not finite never enter the wallet: the operation logs an error and the amount
// stays as it was. The modifier chain and the income tick come with the income features; until
// then an added amount reaches the wallet unmodified and the wallet earns no income.
#include <string>

#include "logic/economy/CurrencyType.hpp"

namespace QuorlinLogic {

class Currency {
public:
    explicit Currency(CurrencyType type);

    CurrencyType Type() const { return _type; }
    double Amount() const { return _currentValue; }

    // Sets the amount (the parameter is named for the Jules, but serves every currency); raises
    // no event.
    void Initialize(double jules);
    // Whether `cost` is at most the amount.
    bool IsEnough(double cost) const;
    // As IsEnough; when short, shows the currency's "not enough" alert with the required amount.
    // Unknown answers false without an alert.
    bool IsEnoughWithAlert(double value) const;
    // Takes the amount when the wallet holds it (spent gems also fill the piggy bank); nothing
    // happens when it is short. A negative amount is refused with an error line.
    void Spend(double toSpend);
    // Adds one amount (a tap, a purchase's Watts, a claimed reward): rounded half to even into the
    // wallet, the wallet floored when `round`; raises OnCurrencyChanged; gems and Watts count into
    // the player's earned totals. Answers the added amount before its rounding into the wallet
    // (floored when `round`); 0 when nothing was added.
    double AddSingle(double singleIncome, bool withoutModifiers, bool round);
    // The income per second of the currency's income objects; 0 while there are none.
    double GetIncomePerSecond(bool withoutDynamicModifiers) const;
    std::string ToString() const;

private:
    CurrencyType _type;
    double _currentValue = 0;
};

} // namespace QuorlinLogic
