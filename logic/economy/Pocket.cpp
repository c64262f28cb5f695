#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {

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

void Pocket::Update(double /*diff*/)
{
    // The income objects pay their cycles here once the income tick exists.
}

} // namespace QuorlinLogic
