#pragma once
// One item: a template of the catalogue (shared, never changed here) paired with an amount. It
// knows where an item of its kind lives and reads, checks and spends its owned amount there:
// - the currency templates (Basic 1, Watts 2, Premium 3) are the pocket's wallets;
// - server items are in the logged-in user's server inventory and are never spent locally;
// - trophies and avatars are in the player's Trophies and Avatars;
// - every other kind is in the player's SaveAbleInventory.
// Item objects are light views: make them when needed, keep them no longer than a cache.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/items/ItemModel.hpp"

namespace Harrowby {
class Inventory;
}

namespace QuorlinLogic {

class Inventory;
class Currency;
struct Loot;
struct Modifier;
struct IncomeModyfierModel;

class Item : public Harrowby::Networking::DataObject<ItemModel> {
public:
    explicit Item(std::shared_ptr<ItemModel> model, std::optional<double> forcedAmount = std::nullopt,
        bool dontWarnAboutMissingData = false);

    // A new item of the catalogue's template `id` carrying `amount`; none with the warning
    // "Template is null for id: " when the catalogue has no such template.
    static std::shared_ptr<Item> Create(double amount, int id);
    // One new item per template, without forced amounts.
    static std::vector<std::shared_ptr<Item>> GetList(const std::vector<std::shared_ptr<ItemModel>>& templates);

    // Template accessors; zero values without a template.
    int Id() const;
    std::string NameTag() const;
    std::string DescriptionTag() const;
    std::string Graphic() const;
    bool IsTimeValid() const;
    double SecondsOfTimeToAdd() const;
    TargetPlace Target() const;
    ItemType Type() const;
    bool IsTrophyStackable() const;
    const std::vector<int>& ModifiersList() const;
    int LootId() const;
    bool IsServerItem() const;
    bool IsGuildItem() const;
    double RewardPopOffsetTime() const;
    TextIcon Icon() const;
    const std::shared_ptr<IncomeModyfierModel>& IncomeModyfier() const;
    const std::shared_ptr<RewardModel>& PackageRewardModel() const;

    // The forced amount when set, else the template's, rounded to a whole number with halves to
    // even (2.5 gives 2, 3.5 gives 4).
    double Amount() const;
    std::optional<double> ForcedAmount() const { return _forcedAmount; }

    // The localised name and description (the tag itself while no language is registered).
    std::string GetName() const;
    std::string GetDescription() const;

    // The player's inventory of the item's kind: Trophies, Avatars, else SaveAbleInventory; none
    // before a save is loaded. It does not look at currencies or server items.
    QuorlinLogic::Inventory* GetInventory() const;
    // The logged-in user's server inventory, or none.
    static Harrowby::Inventory* GetServerInventory();
    // The pocket's wallet when this is a currency template, else none.
    Currency* GetCurrency() const;

    // The owned amount where the item lives (not rounded; the stores hold doubles).
    double GetOwnedAmount() const;
    // Whether the owned amount covers the item's own Amount; when not and `showAlert`, the place's
    // "not enough" alert.
    bool IsEnough(bool showAlert = true) const;
    // The refusal IsEnough shows: none when the amount is owned, else the currency's not-enough
    // refusal, or "NOT_ENOUGH_ITEM_ALERT" with the name and the formatted amount (silent for a
    // server item while no server inventory is loaded).
    Refused ShortfallRefusal() const;
    // Spend(Amount()).
    void Spend();
    // Spends `amount` rounded half to even from where the item lives, after IsEnough(true) on the
    // item's own Amount. Server items are never spent ("Skipping spending network item").
    void Spend(double amount);

    // Opens owned packages: one, or with `all` every owned one. Rewards come with the loot
    // feature: until OpenPackageWithLoot is given a handler, an opening logs "Loot is null" and
    // grants and spends nothing.
    void Open(bool all = false);
    // A Package of which the item's inventory holds at least 1.
    bool IsAbleToBeOpened() const;
    bool IsOpening() const { return *_isOpeninig; }

    // A GuildPartyBooster while today's guild party record is current: boosts the party and spends
    // one booster, or, when the party is boosted already, alerts
    // "ALERT_GUILD_PARTY_BOOST_ALREADY_ACTIVE" with the item's name. Anything else: nothing.
    void BoostTheParty();

    bool IsTrophyUnlocked() const;
    bool IsAvatarUnlocked() const;
    bool IsCurrentAvatar() const;

    // The Modifier records of ModifiersList (unknown ids skipped) for a GuildRune or Trophy, else
    // none. The same list object is answered by every call.
    const std::vector<const Modifier*>* GetAllModifiers();
    // One line per known modifier, each ended by a line break; empty for other kinds.
    std::string DescribeModifiers(bool stacked = false);

    // Items that are not Modyfier come first, then ascending template id: <0, 0 or >0.
    int CompareTo(const Item& other) const;

    // Seams for the loot and loot-box features. `count` is the number of packages to open. A
    // local handler claims the loot and answers whether it did (the package is then spent); a
    // server handler sends the opening and must call `completion` when the request ends.
    // Each registration belongs to an owner (none for tests and tools): setting replaces only that
    // owner's registration and moves it on top, a null handler removes only it, and the latest
    // registration left is the one in force.
    using LocalOpenHandler = std::function<bool(Item& package, int count)>;
    using ServerOpenHandler = std::function<void(Item& package, double amount, std::function<void()> completion)>;
    static void SetLocalOpenHandler(LocalOpenHandler handler, const void* owner = nullptr);
    static void SetServerOpenHandler(ServerOpenHandler handler, const void* owner = nullptr);

    IncomeObject::Family FamilySlot = IncomeObject::Family::Unknown; // no rule reads it

private:
    void OpenServerPackage(bool all);

    std::optional<double> _forcedAmount;
    std::vector<const Modifier*> _potentialModifiers;
    // Shared with the completion of a server opening, which may run after this object is gone.
    std::shared_ptr<bool> _isOpeninig = std::make_shared<bool>(false);
};

} // namespace QuorlinLogic
