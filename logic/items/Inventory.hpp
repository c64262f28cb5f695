#pragma once
// One store of the player's items: owned amounts and validity end times by template id. The
// player keeps three (the main inventory, trophies and avatars); a guild's record carries one.
//
// The saved form is the two public maps, each none until first needed. Adding items, the item list
// and the bonus sums come with the items feature; here are the reads, the spending and the expiry
// of timed items that the player record needs.
#include <map>
#include <optional>

#include "logic/core/OwnedSubscriptions.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Inventory {
public:
    std::optional<std::map<int, double>> ItemIdToAmount;
    // Template id to the end of validity (server time, Unix seconds); only timed items have one.
    std::optional<std::map<int, double>> ItemIdToValidityTimestamp;

    HARROWBY_JSON_FIELDS(ItemIdToAmount, ItemIdToValidityTimestamp);

    // Removes the ids of the configuration's RemovedItemsIds from the owned amounts.
    void Initialize();
    // Checks for expired timed items on every logic Loop (subscribed once, however often called;
    // the subscription ends with the object and is not copied).
    void RegisterEvents();

    // The stored amount; 0 when the map or the entry is missing. Not rounded.
    double GetAmount(int id) const;
    // False when there is no amount map; otherwise whether `amount` is at most the stored amount.
    bool IsEnough(int id, double amount = 1) const;
    // Takes the amount off (an entry that reaches 0 or less is removed), raises
    // InventoryStateChanged and saves the player. An amount that is not finite or negative is
    // refused with an error line.
    void Spend(int id, double amount = 1);
    // Drops the derived caches; the items feature keeps them.
    void ClearCached();

    // Removes every timed item whose end is at or before `serverNow` from both maps.
    void RemoveExpired(double serverNow);

private:
    OwnedSubscriptions _subscriptions;
};

} // namespace QuorlinLogic
