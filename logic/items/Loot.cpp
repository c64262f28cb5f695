/*
 * Draws weighted outcomes from a loot table, sums them per template id, and claims the sum as a
 * single reward.
 */
#include "logic/items/Loot.hpp"

#include "logic/items/LootRandom.hpp"
#include "logic/items/Reward.hpp"

namespace QuorlinLogic {

std::map<int, double> Loot::GetRandomRewardDict(std::int64_t amount) const
{
    std::map<int, double> result;
    if (amount < 1 || ChanceToReward.empty())
        return result;
    // Summed in 64 bits, so int weights do not overflow the total.
    std::int64_t total = 0;
    for (const auto& [weight, outcome] : ChanceToReward)
        total += weight;
    for (std::int64_t draw = 0; draw < amount; ++draw) {
        // With weights 10 and 30 the total is 40: d from 0 to 10 takes the first outcome, 11 to 40
        // the second.
        std::int64_t d = LootRandom::Next(0, total);
        for (const auto& [weight, outcome] : ChanceToReward) {
            d -= weight;
            if (d <= 0) {
                for (const auto& [id, count] : outcome)
                    result[id] += count;
                break;
            }
        }
    }
    return result;
}

void Loot::Claim(std::int64_t amount) const
{
    Reward reward;
    reward.ItemIdsAmount = GetRandomRewardDict(amount);
    reward.Claim(false, 1, false);
}

} // namespace QuorlinLogic
