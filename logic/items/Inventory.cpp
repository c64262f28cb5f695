#include "logic/items/Inventory.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/IncomeObjects.hpp"

namespace QuorlinLogic {

void Inventory::Initialize()
{
    const Config* config = GameManager::Config();
    if (!config || !config->RemovedItemsIds) {
        Harrowby::Log::Warning("Removed Items list or config is null");
        return;
    }
    if (!ItemIdToAmount)
        return;
    for (int id : *config->RemovedItemsIds)
        ItemIdToAmount->erase(id);
}

void Inventory::RegisterEvents()
{
    _subscriptions.Subscribe(
        GameManager::EventManager().Loop, this, [this] { RemoveExpired(Timer::ServerTimestamp()); });
}

double Inventory::GetAmount(int id) const
{
    if (!ItemIdToAmount)
        return 0;
    auto found = ItemIdToAmount->find(id);
    return found == ItemIdToAmount->end() ? 0 : found->second;
}

bool Inventory::IsEnough(int id, double amount) const
{
    if (!ItemIdToAmount)
        return false;
    return amount <= GetAmount(id);
}

void Inventory::Spend(int id, double amount)
{
    ClearCached();
    if (!std::isfinite(amount) || amount < 0) {
        LogicLog::Error("Refused to spend a negative or non-finite amount of item " + std::to_string(id));
        return;
    }
    if (!ItemIdToAmount) {
        LogicLog::Error("Cannot spend item ItemIdToAmount is null");
        return;
    }
    const double remaining = GetAmount(id) - amount;
    if (remaining < 0)
        LogicLog::Error("Item amount, after removing, is now smaller than zero");
    if (remaining > 0) {
        (*ItemIdToAmount)[id] = remaining;
        GameManager::IncomeObjects().ResetCached();
    } else {
        ItemIdToAmount->erase(id);
    }
    GameManager::EventManager().InventoryStateChanged.Invoke();
    if (Player* player = GameManager::Player())
        player->Save();
}

void Inventory::ClearCached()
{
    // The item list and the bonus sums are cached here with the items feature.
}

void Inventory::RemoveExpired(double serverNow)
{
    if (!ItemIdToValidityTimestamp)
        return;
    bool removed = false;
    for (auto entry = ItemIdToValidityTimestamp->begin(); entry != ItemIdToValidityTimestamp->end();) {
        if (entry->second <= serverNow) {
            if (ItemIdToAmount)
                ItemIdToAmount->erase(entry->first);
            entry = ItemIdToValidityTimestamp->erase(entry);
            removed = true;
        } else {
            ++entry;
        }
    }
    if (removed)
        ClearCached();
}

} // namespace QuorlinLogic
