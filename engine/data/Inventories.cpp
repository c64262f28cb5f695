/*
 * Keeps the same inventories twice, in a map for lookup by name and in a list for the refresh
 * order, so each change must touch both. The pointers are not owned: an inventory has to
 * unregister before it is destroyed.
 */
#include "engine/data/Inventories.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace Harrowby {

void Inventories::Register(RegisteredInventory* inventory)
{
    if (!inventory)
        return;
    const std::string& name = inventory->InventoryName();
    // The first holder keeps the name, and the refused inventory gets no per-frame refresh.
    if (_inventories.contains(name)) {
        Log::Error("inventory with same name already registered");
        return;
    }
    _inventories.emplace(name, inventory);
    _inventoriesList.push_back(inventory);
}

void Inventories::Unregister(const std::string& inventoryName)
{
    auto found = _inventories.find(inventoryName);
    if (found == _inventories.end())
        return;
    // The list goes first, because erasing the map entry invalidates `found`.
    std::erase(_inventoriesList, found->second);
    _inventories.erase(found);
}

void Inventories::UnregisterAll()
{
    _inventories.clear();
    _inventoriesList.clear();
}

RegisteredInventory* Inventories::GetInventory(const std::string& name) const
{
    auto found = _inventories.find(name);
    return found == _inventories.end() ? nullptr : found->second;
}

void Inventories::Refresh()
{
    // A refresh may unregister an inventory; walk a copy.
    auto snapshot = _inventoriesList;
    for (auto* inventory : snapshot)
        inventory->Refresh();
}

} // namespace Harrowby
