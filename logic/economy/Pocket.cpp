/*
 * Turns income rates into wallet amounts along two paths: a tap pays a share of the Jules rate
 * through Click, and elapsed time is paid through AdvanceTo, which measures the span and hands it
 * to Update. Rates and the tap value are computed on first read and kept until an event subscribed
 * in SetEvents, or Initialize, empties them. A new way to change incomes must therefore raise one
 * of those events, or the old numbers stay.
 */
#include "logic/economy/Pocket.hpp"

#include <algorithm>
#include <cmath>

#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"

namespace QuorlinLogic {

Pocket::StringClickRepresentation::StringClickRepresentation(double value, bool includeSymbol)
    : _value(value)
    , _valueInString(StringFormat::FormatCurrency(value)
          + (includeSymbol ? IconStringGetter::GetCurrencyIcon(CurrencyType::Basic) : std::string()))
{ }

bool Pocket::StringClickRepresentation::IsValid(double val) const
{
    return std::abs(_value - val) <= 0.005;
}

// Answers a pointer into this cache, so the caller can both test and fill the slot; null for
// Unknown.
std::optional<double>* Pocket::IncomeCache::Slot(CurrencyType type)
{
    switch (type) {
    case CurrencyType::Basic:
        return &Basic;
    case CurrencyType::Watts:
        return &Watts;
    case CurrencyType::Premium:
        return &Premium;
    case CurrencyType::Unknown:
        break;
    }
    return nullptr;
}

Pocket::Pocket()
    : _jules(CurrencyType::Basic)
    , _watts(CurrencyType::Watts)
    , _premium(CurrencyType::Premium)
{ }

Currency* Pocket::GetCurrencyByType(CurrencyType type)
{
    switch (type) {
    case CurrencyType::Basic:
        return &_jules;
    case CurrencyType::Watts:
        return &_watts;
    case CurrencyType::Premium:
        return &_premium;
    case CurrencyType::Unknown:
        break;
    }
    return nullptr;
}

void Pocket::Initialize(double advancedTo)
{
    SetEvents();
    ResetCache();
    // A time that is not finite leaves no mark, so the next AdvanceTo sets one and pays nothing.
    _advancedTo = std::isfinite(advancedTo) ? std::optional<double>(advancedTo) : std::nullopt;
}

void Pocket::SetEvents()
{
    if (_eventsAreSet)
        return;
    // The pocket lives as long as the facade's event hub, so the handlers are never left pointing
    // at a destroyed pocket; subscribing under the pocket's address replaces rather than doubles.
    EventManager& events = GameManager::EventManager();
    auto reset = [this] { ResetCache(); };
    events.DailyTaskChanged.Add(this, reset);
    events.OnResearchesStateChanged.Add(this, reset);
    events.InventoryStateChanged.Add(this, reset);
    events.OnIncomeModifiersChanged.Add(this, reset);
    events.OnBigBangDone.Add(this, reset);
    events.OnAgeStateChanged.Add(this, reset);
    events.OnGuildRefreshed.Add(this, reset);
    events.OnIncomeStateChanged.Add(this, reset);
    // Chosen or dropped skills and unlocked species change the chain as much as the events above.
    events.OnSkillsStateChanged.Add(this, reset);
    // This event carries an int, which the reset does not need, so it has its own handler.
    events.OnSpecieUnlocked.Add(this, [this](int) { ResetCache(); });
    events.OnSoulOfTheGodUpgradeResult.Add(
        this, [this](const SoulOfTheGodEnhanceResultModel* result) { ResetCache(result); });
    _eventsAreSet = true;
}

double Pocket::JulesPerClickIncome()
{
    if (_cachedTapValue)
        return *_cachedTapValue;
    // An income of 1000 per second gives 20 per tap; an income of 20 would give 0.4 and is raised
    // to 1.
    const double value = std::max(1.0, _jules.GetIncomePerSecond(false) * PERCENT_OF_INCOME_PER_SECOND_FOR_SINGLE_TAP);
    _cachedTapValue = value;
    return value;
}

double Pocket::Click(bool autoclick)
{
    // A tap fills the cached tap value, so the resets must be subscribed even if Initialize has
    // not run yet.
    SetEvents();
    double value = JulesPerClickIncome();
    if (std::isnan(value))
        LogicLog::Error("Income after click is NaN");
    // From here on the value is what the wallet answered, and that is what gets formatted and
    // returned.
    value = _jules.AddSingle(value, false, false);
    // Clicks of the auto-clicker pay the same but count neither as player clicks nor towards the
    // daily task.
    if (!autoclick) {
        if (Player* player = GameManager::Player()) {
            ++player->NumberOfClicks;
            player->IncrementDailyTaskProgress(TaskType::TapTap, 1);
        }
    }
    CacheStringRepresentation(value);
    return value;
}

double Pocket::AdvanceTo(double now)
{
    // The mark stays where it was, so the span is still paid at the next finite time.
    if (!std::isfinite(now))
        return 0;
    if (!_advancedTo) {
        _advancedTo = now;
        return 0;
    }
    const double credited = std::max(0.0, now - *_advancedTo);
    // The mark follows a clock that went back; left ahead, it would stop all income until the
    // clock caught up. With the mark at 100, a call for 130 credits 30 and a second call for 130
    // credits 0.
    _advancedTo = now;
    Update(credited);
    return credited;
}

void Pocket::Update(double diff)
{
    _jules.Increment(diff, nullptr);
    _watts.Increment(diff, nullptr);
    _premium.Increment(diff, nullptr);
}

double Pocket::GetIncomePerSecondForCurrencyType(CurrencyType type, bool withoutModifiers)
{
    IncomeCache& cache = withoutModifiers ? _withoutModifiers : _withModifiers;
    std::optional<double>* slot = cache.Slot(type);
    if (!slot)
        return 0;
    // Slot and GetCurrencyByType accept the same three types, so a slot that exists means the
    // currency pointer is not null. A currency type added to one must be added to the other.
    if (!*slot)
        *slot = GetCurrencyByType(type)->GetIncomePerSecond(withoutModifiers);
    return **slot;
}

void Pocket::ResetCache()
{
    // The tap value is derived from the Jules rate and has to go with it.
    _cachedTapValue.reset();
    _withModifiers = IncomeCache{};
    _withoutModifiers = IncomeCache{};
}

void Pocket::ResetCache(const SoulOfTheGodEnhanceResultModel* /*ignored*/)
{
    ResetCache();
}

void Pocket::CacheStringRepresentation(double income)
{
    if (_stringRepresentation && _stringRepresentation->IsValid(income))
        return;
    _stringRepresentation.emplace(income, false);
}

} // namespace QuorlinLogic
