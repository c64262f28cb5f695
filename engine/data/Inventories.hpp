#pragma once
// The registry of engine inventories, refreshed once per frame by the engine game master.
#include <map>
#include <string>
#include <vector>

namespace Harrowby {

// What the registry needs of an inventory: its name and the per-frame refresh that drops
// expired timed items.
class RegisteredInventory {
public:
    virtual ~RegisteredInventory() = default;
    virtual const std::string& InventoryName() const = 0;
    virtual void Refresh() = 0;
};

class Inventories {
public:
    // Adds the inventory under its name; a name already registered logs an error and changes nothing.
    void Register(RegisteredInventory* inventory);
    void Unregister(const std::string& inventoryName);
    void UnregisterAll();
    RegisteredInventory* GetInventory(const std::string& name) const;
    // Refreshes every registered inventory in registration order.
    void Refresh();

private:
    std::map<std::string, RegisteredInventory*> _inventories;
    std::vector<RegisteredInventory*> _inventoriesList;
};

} // namespace Harrowby
