// The stateful backend's routes of the soul of the god and of the event shop and crafts.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "support/StatefulBackend.hpp"

#include "platform/json/JsonDocument.hpp"
#include "platform/resources/Resources.hpp"

namespace Testing {
namespace {

int WholeNumber(const std::optional<std::string>& text)
{
    int value = 0;
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// The packaged data's stones: 300 + e enhances effect e.
constexpr int FIRST_STONE = 300;

} // namespace

void StatefulBackend::SetStartingServerItems(std::map<int, double> items)
{
    std::lock_guard lock(_mutex);
    _startingServerItems = std::move(items);
}

void StatefulBackend::SetEnhanceOutcomes(std::vector<int> outcomes)
{
    std::lock_guard lock(_mutex);
    _enhanceOutcomes = std::move(outcomes);
    _enhanceAttempts = 0;
}

void StatefulBackend::SetEventShop(int eventId, std::vector<EventShopOffer> offers)
{
    std::lock_guard lock(_mutex);
    _eventShops[eventId] = std::move(offers);
}

bool StatefulBackend::UsePackagedEventShops()
{
    const std::optional<std::string> events = Platform::Resources::LoadText("config/events.json");
    const std::optional<std::string> items = Platform::Resources::LoadText("config/item_templates.json");
    return events && items && SetEventShopsFrom(*events, *items);
}

bool StatefulBackend::SetEventShopsFrom(const std::string& eventsJson, const std::string& itemTemplatesJson)
{
    const Platform::JsonDocument events = Platform::JsonDocument::Parse(eventsJson);
    const Platform::JsonDocument items = Platform::JsonDocument::Parse(itemTemplatesJson);
    if (!events.IsValid() || !items.IsValid())
        return false;
    auto number
        = [](const std::optional<Platform::JsonNode>& node) { return node ? node->AsDouble().value_or(0.0) : 0.0; };
    auto member = [](const std::optional<Platform::JsonNode>& node, std::string_view name) {
        return node && node->IsObject() ? node->Find(name) : std::nullopt;
    };
    std::set<int> serverItems;
    if (auto list = items.Root().Find("Items"); list && list->IsArray())
        for (const Platform::JsonNode item : list->Elements())
            if (const auto flag = member(item, "IsServerItem"); flag && flag->AsBool().value_or(false))
                serverItems.insert(static_cast<int>(number(member(item, "Id"))));
    std::map<int, std::vector<EventShopOffer>> shops;
    if (auto list = events.Root().Find("Events"); list && list->IsArray())
        for (const Platform::JsonNode entry : list->Elements()) {
            const auto config = member(member(entry, "EventConfig"), "Config");
            const auto offers = member(member(config, "ShopConfig"), "Offers");
            if (!offers || !offers->IsArray())
                continue;
            std::vector<EventShopOffer>& shop = shops[static_cast<int>(number(member(config, "EventId")))];
            for (const Platform::JsonNode o : offers->Elements()) {
                EventShopOffer offer;
                offer.Id = static_cast<int>(number(member(o, "Id")));
                offer.Item = static_cast<int>(number(member(member(o, "Item"), "TemplateId")));
                offer.Amount = number(member(member(o, "Item"), "Amount"));
                offer.ServerGoods = serverItems.contains(offer.Item);
                offer.PriceItem = static_cast<int>(number(member(member(o, "Price"), "TemplateId")));
                offer.Price = number(member(member(o, "Price"), "Amount"));
                offer.Limit = static_cast<int>(number(member(o, "Limit")));
                shop.push_back(offer);
            }
        }
    if (shops.empty())
        return false;
    std::lock_guard lock(_mutex);
    for (auto& [id, offers] : shops)
        _eventShops[id] = std::move(offers);
    return true;
}

void StatefulBackend::SetNewUserHook(std::function<void(UserRecord&, StatefulBackend&)> hook)
{
    std::lock_guard lock(_mutex);
    _newUserHook = std::move(hook);
}

void StatefulBackend::AddSoulAndCraftRoutes()
{
    AddRoute("users/enhance/enhance", [](Call& call, StatefulBackend& backend) {
        const int stone = WholeNumber(call.Request.Param("stoneId"));
        double& owned = call.User->ServerItems[stone];
        std::string data;
        if (owned < 1 || stone <= FIRST_STONE) {
            data = R"({"Result":0,"AlertMessage":"no such stone"})";
        } else {
            owned -= 1;
            int outcome = 1;
            if (!backend._enhanceOutcomes.empty())
                outcome = backend._enhanceOutcomes[backend._enhanceAttempts++ % backend._enhanceOutcomes.size()];
            if (outcome == 1)
                call.User->Enhances.push_back(stone - FIRST_STONE);
            data = R"({"Result":)" + std::to_string(outcome) + R"(,"AlertMessage":""})";
        }
        if (owned <= 0)
            call.User->ServerItems.erase(stone);
        return Reply{200, backend.Envelope(200, "\"data\":" + data + ",\"user\":" + UserJson(*call.User))};
    });
    AddRoute("users/enhance/craft", [](Call& call, StatefulBackend& backend) {
        const int stone = WholeNumber(call.Request.Param("stoneId"));
        const int amount = WholeNumber(call.Request.Param("amount"));
        if (amount < 1)
            return Reply{200, backend.Envelope(200, R"("data":{"Result":false,"AlertTag":"CONNECTION_PROBLEMS"})")};
        call.User->ServerItems[stone] += amount;
        return Reply{200, backend.Envelope(200, R"("data":{"Result":true},"user":)" + UserJson(*call.User))};
    });
    AddRoute("users/enhance/reset", [](Call& call, StatefulBackend& backend) {
        call.User->Enhances.clear();
        return Reply{200, backend.Envelope(200, R"("data":"true","user":)" + UserJson(*call.User))};
    });
    AddRoute("users/newEvents/buyShopOffer", [](Call& call, StatefulBackend& backend) {
        const int eventId = WholeNumber(call.Request.Header("eventId"));
        const int offerId = WholeNumber(call.Request.Param("offerId"));
        auto shop = backend._eventShops.find(eventId);
        if (shop == backend._eventShops.end()) {
            ++call.User->ShopPurchases[eventId][offerId];
            return Reply{200, backend.Envelope(200, R"("data":"true")")};
        }
        auto refuse = [&backend](const char* why) {
            return Reply{200, backend.Envelope(500, std::string(R"("error":)") + Quote(why))};
        };
        const auto offer = std::find_if(
            shop->second.begin(), shop->second.end(), [offerId](const EventShopOffer& o) { return o.Id == offerId; });
        if (offer == shop->second.end())
            return refuse("no such offer");
        const auto& purchases = call.User->ShopPurchases[eventId];
        const auto count = purchases.find(offerId);
        if ((count == purchases.end() ? 0 : count->second) >= offer->Limit)
            return refuse("the offer's limit is reached");
        auto held = call.User->ServerItems.find(offer->PriceItem);
        if (offer->Price > 0 && (held == call.User->ServerItems.end() || held->second < offer->Price))
            return refuse("the price is not held");
        if (offer->Price > 0) {
            held->second -= offer->Price;
            if (held->second <= 0)
                call.User->ServerItems.erase(held);
        }
        ++call.User->ShopPurchases[eventId][offerId];
        std::string reward;
        if (offer->ServerGoods) {
            call.User->ServerItems[offer->Item] += offer->Amount;
        } else {
            char amount[32];
            std::snprintf(amount, sizeof(amount), "%.17g", offer->Amount);
            reward = R"(,"reward":{"Items":[{"TemplateId":)" + std::to_string(offer->Item) + R"(,"Amount":)" + amount
                + "}]}";
        }
        return Reply{200, backend.Envelope(200, R"("data":"true","user":)" + UserJson(*call.User) + reward)};
    });
    AddRoute("users/newEvents/craft", [](Call& call, StatefulBackend& backend) {
        ++call.User
              ->EventCrafts[WholeNumber(call.Request.Header("eventId"))][WholeNumber(call.Request.Param("craftId"))];
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
}

} // namespace Testing
