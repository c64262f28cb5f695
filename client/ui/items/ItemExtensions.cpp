/*
 * Answers how much of an item the player has and carries out what using it means. ItemAction
 * closes the item's popup and branches on the item type; types without a case of their own go to
 * ActByTarget, which opens the screen the item points to. Gifts take the longest path: a login if
 * needed, the user picker, the mailbox, then AfterGiftSent, which decides whether the picker stays
 * open. Amounts live in three places, the pocket, the server inventory and the player's
 * inventories, and OwnedAmount and IsEnough choose among them. Callbacks that wait for an answer
 * hold the item by shared pointer, so it lives until they run.
 */
#include "client/ui/items/ItemExtensions.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemPopups.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/shop/ShopScreenBehaviour.hpp"
#include "client/ui/social/UserListPopupBehaviour.hpp"
#include "engine/data/Inventory.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/Mailbox.hpp"
#include "logic/social/SafeUser.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::CurrencyType;
using QuorlinLogic::GameManager;
using QuorlinLogic::ItemType;
using QuorlinLogic::TargetPlace;

Velmora::PopupManager* Popups()
{
    return GameMaster::PopupManager();
}

void HideTop()
{
    if (Velmora::PopupManager* popups = Popups())
        popups->Hide();
}

void Show(PopAbleType type, Harrowby::PopupParameter parameter = {})
{
    if (Velmora::PopupManager* popups = Popups())
        popups->Show(type, std::move(parameter), 0);
}

void Alert(const std::string& key, const std::vector<std::string>& args = {})
{
    QuorlinLogic::AlertManager::Show(key, args);
}

// Currencies also exist as items, recognised by their template id. Their amounts are in the
// pocket, not in an inventory, so callers test for them before looking into the player's
// inventories.
bool IsCurrency(const QuorlinLogic::Item& item, CurrencyType type)
{
    return item.Id() == GameManager::Items().GetCurrencyTemplateId(type);
}

Harrowby::Inventory* ServerInventory()
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    // Null without a logged-in user. The inventory is returned as a plain pointer that doesn't
    // keep its user alive, so callers use it at once and don't store it.
    const auto& user = backend.IsLoggedIn() ? backend.LoggedInUser() : nullptr;
    return user ? user->Inventory() : nullptr;
}

// Trophies and avatars have inventories of their own; every other type shares the general one.
// Null only while there is no player.
QuorlinLogic::Inventory* PlayerInventoryOf(const QuorlinLogic::Item& item)
{
    QuorlinLogic::Player* player = GameManager::Player();
    if (!player)
        return nullptr;
    if (item.Type() == ItemType::Trophy)
        return &player->GetTrophies();
    if (item.Type() == ItemType::Avatar)
        return &player->GetAvatars();
    return &player->GetInventory();
}

std::shared_ptr<QuorlinLogic::NetworkConfig> Network()
{
    return GameManager::Backend().NetworkConfiguration();
}

void OpenShopOn(ShopScreenBehaviour::Tab tab)
{
    // Set before the shop is shown, since Show itself passes no tab along.
    ShopScreenBehaviour::TabToOpenOn = tab;
    Show(PopAbleType::Shop);
}

// Opens a screen that needs the backend: at once when logged in, else after a log-in.
void AfterLogIn(std::function<void()> open)
{
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        open();
        return;
    }
    // No input blocker here, unlike LogInBlocked: the player can go on tapping until the answer
    // comes, and `open` then runs over whatever is on the screen.
    backend.LogIn([open = std::move(open)](bool success) {
        if (success)
            open();
        else
            Alert("YOU_HAVE_TO_BE_LOGGED_IN");
    });
}

