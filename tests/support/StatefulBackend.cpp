#include "support/StatefulBackend.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace Testing {
namespace {

std::string Normalise(std::string route)
{
    while (!route.empty() && route.front() == '/')
        route.erase(route.begin());
    while (!route.empty() && route.back() == '/')
        route.pop_back();
    return route;
}

int WholeNumber(const std::optional<std::string>& text)
{
    int value = 0;
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

} // namespace

StatefulBackend::StatefulBackend(LoopbackServer& server, std::string prefix)
    : _server(server)
    , _prefix(std::move(prefix))
{
    AddRoute(
        "connectDevice",
        [](Call& call, StatefulBackend& backend) {
            const std::string device = call.Request.Header("deviceId").value_or("");
            if (device.empty())
                return Reply{200, backend.Envelope(500, R"("error":"no deviceId header")")};
            const std::string userId = backend.UserForDevice(device).UserId;
            return Reply{200, backend.Envelope(200, "\"data\":" + Quote(userId))};
        },
        true);
    AddRoute("users/login", [](Call& call, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(200, "\"data\":\"true\",\"user\":" + UserJson(*call.User))};
    });
    AddRoute("users/saveUser", [](Call& call, StatefulBackend& backend) {
        call.User->Save = call.Request.Param("save").value_or("");
        call.User->Stats = call.Request.Param("stats").value_or("");
        call.User->OldStats = call.Request.Param("yesStats").value_or("");
        ++call.User->Saves;
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("configs/getConfig", [](Call& call, StatefulBackend& backend) {
        const std::string name = call.Request.Param("configName").value_or("");
        auto found = backend._configs.find(name);
        if (found == backend._configs.end())
            return Reply{200, backend.Envelope(500, "\"error\":" + Quote("no configuration " + name))};
        return Reply{200, backend.Envelope(200, "\"data\":" + Quote(found->second))};
    });
    AddRoute("users/getCoupon", [](Call& call, StatefulBackend& backend) {
        const std::string code = call.Request.Param("coupon").value_or("");
        auto found = backend._coupons.find(code);
        std::string answer;
        if (found == backend._coupons.end())
            answer = R"({"Status":"wrong"})";
        else if (!backend._redeemed[code].insert(call.User->UserId).second)
            answer = R"({"Status":"claimed"})";
        else
            answer = R"({"Status":"ok","Reward":)" + found->second + R"(,"Id":1})";
        return Reply{200, backend.Envelope(200, "\"data\":" + Quote(answer))};
    });
    AddRoute("users/newEvents/claimEventQuest", [](Call& call, StatefulBackend& backend) {
        const int eventId = WholeNumber(call.Request.Header("eventId"));
        const int questId = WholeNumber(call.Request.Param("questId"));
        if (!call.User->ClaimedEventQuests[eventId].insert(questId).second)
            return Reply{200, backend.Envelope(500, R"("error":"the quest is claimed already")")};
        auto reward = backend._eventQuestRewards.find(questId);
        return Reply{200,
            backend.Envelope(200,
                reward == backend._eventQuestRewards.end() ? std::string(R"("data":"true")")
                                                           : R"("data":"true","reward":)" + reward->second)};
    });
    AddRoute("users/newEvents/collectWorldItem", [](Call& call, StatefulBackend& backend) {
        ++call.User->EventCollections[WholeNumber(call.Request.Header("eventId"))];
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/eventsProgress/claimDailyTaskMilestone", [](Call& call, StatefulBackend& backend) {
        ++call.User->MilestoneClaims[WholeNumber(call.Request.Param("milestoneId"))];
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/eventsProgress/dailyTaskClaimed", [](Call& call, StatefulBackend& backend) {
        ++call.User->DailyTaskReports;
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/offers/bought", [](Call& call, StatefulBackend& backend) {
        const std::string transaction = call.Request.Param("transactionId").value_or("");
        if (transaction.empty() || !call.User->Transactions.insert(transaction).second)
            return Reply{200, backend.Envelope(500, R"("error":"no new store transaction")")};
        call.User->BoughtOffers.emplace_back(WholeNumber(call.Request.Param("offerId")), transaction);
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/setVip2", [](Call& call, StatefulBackend& backend) {
        const std::string transaction = call.Request.Param("transactionId").value_or("");
        if (transaction.empty() || !call.User->Transactions.insert(transaction).second)
            return Reply{200, backend.Envelope(500, R"("error":"no new store transaction")")};
        call.User->VipValidity = std::max(call.User->VipValidity, backend.Now()) + 2592000;
        return Reply{200, backend.Envelope(200, "\"data\":\"true\",\"user\":" + UserJson(*call.User))};
    });
    AddProfileRoutes();
    AddSoulAndCraftRoutes();
}

void StatefulBackend::AddProfileRoutes()
{
    AddRoute("users/changeNick", [](Call& call, StatefulBackend& backend) {
        call.User->NickName = call.Request.Param("nick").value_or("");
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/changeAvatar", [](Call& call, StatefulBackend& backend) {
        call.User->Avatar = WholeNumber(call.Request.Param("avatar"));
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/changeFrame", [](Call& call, StatefulBackend& backend) {
        call.User->Frame = WholeNumber(call.Request.Param("frameId"));
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/getSafeUser", [](Call& call, StatefulBackend& backend) {
        const std::optional<std::string> profile = backend.ProfileJson(call.Request.Param("userToGet").value_or(""));
        return Reply{200, backend.Envelope(200, profile ? "\"data\":" + Quote(*profile) : std::string())};
    });
    AddRoute("users/getSafeUsers", [](Call& call, StatefulBackend& backend) {
        std::string list;
        for (const auto& [name, value] : call.Request.Params)
            if (name == "usersToGet[]")
                if (const std::optional<std::string> profile = backend.ProfileJson(value))
                    list += (list.empty() ? "" : ",") + *profile;
        return Reply{200, backend.Envelope(200, "\"data\":" + Quote("[" + list + "]"))};
    });
    // No guild to list until StatefulGuilds serves real ones.
    for (const char* route : {"users/guilds/getGuilds", "users/guilds/getGuildsByName"})
        AddRoute(route, [](Call&, StatefulBackend& backend) {
            return Reply{200, backend.Envelope(200, R"("data":"[]")")};
        });
    AddRoute("users/guilds/get", [](Call& call, StatefulBackend& backend) {
        auto found = backend._guilds.find(call.Request.Param("guildId").value_or(""));
        if (found == backend._guilds.end())
            return Reply{200, backend.Envelope(500, R"("error":"no such guild")")};
        return Reply{200, backend.Envelope(200, "\"data\":" + Quote(found->second))};
    });
}

std::optional<std::string> StatefulBackend::ProfileJson(const std::string& userId) const
{
    if (auto profile = _profiles.find(userId); profile != _profiles.end())
        return profile->second;
    if (auto user = _users.find(userId); user != _users.end())
        return SafeUserJson(user->second);
    return std::nullopt;
}

void StatefulBackend::SetProfile(const std::string& userId, const std::string& json)
{
    std::lock_guard lock(_mutex);
    _profiles[userId] = json;
}

void StatefulBackend::SetGuild(const std::string& guildId, const std::string& json)
{
    std::lock_guard lock(_mutex);
    if (json.empty())
        _guilds.erase(guildId);
    else
        _guilds[guildId] = json;
}

void StatefulBackend::SetEventsCalendar(const std::string& json)
{
    std::lock_guard lock(_mutex);
    _eventsCalendar = json;
}

void StatefulBackend::SetEventCounters(int eventId, const std::string& json)
{
    std::lock_guard lock(_mutex);
    _eventCounters[eventId] = json;
}

void StatefulBackend::SetEventQuestReward(int questId, const std::string& rewardJson)
{
    std::lock_guard lock(_mutex);
    _eventQuestRewards[questId] = rewardJson;
}

std::string StatefulBackend::EventsMembers(const UserRecord& user) const
{
    if (_eventsCalendar.empty() && _eventCounters.empty())
        return {};
    std::set<int> events;
    for (const auto& [id, counters] : _eventCounters)
        events.insert(id);
    for (const auto& [id, claimed] : user.ClaimedEventQuests)
        events.insert(id);
    for (const auto& [id, purchases] : user.ShopPurchases)
        events.insert(id);
    for (const auto& [id, crafts] : user.EventCrafts)
        events.insert(id);
    auto counts = [](const std::map<int, std::map<int, int>>& all, int id) {
        std::string text;
        if (auto found = all.find(id); found != all.end())
            for (const auto& [key, count] : found->second)
                text += (text.empty() ? "\"" : ",\"") + std::to_string(key) + "\":" + std::to_string(count);
        return "{" + text + "}";
    };
    std::string progress;
    for (int id : events) {
        const std::string key = std::to_string(id);
        std::string claimed;
        if (auto found = user.ClaimedEventQuests.find(id); found != user.ClaimedEventQuests.end())
            for (int quest : found->second)
                claimed += (claimed.empty() ? "" : ",") + std::to_string(quest);
        auto counters = _eventCounters.find(id);
        progress += (progress.empty() ? "\"" : ",\"") + key + R"(":{"EventId":)" + key + R"(,"QuestsProgress":)"
            + (counters == _eventCounters.end() ? std::string("null") : counters->second) + R"(,"ClaimedQuests":[)"
            + claimed + R"(],"EventShopProgress":{"ShopSlotToBuyCount":)" + counts(user.ShopPurchases, id)
            + R"(},"CraftProgress":{"CraftAmounts":)" + counts(user.EventCrafts, id) + "}}";
    }
    return "\"eventsCalendar\":" + (_eventsCalendar.empty() ? std::string("[]") : _eventsCalendar)
        + ",\"eventsProgress\":{\"Progress\":{" + progress + "}}";
}

StatefulBackend::UserRecord& StatefulBackend::UserForDevice(const std::string& deviceId)
{
    auto found = _devices.find(deviceId);
    if (found != _devices.end())
        return _users[found->second];
    const std::string userId = "user-" + std::to_string(_nextUser++);
    _devices[deviceId] = userId;
    UserRecord& user = _users[userId];
    user.UserId = userId;
    user.DeviceId = deviceId;
    user.NickName = "Player " + userId.substr(5);
    user.ServerItems = _startingServerItems;
    return user;
}

StatefulBackend::UserRecord* StatefulBackend::UserById(const std::string& userId)
{
    auto found = _users.find(userId);
    return found == _users.end() ? nullptr : &found->second;
}

void StatefulBackend::SetCoupon(const std::string& code, const std::string& rewardJson)
{
    std::lock_guard lock(_mutex);
    _coupons[code] = rewardJson;
}

bool StatefulBackend::UpdateUser(const std::string& userId, const std::function<void(UserRecord&)>& change)
{
    std::lock_guard lock(_mutex);
    auto found = _users.find(userId);
    if (found == _users.end())
        return false;
    change(found->second);
    return true;
}

void StatefulBackend::SetClock(std::optional<double> serverTimestamp)
{
    std::lock_guard lock(_mutex);
    _clock = serverTimestamp;
}

void StatefulBackend::SetConfig(const std::string& name, const std::string& json)
{
    std::lock_guard lock(_mutex);
    _configs[name] = json;
}

void StatefulBackend::AddRoute(const std::string& route, RouteHandler handler, bool open)
{
    const std::string name = Normalise(route);
    {
        std::lock_guard lock(_mutex);
        _routes[name] = Route{std::move(handler), open};
    }
    // A GET path ends in "/", a POST path does not: both reach the route.
    auto serve = [this, name](const RecordedRequest& request) { return Serve(name, request); };
    _server.SetRoute(_prefix + "/" + name, serve);
    _server.SetRoute(_prefix + "/" + name + "/", serve);
}

Reply StatefulBackend::Serve(const std::string& route, const RecordedRequest& request)
{
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    if (found == _routes.end())
        return Reply{404, Envelope(500, R"("error":"no such route")")};
    Call call{request, nullptr};
    if (!found->second.Open) {
        auto user = _users.find(request.Header("userId").value_or(""));
        if (user == _users.end() || user->second.DeviceId != request.Header("deviceId").value_or(""))
            return Reply{200, Envelope(403, R"("error":"unknown user or device")")};
        call.User = &user->second;
    }
    Reply reply = found->second.Handler(call, *this);
    // A user's envelope carries the events as well (before its closing brace).
    if (call.User && !reply.Body.empty() && reply.Body.back() == '}') {
        const std::string events = EventsMembers(*call.User);
        if (!events.empty())
            reply.Body.insert(reply.Body.size() - 1, "," + events);
    }
    return reply;
}

std::optional<StatefulBackend::UserRecord> StatefulBackend::FindUser(const std::string& userId) const
{
    std::lock_guard lock(_mutex);
    auto found = _users.find(userId);
    if (found == _users.end())
        return std::nullopt;
    return found->second;
}

std::size_t StatefulBackend::UserCount() const
{
    std::lock_guard lock(_mutex);
    return _users.size();
}

double StatefulBackend::Now() const
{
    if (_clock)
        return *_clock;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::string StatefulBackend::Envelope(int status, const std::string& members) const
{
    char clock[64];
    std::snprintf(clock, sizeof(clock), "%.3f", Now());
    std::string text = "{\"status\":" + std::to_string(status) + ",\"serverTimestamp\":" + clock;
    if (!members.empty())
        text += "," + members;
    return text + "}";
}

std::string StatefulBackend::Quote(std::string_view text)
{
    std::string quoted = "\"";
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof(escape), "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

std::string StatefulBackend::UserJson(const UserRecord& user)
{
    std::string json = "{\"UserId\":" + Quote(user.UserId) + ",\"NickName\":" + Quote(user.NickName);
    if (!user.Save.empty())
        json += ",\"Save\":" + Quote(user.Save);
    if (!user.GuildId.empty())
        json += ",\"GuildId\":" + Quote(user.GuildId);
    if (user.IsBanned)
        json += ",\"IsBanned\":true";
    if (user.Avatar != 0)
        json += ",\"Avatar\":" + std::to_string(user.Avatar);
    if (user.Frame != 0)
        json += ",\"Frame\":" + std::to_string(user.Frame);
    if (user.VipValidity != 0)
        json += ",\"VipValidity\":" + std::to_string(user.VipValidity);
    std::string enhances;
    for (int effect : user.Enhances)
        enhances += (enhances.empty() ? "" : ",") + std::to_string(effect);
    json += ",\"Enhances\":[" + enhances + "]";
    std::string items;
    for (const auto& [id, amount] : user.ServerItems) {
        char number[32];
        std::snprintf(number, sizeof(number), "%.17g", amount);
        items += (items.empty() ? "\"" : ",\"") + std::to_string(id) + "\":" + number;
    }
    json += ",\"Inventory\":{\"ItemIdToAmount\":{" + items + "}}";
    return json + "}";
}

std::string StatefulBackend::SafeUserJson(const UserRecord& user)
{
    return "{\"UserId\":" + Quote(user.UserId) + ",\"NickName\":" + Quote(user.NickName)
        + ",\"GuildId\":" + Quote(user.GuildId) + ",\"Avatar\":" + std::to_string(user.Avatar)
        + ",\"Frame\":" + std::to_string(user.Frame) + ",\"VipValidity\":" + std::to_string(user.VipValidity) + "}";
}

} // namespace Testing
