#include "logic/backend/LootboxesOpenLootRequest.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace QuorlinLogic {
namespace {

// The invariant-culture text of a double: a whole value without a fraction, otherwise the shortest
// text that reads back exactly, always with a dot.
std::string InvariantText(double value)
{
    if (std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.0e15)
        return std::to_string(static_cast<long long>(value));
    char buffer[64];
    for (int precision = 1; precision <= 17; ++precision) {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    return buffer;
}

} // namespace

LootboxesOpenLootRequest::LootboxesOpenLootRequest(int lootboxId, double amount, Callback completion)
    : Request(std::move(completion))
    , _lootboxId(lootboxId)
    , _amount(amount)
{ }

std::optional<std::map<std::string, std::string>> LootboxesOpenLootRequest::GetParams() const
{
    return std::map<std::string, std::string>{
        {"lootboxId", std::to_string(_lootboxId)},
        {"amount", InvariantText(_amount)},
    };
}

} // namespace QuorlinLogic
