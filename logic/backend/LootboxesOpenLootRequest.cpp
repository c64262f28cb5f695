/*
 * Writes the two form fields of a package opening; the amount goes through FormatReal because
 * std::to_string would turn 3.0 into "3.000000".
 */
#include "logic/backend/LootboxesOpenLootRequest.hpp"

namespace QuorlinLogic {

LootboxesOpenLootRequest::LootboxesOpenLootRequest(int lootboxId, double amount, Callback completion)
    : Request(std::move(completion))
    , _lootboxId(lootboxId)
    , _amount(amount)
{ }

std::optional<Request::Pairs> LootboxesOpenLootRequest::GetParams() const
{
    return Pairs{{"lootboxId", std::to_string(_lootboxId)}, {"amount", FormatReal(_amount)}};
}

} // namespace QuorlinLogic
