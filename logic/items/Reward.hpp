#pragma once
// A reward: the bundle of items every feature hands out (quests, achievements, crafts, ages,
// calendar slots, shop products, offers, gifts, loot, coupons). It is saved inside the record that
// owns it, so a claimed reward stays claimed after a restart.
//
// Claiming puts each item where its kind lives:
// - the currency templates (Basic, Watts, Premium) go to the pocket's wallets without modifiers;
// - trophies and avatars go to the player's Trophies and Avatars;
// - income multipliers (Modyfier) are activated at once through IncomeModyfiers when the
//   auto-collect setting is on, else stored in SaveAbleInventory;
// - timed items are stored with a validity of amount times the template's seconds;
// - server items are never granted here (the server grants them through its response envelope);
// - every other item goes to SaveAbleInventory.
// Every claimed item raises OnItemClaimed(item, amount) unless the claim is silent.
#include <map>
#include <memory>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Item;
struct RewardModel;

struct Reward {
    bool IsClaimed = false;
    std::map<int, double> ItemIdsAmount; // template id to amount
    // Items added at run time (the Jules of a gift). Not part of the JSON record: game data has
    // none, and the owners drop them when the reward is claimed.
    std::vector<std::shared_ptr<Item>> AddedItems;

    HARROWBY_JSON_FIELDS(IsClaimed, ItemIdsAmount);

    // Grants every item of GetItems() times `mod`. A claimed reward logs "Reward is already
    // claimed" and answers false. Unless `dontMarkAsClaimed`, the reward becomes claimed first;
    // claims with it set (crafts, the five-fold gift) can repeat.
    bool Claim(bool dontMarkAsClaimed = false, int mod = 1, bool silent = false);
    // Grants one item: its Amount (rounded half to even) times `mod`. None logs "Item is null".
    static void ClaimItem(const Item* item, int mod = 1, bool silent = false);
    static void ClaimItem(const std::shared_ptr<Item>& item, int mod = 1, bool silent = false)
    {
        ClaimItem(item.get(), mod, silent);
    }

    // A new list: one new item per map entry in map order (none for an unknown template), then
    // the added items.
    std::vector<std::shared_ptr<Item>> GetItems() const;
    // Sets the entry of the item's id to its Amount, replacing an earlier amount; ignores none.
    void AddItem(const Item* item);
    void AddItem(const std::shared_ptr<Item>& item) { AddItem(item.get()); }
    // Appends a Jules item with that forced amount to AddedItems.
    void AddJules(double basicCurrencyAmount);
    // Adds every map entry of `toAdd`, summing equal ids; the added items of `toAdd` are not taken.
    void SumReward(const Reward& toAdd);
    // Takes the model's items (a copy of its map: later edits of one reward never change another).
    void UpdateModel(const Reward& model);
    // A new reward holding each record item's amount cut toward zero to a whole number (a later
    // item of the same id replaces an earlier one); an absent record gives an empty reward.
    static std::shared_ptr<Reward> FromRewardModel(const RewardModel* record);
    static std::shared_ptr<Reward> FromRewardModel(const std::shared_ptr<RewardModel>& record)
    {
        return FromRewardModel(record.get());
    }
};

} // namespace QuorlinLogic