// Each case returns, so only a value without a case reaches the warning at the end. Unknown is a
// regular value for an item that leads nowhere and stays silent. A new TargetPlace needs a case
// here.
void ActByTarget(const QuorlinLogic::Item& item)
{
    const TargetPlace place = item.Target();
    switch (place) {
    case TargetPlace::Unknown:
        return;
    case TargetPlace::Skills:
        Show(PopAbleType::Skills);
        return;
    case TargetPlace::Craft: {
        const auto network = Network();
        // Without a network configuration the level counts as 0, which opens the crafts to a
        // player of level 0 or more. With an unlock level of 5, level 4 gets the alert with "5"
        // and level 5 gets in. Without a player the alert is shown as well.
        const int unlock = network ? network->CraftsUnlockLevel : 0;
        QuorlinLogic::Player* player = GameManager::Player();
        if (player && player->GetCurrentLevel() >= unlock)
            Show(PopAbleType::Crafts);
        else
            Alert("REQUAIRED_LEVEL", {std::to_string(unlock)});
        return;
    }
    case TargetPlace::GameShop:
        OpenShopOn(ShopScreenBehaviour::Tab::InAppPayments);
        return;
    case TargetPlace::GameShopBasic:
        OpenShopOn(ShopScreenBehaviour::Tab::Basic);
        return;
    case TargetPlace::GameShopAvatars:
        OpenShopOn(ShopScreenBehaviour::Tab::Avatars);
        return;
    case TargetPlace::EnhancePanel:
        if (GameManager::Backend().IsLoggedIn()) {
            Show(PopAbleType::SoulOfTheGodEnhancePanel);
            return;
        }
        AfterLogIn([] {
            if (GameManager::Backend().SoulOfTheGod().IsSoulOfTheGodUnlocked()) {
                Show(PopAbleType::SoulOfTheGodEnhancePanel);
                return;
            }
            const auto network = Network();
            Alert("ALERT_REQURED_LVL_TO_ENTER_SOUL_ENHANCE",
                {std::to_string(network ? network->SoulOfTheGodRequiredLevel : 0)});
        });
        return;
    case TargetPlace::MineCrafts:
        AfterLogIn([] { Show(PopAbleType::MineCrafts); });
        return;
    }
    Platform::LogSink::Write(Platform::LogLevel::Warning,
        "Can't get item action for defined target place: " + std::to_string(static_cast<int>(place)));
}

// What follows a sent gift: the picker closes once no gift item is left, else a failure alerts.
void AfterGiftSent(const ItemExtensions::ItemPtr& item, bool success)
{
    // Asks without an alert, since running out is the normal end of sending gifts. It comes before
    // the look at `success`, so with none left the picker closes whatever the answer was.
    if (!ItemExtensions::IsEnough(item, 1, false)) {
        UserListPopupBehaviour::Close();
        return;
    }
    if (!success)
        Alert("THERE_WAS_A_PROBLEM_WITH_SENDING_GIFT_PLASE_TRY_AGAIN_LATER");
}

// Runs `then` once logged in, with the plain blocker shown while the log-in runs; a failure alerts.
void LogInBlocked(std::function<void()> then, const char* failureKey)
{
    // Block and Unblock must stay paired: the answer lifts the blocker before anything else, so
    // neither `then` nor the alert comes up with the input still blocked. `failureKey` is kept as
    // a bare pointer until that answer, so pass a string literal.
    QuorlinLogic::InputBlocker::Block();
    GameManager::Backend().LogIn([then = std::move(then), failureKey](bool success) {
        QuorlinLogic::InputBlocker::Unblock();
        if (success)
            then();
        else
            Alert(failureKey);
    });
}

} // namespace

// Looks in the pocket first, then in the server inventory for server items, then in the player's
// inventories. A null item, a missing player or a missing server user counts as 0.
double ItemExtensions::OwnedAmount(const QuorlinLogic::Item* item)
{
    if (!item)
        return 0.0;
    QuorlinLogic::Pocket& pocket = GameManager::Pocket();
    if (IsCurrency(*item, CurrencyType::Premium))
        return pocket.Premium().Amount();
    if (IsCurrency(*item, CurrencyType::Basic))
        return pocket.Jules().Amount();
    if (IsCurrency(*item, CurrencyType::Watts))
        return pocket.Watts().Amount();
    if (item->IsServerItem()) {
        Harrowby::Inventory* server = ServerInventory();
        return server ? server->GetAmount(item->Id()) : 0.0;
    }
    QuorlinLogic::Inventory* inventory = PlayerInventoryOf(*item);
    return inventory ? inventory->GetAmount(item->Id()) : 0.0;
}

