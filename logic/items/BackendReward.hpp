#pragma once
// A reward in its record form (RewardModel) as the backend and the server-side configurations send
// it. It has no claimed flag: every Claim grants again, so the owner decides when to claim.
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/items/RewardModel.hpp"

namespace QuorlinLogic {

class BackendItem;
class Item;

class BackendReward : public Harrowby::Networking::DataObject<RewardModel> {
public:
    // An absent record is logged by the data-object base.
    explicit BackendReward(std::shared_ptr<RewardModel> record);

    // One BackendItem per record item, in order, made once.
    const std::vector<std::shared_ptr<BackendItem>>& Items();
    // One item per BackendItem (none for an unknown template), made once.
    const std::vector<std::shared_ptr<Item>>& GetItems();
    // Claims every item with Reward::ClaimItem(item, mod, false); answers true.
    bool Claim(int mod = 1);

protected:
    void OnDataRefreshed() override;

private:
    std::optional<std::vector<std::shared_ptr<BackendItem>>> _items;
    std::optional<std::vector<std::shared_ptr<Item>>> _cachedItems;
};

} // namespace QuorlinLogic
