#pragma once
// An item held in the logged-in user's server inventory, as that engine inventory hands it out.
// The server grants and spends these; the client only reads them.
#include <memory>

#include "engine/data/IItem.hpp"

namespace Harrowby {
class Inventory;
}

namespace QuorlinLogic {

class Item;

class ServerItem : public Harrowby::IItem {
public:
    explicit ServerItem(std::shared_ptr<Item> item);

    // The wrapped item's values (0 or false without one); ValiditySeconds is its SecondsOfTimeToAdd.
    int Id() const override;
    double Amount() const override;
    bool IsTimeValid() const override;
    double ValiditySeconds() const override;

    // The logged-in user's server inventory, or none.
    Harrowby::Inventory* Inventory() const;
    const std::shared_ptr<Item>& GetItem() const { return _item; }
    // Whether the server inventory holds Amount; when not and `showAlert`, "NOT_ENOUGH_ITEM_ALERT"
    // with the name and the amount (also when nobody is logged in).
    bool IsEnough(bool showAlert = true) const;

private:
    std::shared_ptr<Item> _item;
};

} // namespace QuorlinLogic