// Tells whether `amount` of the item is there, and with `showAlert` tells the player what is
// short. It spends nothing; UseModifier, for one, spends in a step of its own.
bool ItemExtensions::IsEnough(const QuorlinLogic::Item* item, double amount, bool showAlert)
{
    if (!item)
        return false;
    // Server items are settled here without an alert, whatever `showAlert` says. Without a
    // logged-in user the answer is false.
    if (item->IsServerItem()) {
        Harrowby::Inventory* server = ServerInventory();
        return server && server->IsEnough(item->Id(), amount);
    }
    QuorlinLogic::Pocket& pocket = GameManager::Pocket();
    // Pairs each currency with its purse and its own alert text. The first match returns, so a
    // currency item never reaches the inventory check below.
    const struct {
        CurrencyType Type;
        QuorlinLogic::Currency* Purse;
        const char* Alert;
    } purses[] = {{CurrencyType::Premium, &pocket.Premium(), "NOT_ENOUGH_GEMS_ALERT"},
        {CurrencyType::Basic, &pocket.Jules(), "NOT_ENOUGH_ENERGY_ALERT"},
        {CurrencyType::Watts, &pocket.Watts(), "NOT_ENOUGH_POWDER_ALERT"}};
    for (const auto& purse : purses) {
        if (!IsCurrency(*item, purse.Type))
            continue;
        const bool enough = purse.Purse->IsEnough(amount);
        if (!enough && showAlert)
            Alert(purse.Alert, {QuorlinLogic::StringFormat::FormatCurrency(amount)});
        return enough;
    }
    QuorlinLogic::Inventory* inventory = PlayerInventoryOf(*item);
    // One avatar is all there is to own of it.
    const double needed = item->Type() == ItemType::Avatar ? 1.0 : amount;
    const bool enough = inventory && inventory->IsEnough(item->Id(), needed);
    if (!enough && showAlert)
        Alert("NOT_ENOUGH_ITEM_ALERT", {item->GetName(), QuorlinLogic::StringFormat::FormatCurrency(amount)});
    return enough;
}

void ItemExtensions::ShowPopup(const ItemPtr& item, bool fromInventory)
{
    // An item popup already open wins, so a quick second tap doesn't put another on top. The null
    // check also covers an inventory icon whose item has gone since the grid was filled.
    Velmora::PopupManager* popups = Popups();
    if (!item || !popups || popups->IsOpened(PopAbleType::ItemPopup))
        return;
    popups->Show(PopAbleType::ItemPopup, ItemPopupBehaviour::SetupConfig{item, fromInventory}, 0);
}

void ItemExtensions::ItemAction(const ItemPtr& item)
{
    // Comes before the action, because most branches open another popup, and hiding afterwards
    // would close that one instead. It happens even for a null item.
    HideTop();
    if (!item)
        return;
    switch (item->Type()) {
    case ItemType::Package:
        item->Open(false);
        return;
    case ItemType::Gift:
        OpenSendGiftPopup(item);
        return;
    case ItemType::Modyfier:
        UseModifier(item, 1);
        return;
    case ItemType::GuildPartyBooster:
        // While the party data still needs a refresh, the use ends with the popup closed and no
        // confirmation is asked.
        if (!GameManager::Backend().GuildParty().IsNeededToBeRefreshed())
            UseBooster(item);
        return;
    default:
        ActByTarget(*item);
        return;
    }
}

// Checks, claims, then spends, all with the same count. Too few items stop it after the alert,
// before anything has changed; another item type is ignored.
void ItemExtensions::UseModifier(const ItemPtr& item, long long amount)
{
    if (!item || item->Type() != ItemType::Modyfier)
        return;
    const double count = static_cast<double>(amount);
    if (!IsEnough(item, count, true))
        return;
    GameManager::IncomeModyfiers().ModifierClaimed(item.get(), count);
    item->Spend(count);
}

