/*
 * Joins an item template with an amount and routes each question or action to the place where that
 * item is held: a currency in the pocket, one of the player's local inventories, or the inventory
 * of the logged-in user on the server. The checks, the owned amount and spending all branch on
 * this choice. Opening a package goes through handlers that other code registers here, so this
 * code draws no loot itself. Missing templates, players or users lead to neutral answers.
 */
#include "logic/items/Item.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/data/Inventory.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/economy/Modifiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Items.hpp"
#include "logic/social/GuildParty.hpp"

namespace QuorlinLogic {

namespace {

// The registrations of one opening seam, each under the owner that made it; the latest one is in
// force, and removing one leaves the others (an owner's own registration is all it can remove).
template <class Handler> class Registrations {
public:
    void Set(Handler handler, const void* owner)
    {
        // The owner's earlier entry goes first, so registering again moves that owner to the end
        // and puts its handler in force. An empty handler just removes. Example: after A and B
        // register, B is in force; when B passes an empty handler, A is again.
        std::erase_if(_entries, [owner](const auto& entry) { return entry.first == owner; });
        if (handler)
            _entries.emplace_back(owner, std::move(handler));
    }
    // A copy, so that a handler may change the registrations while it runs.
    Handler Current() const { return _entries.empty() ? Handler() : _entries.back().second; }

private:
    std::vector<std::pair<const void*, Handler>> _entries;
};

Registrations<Item::LocalOpenHandler>& LocalOpen()
{
    // A local static is built on first use, so a handler may be registered during static
    // initialisation, whatever the order of the source files.
    static Registrations<Item::LocalOpenHandler> registrations;
    return registrations;
}

Registrations<Item::ServerOpenHandler>& ServerOpen()
{
    static Registrations<Item::ServerOpenHandler> registrations;
    return registrations;
}

// Halves to even (the default rounding mode of the floating-point environment).
double RoundHalfToEven(double value)
{
    // Examples: 2.5 gives 2, 3.5 gives 4 and 2.6 gives 3.
    return std::nearbyint(value);
}

std::string Translate(const std::string& tag, const std::vector<std::string>& parameters = {})
{
    if (ILanguage* language = GameManager::Language())
        return language->Get(tag, parameters);
    // Without a language the tag itself is shown, so the text is never empty for a tag that is
    // not.
    return tag;
}

const std::vector<int>& NoIds()
{
    // ModifiersList returns a reference, so the empty list needs static life; a temporary would be
    // gone before the caller reads it.
    static const std::vector<int> none;
    return none;
}

} // namespace

Item::Item(std::shared_ptr<ItemModel> model, std::optional<double> forcedAmount, bool dontWarnAboutMissingData)
    : DataObject(std::move(model), dontWarnAboutMissingData)
    , _forcedAmount(forcedAmount)
{ }

std::shared_ptr<Item> Item::Create(double amount, int id)
{
    auto model = GameManager::Items().TryGetTemplateById(id);
    // Inventory::GetItems relies on none being returned here: it leaves the id out of its list
    // and, during play, drops it from the store.
    if (!model) {
        LogicLog::Warning("Template is null for id: " + std::to_string(id));
        return nullptr;
    }
    return std::make_shared<Item>(std::move(model), amount);
}

std::vector<std::shared_ptr<Item>> Item::GetList(const std::vector<std::shared_ptr<ItemModel>>& templates)
{
    std::vector<std::shared_ptr<Item>> list;
    list.reserve(templates.size());
    for (const auto& model : templates)
        list.push_back(std::make_shared<Item>(model));
    return list;
}

int Item::Id() const
{
    // The template may be none. This and the following accessors then answer with 0, an empty
    // value, false or a default kind, so their callers need no test of their own.
    return Data() ? Data()->Id : 0;
}
std::string Item::NameTag() const
{
    return Data() ? Data()->NameTag : std::string();
}
std::string Item::DescriptionTag() const
{
    return Data() ? Data()->DescriptionTag : std::string();
}
std::string Item::Graphic() const
{
    return Data() ? Data()->Graphic : std::string();
}
bool Item::IsTimeValid() const
{
    return Data() && Data()->IsTimeValid;
}
double Item::SecondsOfTimeToAdd() const
{
    return Data() ? Data()->ValiditySeconds : 0;
}
TargetPlace Item::Target() const
{
    return Data() ? Data()->Target : TargetPlace::Unknown;
}
ItemType Item::Type() const
{
    return Data() ? Data()->Type : ItemType::Generic;
}
bool Item::IsTrophyStackable() const
{
    return Data() && Data()->IsStackable;
}
const std::vector<int>& Item::ModifiersList() const
{
    return Data() ? Data()->ModifiersList : NoIds();
}
int Item::LootId() const
{
    return Data() ? Data()->LootId : 0;
}
bool Item::IsServerItem() const
{
    return Data() && Data()->IsServerItem;
}
bool Item::IsGuildItem() const
{
    return Data() && Data()->IsGuildItem;
}
double Item::RewardPopOffsetTime() const
{
    return Data() ? Data()->RewardPopOffsetTime : 0;
}
TextIcon Item::Icon() const
{
    return Data() ? Data()->Icon : TextIcon::Unknown;
}

const std::shared_ptr<IncomeModyfierModel>& Item::IncomeModyfier() const
{
    static const std::shared_ptr<IncomeModyfierModel> none;
    return Data() ? Data()->IncomeModyfier : none;
}

const std::shared_ptr<RewardModel>& Item::PackageRewardModel() const
{
    static const std::shared_ptr<RewardModel> none;
    return Data() ? Data()->PackageReward : none;
}

double Item::Amount() const
{
    // The forced amount wins whenever it is present, even when it is 0. Rounding happens on
    // reading, so a stack stored as 2.5 reports 2 while the inventory still holds 2.5.
    const double amount = _forcedAmount ? *_forcedAmount : (Data() ? Data()->Amount : 0);
    return RoundHalfToEven(amount);
}

std::string Item::GetName() const
{
    return Translate(NameTag());
}

std::string Item::GetDescription() const
{
    return Translate(DescriptionTag());
}

Inventory* Item::GetInventory() const
{
    Player* player = GameManager::Player();
    if (!player)
        return nullptr;
    // Trophies and avatars have stores of their own, so an id must be looked up through the item's
    // type; every other type shares the main inventory.
    switch (Type()) {
    case ItemType::Trophy:
        return &player->GetTrophies();
    case ItemType::Avatar:
        return &player->GetAvatars();
    default:
        return &player->GetInventory();
    }
}

Harrowby::Inventory* Item::GetServerInventory()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    return user ? user->Inventory() : nullptr;
}

