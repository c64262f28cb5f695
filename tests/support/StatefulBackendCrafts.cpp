// The stateful backend's routes of the soul of the god and of the event shop and crafts.
#include <charconv>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/StatefulBackend.hpp"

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
        ++call.User
              ->ShopPurchases[WholeNumber(call.Request.Header("eventId"))][WholeNumber(call.Request.Param("offerId"))];
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/newEvents/craft", [](Call& call, StatefulBackend& backend) {
        ++call.User
              ->EventCrafts[WholeNumber(call.Request.Header("eventId"))][WholeNumber(call.Request.Param("craftId"))];
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
}

} // namespace Testing
