#pragma once
// The three wallets: Jules (Basic), Watts and gems (Premium), the value of one tap, the cached
// income per second of each currency for the screens, and the income tick. The pocket lives as long
// as the facade; loads set the amounts, never replace the wallets, so references held by screens
// stay valid.
//
// The caches are right from the first read: each (re)initialisation subscribes the cache reset to
// the events that change incomes (once; a later one replaces the handlers) and empties the caches.
//
// Income is credited once for any span of time: every caller that advances the pocket to a moment
// (the tick, the income screen) moves the same "advanced-to" mark, so the credited time equals the
// elapsed time however many callers there are.
#include <map>
#include <optional>
#include <string>

#include "logic/economy/Currency.hpp"
#include "logic/economy/CurrencyType.hpp"

namespace QuorlinLogic {

struct SoulOfTheGodEnhanceResultModel;

class Pocket {
public:
    // Share of the Jules income per second that one tap pays.
    static constexpr double PERCENT_OF_INCOME_PER_SECOND_FOR_SINGLE_TAP = 0.02;

    // The formatted value of the last tap, for the tap animation.
    class StringClickRepresentation {
    public:
        StringClickRepresentation(double value, bool includeSymbol);
        // Within 0.005 of the formatted value.
        bool IsValid(double val) const;
        double Value() const { return _value; }
        const std::string& ValueInString() const { return _valueInString; }

    private:
        double _value;
        std::string _valueInString;
    };

    Pocket();
    Pocket(const Pocket&) = delete;
    Pocket& operator=(const Pocket&) = delete;

    Currency& Jules() { return _jules; }
    Currency& Watts() { return _watts; }
    Currency& Premium() { return _premium; }
    const Currency& Jules() const { return _jules; }
    const Currency& Watts() const { return _watts; }
    const Currency& Premium() const { return _premium; }

    // Basic, Watts or Premium; none for any other type.
    Currency* GetCurrencyByType(CurrencyType type);

    // After a load: subscribes the cache resets (once), empties the caches and sets the
    // advanced-to mark to `advancedTo` (the moment up to which income has been paid).
    void Initialize(double advancedTo);

    // The value of one tap: 2 % of the Jules income per second, at least 1; cached.
    double JulesPerClickIncome();
    // One tap (or one click of the auto-clicker): answers the tap amount after the modifier chain,
    // before its rounding into the wallet.
    double Click(bool autoclick);

    // Pays the income from the advanced-to mark up to `now` and moves the mark there; answers the
    // seconds credited (0 for a clock that went back, which moves the mark back with it). The first
    // call without a mark only sets it.
    double AdvanceTo(double now);
    std::optional<double> AdvancedTo() const { return _advancedTo; }
    // Advances the three currencies by `diff` seconds: Jules, then Watts, then gems. Does not move
    // the mark; callers that follow the clock use AdvanceTo.
    void Update(double diff);

    // Cached income per second; 0 for a type other than the three.
    double GetIncomePerSecondForCurrencyType(CurrencyType type, bool withoutModifiers);

    void ResetCache();
    void ResetCache(const SoulOfTheGodEnhanceResultModel* ignored);
    // Keeps the representation when the value is within 0.005 of it, else formats anew.
    void CacheStringRepresentation(double income);
    // Null until the first tap.
    const StringClickRepresentation* StringRepresentation() const
    {
        return _stringRepresentation ? &*_stringRepresentation : nullptr;
    }
    // Subscribes ResetCache to the events that change incomes, once.
    void SetEvents();
    bool EventsAreSet() const { return _eventsAreSet; }

private:
    Currency _jules;
    Currency _watts;
    Currency _premium;
    bool _eventsAreSet = false;
    std::optional<StringClickRepresentation> _stringRepresentation;
    std::optional<double> _cachedTapValue;
    // The caches by currency; a fixed slot per currency keeps reads free of allocation.
    struct IncomeCache {
        std::optional<double> Basic;
        std::optional<double> Watts;
        std::optional<double> Premium;
        std::optional<double>* Slot(CurrencyType type);
    };
    IncomeCache _withModifiers;
    IncomeCache _withoutModifiers;
    std::optional<double> _advancedTo;
};

} // namespace QuorlinLogic