Currency* Item::GetCurrency() const
{
    // Some templates stand for a currency. For those the balance lives in the pocket, and an
    // inventory entry with the same id is not consulted.
    const CurrencyType type = GameManager::Items().CurrencyOfTemplate(Id());
    return type == CurrencyType::Unknown ? nullptr : GameManager::Pocket().GetCurrencyByType(type);
}

double Item::GetOwnedAmount() const
{
    // The currency is tried first, so an item that is both a currency and a server item is read
    // from the pocket. ShortfallRefusal and Spend give the currency the same precedence.
    if (Currency* currency = GetCurrency())
        return currency->Amount();
    if (!IsServerItem()) {
        Inventory* inventory = GetInventory();
        return inventory ? inventory->GetAmount(Id()) : 0;
    }
    Harrowby::Inventory* server = GetServerInventory();
    return server ? server->GetAmount(Id()) : 0;
}

bool Item::IsEnough(bool showAlert) const
{
    const Refused refusal = ShortfallRefusal();
    if (refusal && showAlert)
        refusal->Show();
    return !refusal;
}

Refused Item::ShortfallRefusal() const
{
    const double amount = Amount();
    // Built on demand, so the name is translated and the amount formatted just when an item is
    // really short.
    auto itemShort = [&] {
        return Refusal::Alert("NOT_ENOUGH_ITEM_ALERT", {GetName(), StringFormat::FormatCurrency(amount)});
    };
    if (IsServerItem() && !GetCurrency()) {
        Harrowby::Inventory* server = GetServerInventory();
        // Without a logged-in user the owned amount is unknown, so the refusal is the silent kind
        // and does not claim a shortage.
        if (!server)
            return Refusal::Silent();
        if (server->IsEnough(Id(), amount))
            return std::nullopt;
        return itemShort();
    }
    if (Currency* currency = GetCurrency())
        return currency->ShortfallRefusal(amount);
    Inventory* inventory = GetInventory();
    if (inventory && inventory->IsEnough(Id(), amount))
        return std::nullopt;
    return itemShort();
}

