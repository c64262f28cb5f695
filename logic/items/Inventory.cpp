/*
 * Keeps item amounts and expiry times in two maps and derives from them an item list and bonus
 * sums on demand. AddItem, Spend and RemoveExpired change the maps and drop what was derived; the
 * next getter builds it again through GetItems. The bonus getters all walk that list with
 * ForEachBonus. A generation number of the item catalogue is compared before cached data is used,
 * so items made from old templates are not served after a refresh.
 */
#include "logic/items/Inventory.hpp"

#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"

namespace QuorlinLogic {

namespace {

// Only trophies and guild runes give bonuses. A guild rune counts once per owned unit, and so
// does a stackable trophy; any other trophy counts once.
template <class Visit> void ForEachBonus(const std::vector<std::shared_ptr<Item>>& items, Visit&& visit)
{
    for (const auto& item : items) {
        const ItemType type = item->Type();
        if (type != ItemType::Trophy && type != ItemType::GuildRune)
            continue;
        const auto* modifiers = item->GetAllModifiers();
        if (!modifiers)
            continue;
        // Example: a bonus of 5 on an item held 3 times counts 15 for a guild rune or stackable
        // trophy, and 5 for any other trophy.
        const double weight = type == ItemType::GuildRune || item->IsTrophyStackable() ? item->Amount() : 1.0;
        for (const Modifier* modifier : *modifiers)
            visit(*modifier, static_cast<double>(modifier->Value) * weight);
    }
}

} // namespace

void Inventory::Initialize()
{
    ClearCached();
    const Config* config = GameManager::Config();
    if (!config || !config->RemovedItemsIds) {
        Harrowby::Log::Warning("Removed Items list or config is null");
        return;
    }
    if (!ItemIdToAmount)
        return;
    // Only the amounts are erased. A validity end of such an id stays until RemoveExpired reaches
    // it.
    for (int id : *config->RemovedItemsIds)
        ItemIdToAmount->erase(id);
}

void Inventory::RegisterEvents()
{
    // Expiry uses the server clock, the same one AddItem computes the ends with, so changing the
    // device clock does not lengthen an item's life.
    _subscriptions.Subscribe(
        GameManager::EventManager().Loop, this, [this] { RemoveExpired(Timer::ServerTimestamp()); });
}

void Inventory::AddItem(int id, double amount, double validityTimeSec)
{
    ClearCached();
    // Checked before anything is written, because a NaN or infinity once added to a stored amount
    // could not be taken out again. An amount of 0 passes and may leave an entry of 0, which
    // GetItems drops.
    if (!std::isfinite(amount) || amount < 0 || !std::isfinite(validityTimeSec)) {
        LogicLog::Error("Refused to add a negative or non-finite amount of item " + std::to_string(id));
        return;
    }
    const auto model = GameManager::Items().TryGetTemplateById(id);
    if (!model) {
        LogicLog::Warning("Tried to add not existing item");
        return;
    }
    if (!ItemIdToAmount)
        ItemIdToAmount.emplace();
    if (!ItemIdToValidityTimestamp)
        ItemIdToValidityTimestamp.emplace();
    if (model->IsTimeValid) {
        // A stack that has not expired grows from its old end, an expired or new one from now.
        const double now = Timer::ServerTimestamp();
        auto stored = ItemIdToValidityTimestamp->find(id);
        // A missing end counts as 0, so the server time wins below. Example with 300 seconds added
        // at time 1000: a stored end of 1600 becomes 1900, while an end of 700 or none gives 1300.
        const double end = stored == ItemIdToValidityTimestamp->end() ? 0 : stored->second;
        (*ItemIdToValidityTimestamp)[id] = std::max(now + validityTimeSec, end + validityTimeSec);
    }
    (*ItemIdToAmount)[id] += amount;
    GameManager::IncomeObjects().ResetCached();
    // Raised after the maps are written and the caches dropped, so a listener that reads this
    // store sees the new amount.
    GameManager::EventManager().InventoryStateChanged.Invoke();
}

double Inventory::GetAmount(int id) const
{
    if (!ItemIdToAmount)
        return 0;
    auto found = ItemIdToAmount->find(id);
    return found == ItemIdToAmount->end() ? 0 : found->second;
}

bool Inventory::IsEnough(int id, double amount) const
{
    // Without a map even an amount of 0 is not enough; with one, 0 is enough for an item that has
    // no entry.
    if (!ItemIdToAmount)
        return false;
    return amount <= GetAmount(id);
}

void Inventory::Spend(int id, double amount)
{
    ClearCached();
    if (!std::isfinite(amount) || amount < 0) {
        LogicLog::Error("Refused to spend a negative or non-finite amount of item " + std::to_string(id));
        return;
    }
    if (!ItemIdToAmount) {
        LogicLog::Error("Cannot spend item ItemIdToAmount is null");
        return;
    }
    // Spending more than is held is logged but not refused, so callers check IsEnough first.
    // Example: 5 held and 3 spent leaves 2; 3 held and 5 spent gives -2, an error line and no
    // entry.
    const double remaining = GetAmount(id) - amount;
    if (remaining < 0)
        LogicLog::Error("Item amount, after removing, is now smaller than zero");
    if (remaining > 0) {
        (*ItemIdToAmount)[id] = remaining;
        GameManager::IncomeObjects().ResetCached();
    } else {
        ItemIdToAmount->erase(id);
    }
    GameManager::EventManager().InventoryStateChanged.Invoke();
    if (Player* player = GameManager::Player())
        player->Save();
}

const std::vector<std::shared_ptr<Item>>& Inventory::GetItems()
{
    // Must come before the cache test, since it may drop the list. The returned reference holds
    // until the next ClearCached, so callers must not keep it across a change of the store.
    CheckCatalogue();
    if (_items)
        return *_items;
    _items.emplace();
    if (!ItemIdToAmount) {
        ItemIdToAmount.emplace();
        return *_items;
    }
    _toRemove.clear();
    for (const auto& [id, amount] : *ItemIdToAmount) {
        // Written as a negated comparison so that NaN, for which every comparison is false, is
        // dropped as well.
        if (!(amount > 0)) {
            LogicLog::Info("Somehow item in inventory has got no amount");
            _toRemove.push_back(id);
            continue;
        }
        if (auto item = Item::Create(amount, id)) {
            _items->push_back(std::move(item));
        } else if (GameManager::IsPlaying()) {
            LogicLog::Warning("Removing null or server item");
            _toRemove.push_back(id);
        }
    }
    // Erased after the loop, because erasing the current entry inside a range-based for would
    // invalidate its iterator. The new list already leaves these ids out, so it stays valid
    // without ClearCached.
    for (int id : _toRemove)
        ItemIdToAmount->erase(id);
    _toRemove.clear();
    return *_items;
}

int Inventory::SecondsLeft(int id) const
{
    // Spend leaves the validity end in place, so an item spent to nothing can still have one; the
    // amount test makes it answer 0.
    if (!ItemIdToValidityTimestamp || !IsEnough(id, 1))
        return 0;
    auto end = ItemIdToValidityTimestamp->find(id);
    if (end == ItemIdToValidityTimestamp->end())
        return 0;
    return Timer::GetSecondsLeft(end->second, true);
}

void Inventory::ClearCached()
{
    _items.reset();
    _incomeMods.clear();
    _donateXpModifier.reset();
    _donateCooldownModifier.reset();
    _giftsCooldownModifier.reset();
    _experienceModifier.reset();
    _extraExperienceModifier.reset();
    // Whatever is built after this point belongs to the current catalogue, so its generation is
    // recorded together with the clearing.
    _catalogueGeneration = GameManager::Items().Generation();
}

void Inventory::CheckCatalogue()
{
    if (_catalogueGeneration != GameManager::Items().Generation())
        ClearCached();
}

double Inventory::GetIncomeModifier(CurrencyType type, IncomeObject::Family family)
{
    CheckCatalogue();
    auto cache = _incomeMods.find(type);
    if (cache == _incomeMods.end()) {
        // One walk over the items sums every family of this currency, so asking for another family
        // later is just a lookup. A currency without bonuses gets an empty entry and is not walked
        // again.
        IncomeModifierCache built;
        ForEachBonus(GetItems(), [&](const Modifier& modifier, double value) {
            if (modifier.CurrencyType == type)
                built.Modifiers[modifier.FamilyTarget] += value;
        });
        cache = _incomeMods.emplace(type, std::move(built)).first;
    }
    // Bonuses kept under Unknown are not added to the sum of a named family; a caller that wants
    // both asks twice.
    auto sum = cache->second.Modifiers.find(family);
    return sum == cache->second.Modifiers.end() ? 0 : sum->second;
}

double Inventory::GetScalarSum(ScalarSum kind, std::optional<double>& cache)
{
    // `cache` refers to a member that ClearCached resets, so the catalogue check has to precede
    // the test. Each kind must be passed with its own member. A sum of 0 is cached too, as the
    // optional tells it from a sum not yet made.
    CheckCatalogue();
    if (cache)
        return *cache;
    double sum = 0;
    ForEachBonus(GetItems(), [&](const Modifier& modifier, double value) {
        bool counted = false;
        switch (kind) {
        case ScalarSum::DonateXp:
            counted = modifier.IsDonationXpModifier;
            break;
        case ScalarSum::DonateCooldown:
            counted = modifier.IsDonationTimeModifier;
            break;
        case ScalarSum::GiftsCooldown:
            counted = modifier.IsGiftTimeModifier;
            break;
        case ScalarSum::Experience:
            counted = modifier.IsExperienceModiifer;
            break;
        case ScalarSum::ExtraExperience:
            counted = modifier.IsExtraExperienceModiifer;
            break;
        }
        if (counted)
            sum += value;
    });
    cache = sum;
    return sum;
}

double Inventory::GetDonateXpModifier()
{
    return GetScalarSum(ScalarSum::DonateXp, _donateXpModifier);
}

double Inventory::GetDonateCooldownModifier()
{
    return GetScalarSum(ScalarSum::DonateCooldown, _donateCooldownModifier);
}

double Inventory::GetGiftsCooldownModifier()
{
    return GetScalarSum(ScalarSum::GiftsCooldown, _giftsCooldownModifier);
}

double Inventory::GetExperienceModifier()
{
    return GetScalarSum(ScalarSum::Experience, _experienceModifier);
}

double Inventory::GetExtraExperienceModifier()
{
    return GetScalarSum(ScalarSum::ExtraExperience, _extraExperienceModifier);
}

void Inventory::RemoveExpired(double serverNow)
{
    if (!ItemIdToValidityTimestamp)
        return;
    bool removed = false;
    for (auto entry = ItemIdToValidityTimestamp->begin(); entry != ItemIdToValidityTimestamp->end();) {
        // An end equal to the server time has expired. Erasing returns the next entry, so the
        // iterator advances in one branch or the other, never in both.
        if (entry->second <= serverNow) {
            if (ItemIdToAmount)
                ItemIdToAmount->erase(entry->first);
            entry = ItemIdToValidityTimestamp->erase(entry);
            removed = true;
        } else {
            ++entry;
        }
    }
    // This runs on every Loop, so the caches are kept when nothing expired.
    if (removed)
        ClearCached();
}

} // namespace QuorlinLogic
