/*
 * Answers come straight from the wrapped item, while the holding check puts the same id and amount
 * to the user's server inventory.
 */
#include "logic/items/ServerItem.hpp"

#include <utility>

#include "engine/data/Inventory.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/Item.hpp"

namespace QuorlinLogic {

ServerItem::ServerItem(std::shared_ptr<Item> item)
    : _item(std::move(item))
{ }

int ServerItem::Id() const
{
    return _item ? _item->Id() : 0;
}
double ServerItem::Amount() const
{
    // Without a wrapped item the amount is 0, so a sum over several wrappers is unaffected.
    return _item ? _item->Amount() : 0;
}
bool ServerItem::IsTimeValid() const
{
    return _item && _item->IsTimeValid();
}
double ServerItem::ValiditySeconds() const
{
    return _item ? _item->SecondsOfTimeToAdd() : 0;
}

Harrowby::Inventory* ServerItem::Inventory() const
{
    return Item::GetServerInventory();
}

bool ServerItem::IsEnough(bool showAlert) const
{
    // No inventory counts as not enough, so a logged-out user takes the alert path below.
    Harrowby::Inventory* server = Inventory();
    if (server && server->IsEnough(Id(), Amount()))
        return true;
    if (showAlert)
        AlertManager::Show("NOT_ENOUGH_ITEM_ALERT",
            {_item ? _item->GetName() : std::string(), StringFormat::FormatCurrency(Amount())});
    return false;
}

} // namespace QuorlinLogic