void Item::Spend()
{
    Spend(Amount());
}

void Item::Spend(double amount)
{
    const double rounded = RoundHalfToEven(amount);
    Currency* currency = GetCurrency();
    // Server items are not deducted on the client. The call returns before any check, so it shows
    // no alert either.
    if (IsServerItem() && !currency) {
        Harrowby::Log::Info("Skipping spending network item");
        return;
    }
    if (!IsEnough(true))
        return;
    if (currency) {
        currency->Spend(rounded);
        // Inventory::Spend saves the player itself, but this path does not reach it, so a spent
        // premium currency is saved here. Other currencies wait for a save made elsewhere.
        if (currency->Type() == CurrencyType::Premium) {
            if (Player* player = GameManager::Player())
                player->Save();
        }
        return;
    }
    if (Inventory* inventory = GetInventory())
        inventory->Spend(Id(), rounded);
}

void Item::Open(bool all)
{
    if (Type() != ItemType::Package)
        return;
    if (IsServerItem()) {
        OpenServerPackage(all);
        return;
    }
    Inventory* inventory = GetInventory();
    if (!inventory)
        return;
    double count = 1;
    if (all) {
        count = inventory->GetAmount(Id());
        if (count <= 0)
            return;
    } else if (!inventory->IsEnough(Id(), 1)) {
        return;
    }
    // Fetched before anything changes. The copy also stays alive if the handler replaces its own
    // registration while it runs.
    const LocalOpenHandler claimLoot = LocalOpen().Current();
    if (!claimLoot) {
        // No loot table can be drawn without the loot feature: nothing is granted or spent.
        LogicLog::Info("Loot is null");
        return;
    }
    // Converting a double outside the int range is undefined behaviour, so the value is clamped
    // first. Examples: 3.9 gives 3 and 3000000000 gives 2147483647.
    const int whole = static_cast<int>(std::clamp(std::trunc(count), 0.0, 2147483647.0));
    // The packages are spent after the handler reports success, so a refused claim leaves the
    // stack as it was.
    if (!claimLoot(*this, whole))
        return;
    inventory->Spend(Id(), count);
}

void Item::OpenServerPackage(bool all)
{
    // A request is still under way, so a second tap sends nothing until the reply callback clears
    // the flag.
    if (*_isOpeninig)
        return;
    Harrowby::Inventory* server = GetServerInventory();
    const double amount = all ? (server ? server->GetAmount(Id()) : 0) : 1;
    const ServerOpenHandler send = ServerOpen().Current();
    if (!send) {
        Harrowby::Log::Warning("Cannot open a server package: no loot box service");
        return;
    }
    *_isOpeninig = true;
    // The flag is set before sending because the reply may come at once; set afterwards, it would
    // stay true and block later openings. The callback holds the flag's pointer and not this item,
    // so it does not touch the item when the reply arrives.
    send(*this, amount, [opening = _isOpeninig] { *opening = false; });
}

bool Item::IsAbleToBeOpened() const
{
    if (Type() != ItemType::Package)
        return false;
    Inventory* inventory = GetInventory();
    return inventory && inventory->IsEnough(Id(), 1);
}

