/*
 * Repairs a loaded save in place by setting negative amounts to 0. It goes through the iteration's
 * currencies, the player's totals and inventories, and the income objects, and skips whichever of
 * these the save does not have. Entries are kept even when their amount becomes 0.
 */
#include "logic/core/SaveAmounts.hpp"

#include <string>

#include "logic/core/GameSave.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {
namespace {

template <class T> void Clamp(T& amount, const std::string& name)
{
    if (!(amount < 0))
        return;
    // Logged before the amount is overwritten, so the warning shows the value found in the save.
    LogicLog::Warning("The save's " + name + " is " + std::to_string(amount) + "; it reads as 0");
    amount = 0;
}

void ClampInventory(const std::shared_ptr<Inventory>& inventory, const std::string& name)
{
    if (!inventory || !inventory->ItemIdToAmount)
        return;
    // Taken by reference, so the clamp changes the inventory itself. The id completes the name:
    // item 7 of the trophies is reported as "Player.Trophies.7".
    for (auto& [id, amount] : *inventory->ItemIdToAmount)
        Clamp(amount, name + "." + std::to_string(id));
}

} // namespace

void ClampNegativeAmounts(GameSave& save)
{
    if (save.IterationData) {
        Clamp(save.IterationData->JulesNew, "IterationData.JulesNew");
        Clamp(save.IterationData->WattsNew, "IterationData.WattsNew");
    }
    if (Player* player = save.Player.get()) {
        Clamp(player->Experience, "Player.Experience");
        Clamp(player->Premium, "Player.Premium");
        Clamp(player->PiggyBank, "Player.PiggyBank");
        Clamp(player->TotalEarnedWatts, "Player.TotalEarnedWatts");
        Clamp(player->TotalEarnedGems, "Player.TotalEarnedGems");
        Clamp(player->BiggestIncomePerSecond, "Player.BiggestIncomePerSecond");
        ClampInventory(player->SaveAbleInventory, "Player.SaveAbleInventory");
        ClampInventory(player->Trophies, "Player.Trophies");
        ClampInventory(player->Avatars, "Player.Avatars");
    }
    if (save.IncomeObjects) {
        for (auto& [id, object] : *save.IncomeObjects) {
            // An id may be present without an object; it is passed over and stays in the map.
            if (!object)
                continue;
            Clamp(object->Amount, "IncomeObjects." + std::to_string(id) + ".Amount");
            Clamp(object->EnhanceStep, "IncomeObjects." + std::to_string(id) + ".EnhanceStep");
        }
    }
}

} // namespace QuorlinLogic
