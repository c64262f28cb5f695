/*
 * Presents the offers of an event's shop, decides whether a purchase may be sent, and sends it.
 * EventShop builds its offers once from the configuration and finds the event's token in the
 * server inventory. An offer makes its items and looks up its event on first use, but reads the
 * purchase count afresh from the events progress. Buy first asks BuyRefusal; a refusal is shown
 * and ends the call, otherwise the request goes out and its callback unblocks input.
 */
#include "logic/events/EventShop.hpp"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.hpp"
#include "engine/data/Inventory.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/SettledSend.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"

namespace QuorlinLogic {

namespace EventTokens {

void ReportMissing(int eventId)
{
    // Screens read tokens every frame: one line per event says the same as a line per frame.
    static std::set<int> reported;
    // insert reports true for a new id only, and the set lasts as long as the program, so a token
    // that comes back and vanishes again is not reported twice.
    if (reported.insert(eventId).second)
        Harrowby::Log::Error("Token for event with id " + std::to_string(eventId) + " is null");
}

std::shared_ptr<ServerItem> Find(int eventId, int tokenId)
{
    // Offline there is no server inventory to hold tokens: that is no fault, so nothing is logged.
    Harrowby::Inventory* inventory = Item::GetServerInventory();
    if (!inventory)
        return nullptr;
    // An item under that id which is not a ServerItem counts as missing as well.
    if (auto token = std::dynamic_pointer_cast<ServerItem>(inventory->GetItem(tokenId)))
        return token;
    ReportMissing(eventId);
    return nullptr;
}

} // namespace EventTokens

namespace {

const ItemAmountModel& NoItem()
{
    // ItemId and Price return references, so the stand-by record has to outlive the call.
    static const ItemAmountModel none;
    return none;
}

} // namespace

EventShopOffer::EventShopOffer(int eventId, std::shared_ptr<EventShopOfferModel> model)
    : DataObject(std::move(model))
    , _eventId(eventId)
{ }

int EventShopOffer::OfferId() const
{
    return Data() ? Data()->Id : 0;
}

const ItemAmountModel& EventShopOffer::ItemId() const
{
    return Data() ? Data()->Item : NoItem();
}

const ItemAmountModel& EventShopOffer::Price() const
{
    return Data() ? Data()->Price : NoItem();
}

int EventShopOffer::Limit() const
{
    return Data() ? Data()->Limit : 0;
}

const std::shared_ptr<Item>& EventShopOffer::CraftItem()
{
    // The optional records that creation was tried. An unknown template leaves an empty pointer
    // inside it, and later calls return that without trying again.
    if (!_craftItem)
        _craftItem = Item::Create(ItemId().Amount, ItemId().TemplateId);
    return *_craftItem;
}

const std::shared_ptr<Item>& EventShopOffer::PriceItem()
{
    if (!_priceItem)
        _priceItem = Item::Create(Price().Amount, Price().TemplateId);
    return *_priceItem;
}

std::shared_ptr<EventShopProgress> EventShopOffer::ShopProgress() const
{
    const std::shared_ptr<EventProgress>& progress
        = GameManager::Backend().NewEvents().EventsProgress.GetById(_eventId);
    return progress ? progress->ShopProgress() : nullptr;
}

int EventShopOffer::BoughtCount() const
{
    std::shared_ptr<EventShopProgress> progress = ShopProgress();
    return progress ? progress->GetBuyCount(OfferId()) : 0;
}

std::shared_ptr<Event> EventShopOffer::Event()
{
    // A failed lookup is kept too, as an empty weak pointer, so the registry is asked once per
    // offer. This differs from EventQuest::Event, which tries again.
    if (!_event)
        _event = GameManager::Backend().NewEvents().GetEventById(_eventId, true);
    return _event->lock();
}

Refused EventShopOffer::BuyRefusal()
{
    const std::shared_ptr<QuorlinLogic::Event> event = Event();
    // The order of the tests decides which refusal the player sees: an ended event comes before a
    // price not owned, and that before the limit. A missing event gives an empty text.
    if (!event || !event->IsActive())
        return Refusal::Text(event ? event->GetTimerText() : std::string());
    const std::shared_ptr<Item>& price = PriceItem();
    if (!price)
        return Refusal::Silent();
    if (Refused shortfall = price->ShortfallRefusal())
        return shortfall;
    // With a limit of 3, a count of 2 passes and a count of 3 is refused.
    if (BoughtCount() >= Limit())
        return Refusal::Alert("ALERT_LIMIT_REACHED", {std::to_string(Limit())});
    return std::nullopt;
}

void EventShopOffer::Buy(std::function<void()> onFinish)
{
    if (Refused refusal = BuyRefusal()) {
        // The countdown of an ended event follows the callback; every other refusal precedes it.
        if (refusal->IsUntranslated) {
            Call(onFinish);
            refusal->Show();
        } else {
            refusal->Show();
            Call(onFinish);
        }
        return;
    }
    InputBlocker::StartBlocking();
    // The callback owns onFinish and does not capture this, so the offer may be gone when the
    // answer comes. Input is released first, then onFinish runs, and the failure alert comes last.
    SendSettled<BuyEventShopOfferRequest>(
        [onFinish = std::move(onFinish)](const RequestResponse* response, bool droppedByAlert) {
            InputBlocker::StartUnblocking();
            if (onFinish)
                onFinish();
            // A server alert was shown already.
            if (!droppedByAlert && (!response || !response->IsOk()))
                AlertManager::Show("ALERT_COULDNT_BUY_EVENT_SHOP_OFFER");
        },
        _eventId, OfferId());
}

const std::vector<std::shared_ptr<EventShopOffer>>& EventShop::ShopOffers()
{
    if (!_shopOffers) {
        _shopOffers.emplace();
        // Each offer points at an element of Data()->Offers, so that vector must not grow or be
        // reordered while offers are in use. Without a configuration the empty list is kept.
        if (Data())
            for (EventShopOfferModel& offer : Data()->Offers) // each offer shares the configuration's life
                _shopOffers->push_back(
                    std::make_shared<EventShopOffer>(EventId(), std::shared_ptr<EventShopOfferModel>(Data(), &offer)));
    }
    return *_shopOffers;
}

std::shared_ptr<ServerItem> EventShop::Token() const
{
    // The token's id comes from the configuration, so without one there is nothing to look up and
    // the inventory is not asked.
    if (!Data()) {
        EventTokens::ReportMissing(EventId());
        return nullptr;
    }
    return EventTokens::Find(EventId(), Data()->TokenId);
}

} // namespace QuorlinLogic
