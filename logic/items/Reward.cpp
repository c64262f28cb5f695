/*
 * Turns a reward's stored contents into items and pays them out to the player. Contents sit in two
 * places: amounts keyed by template id, and ready-made items in AddedItems. Claim merges both
 * through GetItems and passes each item to ClaimItem, which scales the amount, lets Grant route it
 * to a currency, a collection or the inventory, and raises the claim event. The remaining methods
 * fill or combine the contents and must run before Claim to have an effect on it.
 */
#include "logic/items/Reward.hpp"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/RewardModel.hpp"

namespace QuorlinLogic {
namespace {

// Whole amounts as integers ("6"), anything else in the shortest exact form.
std::string AmountText(double amount)
{
    // Below 9.0e15 a whole double is exact and fits a long long, so the cast loses nothing;
    // infinities and NaN take the other path.
    if (std::isfinite(amount) && amount == std::trunc(amount) && std::fabs(amount) < 9.0e15)
        return std::to_string(static_cast<long long>(amount));
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "%.17g", amount);
    return buffer;
}

void AddToCurrency(Currency& currency, double amount)
{
    currency.AddSingle(amount, true, false);
}

// Puts the amount where the item's kind lives; answers nothing (failures are logged).
void Grant(const Item& item, double amount)
{
    Player* player = GameManager::Player();
    // Currencies are matched by template id before the player check, so they are paid even when no
    // player is loaded.
    switch (item.Id()) {
    case Items::BASIC_TEMPLATE_ID:
        AddToCurrency(GameManager::Pocket().Jules(), amount);
        LogicLog::Info("Claimed jules currency item with amount : " + AmountText(amount));
        return;
    case Items::PREMIUM_TEMPLATE_ID:
        AddToCurrency(GameManager::Pocket().Premium(), amount);
        LogicLog::Info("Claimed premium item with amount: " + AmountText(amount));
        return;
    case Items::WATTS_TEMPLATE_ID:
        AddToCurrency(GameManager::Pocket().Watts(), amount);
        LogicLog::Info("Claimed watts item with amount: " + AmountText(amount));
        return;
    default:
        break;
    }
    if (!player) {
        LogicLog::Warning("No player loaded; item " + std::to_string(item.Id()) + " not added");
        return;
    }
    switch (item.Type()) {
    case ItemType::Trophy:
        player->GetTrophies().AddItem(item.Id(), amount, 0);
        LogicLog::Info("Claimed trophy" + item.GetName());
        return;
    case ItemType::Avatar:
        player->GetAvatars().AddItem(item.Id(), amount, 0);
        LogicLog::Info("Claimed avatar" + item.GetName());
        return;
    case ItemType::Modyfier:
        // With auto-collect on, the modifier goes straight to IncomeModyfiers and never enters the
        // inventory.
        if (GameManager::Settings().IsAutoCollectIcomeModifierEnabled())
            GameManager::IncomeModyfiers().ModifierClaimed(&item, amount);
        else if (player->SaveAbleInventory)
            player->SaveAbleInventory->AddItem(item.Id(), amount, 0);
        LogicLog::Info("Claimed item  " + item.GetName() + " with amount " + AmountText(amount));
        return;
    default:
        break;
    }
    if (!player->SaveAbleInventory) {
        LogicLog::Warning("No SaveAbleInventory; item " + std::to_string(item.Id()) + " not added");
        return;
    }
    // Validity grows with the amount: 3 items of 3600 seconds each pass 10800. Items without a
    // time pass 0.
    const double validity = item.IsTimeValid() ? amount * item.SecondsOfTimeToAdd() : 0.0;
    player->SaveAbleInventory->AddItem(item.Id(), amount, validity);
}

} // namespace

// Returns false only when the reward was already claimed; an item that could not be added is just
// logged and the result is still true. With dontMarkAsClaimed the reward stays claimable.
bool Reward::Claim(bool dontMarkAsClaimed, int mod, bool silent)
{
    if (IsClaimed) {
        LogicLog::Warning("Reward is already claimed");
        return false;
    }
    // Set before the payout, so an event listener that claims this reward again is refused.
    if (!dontMarkAsClaimed)
        IsClaimed = true;
    for (const std::shared_ptr<Item>& item : GetItems())
        ClaimItem(item.get(), mod, silent);
    return true;
}

void Reward::ClaimItem(const Item* item, int mod, bool silent)
{
    if (!item) {
        Harrowby::Log::Warning("Item is null");
        return;
    }
    // An amount of 5 with mod 2 pays 10, and the event reports that same scaled value.
    const double amount = item->Amount() * mod;
    if (item->IsServerItem())
        LogicLog::Info("item unclaimable, not added localy");
    else
        Grant(*item, amount);
    // Raised for server items too, although nothing was added locally for them.
    if (!silent)
        GameManager::EventManager().OnItemClaimed.Invoke(item, amount);
}

// Items for the id amounts are created anew on each call, while AddedItems are shared with the
// reward.
std::vector<std::shared_ptr<Item>> Reward::GetItems() const
{
    std::vector<std::shared_ptr<Item>> items;
    items.reserve(ItemIdsAmount.size() + AddedItems.size());
    for (const auto& [id, amount] : ItemIdsAmount)
        items.push_back(Item::Create(amount, id));
    items.insert(items.end(), AddedItems.begin(), AddedItems.end());
    return items;
}

void Reward::AddItem(const Item* item)
{
    if (!item)
        return;
    // Replaces an amount already held for this id: 5 followed by 3 leaves 3, whereas SumReward
    // would give 8.
    ItemIdsAmount[item->Id()] = item->Amount();
}

void Reward::AddJules(double basicCurrencyAmount)
{
    std::shared_ptr<Item> jules = GameManager::Items().GetCurrencyItemTemplate(CurrencyType::Basic);
    if (!jules || !jules->Data()) {
        LogicLog::Warning("No Jules template; Jules not added to the reward");
        return;
    }
    // Appended as its own item, so repeated calls add up instead of overwriting each other.
    AddedItems.push_back(std::make_shared<Item>(jules->Data(), basicCurrencyAmount));
}

void Reward::SumReward(const Reward& toAdd)
{
    for (const auto& [id, amount] : toAdd.ItemIdsAmount)
        ItemIdsAmount[id] += amount;
}

// Replaces the id amounts only; AddedItems and IsClaimed keep their values.
void Reward::UpdateModel(const Reward& model)
{
    ItemIdsAmount = model.ItemIdsAmount;
}

// A null record yields an empty reward, never a null pointer.
std::shared_ptr<Reward> Reward::FromRewardModel(const RewardModel* record)
{
    auto reward = std::make_shared<Reward>();
    if (!record)
        return reward;
    // Fractions are cut toward zero (2.9 becomes 2), non-finite amounts become 0, and the last
    // entry wins when a template id repeats.
    for (const ItemAmountModel& entry : record->Items)
        reward->ItemIdsAmount[entry.TemplateId] = std::isfinite(entry.Amount) ? std::trunc(entry.Amount) : 0.0;
    return reward;
}

} // namespace QuorlinLogic
