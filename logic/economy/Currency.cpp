/*
 * Moves amounts in and out of one currency's wallet. Single amounts come in through AddSingle,
 * which sends them through AddModifiers unless told otherwise. The tick comes in through
 * Increment, where each income object has already run the same chain in TotalAmountToGet, so it is
 * not applied a second time here. Amounts leave through Spend, while ShortfallRefusal is the
 * separate check that can tell the player what is short. Each write to _currentValue follows a
 * check for finite numbers, because a NaN or an infinity would survive every later sum.
 */
#include "logic/economy/Currency.hpp"

#include <cmath>
#include <cstdint>

#include "engine/core/BraskMath.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/economy/SocialIncomeBonuses.hpp"
#include "logic/economy/Species.hpp"

namespace QuorlinLogic {

Currency::Currency(CurrencyType type)
    : _type(type)
{ }

void Currency::Initialize(double jules)
{
    if (!std::isfinite(jules)) {
        LogicLog::Error(std::string("Refused a non-finite amount for the ") + CurrencyTypeName(_type)
            + " wallet; the amount stays " + StringFormat::FormatCurrency(_currentValue));
        return;
    }
    _currentValue = jules;
}

bool Currency::IsEnough(double cost) const
{
    // A NaN cost compares false and so counts as not affordable.
    return cost <= _currentValue;
}

bool Currency::IsEnoughWithAlert(double value) const
{
    return !Refuse(ShortfallRefusal(value));
}

Refused Currency::ShortfallRefusal(double value) const
{
    if (IsEnough(value))
        return std::nullopt;
    const char* key = nullptr;
    switch (_type) {
    case CurrencyType::Basic:
        key = "NOT_ENOUGH_ENERGY_ALERT";
        break;
    case CurrencyType::Watts:
        key = "NOT_ENOUGH_POWDER_ALERT";
        break;
    case CurrencyType::Premium:
        key = "NOT_ENOUGH_GEMS_ALERT";
        break;
    case CurrencyType::Unknown:
        return Refusal::Silent();
    }
    return Refusal::Alert(key, {StringFormat::FormatCurrency(value)});
}

void Currency::Spend(double toSpend)
{
    // A NaN would pass the shortfall test below, since NaN > amount is false, and the subtraction
    // would then turn the wallet into NaN.
    if (!std::isfinite(toSpend) || toSpend < 0) {
        LogicLog::Error(std::string("Refused to spend a negative or non-finite amount of ") + CurrencyTypeName(_type));
        return;
    }
    if (toSpend > _currentValue)
        return;
    if (_type == CurrencyType::Premium) {
        // Only whole gems reach the piggy bank: spending 2.7 adds 2. This stands after the
        // shortfall test, so a spend that is turned down adds nothing.
        if (Player* player = GameManager::Player())
            player->AddToPiggyBank(SafeMath::SaturatingCast<std::int64_t>(std::floor(toSpend)), false);
    }
    // No event is raised here. In IncomeObject::Buy the screens follow through the AddSingle that
    // comes right after.
    _currentValue -= toSpend;
}

// Each step takes its share of the result so far, so the bonuses compound. 100 Watts with a timed
// 0.5, species 0.35, no skills or blessings and a guild skill of 0.1: 100 + 50 = 150, then +
// ceil(52.5) = 203, then + 20 (20.3 rounded) = 223. Premium and Unknown pass only the timed and
// the species step.
void Currency::AddModifiers(
    double& toAdd, const IncomeModyfierList* forcedModyfiers, bool withoutDynamicModifiers) const
{
    // Not a number compares false with everything, so each check is written to catch it too.
    if (!(toAdd >= 0)) {
        LogicLog::Error("To add is smaller then zero in AddModifiers");
        toAdd = 0;
        return;
    }
    if (!withoutDynamicModifiers) {
        // Without a forced list this call first drops ended multipliers, so
        // OnIncomeModifiersChanged can be raised in the middle of the calculation.
        const double multiplier = GameManager::IncomeModyfiers().GetCurrentModifier(_type, forcedModyfiers);
        toAdd += std::ceil(toAdd * multiplier);
        if (!(toAdd >= 0)) {
            LogicLog::Error("to Add is smaller then zero after adding dynamic modyfiers");
            toAdd = 0;
            return;
        }
    }

    // The species' float sum counts as its decimal: +0.1 and +0.25 on 100 gain ceil(35) = 35.
    const double species
        = Harrowby::BraskMath::FloatAsDecimal(GameManager::Species().GetSumOfModifiersForCurrencyType(_type));
    toAdd += std::ceil(toAdd * species);
    if (!(toAdd >= 0)) {
        LogicLog::Error("to Add is smaller than zero after adding species modifiers");
        toAdd = 0;
        return;
    }

    if (_type == CurrencyType::Watts) {
        GameManager::Skills().AddModifier(toAdd, SkillType::WattsModifier);
        SocialIncomeBonuses::AddBlessingsPowderModifier(toAdd);
    } else if (_type == CurrencyType::Basic) {
        GameManager::Skills().AddModifier(toAdd, SkillType::JulesModifier);
    }
    if (!(toAdd >= 0)) {
        LogicLog::Error("to Add is smaller than zero after adding skill modifiers or blessing modifier if powder");
        toAdd = 0;
        return;
    }

    if (_type == CurrencyType::Basic || _type == CurrencyType::Watts) {
        const double guild = SocialIncomeBonuses::GuildSkillValue(_type);
        if (guild != 0)
            toAdd += SafeMath::RoundHalfToEven(toAdd * guild);
        if (!(toAdd >= 0)) {
            LogicLog::Error("to Add is smaller than zero after adding guild skill modifiers");
            toAdd = 0;
        }
    }
}

// The wallet and the answer round differently. With 10.4 held, adding 2.6 without modifiers and
// with `round` gives 10.4 + 3 = 13.4, stored as 13, while the answer and the earned total use
// floor(2.6) = 2.
double Currency::AddSingle(double singleIncome, bool withoutModifiers, bool round)
{
    double toAdd = singleIncome;
    if (!std::isfinite(toAdd)) {
        LogicLog::Error(std::string("Refused a non-finite amount for the ") + CurrencyTypeName(_type) + " wallet");
        return 0;
    }
    if (withoutModifiers) {
        if (toAdd < 0) {
            LogicLog::Error("To add is smaller then zero in AddModifiers");
            toAdd = 0;
        }
    } else {
        AddModifiers(toAdd, nullptr, false);
    }
    // The modifiers can push a finite amount past the range of a double, so the result is checked
    // again.
    if (!std::isfinite(toAdd)) {
        LogicLog::Error(std::string("Refused a non-finite amount for the ") + CurrencyTypeName(_type) + " wallet");
        return 0;
    }

    double updated = _currentValue + SafeMath::RoundHalfToEven(toAdd);
    if (round)
        updated = std::floor(updated);
    if (!std::isfinite(updated)) {
        LogicLog::Error(
            std::string("The ") + CurrencyTypeName(_type) + " wallet would leave the number range; nothing added");
        return 0;
    }
    _currentValue = updated;
    // Listeners see the new amount, but the earned totals below are not raised yet. An added
    // amount of 0 raises the event too.
    GameManager::EventManager().OnCurrencyChanged.Invoke();

    if (round)
        toAdd = std::floor(toAdd);
    Player* player = GameManager::Player();
    double* earned = nullptr;
    if (player && _type == CurrencyType::Premium)
        earned = &player->TotalEarnedGems;
    else if (player && _type == CurrencyType::Watts)
        earned = &player->TotalEarnedWatts;
    if (earned) {
        if (std::isfinite(*earned + toAdd))
            *earned += toAdd;
        else
            LogicLog::Error(
                std::string("The earned total of ") + CurrencyTypeName(_type) + " would leave the number range; kept");
    }
    return toAdd;
}

void Currency::Increment(double timeFromLastCalculation, const IncomeModyfierList* forcedIncomeModyfiers)
{
    const auto* objects = IncomeObjects();
    if (!objects)
        return;
    for (const auto& object : *objects) {
        if (!object || object->Amount <= 0)
            continue;
        // This call also takes the whole cycles out of the object's running time, so they have to
        // be paid in this pass: a second call would not report them again.
        const float progress = object->IncrementAndReturnCurrentProgress(timeFromLastCalculation);
        if (!(progress >= 1.0f))
            continue;
        // A progress of 2.5 pays two cycles; the half stays in the object's running time. Unlike
        // AddSingle, the tick adds the amount unrounded and leaves the earned totals alone.
        const double toAdd
            = object->TotalAmountToGet(false, forcedIncomeModyfiers) * std::floor(static_cast<double>(progress));
        const double updated = _currentValue + toAdd;
        if (!std::isfinite(updated)) {
            // The wallet keeps its amount rather than turning into a number that cannot come back.
            LogicLog::Error("the currency is NaN");
            continue;
        }
        _currentValue = updated;
        // The object's own listeners hear the paid amount first, then the general event follows,
        // once per paying object.
        object->NotifyListeners(toAdd);
        GameManager::EventManager().OnCurrencyChanged.Invoke();
    }
}

const std::vector<std::shared_ptr<IncomeObject>>* Currency::IncomeObjects() const
{
    return GameManager::IncomeObjects().GetIncomeObjectsForCurrencyType(_type);
}

double Currency::GetIncomePerSecond(bool withoutDynamicModifiers) const
{
    const auto* objects = IncomeObjects();
    if (!objects)
        return 0;
    double sum = 0;
    for (const auto& object : *objects) {
        // Each object's rate is already floored, so two objects at 1.9 per second sum to 2.
        if (object)
            sum += object->IncomePerSecond(withoutDynamicModifiers);
    }
    return sum;
}

double Currency::GetIncomeValue() const
{
    const auto* objects = IncomeObjects();
    if (!objects)
        return 0;
    double sum = 0;
    for (const auto& object : *objects) {
        // Cycles of different lengths are summed as they are, so the result is an amount and not a
        // rate.
        if (object && object->Amount > 0)
            sum += object->TotalAmountToGet(false, nullptr);
    }
    return sum;
}

std::string Currency::ToString() const
{
    return StringFormat::FormatCurrency(_currentValue);
}

} // namespace QuorlinLogic
