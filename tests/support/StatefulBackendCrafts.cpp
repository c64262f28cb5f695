// The stateful backend's routes of the soul of the god and of the event shop and crafts.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/StatefulBackend.hpp"

#include "platform/json/JsonDocument.hpp"
#include "platform/resources/Resources.hpp"

namespace Testing {
namespace {

// Leading digits are enough: "12abc" gives 12. Absent text, text that starts with anything but a
// digit or a minus sign, and a number too large for int all give 0, because from_chars leaves the
// value untouched when it fails.
int WholeNumber(const std::optional<std::string>& text)
{
    int value = 0;
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// The packaged data's stones: 300 + e enhances effect e.
constexpr int FIRST_STONE = 300;

// A missing node and a node that is not a number both read as 0, so an optional field of the
// packaged data needs no check at the call.
double Number(const std::optional<Platform::JsonNode>& node)
{
    return node ? node->AsDouble().value_or(0.0) : 0.0;
}

// Takes and returns an optional so that lookups can be nested: the first missing step, or a step
// that is not an object, makes the rest of the chain yield none.
std::optional<Platform::JsonNode> Member(const std::optional<Platform::JsonNode>& node, std::string_view name)
{
    return node && node->IsObject() ? node->Find(name) : std::nullopt;
}

// The ids of the item templates (config/item_templates.json) that are server items.
std::set<int> ServerItemIds(const Platform::JsonDocument& items)
{
    // An item without the flag counts as a save's item, so only templates marked true get into the
    // set.
    std::set<int> ids;
    if (auto list = items.Root().Find("Items"); list && list->IsArray())
        for (const Platform::JsonNode item : list->Elements())
            if (const auto flag = Member(item, "IsServerItem"); flag && flag->AsBool().value_or(false))
                ids.insert(static_cast<int>(Number(Member(item, "Id"))));
    return ids;
}

// How many of a (non-server) item the player's save shows; 0 without a readable save.
double SavedAmount(const std::string& save, int templateId)
{
    const Platform::JsonDocument document = Platform::JsonDocument::Parse(save);
    if (!document.IsValid())
        return 0;
    // The inventory is keyed by the id as text, hence to_string. An item missing from it reads as
    // 0, the same as an unreadable save.
    return Number(
        Member(Member(document.Root().Find("SaveAbleInventory"), "ItemIdToAmount"), std::to_string(templateId)));
}

// 17 significant digits bring a double back unchanged when it is parsed, and whole amounts stay
// short: 500 prints as 500. The longest result, with sign and exponent, is 24 characters and fits
// the buffer.
std::string AmountText(double amount)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", amount);
    return text;
}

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
    // A new list starts from its first outcome, however many attempts the former list has served.
    _enhanceAttempts = 0;
}

void StatefulBackend::SetEventShop(int eventId, std::vector<EventShopOffer> offers)
{
    std::lock_guard lock(_mutex);
    // Replaces the event's whole shop. The purchase counts live in the user records, so they go on
    // counting toward the new offers' limits.
    _eventShops[eventId] = std::move(offers);
}

bool StatefulBackend::UsePackagedEventShops()
{
    const std::optional<std::string> events = Platform::Resources::LoadText("config/events.json");
    const std::optional<std::string> items = Platform::Resources::LoadText("config/item_templates.json");
    // The lock is left to SetEventShopsFrom: the mutex is not recursive, so holding it here would
    // lock it twice. The texts are dereferenced only once both are known to be there.
    return events && items && SetEventShopsFrom(*events, *items);
}

bool StatefulBackend::SetEventShopsFrom(const std::string& eventsJson, const std::string& itemTemplatesJson)
{
    const Platform::JsonDocument events = Platform::JsonDocument::Parse(eventsJson);
    const Platform::JsonDocument items = Platform::JsonDocument::Parse(itemTemplatesJson);
    if (!events.IsValid() || !items.IsValid())
        return false;
    const std::set<int> serverItems = ServerItemIds(items);
    // The shops are gathered in a local map first, so the parsing runs without the lock and a
    // failed read leaves the present shops as they were.
    std::map<int, std::vector<EventShopOffer>> shops;
    if (auto list = events.Root().Find("Events"); list && list->IsArray())
        for (const Platform::JsonNode entry : list->Elements()) {
            const auto config = Member(Member(entry, "EventConfig"), "Config");
            const auto offers = Member(Member(config, "ShopConfig"), "Offers");
            if (!offers || !offers->IsArray())
                continue;
            // The entry is made as soon as an offers array exists, even an empty one. Such an
            // event then has a shop that refuses every offer, instead of merely counting
            // purchases. Entries that share an event id add to one list.
            std::vector<EventShopOffer>& shop = shops[static_cast<int>(Number(Member(config, "EventId")))];
            for (const Platform::JsonNode o : offers->Elements()) {
                EventShopOffer offer;
                offer.Id = static_cast<int>(Number(Member(o, "Id")));
                offer.Item = static_cast<int>(Number(Member(Member(o, "Item"), "TemplateId")));
                offer.Amount = Number(Member(Member(o, "Item"), "Amount"));
                // Decides how a purchase is delivered: into the user's server items, or as a
                // "reward" beside the user record.
                offer.ServerGoods = serverItems.contains(offer.Item);
                offer.PriceItem = static_cast<int>(Number(Member(Member(o, "Price"), "TemplateId")));
                offer.Price = Number(Member(Member(o, "Price"), "Amount"));
                offer.Limit = static_cast<int>(Number(Member(o, "Limit")));
                shop.push_back(offer);
            }
        }
    if (shops.empty())
        return false;
    std::lock_guard lock(_mutex);
    // Only the events found in the text are replaced; a shop set earlier for another event stays.
    for (auto& [id, offers] : shops)
        _eventShops[id] = std::move(offers);
    return true;
}

void StatefulBackend::SetEventCrafts(int eventId, std::vector<EventCraftRecipe> recipes)
{
    std::lock_guard lock(_mutex);
    // Replaces all the event's recipes, while the crafts already counted in the user records still
    // weigh against the new limits.
    _eventCrafts[eventId] = std::move(recipes);
}

bool StatefulBackend::UsePackagedEventCrafts()
{
    const std::optional<std::string> events = Platform::Resources::LoadText("config/events.json");
    const std::optional<std::string> items = Platform::Resources::LoadText("config/item_templates.json");
    // As with the shops, the called method takes the lock itself, so this one must not hold it.
    return events && items && SetEventCraftsFrom(*events, *items);
}

bool StatefulBackend::SetEventCraftsFrom(const std::string& eventsJson, const std::string& itemTemplatesJson)
{
    const Platform::JsonDocument events = Platform::JsonDocument::Parse(eventsJson);
    const Platform::JsonDocument items = Platform::JsonDocument::Parse(itemTemplatesJson);
    if (!events.IsValid() || !items.IsValid())
        return false;
    const std::set<int> serverItems = ServerItemIds(items);
    // The client counts whole amounts only (an amount is cut toward zero); so does the server.
    auto list = [&serverItems](const std::optional<Platform::JsonNode>& node) {
        std::vector<EventCraftItem> amounts;
        if (node && node->IsArray())
            for (const Platform::JsonNode a : node->Elements()) {
                const int id = static_cast<int>(Number(Member(a, "TemplateId")));
                // The cast through long long does the cutting: 2.7 becomes 2, and 0.5 becomes 0,
                // which the craft route then skips as an ingredient. Shop amounts and prices are
                // not cut this way.
                amounts.push_back({id, static_cast<double>(static_cast<long long>(Number(Member(a, "Amount")))),
                    serverItems.contains(id)});
            }
        return amounts;
    };
    std::map<int, std::vector<EventCraftRecipe>> crafts;
    if (auto entries = events.Root().Find("Events"); entries && entries->IsArray())
        for (const Platform::JsonNode entry : entries->Elements()) {
            const auto config = Member(Member(entry, "EventConfig"), "Config");
            const auto recipes = Member(Member(config, "CraftConfig"), "Crafts");
            if (!recipes || !recipes->IsArray())
                continue;
            // An event with an empty recipe array still gets an entry, which makes the craft route
            // refuse unknown recipes rather than count them.
            std::vector<EventCraftRecipe>& event = crafts[static_cast<int>(Number(Member(config, "EventId")))];
            for (const Platform::JsonNode r : recipes->Elements()) {
                EventCraftRecipe recipe;
                recipe.Id = static_cast<int>(Number(Member(r, "Id")));
                recipe.Ingredients = list(Member(r, "Ingredients"));
                recipe.Results = list(Member(r, "Rewards"));
                recipe.Limit = static_cast<int>(Number(Member(r, "Limit")));
                const auto guild = Member(r, "ToGuildInventory");
                const auto leader = Member(r, "IsLeaderOnlyCraft");
                // A missing flag reads as false, so a recipe is a personal one unless the data
                // says otherwise.
                recipe.ToGuild = guild && guild->AsBool().value_or(false);
                recipe.LeaderOnly = leader && leader->AsBool().value_or(false);
                event.push_back(std::move(recipe));
            }
        }
    if (crafts.empty())
        return false;
    std::lock_guard lock(_mutex);
    for (auto& [id, recipes] : crafts)
        _eventCrafts[id] = std::move(recipes);
    return true;
}

void StatefulBackend::SetNewUserHook(std::function<void(UserRecord&, StatefulBackend&)> hook)
{
    std::lock_guard lock(_mutex);
    // The hook runs while the lock is held, so it must change the record and the backend it is
    // given directly; calling one of the locking setters from it would lock the mutex twice.
    _newUserHook = std::move(hook);
}

// The handlers capture nothing and reach all state through the call and the backend they are
// given, with the lock already held. They use call.User without a check, which holds because none
// of these routes is registered as open.
void StatefulBackend::AddSoulAndCraftRoutes()
{
    AddRoute("users/enhance/enhance", [](Call& call, StatefulBackend& backend) {
        const int stone = WholeNumber(call.Request.Param("stoneId"));
        // The lookup adds a zero entry for a stone the user has never held; the erase further down
        // removes it again, on the refused path too.
        double& owned = call.User->ServerItems[stone];
        std::string data;
        // Ids up to 300 are refused because subtracting FIRST_STONE must leave an effect of at
        // least 1: stone 305 gives effect 5.
        if (owned < 1 || stone <= FIRST_STONE) {
            data = R"({"Result":0,"AlertMessage":"no such stone"})";
        } else {
            owned -= 1;
            int outcome = 1;
            // The attempt counter is shared by all users and moves only when a stone is spent.
            // With the outcomes 1, 0 the attempts yield 1, 0, 1, 0 and so on.
            if (!backend._enhanceOutcomes.empty())
                outcome = backend._enhanceOutcomes[backend._enhanceAttempts++ % backend._enhanceOutcomes.size()];
            if (outcome == 1)
                call.User->Enhances.push_back(stone - FIRST_STONE);
            data = R"({"Result":)" + std::to_string(outcome) + R"(,"AlertMessage":""})";
        }
        // Done before the user record is written, so a used-up stone is gone from the map by then.
        // The reference must not be used after the erase.
        if (owned <= 0)
            call.User->ServerItems.erase(stone);
        return Reply{200, backend.Envelope(200, "\"data\":" + data + ",\"user\":" + UserJson(*call.User))};
    });
    AddRoute("users/enhance/craft", [](Call& call, StatefulBackend& backend) {
        const int stone = WholeNumber(call.Request.Param("stoneId"));
        const int amount = WholeNumber(call.Request.Param("amount"));
        // An absent or unreadable amount reads as 0 and ends here too, before the inventory is
        // touched.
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
        // Tells an event without a shop from one whose shop lacks the offer: the first is counted
        // and accepted, the second refused.
        if (shop == backend._eventShops.end()) {
            ++call.User->ShopPurchases[eventId][offerId];
            return Reply{200, backend.Envelope(200, R"("data":"true")")};
        }
        // The refusal is carried by the envelope: the reply itself keeps 200 and only the "status"
        // inside turns to 500.
        auto refuse = [&backend](const char* why) {
            return Reply{200, backend.Envelope(500, std::string(R"("error":)") + Quote(why))};
        };
        const auto offer = std::find_if(
            shop->second.begin(), shop->second.end(), [offerId](const EventShopOffer& o) { return o.Id == offerId; });
        if (offer == shop->second.end())
            return refuse("no such offer");
        const auto& purchases = call.User->ShopPurchases[eventId];
        const auto count = purchases.find(offerId);
        // With a limit of 3, counts 0, 1 and 2 pass and the fourth purchase is refused. A limit of
        // 0 refuses every purchase, unlike a recipe's, where 0 means no limit.
        if ((count == purchases.end() ? 0 : count->second) >= offer->Limit)
            return refuse("the offer's limit is reached");
        // Looked up with find, so that a refusal leaves no zero entry behind. The iterator may be
        // the end when the price is 0, which is why each use of it first tests the price.
        auto held = call.User->ServerItems.find(offer->PriceItem);
        if (offer->Price > 0 && (held == call.User->ServerItems.end() || held->second < offer->Price))
            return refuse("the price is not held");
        if (offer->Price > 0) {
            held->second -= offer->Price;
            if (held->second <= 0)
                call.User->ServerItems.erase(held);
        }
        // Counted only after the last refusal, so a refused purchase uses up nothing of the limit.
        ++call.User->ShopPurchases[eventId][offerId];
        std::string reward;
        if (offer->ServerGoods) {
            call.User->ServerItems[offer->Item] += offer->Amount;
        } else {
            // Starts with a comma because it is appended after the user record. Five of item 7
            // give ,"reward":{"Items":[{"TemplateId":7,"Amount":5}]}.
            reward = R"(,"reward":{"Items":[{"TemplateId":)" + std::to_string(offer->Item) + R"(,"Amount":)"
                + AmountText(offer->Amount) + "}]}";
        }
        return Reply{200, backend.Envelope(200, R"("data":"true","user":)" + UserJson(*call.User) + reward)};
    });
    AddRoute("users/newEvents/craft", [](Call& call, StatefulBackend& backend) {
        const int eventId = WholeNumber(call.Request.Header("eventId"));
        const int craftId = WholeNumber(call.Request.Param("craftId"));
        auto crafts = backend._eventCrafts.find(eventId);
        // An event set with an empty recipe list is found here and goes on to be refused; only an
        // event never set is merely counted.
        if (crafts == backend._eventCrafts.end()) {
            ++call.User->EventCrafts[eventId][craftId];
            return Reply{200, backend.Envelope(200, R"("data":"true")")};
        }
        auto refuse = [&backend](const char* why) {
            return Reply{200, backend.Envelope(500, std::string(R"("error":)") + Quote(why))};
        };
        const auto recipe = std::find_if(crafts->second.begin(), crafts->second.end(),
            [craftId](const EventCraftRecipe& r) { return r.Id == craftId; });
        if (recipe == crafts->second.end())
            return refuse("no such craft");
        const auto& made = call.User->EventCrafts[eventId];
        const auto count = made.find(craftId);
        // The limit is tested only when positive, so 0 lets the craft be repeated freely. The
        // crafts are counted either way.
        if (recipe->Limit > 0 && (count == made.end() ? 0 : count->second) >= recipe->Limit)
            return refuse("the craft's limit is reached");
        if ((recipe->ToGuild || recipe->LeaderOnly) && call.User->GuildId.empty())
            return refuse("a guild craft needs a guild");
        const std::string save = call.Request.Param("save").value_or("");
        // This pass only reads. All refusals come before the first change, so a short last
        // ingredient does not cost the user the earlier ones.
        for (const EventCraftItem& need : recipe->Ingredients) {
            if (need.Amount <= 0)
                continue;
            const auto held = call.User->ServerItems.find(need.Item);
            // A save's item is looked up in the uploaded text, a server item in the user record,
            // where a missing entry means none held.
            const double owned = !need.Server          ? SavedAmount(save, need.Item)
                : held == call.User->ServerItems.end() ? 0.0
                                                       : held->second;
            if (owned < need.Amount)
                return refuse("an ingredient is short");
        }
        // The spending pass skips amounts of 0 just as the checking pass does. Entries that run
        // out are erased, so the inventory keeps no zero amounts.
        for (const EventCraftItem& need : recipe->Ingredients)
            if (need.Server && need.Amount > 0) {
                auto held = call.User->ServerItems.find(need.Item);
                held->second -= need.Amount;
                if (held->second <= 0)
                    call.User->ServerItems.erase(held);
            }
        ++call.User->EventCrafts[eventId][craftId];
        std::string reward;
        // A guild craft is still paid for and counted, but its results reach neither the crafter's
        // server items nor the "reward".
        if (!recipe->ToGuild)
            for (const EventCraftItem& result : recipe->Results) {
                if (result.Server)
                    call.User->ServerItems[result.Item] += result.Amount;
                else
                    reward += std::string(reward.empty() ? "" : ",") + R"({"TemplateId":)" + std::to_string(result.Item)
                        + R"(,"Amount":)" + AmountText(result.Amount) + "}";
            }
        // The list is wrapped only when it holds something, so a craft with nothing but server
        // results answers without a "reward" member.
        if (!reward.empty())
            reward = R"(,"reward":{"Items":[)" + reward + "]}";
        return Reply{200, backend.Envelope(200, R"("data":"true","user":)" + UserJson(*call.User) + reward)};
    });
}

} // namespace Testing
