/*
 * Runs the script's purchases and offers and reports the shops in the state. A command parses its
 * id, looks up what is to be bought and checks that it can be sold before it starts anything.
 * Outcomes that come later go through a completion made by Printer, which also keeps the shared
 * count of open store purchases that Pending and Capture report. The functions return an empty
 * text once the action was started or done, and the printed line tells true or false.
 */
#include "client/shell/ShopCommands.hpp"

#include <charconv>
#include <memory>

#include "client/shell/GameState.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/shop/GameShopBehaviour.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/items/Item.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/NpcOffersAi.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "platform/store/LocalStore.hpp"

namespace Velmora::ShopCommands {
namespace {

using QuorlinLogic::GameManager;

// Store purchases started and not yet answered. Printer raises it and the completion it returns
// lowers it.
int g_pending = 0;

// The whole text must be a decimal number that fits an int: "12x", "+5" and an empty text fail,
// "-5" passes. After a failure value may still have been changed ("12x" leaves 12), so callers
// must not use it then.
bool ParseId(const std::string& text, int& value)
{
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// A completion that prints "<what> true|false" when the answer comes. A store purchase counts as
// pending until then ("await" waits for it); a video does not, as it plays on while time runs.
std::function<void(bool)> Printer(const Print& print, std::string what, bool purchase = true)
{
    // Counted when the completion is made, not when the purchase starts, so a completion must be
    // handed on and called exactly once. Made and then dropped, it would leave Pending above zero
    // for good. This is why commands finish their checks before they call Printer.
    if (purchase)
        ++g_pending;
    // Holds its own copies of print and text, because it can run long after the command returned.
    return [print, what = std::move(what), purchase](bool outcome) {
        if (purchase)
            --g_pending;
        print(what + (outcome ? " true" : " false"));
    };
}

// Why the store cannot take a purchase now; none when it can.
std::optional<std::string> StoreNotReady()
{
    if (StoreFront::IsReady())
        return std::nullopt;
    return std::string("the store is not ready yet (it answers its start-up in the next frame)");
}

} // namespace

// Sets how the local store answers a purchase. Fail and cancel are both failures to the store and
// differ only in the reason. An unknown word returns before anything is queued.
std::optional<std::string> StoreNext(const std::vector<std::string>& words)
{
    using Platform::LocalPurchaseOutcome;
    using Platform::PurchaseFailureReason;
    if (words.size() != 2)
        return "usage: store-next succeed|fail|cancel|none";
    Platform::LocalStore* store = StoreFront::LocalStore();
    if (!store)
        return std::string("the store is not running");
    Platform::LocalPurchaseScript script;
    if (words[1] == "succeed")
        script.Outcome = LocalPurchaseOutcome::Succeed;
    else if (words[1] == "fail") {
        script.Outcome = LocalPurchaseOutcome::Fail;
        script.Reason = PurchaseFailureReason::PaymentDeclined;
    } else if (words[1] == "cancel") {
        script.Outcome = LocalPurchaseOutcome::Fail;
        script.Reason = PurchaseFailureReason::UserCancelled;
    } else if (words[1] == "none")
        script.Outcome = LocalPurchaseOutcome::NoAnswer;
    else
        return "usage: store-next succeed|fail|cancel|none";
    store->QueuePurchaseOutcome(script);
    return std::string();
}

std::optional<std::string> BuyProduct(const std::vector<std::string>& words, const Print& print)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: buy-product ID";
    std::shared_ptr<QuorlinLogic::ShopProduct> product = GameManager::Shop().GetById(id);
    if (!product)
        return "there is no store product " + words[1];
    if (!product->IsAbleToBeBought())
        return "the store product " + words[1] + " cannot be bought now";
    // Comes last of the checks, so a wrong id or a product that is not for sale is reported even
    // while the store is still starting.
    if (auto failure = StoreNotReady())
        return failure;
    product->Buy(Printer(print, "buy-product " + words[1]));
    return std::string();
}

std::optional<std::string> BuyVip(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 1)
        return "usage: buy-vip";
    QuorlinLogic::Shop& shop = GameManager::Shop();
    if (!shop.IsVipPackageAbleToBeBought())
        return std::string("the VIP package cannot be bought now");
    if (auto failure = StoreNotReady())
        return failure;
    // The package id is read before the purchase begins, so the answer names the package that was
    // current at that moment.
    shop.BuyVipPackage(Printer(print, "buy-vip " + shop.CurrentVipPackageId()));
    return std::string();
}

