#pragma once
// A generic inventory over an InventoryModel record (held, not copied): whole amounts by item id,
// timed items that expire on Refresh, an optional capacity (how many distinct items, or how many
// stacks when stacking) and an optional stack size. Items reach callers as IItem objects built by
// the owner's template callback; a callback that answers none says the id has no template.
//
// A registered inventory is refreshed once per frame by the engine's registry and leaves the
// registry when it is destroyed. Changes raise OnInventoryStateChanged of the engine event hub
// with the inventory's name. Nothing here throws: failures are logged and answered with false,
// none or 0.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "engine/data/IItem.hpp"
#include "engine/data/Inventories.hpp"
#include "engine/data/InventoryModel.hpp"

namespace Harrowby {

class Inventory : public Networking::DataObject<InventoryModel>, public RegisteredInventory {
public:
    // (id, amount, validity end) to the item object of that id, or none when the id has no template.
    using GetItemTemplateDelegate = std::function<std::shared_ptr<IItem>(int id, double amount, double validityTs)>;
    // The capacity; an empty function means unlimited.
    using GetMaxCapacityDelegate = std::function<double()>;
    using ForEachDelegate = std::function<void(int id, double amount)>;

    // The most stacks one listing makes when no capacity bounds it lower.
    static constexpr std::size_t MAX_LISTED_STACKS = 10000;
    // The largest amount an entry can reach: beyond it a double no longer counts whole units.
    static constexpr double MAX_AMOUNT = 9007199254740992.0; // 2^53

    // Registers the inventory in the engine's registry when `registerInventory` is set.
    Inventory(std::string name, std::shared_ptr<InventoryModel> model, GetItemTemplateDelegate itemTemplateDelegate,
        GetMaxCapacityDelegate getMaxCapacity = {}, std::optional<int> maxAmountInSlot = std::nullopt,
        bool registerInventory = true);
    // A registered inventory unregisters itself (only when the registry still holds this one
    // under its name).
    ~Inventory() override;
    Inventory(const Inventory&) = delete;
    Inventory& operator=(const Inventory&) = delete;

    // Both bases have a Refresh: the record swap of the data object and the per-frame expiry.
    using Networking::DataObject<InventoryModel>::Refresh;

    const std::string& Name() const { return _inventoryName; }
    const std::string& InventoryName() const override { return _inventoryName; }
    bool IsRegistered() const { return _isRegistered; }

    // The held amount rounded down; 0 when there is no model or entry.
    double GetAmount(int id) const;
    // Whether the held amount, not rounded (0 when absent), is at least `amount`; false without a
    // model.
    bool IsEnough(int id, double amount) const;
    // The callback's item for `id` carrying `amount`, or GetAmount(id) when no amount is given;
    // none without a callback or template.
    std::shared_ptr<IItem> GetItem(int id, std::optional<double> amount = std::nullopt) const;
    // The held items (split into stacks when a stack size is set), in id order. Entries of 0 or
    // less, not finite, or of ids without a template are dropped from the record. The listing
    // holds at most the capacity's stacks (when stacking) and never more than MAX_LISTED_STACKS
    // items; a shortened listing is logged as a warning. The same list object is answered by every
    // call and rebuilt by each.
    const std::vector<std::shared_ptr<IItem>>& GetItems();
    // Whether `amount` more of `id` fits within the capacity.
    bool IsAbleToInsertItem(int id, double amount);
    // Adds the amount rounded down; a timed item's end moves by `validityTimeSec` from the later of
    // now (server time) and its stored end. False when it does not fit, the id has no template, the
    // amount is not finite or negative, or the total would pass MAX_AMOUNT.
    bool AddItem(int id, double amount, double validityTimeSec = 0);
    // Adds the item's Id, Amount and ValiditySeconds; false for none.
    bool AddItem(const std::shared_ptr<IItem>& item);
    // Takes the amount rounded down; an entry that reaches 0 or less is removed. A negative or not
    // finite amount is refused with an error line.
    void Spend(int id, double amount);
    // Whole seconds left of a timed item that is held; 0 otherwise.
    int SecondsLeft(int id) const;
    // Calls `delegat(id, amount)` for a snapshot of the entries, from the last id to the first.
    void ForEach(const ForEachDelegate& delegat) const;
    // GetAmount(id) / amount, clamped to 0..1.
    float GetProgressToAmount(int id, double amount) const;
    // Removes every timed item whose end is at or before the server time now; raises nothing.
    void Refresh() override;

protected:
    void OnDataRefreshed() override;

private:
    void RaiseChanged() const;
    // The stacks an amount is listed as (1 without stacking); above MAX_LISTED_STACKS it answers
    // MAX_LISTED_STACKS + 1.
    std::size_t StackCount(double amount) const;
    // The most items one listing makes: the capacity in stacks when stacking, at most
    // MAX_LISTED_STACKS.
    std::size_t ListingLimit() const;

    std::vector<std::shared_ptr<IItem>> _items;
    std::vector<int> _toRemove;
    GetItemTemplateDelegate _itemTemplateDelegate;
    GetMaxCapacityDelegate _getMaxCapacity;
    std::optional<int> _maxAmountInSlot;
    std::string _inventoryName;
    bool _isRegistered = false;
};

} // namespace Harrowby
