#pragma once
// One store of the player's items: owned amounts and validity end times by template id. The
// player keeps three (the main inventory, trophies and avatars); a guild's record carries one.
//
// The saved form is the two public maps, each none until first needed. The item list and the
// bonus sums that trophies and guild runes give are cached, and dropped on every change made
// through this object (add, spend, expiry, Initialize, ClearCached) and when the item catalogue is
// refreshed. Code that edits the maps directly calls ClearCached.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/core/OwnedSubscriptions.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Item;

class Inventory {
public:
    // The income bonuses of one currency, summed per income object family.
    struct IncomeModifierCache {
        std::map<IncomeObject::Family, double> Modifiers;
    };

    std::optional<std::map<int, double>> ItemIdToAmount;
    // Template id to the end of validity (server time, Unix seconds); only timed items have one.
    std::optional<std::map<int, double>> ItemIdToValidityTimestamp;

    HARROWBY_JSON_FIELDS(ItemIdToAmount, ItemIdToValidityTimestamp);

    // Removes the ids of the configuration's RemovedItemsIds from the owned amounts.
    void Initialize();
    // Checks for expired timed items on every logic Loop (subscribed once, however often called;
    // the subscription ends with the object and is not copied).
    void RegisterEvents();

    // Adds to the amount of a catalogue template; a timed template's end moves by
    // `validityTimeSec` from the later of the server time now and its stored end. Raises
    // InventoryStateChanged; does not save. Unknown templates and amounts that are not finite or
    // negative are refused with a log line.
    void AddItem(int id, double amount = 1, double validityTimeSec = 0);
    // The stored amount; 0 when the map or the entry is missing. Not rounded.
    double GetAmount(int id) const;
    // False when there is no amount map; otherwise whether `amount` is at most the stored amount.
    bool IsEnough(int id, double amount = 1) const;
    // Takes the amount off (an entry that reaches 0 or less is removed), raises
    // InventoryStateChanged and saves the player. An amount that is not finite or negative is
    // refused with an error line.
    void Spend(int id, double amount = 1);
    // The held items in id order (cached until the next change). Entries of 0 or less are
    // dropped, and so, while a game is played, are ids without a template.
    const std::vector<std::shared_ptr<Item>>& GetItems();
    // Whole seconds left of a held timed item on the server clock; 0 otherwise.
    int SecondsLeft(int id) const;
    // Drops the item list and the bonus sums.
    void ClearCached();

    // Summed bonuses of the trophies and guild runes held: the income bonus of a currency for one
    // family (the Unknown family holds the bonuses meant for every family), and five scalar sums.
    double GetIncomeModifier(CurrencyType type, IncomeObject::Family family = IncomeObject::Family::Unknown);
    double GetDonateXpModifier();
    double GetDonateCooldownModifier();
    double GetGiftsCooldownModifier();
    double GetExperienceModifier();
    double GetExtraExperienceModifier();

    // Removes every timed item whose end is at or before `serverNow` from both maps.
    void RemoveExpired(double serverNow);

private:
    enum class ScalarSum { DonateXp, DonateCooldown, GiftsCooldown, Experience, ExtraExperience };
    double GetScalarSum(ScalarSum kind, std::optional<double>& cache);
    // Drops the caches when the catalogue was refreshed since they were built.
    void CheckCatalogue();

    std::optional<std::vector<std::shared_ptr<Item>>> _items;
    std::map<CurrencyType, IncomeModifierCache> _incomeMods;
    std::optional<double> _donateXpModifier;
    std::optional<double> _donateCooldownModifier;
    std::optional<double> _giftsCooldownModifier;
    std::optional<double> _experienceModifier;
    std::optional<double> _extraExperienceModifier;
    std::vector<int> _toRemove;
    std::uint64_t _catalogueGeneration = 0;
    OwnedSubscriptions _subscriptions;
};

} // namespace QuorlinLogic
