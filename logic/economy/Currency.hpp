#pragma once
// One wallet of the pocket: the amount of one currency and the operations that add to it and take
// from it. A load replaces only the amount, never the object, so references held by screens stay
// valid.
//
// Every amount of income passes one modifier chain, in this order: the timed multipliers (added,
// rounded up), the species (added, rounded up), the skills and, for Watts, the friends' blessings,
// then the guild skill (added, rounded half to even). A negative amount, or a step that would make
// it negative, adds nothing.
//
// Amounts that are not finite never enter the wallet: the operation logs an error and the amount
// stays as it was.
#include <memory>
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeModyfier.hpp"

namespace QuorlinLogic {

class IncomeObject;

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
    // The refusal IsEnoughWithAlert shows: none when the amount is held, else "NOT_ENOUGH_ENERGY_ALERT",
    // "NOT_ENOUGH_POWDER_ALERT" or "NOT_ENOUGH_GEMS_ALERT" by the type with the formatted amount
    // (a silent refusal for Unknown).
    Refused ShortfallRefusal(double value) const;
    // Takes the amount when the wallet holds it (spent gems also fill the piggy bank); nothing
    // happens when it is short. A negative amount is refused with an error line.
    void Spend(double toSpend);
    // Adds one amount (a tap, a purchase's Watts, a claimed reward): rounded half to even into the
    // wallet, the wallet floored when `round`; raises OnCurrencyChanged; gems and Watts count into
    // the player's earned totals. Answers the added amount before its rounding into the wallet
    // (floored when `round`); 0 when nothing was added.
    double AddSingle(double singleIncome, bool withoutModifiers, bool round);
    // Applies the currency's modifier chain to `toAdd` in place. `forcedModyfiers` replaces the
    // running timed multipliers when given; `withoutDynamicModifiers` skips them altogether.
    void AddModifiers(double& toAdd, const IncomeModyfierList* forcedModyfiers, bool withoutDynamicModifiers) const;
    // The income tick: each owned income object of the currency advances its cycle by the seconds
    // and pays its whole cycles. `forcedIncomeModyfiers` replaces the running timed multipliers.
    void Increment(double timeFromLastCalculation, const IncomeModyfierList* forcedIncomeModyfiers);

    // The income objects producing this currency; none while the income objects are not loaded.
    const std::vector<std::shared_ptr<IncomeObject>>* IncomeObjects() const;
    // The income per second of the currency's income objects; 0 while there are none.
    double GetIncomePerSecond(bool withoutDynamicModifiers) const;
    // The income of one cycle of every owned income object of the currency, all modifiers included.
    double GetIncomeValue() const;
    std::string ToString() const;

private:
    CurrencyType _type;
    double _currentValue = 0;
};

} // namespace QuorlinLogic