namespace {

// A null result comes with a text in failure, so callers can return that text as it is. The range
// is checked before the cast to the enum: "0" and "7" are refused here and never reach the lookup.
QuorlinLogic::GameShop* ShopOf(const std::string& text, std::string& failure)
{
    int type = 0;
    if (!ParseId(text, type) || type < 1 || type > 6) {
        failure = "a shop type is 1 to 6 (BasicShop, GemsShop, Avatars, Guild, AutoBot, Tickets)";
        return nullptr;
    }
    QuorlinLogic::GameShop* shop = GameManager::Shops().GetShopOfType(static_cast<QuorlinLogic::GameShopType>(type));
    if (!shop)
        failure = "there is no shop of type " + text;
    return shop;
}

} // namespace

std::optional<std::string> ShopBuy(const std::vector<std::string>& words, const Print& print)
{
    int slotId = 0;
    if (words.size() != 3 || !ParseId(words[2], slotId))
        return "usage: shop-buy TYPE SLOT";
    std::string failure;
    QuorlinLogic::GameShop* shop = ShopOf(words[1], failure);
    if (!shop)
        return failure;
    // Only active slots are searched. The shared pointer keeps the slot alive through the purchase
    // even if the shop replaces its slots meanwhile.
    std::shared_ptr<QuorlinLogic::GameShopSlot> slot;
    for (const auto& candidate : shop->ActiveSlots())
        if (candidate->Id() == slotId)
            slot = candidate;
    if (!slot)
        return "the shop " + words[1] + " offers no slot " + words[2];
    if (!slot->IsAbleToBuy(true))
        return "the slot " + words[2] + " cannot be bought now";
    const std::string what = "shop-buy " + words[1] + " " + words[2];
    // Only slots paid with money need the store, so the others can be bought while it is still
    // starting.
    if (slot->IsForMoney())
        if (auto failure = StoreNotReady())
            return failure;
    // The order decides how a slot is paid: money first, then a held video ticket in the bot shop,
    // then a video, and the slot's own price last. Money and video answer through a completion,
    // while ticket and price are settled at once and print here. An unpaid price fails the
    // command, but a ticket that is not accepted only prints false.
    if (slot->IsForMoney())
        slot->BuyForMoney(Printer(print, what));
    else if (slot->IsForVideo() && slot->ShopType() == QuorlinLogic::GameShopType::AutoBot && HoldsShopVideoTicket())
        // As the bot shop's screen does: a video ticket pays instead of a video.
        print(what + (slot->BuyForTicket(ShopVideoTicket()) ? " true" : " false"));
    else if (slot->IsForVideo())
        slot->BuyForVideo(Printer(print, what, false));
    else if (!slot->Buy())
        return "the slot " + words[2] + " was not sold";
    else
        print(what + " true");
    return std::string();
}

std::optional<std::string> ShopRefresh(const std::vector<std::string>& words)
{
    if (words.size() != 2)
        return "usage: shop-refresh TYPE";
    std::string failure;
    QuorlinLogic::GameShop* shop = ShopOf(words[1], failure);
    if (!shop)
        return failure;
    // Both conditions are needed. A shop without a timer is turned away here, before any gems can
    // be spent.
    if (!shop->IsWithTimer() || !shop->IsAbleToBeRefreshedByGems())
        return "the shop " + words[1] + " cannot be refreshed for gems";
    if (!shop->Refresh(true))
        return "not enough gems to refresh the shop " + words[1];
    return std::string();
}

std::optional<std::string> BuyOffer(const std::vector<std::string>& words, const Print& print)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: buy-offer ID";
    QuorlinLogic::SpecialOffersManager& offers = GameManager::SpecialOffersManager();
    bool known = false;
    // The id is looked for in the list first, so GetOfferById below is asked only for an offer
    // that exists.
    for (const auto& offer : offers.Offers())
        known = known || offer->Id() == id;
    if (!known)
        return "there is no special offer " + words[1];
    if (auto failure = StoreNotReady())
        return failure;
    offers.GetOfferById(id)->Buy(Printer(print, "buy-offer " + words[1]));
    return std::string();
}

