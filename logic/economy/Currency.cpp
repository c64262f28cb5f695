#include "logic/economy/Currency.hpp"

#include <cmath>
#include <cstdint>

#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/StringFormat.hpp"

namespace QuorlinLogic {
namespace {

const char* NameOfType(CurrencyType type)
{
    switch (type) {
    case CurrencyType::Basic:
        return "Basic";
    case CurrencyType::Watts:
        return "Watts";
    case CurrencyType::Premium:
        return "Premium";
    case CurrencyType::Unknown:
        break;
    }
    return "Unknown";
}

} // namespace

Currency::Currency(CurrencyType type)
    : _type(type)
{ }

void Currency::Initialize(double jules)
{
    if (!std::isfinite(jules)) {
        LogicLog::Error(std::string("Refused a non-finite amount for the ") + NameOfType(_type)
            + " wallet; the amount stays " + StringFormat::FormatCurrency(_currentValue));
        return;
    }
    _currentValue = jules;
}

bool Currency::IsEnough(double cost) const
{
    return cost <= _currentValue;
}

bool Currency::IsEnoughWithAlert(double value) const
{
    if (IsEnough(value))
        return true;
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
        return false;
    }
    AlertManager::Show(key, {StringFormat::FormatCurrency(value)});
    return false;
}

void Currency::Spend(double toSpend)
{
    if (!std::isfinite(toSpend) || toSpend < 0) {
        LogicLog::Error(std::string("Refused to spend a negative or non-finite amount of ") + NameOfType(_type));
        return;
    }
    if (toSpend > _currentValue)
        return;
    if (_type == CurrencyType::Premium) {
        if (Player* player = GameManager::Player())
            player->AddToPiggyBank(SafeMath::SaturatingCast<std::int64_t>(std::floor(toSpend)), false);
    }
    _currentValue -= toSpend;
}

double Currency::AddSingle(double singleIncome, bool /*withoutModifiers*/, bool round)
{
    // The modifier chain applies here (unless withoutModifiers) once the income features exist;
    // its first rule already holds: a negative amount adds nothing.
    double toAdd = singleIncome;
    if (!std::isfinite(toAdd)) {
        LogicLog::Error(std::string("Refused a non-finite amount for the ") + NameOfType(_type) + " wallet");
        return 0;
    }
    if (toAdd < 0) {
        LogicLog::Error("To add is smaller then zero in AddModifiers");
        toAdd = 0;
    }

    double updated = _currentValue + SafeMath::RoundHalfToEven(toAdd);
    if (round)
        updated = std::floor(updated);
    if (!std::isfinite(updated)) {
        LogicLog::Error(
            std::string("The ") + NameOfType(_type) + " wallet would leave the number range; nothing added");
        return 0;
    }
    _currentValue = updated;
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
                std::string("The earned total of ") + NameOfType(_type) + " would leave the number range; kept");
    }
    return toAdd;
}

double Currency::GetIncomePerSecond(bool /*withoutDynamicModifiers*/) const
{
    // The sum over the currency's income objects, once they pay income.
    return 0;
}

std::string Currency::ToString() const
{
    return StringFormat::FormatCurrency(_currentValue);
}

} // namespace QuorlinLogic
