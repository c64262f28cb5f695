/*
 * Answers questions about a record of amounts and end times, and changes that record. Listing and
 * the stacked capacity check both go through GetItems, which drops entries it cannot show, so a
 * mere question may shorten the record or create an empty one. An addition passes the range,
 * capacity and template checks before it is written, and both adding and spending end in
 * RaiseChanged. Refresh handles expiry, using the end times AddItem wrote. GetItems and Refresh
 * share _toRemove as scratch space, and each clears it before use.
 */
#include "engine/data/Inventory.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/Timer.hpp"

namespace Harrowby {

Inventory::Inventory(std::string name, std::shared_ptr<InventoryModel> model,
    GetItemTemplateDelegate itemTemplateDelegate, GetMaxCapacityDelegate getMaxCapacity,
    std::optional<int> maxAmountInSlot, bool registerInventory)
    : DataObject(std::move(model))
    , _itemTemplateDelegate(std::move(itemTemplateDelegate))
    , _getMaxCapacity(std::move(getMaxCapacity))
    , _maxAmountInSlot(maxAmountInSlot)
    , _inventoryName(std::move(name))
{
    // StackCount and the capacity check divide by the stack size, so a size of 0 must not get past
    // this point.
    if (_maxAmountInSlot && *_maxAmountInSlot <= 0) {
        Log::Error("Inventory " + _inventoryName + " has a stack size below 1; stacking is off");
        _maxAmountInSlot.reset();
    }
    if (!registerInventory)
        return;
    // Records that registration was asked for, not that it worked: it stays true when the registry
    // refuses the name.
    _isRegistered = true;
    if (auto* registry = GameMaster::Inventories())
        registry->Register(this);
}

Inventory::~Inventory()
{
    // Tested before the registry is asked for, so an inventory that outlives the game master skips
    // the removal.
    if (!_isRegistered || !GameMaster::IsInitialized())
        return;
    // Another inventory of the same name may hold the registry's entry (this one was refused):
    // only our own entry is removed.
    auto* registry = GameMaster::Inventories();
    if (registry && registry->GetInventory(_inventoryName) == this)
        registry->Unregister(_inventoryName);
}

double Inventory::GetAmount(int id) const
{
    if (!Data())
        return 0;
    const auto& amounts = Data()->ItemIdToAmount;
    auto found = amounts.find(id);
    // With 2.7 held this answers 2, while IsEnough compares the unrounded 2.7 and accepts 2.5.
    return found == amounts.end() ? 0 : std::floor(found->second);
}

bool Inventory::IsEnough(int id, double amount) const
{
    if (!Data())
        return false;
    const auto& amounts = Data()->ItemIdToAmount;
    auto found = amounts.find(id);
    const double held = found == amounts.end() ? 0 : found->second;
    return held >= amount;
}

std::shared_ptr<IItem> Inventory::GetItem(int id, std::optional<double> amount) const
{
    if (!_itemTemplateDelegate)
        return nullptr;
    return _itemTemplateDelegate(id, amount ? *amount : GetAmount(id), 0);
}

// With stacks of 10, an amount of 20 gives ceil(2) - 1 = 1 full stack plus the last one, so 2; an
// amount of 25 gives ceil(2.5) - 1 = 2 plus one, so 3.
std::size_t Inventory::StackCount(double amount) const
{
    if (!_maxAmountInSlot || amount <= *_maxAmountInSlot)
        return 1;
    // Full stacks while more than a stack is left, then one stack of the rest.
    const double full = std::ceil(amount / *_maxAmountInSlot) - 1;
    // Compared as doubles before the cast, since a huge quotient would not fit the integer type.
    // The extra 1 keeps a capped count above any listing limit, so GetItems never reaches the
    // "last stack" of such an amount and lists full stacks only.
    return full >= static_cast<double>(MAX_LISTED_STACKS) ? MAX_LISTED_STACKS + 1 : static_cast<std::size_t>(full) + 1;
}

std::size_t Inventory::ListingLimit() const
{
    // Without a stack size the capacity counts distinct ids and does not shorten the listing.
    if (!_getMaxCapacity || !_maxAmountInSlot)
        return MAX_LISTED_STACKS;
    const double slots = std::nearbyint(_getMaxCapacity()); // halves to even
    // Written as a negation so that a capacity that is not a number also lists nothing.
    if (!(slots > 0))
        return 0;
    return slots < static_cast<double>(MAX_LISTED_STACKS) ? static_cast<std::size_t>(slots) : MAX_LISTED_STACKS;
}

// Walks the record once, building items and noting the ids to drop. Callers share the returned
// list, so a later GetItems call, including the one inside a stacked IsAbleToInsertItem, replaces
// its contents.
const std::vector<std::shared_ptr<IItem>>& Inventory::GetItems()
{
    _items.clear();
    _toRemove.clear();
    if (!Data()) {
        SetData(std::make_shared<InventoryModel>());
        return _items;
    }
    auto& amounts = Data()->ItemIdToAmount;
    auto make = [this](int id, double amount) -> std::shared_ptr<IItem> {
        return _itemTemplateDelegate ? _itemTemplateDelegate(id, amount, 0) : nullptr;
    };
    // A save or the server may hold any amount: the listing stops at what the inventory can show
    // (its capacity in stacks, and never more than MAX_LISTED_STACKS), so it stays bounded.
    const std::size_t limit = ListingLimit();
    std::size_t stacksHeld = 0;
    for (const auto& [id, amount] : amounts) {
        // The negated test also catches an amount that is not a number, which leaves only infinity
        // for the next check.
        if (!(amount > 0)) {
            _toRemove.push_back(id);
            Log::Info("Somehow item in inventory has got no amount");
            continue;
        }
        if (!std::isfinite(amount)) {
            _toRemove.push_back(id);
            Log::Warning("Removing item with an amount that is not finite, id: " + std::to_string(id));
            continue;
        }
        const std::size_t stacks = StackCount(amount);
        stacksHeld += stacks;
        const std::size_t before = _items.size();
        bool missing = false;
        // Once the list is full the loop body no longer runs, so the template of a later id is not
        // asked for and its entry stays in the record.
        for (std::size_t i = 0; i < stacks && _items.size() < limit; ++i) {
            double stack = std::floor(amount);
            if (_maxAmountInSlot && stacks > 1) {
                const double slot = *_maxAmountInSlot;
                // The last stack takes the rest: 25 in stacks of 10 lists 10, 10 and 25 - 10 * 2 =
                // 5.
                stack = i + 1 < stacks ? slot : std::floor(amount - slot * static_cast<double>(stacks - 1));
            }
            auto item = make(id, stack);
            if (!item) {
                missing = true;
                break;
            }
            _items.push_back(std::move(item));
        }
        if (missing) {
            // Takes back the stacks already listed for this id, so an id is never listed in part
            // because its template failed midway.
            _items.resize(before);
            stacksHeld -= stacks;
            _toRemove.push_back(id);
            Log::Warning("Removing null item with id: " + std::to_string(id));
        }
    }
    // Erased only after the walk, because erasing the current entry inside the loop would
    // invalidate its iterator.
    for (int id : _toRemove)
        amounts.erase(id);
    _toRemove.clear();
    if (stacksHeld > _items.size() && _items.size() == limit)
        Log::Warning("Inventory " + _inventoryName + " lists only " + std::to_string(limit) + " of its stacks");
    return _items;
}

bool Inventory::IsAbleToInsertItem(int id, double amount)
{
    if (!_getMaxCapacity)
        return true;
    const double capacity = _getMaxCapacity();
    // Without stacks an id takes one slot whatever its amount, so a full inventory still accepts
    // more of an id it already holds.
    if (!_maxAmountInSlot) {
        const std::size_t held = Data() ? Data()->ItemIdToAmount.size() : 0;
        if (capacity > static_cast<double>(held))
            return true;
        return Data() && Data()->ItemIdToAmount.contains(id);
    }
    // With stacks, the capacity counts stacks: the item fits when every stack of the other ids
    // plus the stacks of this id's new total stay within it. The stacks are counted from the
    // record (after the listing dropped the entries it drops), not from the bounded listing.
    GetItems();
    const double slots = std::nearbyint(capacity); // halves to even
    const double slot = *_maxAmountInSlot;
    double otherStacks = 0;
    double held = 0;
    // The record can be read without a null check here, since GetItems creates one when there is
    // none.
    for (const auto& [heldId, heldAmount] : Data()->ItemIdToAmount) {
        if (heldId == id)
            held = std::floor(heldAmount);
        else
            otherStacks += static_cast<double>(StackCount(heldAmount));
    }
    // Holding 15 and adding 10 in stacks of 10 needs ceil(25 / 10) = 3 slots. The new units fill
    // the open stack first, so the id's total is rounded up, not the added part.
    const double total = held + std::max(amount, 0.0);
    return otherStacks + std::ceil(total / slot) <= slots;
}

bool Inventory::AddItem(int id, double amount, double validityTimeSec)
{
    if (!std::isfinite(amount) || amount < 0 || !std::isfinite(validityTimeSec)) {
        Log::Error("Refused to add a negative or non-finite amount of item " + std::to_string(id));
        return false;
    }
    const double alreadyHeld = Data() && Data()->ItemIdToAmount.contains(id) ? Data()->ItemIdToAmount.at(id) : 0;
    // Compares against the room left instead of the sum, because a sum past 2^53 could be rounded
    // and slip under the limit. With 5 units of room, 6.9 rounds down to 6 and is refused.
    if (std::floor(amount) > MAX_AMOUNT - std::max(alreadyHeld, 0.0)) {
        Log::Error("Refused to add an amount of item " + std::to_string(id) + " beyond the largest whole amount");
        return false;
    }
    if (!IsAbleToInsertItem(id, amount))
        return false;
    amount = std::floor(amount);
    // Built before the record is touched, so an id without a template leaves no entry behind. The
    // item itself is used only to learn whether the id is timed.
    auto item = _itemTemplateDelegate ? _itemTemplateDelegate(id, amount, validityTimeSec) : nullptr;
    if (!item) {
        Log::Warning("Tried to add not existing item");
        return false;
    }
    if (!Data())
        SetData(std::make_shared<InventoryModel>());
    InventoryModel& model = *Data();
    if (item->IsTimeValid()) {
        const double now = Timer::ServerTimestamp();
        auto stored = model.ItemIdToValidityTimestamp.find(id);
        const double end = stored == model.ItemIdToValidityTimestamp.end() ? 0 : stored->second;
        // At time 1000 with 300 seconds to add, a stored end of 1600 moves to 1900, while a stored
        // end of 800 has passed and the new end is 1300.
        model.ItemIdToValidityTimestamp[id] = std::max(now + validityTimeSec, end + validityTimeSec);
    }
    model.ItemIdToAmount[id] += amount;
    RaiseChanged();
    return true;
}

bool Inventory::AddItem(const std::shared_ptr<IItem>& item)
{
    if (!item)
        return false;
    return AddItem(item->Id(), item->Amount(), item->ValiditySeconds());
}

// Overspending is logged but still carried out: the entry is erased and the change event raised,
// so callers that must not overspend ask IsEnough first. With 5 held, spending 2.9 takes 2 and
// leaves 3.
void Inventory::Spend(int id, double amount)
{
    if (!Data()) {
        Log::Error("Cannot spend item ItemIdToAmount is null");
        return;
    }
    if (!std::isfinite(amount) || amount < 0) {
        Log::Error("Refused to spend a negative or non-finite amount of item " + std::to_string(id));
        return;
    }
    auto& amounts = Data()->ItemIdToAmount;
    auto found = amounts.find(id);
    const double held = found == amounts.end() ? 0 : found->second;
    const double remaining = held - std::floor(amount);
    if (remaining < 0)
        Log::Error("Item amount, after removing, is now smaller than zero");
    if (remaining <= 0)
        amounts.erase(id);
    else
        amounts[id] = remaining;
    RaiseChanged();
}

int Inventory::SecondsLeft(int id) const
{
    if (!Data())
        return 0;
    const auto& ends = Data()->ItemIdToValidityTimestamp;
    auto end = ends.find(id);
    // Spend leaves the end time in place, so an end alone does not prove that the item is still
    // held.
    if (end == ends.end() || !IsEnough(id, 1))
        return 0;
    return Timer::GetSecondsLeft(end->second);
}

void Inventory::ForEach(const ForEachDelegate& delegat) const
{
    if (!Data() || !delegat)
        return;
    // The copy lets the callback add or spend items without breaking the walk; it still receives
    // the amounts as they were at the start.
    const std::vector<std::pair<int, double>> snapshot(Data()->ItemIdToAmount.begin(), Data()->ItemIdToAmount.end());
    for (auto entry = snapshot.rbegin(); entry != snapshot.rend(); ++entry)
        delegat(entry->first, entry->second);
}

float Inventory::GetProgressToAmount(int id, double amount) const
{
    // Also keeps the division below away from zero and from a target that is not a number.
    if (!(amount > 0))
        return 1.0f; // nothing (or less) is asked for
    return static_cast<float>(std::clamp(GetAmount(id) / amount, 0.0, 1.0));
}

void Inventory::Refresh()
{
    if (!Data())
        return;
    auto& ends = Data()->ItemIdToValidityTimestamp;
    if (ends.empty())
        return;
    const double now = Timer::ServerTimestamp();
    _toRemove.clear();
    // Ids are collected first, since erasing from the map while walking it would invalidate the
    // loop's iterator.
    for (const auto& [id, end] : ends) {
        if (end <= now)
            _toRemove.push_back(id);
    }
    for (int id : _toRemove) {
        // Both maps lose the id together; an end left behind would be added to by the next AddItem
        // or expire the id again.
        ends.erase(id);
        Data()->ItemIdToAmount.erase(id);
    }
    _toRemove.clear();
}

void Inventory::OnDataRefreshed()
{
    // The listed items were built from the earlier record; the next GetItems builds them anew.
    _items.clear();
}

void Inventory::RaiseChanged() const
{
    if (!GameMaster::IsInitialized())
        return;
    if (auto* events = GameMaster::EventManager())
        events->RaiseInventoryStateChanged(_inventoryName);
}

} // namespace Harrowby
