#pragma once
// The shop of a shop event: offers of items for a price in server items, each with a purchase
// limit. Purchases are made by the server: an offer checks what it can (event running, price owned,
// limit), sends the purchase and lets the answer's envelope refresh the server inventory and the
// purchase counts (the events progress); nothing is spent or granted here.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/events/EventKindObject.hpp"

namespace QuorlinLogic {

class Event;
class EventShopProgress;
class Item;
class ServerItem;

class EventShopOffer : public Harrowby::Networking::DataObject<EventShopOfferModel> {
public:
    EventShopOffer(int eventId, std::shared_ptr<EventShopOfferModel> model);

    int OfferId() const;
    // What one purchase gives and costs (the model's records; zero records without a model).
    const ItemAmountModel& ItemId() const;
    const ItemAmountModel& Price() const;
    int Limit() const;
    // Items of Item and Price, made once (none for an unknown template).
    const std::shared_ptr<QuorlinLogic::Item>& CraftItem();
    const std::shared_ptr<QuorlinLogic::Item>& PriceItem();
    // The event's purchase counts; none without a progress record of the event.
    std::shared_ptr<EventShopProgress> ShopProgress() const;
    // Purchases made during the event (0 without progress), and whether they reached Limit (a
    // limit of 0 allows none).
    int BoughtCount() const;
    bool IsLimitReached() const { return BoughtCount() >= Limit(); }
    // The event, looked up once (kept weakly: the event owns its shop and so this offer).
    std::shared_ptr<QuorlinLogic::Event> Event();

    // An inactive event: `onFinish`, then its countdown text as an alert. The price not owned: the
    // price's own alert, then `onFinish`. Below the limit: the counted input blocker and
    // "buyShopOffer"; on the answer (also one a server alert dropped) the blocker is released,
    // `onFinish` runs, and an answer other than Ok shows "ALERT_COULDNT_BUY_EVENT_SHOP_OFFER". At the
    // limit: "ALERT_LIMIT_REACHED" with the limit, then `onFinish`.
    void Buy(std::function<void()> onFinish);
    // Why Buy would send nothing: an inactive event (its countdown text), the price not owned (its
    // not-enough alert; silent without a price), the limit ("ALERT_LIMIT_REACHED" with the limit).
    Refused BuyRefusal();

private:
    int _eventId;
    std::optional<std::shared_ptr<QuorlinLogic::Item>> _craftItem;
    std::optional<std::shared_ptr<QuorlinLogic::Item>> _priceItem;
    std::optional<std::weak_ptr<QuorlinLogic::Event>> _event;
};

class EventShop : public EventKindObject<EventShopBackendConfig> {
public:
    using EventKindObject::EventKindObject;

    // One offer per configured offer, in display order, made once.
    const std::vector<std::shared_ptr<EventShopOffer>>& ShopOffers();
    // The event token in the logged-in user's server inventory (EventTokens::Find); none without a
    // user, a configuration or the token.
    std::shared_ptr<ServerItem> Token() const;

private:
    std::optional<std::vector<std::shared_ptr<EventShopOffer>>> _shopOffers;
};

namespace EventTokens {
// The server item of that template in the logged-in user's server inventory. None while nobody is
// logged in (quietly), or for a template the items do not know (ReportMissing).
std::shared_ptr<ServerItem> Find(int eventId, int tokenId);
// Writes the error "Token for event with id {eventId} is null", the first time for each event id.
void ReportMissing(int eventId);
} // namespace EventTokens

} // namespace QuorlinLogic