void Item::BoostTheParty()
{
    if (Type() != ItemType::GuildPartyBooster)
        return;
    GuildParty& party = GameManager::Backend().GuildParty();
    // While the party data needs a refresh, nothing is boosted, spent or shown. An active boost is
    // reported by an alert and the booster is kept.
    if (party.IsNeededToBeRefreshed())
        return;
    if (party.IsBoosted()) {
        AlertManager::Show("ALERT_GUILD_PARTY_BOOST_ALREADY_ACTIVE", {GetName()});
        return;
    }
    party.BoostParty();
    Spend(1);
}

bool Item::IsTrophyUnlocked() const
{
    if (Type() != ItemType::Trophy)
        return false;
    if (IsServerItem()) {
        // A trophy needs one full unit in the store that holds it; without a logged-in user a
        // server trophy counts as locked.
        Harrowby::Inventory* server = GetServerInventory();
        return server && server->IsEnough(Id(), 1);
    }
    Inventory* inventory = GetInventory();
    return inventory && inventory->IsEnough(Id(), 1);
}

bool Item::IsAvatarUnlocked() const
{
    if (Type() != ItemType::Avatar)
        return false;
    if (IsServerItem()) {
        Harrowby::Inventory* server = GetServerInventory();
        return server && server->IsEnough(Id(), 1);
    }
    // Reached by local avatars alone, since server avatars have returned above. A listed avatar is
    // unlocked even without a player or an inventory entry.
    if (const Config* config = GameManager::Config(); config && config->AlwaysUnlockedAvatars) {
        for (int id : *config->AlwaysUnlockedAvatars) {
            if (id == Id())
                return true;
        }
    }
    Inventory* inventory = GetInventory();
    return inventory && inventory->IsEnough(Id(), 1);
}

bool Item::IsCurrentAvatar() const
{
    return Type() == ItemType::Avatar && Id() == GameManager::Settings().CurrentAvatarId();
}

const std::vector<const Modifier*>* Item::GetAllModifiers()
{
    if (Type() != ItemType::GuildRune && Type() != ItemType::Trophy)
        return nullptr;
    // The list is a member refilled on each call, so the returned pointer shows the latest result
    // and must not outlive the item. Ids unknown to the modifier catalogue are skipped. None means
    // a type without bonuses, while a trophy or rune with no known modifier gives an empty list.
    _potentialModifiers.clear();
    const Modifiers& modifiers = GameManager::Modifiers();
    for (int id : ModifiersList()) {
        if (const Modifier* modifier = modifiers.TryGet(id))
            _potentialModifiers.push_back(modifier);
    }
    return &_potentialModifiers;
}

std::string Item::DescribeModifiers(bool stacked)
{
    const auto* modifiers = GetAllModifiers();
    if (!modifiers)
        return {};
    std::string text;
    // The owned amount is looked up once for all lines, and just for the stacked text. Each line
    // ends with a line break, the last one too.
    const double owned = stacked ? GetOwnedAmount() : 0;
    for (const Modifier* modifier : *modifiers) {
        text += stacked ? modifier->ToString(owned) : modifier->ToString();
        text += '\n';
    }
    return text;
}

int Item::CompareTo(const Item& other) const
{
    const bool mine = Type() == ItemType::Modyfier;
    const bool theirs = other.Type() == ItemType::Modyfier;
    // Modyfier items sort after all others, whatever their ids: id 3 of that type comes after id 9
    // of another. Within the same group the lower id comes first, and the ids are compared rather
    // than subtracted, so large values cannot overflow.
    if (mine != theirs)
        return mine ? 1 : -1;
    return Id() < other.Id() ? -1 : (Id() > other.Id() ? 1 : 0);
}

void Item::SetLocalOpenHandler(LocalOpenHandler handler, const void* owner)
{
    // The owner is the key for removal: passing an empty handler with the same owner takes the
    // registration back and leaves those of others.
    LocalOpen().Set(std::move(handler), owner);
}

void Item::SetServerOpenHandler(ServerOpenHandler handler, const void* owner)
{
    ServerOpen().Set(std::move(handler), owner);
}

} // namespace QuorlinLogic