void ItemExtensions::UseBooster(const ItemPtr& item)
{
    if (!item)
        return;
    // The copy goes into the callback and keeps the item alive while the dialog waits. Nothing
    // happens to the booster until the answer is yes.
    ItemPtr booster = item;
    Show(PopAbleType::ConfirmPopup,
        ConfirmPopup::SetupConfig(
            [booster](bool yes) {
                if (yes)
                    booster->BoostTheParty();
            },
            "CONFIRM_USE_PARTY_BOOSTER", {item->GetName()}));
}

// First step of sending a gift. Once logged in, now or after the blocked login, it goes on to the
// picker; a failed login ends in the alert and no picker opens.
void ItemExtensions::OpenSendGiftPopup(const ItemPtr& item)
{
    if (GameManager::Backend().IsLoggedIn()) {
        OpenUserPanelToSendGift(item);
        return;
    }
    LogInBlocked([item] { OpenUserPanelToSendGift(item); }, "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
}

// Builds the picker's callbacks around the one gift item; the picker supplies the users and this
// class does the sending.
void ItemExtensions::OpenUserPanelToSendGift(const ItemPtr& item)
{
    UserListPopupBehaviour::Config config;
    config.OnUserSelected = [item](const UserPtr& user) { SendGift(user, item); };
    config.OnAllSelected = [item](const std::vector<UserPtr>& users, std::function<void(bool)> spend) {
        SendGiftsToAll(users, std::move(spend), item);
    };
    config.GetCooldown = [](const UserPtr& user) { return GetGiftCooldownForUser(user); };
    // Checked again because this method can also be called directly. Coming from OpenSendGiftPopup
    // the user is normally logged in already, and the picker opens at once.
    if (GameManager::Backend().IsLoggedIn()) {
        // Moving is fine because this path returns; the login path below needs `config` whole and
        // copies it into its callback.
        UserListPopupBehaviour::Show(std::move(config));
        return;
    }
    LogInBlocked([config] { UserListPopupBehaviour::Show(config); }, "YOU_MUST_BE_CONNECTED_TO_INTERNET_TO_SEND_GIFT");
}

int ItemExtensions::GetGiftCooldownForUser(const UserPtr& user)
{
    // No user means no wait, the same answer as for a user whose cooldown is over.
    if (!user)
        return 0;
    return GameManager::Backend().Mailbox().GetSecondsLeftTillNextGift(user->UserId());
}

void ItemExtensions::SendGift(const UserPtr& user, const ItemPtr& item)
{
    if (!user || !item)
        return;
    // Sending is asynchronous: AfterGiftSent counts what is left when the answer comes, not when
    // the button was pressed.
    GameManager::Backend().Mailbox().SendGift(
        item, user->UserId(), [item](bool success) { AfterGiftSent(item, success); });
}

// Sends the gift to the whole list in one mailbox request, so there is a single answer for all
// users and AfterGiftSent runs once.
void ItemExtensions::SendGiftsToAll(
    const std::vector<UserPtr>& users, std::function<void(bool)> spend, const ItemPtr& item)
{
    if (!item)
        return;
    GameManager::Backend().Mailbox().SendGift(item, users, [item, spend = std::move(spend)](bool success) {
        // Runs before AfterGiftSent, so whatever it changes in the owned amount is already counted
        // when that decides whether to close the picker.
        if (spend)
            spend(success);
        AfterGiftSent(item, success);
    });
}

void ItemExtensions::OpenMultiplePackages(const ItemPtr& item)
{
    // Checked before HideTop, so a wrong item leaves the popup open; ItemAction, in contrast,
    // closes it first.
    if (!item || item->Type() != ItemType::Package) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Item is not a package");
        return;
    }
    HideTop();
    // The true is what sets this apart from the single opening in ItemAction, which passes false.
    item->Open(true);
}

} // namespace Velmora
