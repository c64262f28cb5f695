/*
 * Turns a reward record into items in two lazy steps, record to BackendItem list and that list to
 * Items, and claims the result. Both lists are kept until the record is refreshed.
 */
#include "logic/items/BackendReward.hpp"

#include "logic/items/BackendItem.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"

namespace QuorlinLogic {

BackendReward::BackendReward(std::shared_ptr<RewardModel> record)
    : DataObject(std::move(record))
{ }

const std::vector<std::shared_ptr<BackendItem>>& BackendReward::Items()
{
    if (!_items)
        _items = Data() ? BackendItem::GetList(Data()->Items) : std::vector<std::shared_ptr<BackendItem>>{};
    return *_items;
}

// An unknown template leaves a null entry, so positions still match those of Items().
const std::vector<std::shared_ptr<Item>>& BackendReward::GetItems()
{
    if (!_cachedItems) {
        std::vector<std::shared_ptr<Item>> items;
        for (const std::shared_ptr<BackendItem>& backendItem : Items())
            items.push_back(backendItem ? backendItem->GetItem() : nullptr);
        _cachedItems = std::move(items);
    }
    return *_cachedItems;
}

bool BackendReward::Claim(int mod)
{
    for (const std::shared_ptr<Item>& item : GetItems())
        Reward::ClaimItem(item.get(), mod, false);
    return true;
}

void BackendReward::OnDataRefreshed()
{
    // The lists were made from the old record.
    _items.reset();
    // This list is derived from _items, so both go together; references returned earlier by the
    // getters end here.
    _cachedItems.reset();
}

} // namespace QuorlinLogic
