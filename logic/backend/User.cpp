#include "logic/backend/User.hpp"

#include "engine/data/Inventory.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"

namespace QuorlinLogic {

User::User(std::shared_ptr<UserModel> model)
    : DataObject(std::move(model))
{ }

User::~User() = default;

Harrowby::Inventory* User::Inventory()
{
    if (_inventory)
        return _inventory.get();
    if (!Data())
        return nullptr;
    if (!Data()->Inventory)
        Data()->Inventory = std::make_shared<Harrowby::InventoryModel>();
    _inventory = std::make_unique<Harrowby::Inventory>(
        "ServerInventory", Data()->Inventory, &User::GetItemTemplate, nullptr, std::nullopt, false);
    return _inventory.get();
}

std::shared_ptr<Harrowby::IItem> User::GetItemTemplate(int id, double amount, double /*validityTs*/)
{
    auto item = Item::Create(amount, id);
    if (!item)
        return nullptr;
    return std::make_shared<ServerItem>(std::move(item));
}

void User::OnDataRefreshed()
{
    if (_inventory) {
        if (!Data()) {
            _inventory.reset();
        } else {
            if (!Data()->Inventory)
                Data()->Inventory = std::make_shared<Harrowby::InventoryModel>();
            _inventory->Refresh(Data()->Inventory);
        }
    }
    if (_updateEventEnabled)
        GameManager::EventManager().OnUserRefreshed.Invoke();
}

} // namespace QuorlinLogic