std::optional<std::string> ShowOffer(const std::vector<std::string>& words)
{
    int id = 0;
    if (words.size() != 2 || !ParseId(words[1], id))
        return "usage: show-offer ID";
    QuorlinLogic::SpecialOffersManager& offers = GameManager::SpecialOffersManager();
    bool known = false;
    for (const auto& offer : offers.Offers())
        known = known || offer->Id() == id;
    if (!known)
        return "there is no special offer " + words[1];
    offers.DisplaySpecialOffer(id);
    return std::string();
}

// Serves two commands and tells them apart by their first word: "npc-decline" declines, any other
// name accepts.
std::optional<std::string> NpcAnswer(const std::vector<std::string>& words, const Print& print)
{
    if (words.size() != 1)
        return "usage: " + words[0];
    QuorlinLogic::NpcOffersAi& ai = GameManager::NpcOffersAi();
    QuorlinLogic::NpcOffer* offer = ai.OfferOnShow();
    if (!offer)
        return std::string("no NPC offer is on show");
    if (words[0] == "npc-decline") {
        ai.Decline();
        return std::string();
    }
    // An offer with a store product counts as an open purchase until it is answered, one without
    // does not. The arguments are built before Accept runs, so the offer is not read afterwards.
    ai.Accept(Printer(print, "npc-accept " + std::to_string(offer->Id), !offer->StoreProductId.empty()));
    return std::string();
}

int Pending()
{
    return g_pending;
}

// Without a player the bought products, piggy bank and VIP time keep their initial values; the
// shops and offers are read either way.
void Capture(GameState& state)
{
    GameState::StoreState& store = state.Store;
    if (QuorlinLogic::Player* player = GameManager::Player()) {
        if (player->BoughtShopProducts)
            store.BoughtProducts = *player->BoughtShopProducts;
        store.PiggyBank = player->GetPiggyBankValue();
        store.VipSeconds = player->GetVipValiditySecondsLeft();
    }
    store.VipWaitingForRegistration = GameManager::Settings().IsVipWaitingForRegistration();
    for (const auto& shop : GameManager::Shops().Shops()) {
        GameState::GameShopState shown;
        shown.Type = static_cast<int>(shop->ShopType());
        // -1 marks a shop without a timer, which keeps it apart from one with 0 seconds left. A
        // gem price of 0 likewise means that gems cannot refresh the shop.
        shown.RefreshSeconds = shop->IsWithTimer() ? shop->SecondsLeftToRefresh() : -1;
        shown.GemsRefreshPrice = shop->IsAbleToBeRefreshedByGems() ? shop->GetGemsRefreshPrice() : 0;
        for (const auto& slot : shop->ActiveSlots()) {
            GameState::ShopSlotState entry;
            entry.Id = slot->Id();
            // Tests money before video, as ShopBuy does, so the reported way to pay matches the
            // one a purchase takes. In the bot shop "video" may still be paid with a ticket.
            entry.Pay = slot->IsForMoney() ? "money" : slot->IsForVideo() ? "video" : "price";
            if (const auto& item = slot->ToBuy()) {
                entry.Item = item->Id();
                entry.Amount = item->Amount();
            }
            if (const auto& price = slot->Price()) {
                entry.PriceItem = price->Id();
                entry.PriceAmount = price->Amount();
            }
            entry.SoldOut = slot->IsSoldout();
            entry.AbleToBuy = slot->IsAbleToBuy(false);
            shown.Slots.push_back(std::move(entry));
        }
        store.Shops.push_back(std::move(shown));
    }
    QuorlinLogic::SpecialOffersManager& offers = GameManager::SpecialOffersManager();
    store.OfferSeconds = offers.GetSecondsLeftTillEndOfOffer();
    // The offer's id counts only while time is left: with 0 seconds the state shows offer 0,
    // whatever the current id is.
    store.Offer = store.OfferSeconds > 0 ? offers.GetCurrentId() : 0;
    store.NextOfferSeconds = offers.GetSecondsLeftTillNextOffer();
    if (QuorlinLogic::NpcOffer* npc = GameManager::NpcOffersAi().OfferOnShow())
        store.NpcOffer = npc->Id;
    store.PendingPurchases = g_pending;
}

} // namespace Velmora::ShopCommands
