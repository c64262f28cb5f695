/*
 * Plays the game's server in memory: named routes change per-user records and answer JSON
 * envelopes. The constructor registers the routes through AddRoute, which hooks each one into the
 * LoopbackServer under the prefix. Each request goes through Serve, which takes _mutex, matches
 * the user to the device, runs the handler and adds the event members to the envelope. Handlers
 * therefore run with the lock already held and touch the maps directly, while the setters for
 * tests take the lock themselves. A refusal by these handlers is an envelope with status 500
 * inside an HTTP 200 reply.
 */
#include "support/StatefulBackend.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace Testing {
namespace {

// Strips slashes from both ends, so "/users/login/" and "users/login" name the same route.
std::string Normalise(std::string route)
{
    while (!route.empty() && route.front() == '/')
        route.erase(route.begin());
    while (!route.empty() && route.back() == '/')
        route.pop_back();
    return route;
}

// Missing or non-numeric text and numbers out of range give 0, because from_chars leaves the value
// alone when it fails. Trailing text is ignored: "12abc" gives 12.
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
    // This route is open because a device has no user before its first call. Serve leaves
    // call.User null for open routes, so the handler must not use it. The same device gets the
    // same user id each time.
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
    // MineMembers does more than print: with a hell mine set, the login already puts the user on
    // floor 1 and fills the field.
    AddRoute("users/login", [](Call& call, StatefulBackend& backend) {
        return Reply{200, backend.Envelope(200, "\"data\":\"true\"," + backend.MineMembers(*call.User))};
    });
    AddRoute("users/saveUser", [](Call& call, StatefulBackend& backend) {
        // Each save replaces all three texts; a parameter left out clears its field.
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
        // The configuration goes out as a JSON string, so the client has to parse the data member
        // a second time.
        return Reply{200, backend.Envelope(200, "\"data\":" + Quote(found->second))};
    });
    AddRoute("users/getCoupon", [](Call& call, StatefulBackend& backend) {
        const std::string code = call.Request.Param("coupon").value_or("");
        auto found = backend._coupons.find(code);
        std::string answer;
        // The unknown code is ruled out first, so it leaves no entry in _redeemed. The insert then
        // checks and records in one step: a user's first call gets "ok", the second gets
        // "claimed", and another user can still redeem the code.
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
        // The insert marks the quest as claimed for this event and fails on a repeat. The same
        // quest id under another eventId counts separately.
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
        // Offers and VIP purchases share the user's Transactions set, so an id spent on one is
        // refused by the other. The empty id is turned away before it could be recorded.
        if (transaction.empty() || !call.User->Transactions.insert(transaction).second)
            return Reply{200, backend.Envelope(500, R"("error":"no new store transaction")")};
        call.User->BoughtOffers.emplace_back(WholeNumber(call.Request.Param("offerId")), transaction);
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
    AddRoute("users/setVip2", [](Call& call, StatefulBackend& backend) {
        const std::string transaction = call.Request.Param("transactionId").value_or("");
        if (transaction.empty() || !call.User->Transactions.insert(transaction).second)
            return Reply{200, backend.Envelope(500, R"("error":"no new store transaction")")};
        // Adds 30 days (2592000 seconds) to the later of the current end and now, so a running VIP
        // is extended and an expired one starts afresh. With an end of 1000 and a clock of 5000
        // the new end is 2597000.
        call.User->VipValidity = std::max(call.User->VipValidity, backend.Now()) + 2592000;
        return Reply{200, backend.Envelope(200, "\"data\":\"true\",\"user\":" + UserJson(*call.User))};
    });
    AddRoute("users/hellMineAction", [](Call& call, StatefulBackend& backend) {
        UserRecord& user = *call.User;
        backend.MineJson(user); // the user meets the mine
        const int slotId = WholeNumber(call.Request.Param("slotId"));
        // The bounds can only be checked after MineJson has filled the field: before that it is
        // empty and any slot would be out of range.
        if (!backend._hellMine || slotId < 0 || slotId >= static_cast<int>(user.MineField.size()))
            return Reply{200, backend.Envelope(500, R"("error":"no such slot")")};
        UserRecord::MineSlot& slot = user.MineField[static_cast<std::size_t>(slotId)];
        // Both limits are checked before either count goes down, so a refused dig costs nothing.
        if (user.Stamina <= 0 || slot.Hits <= 0)
            return Reply{200, backend.Envelope(500, R"("error":"nothing to dig")")};
        --slot.Hits;
        --user.Stamina;
        user.StaminaIncomeTs = backend.Now();
        // Only the hit that empties the slot drops anything: 1 item for type 0, otherwise 2. Slot
        // 2 starts with type 1 and three hits, so its digs drop 0, 0 and 2.
        const int dropped = slot.Hits > 0 ? 0 : (slot.Type == 0 ? 1 : 2);
        std::string data = "{";
        if (dropped > 0)
            data += R"("Reward":{"Items":[{"TemplateId":120,"Amount":)" + std::to_string(dropped) + "}]},";
        // The closing braces end the slot and then the data object opened above.
        data += R"("FieldSlot":{"IsActive":true,"SlotId":)" + std::to_string(slotId) + R"(,"SlotType":)"
            + std::to_string(slot.Type) + R"(,"NumberOfActionsLeft":)" + std::to_string(slot.Hits) + R"(,"IsEntrance":)"
            + (slot.Entrance ? "true" : "false") + "}}";
        return Reply{200, backend.Envelope(200, "\"data\":" + data + "," + backend.MineMembers(user))};
    });
    AddRoute("users/hellMineGoDown", [](Call& call, StatefulBackend& backend) {
        UserRecord& user = *call.User;
        backend.MineJson(user);
        const int slotId = WholeNumber(call.Request.Param("slotId"));
        // The way down has to be an entrance that is dug out completely. The range check comes
        // first because the later conditions index the field.
        if (!backend._hellMine || slotId < 0 || slotId >= static_cast<int>(user.MineField.size())
            || !user.MineField[static_cast<std::size_t>(slotId)].Entrance
            || user.MineField[static_cast<std::size_t>(slotId)].Hits > 0)
            return Reply{200, backend.Envelope(500, R"("error":"no way down here")")};
        ++user.MineFloor;
        // MineMembers finds the field empty and refills it, so this same reply already shows the
        // new floor.
        user.MineField.clear(); // a new field for the new floor
        return Reply{200, backend.Envelope(200, R"("data":"true",)" + backend.MineMembers(user))};
    });
    AddRoute("users/useStaminaPotion", [](Call& call, StatefulBackend& backend) {
        // UserJson writes Stamina only from floor 1 on, so a user who has not met the mine gets a
        // reply without the new amount.
        call.User->Stamina += 5;
        ++call.User->PotionsUsed;
        return Reply{200, backend.Envelope(200, "\"data\":\"true\",\"user\":" + UserJson(*call.User))};
    });
    AddRoute("users/hellMineRefresh", [](Call& call, StatefulBackend& backend) {
        auto found = backend._configs.find("HellMineConfig");
        if (found == backend._configs.end())
            return Reply{200, backend.Envelope(500, R"("error":"no configuration HellMineConfig")")};
        // Here the configuration is embedded as a JSON object, unlike in configs/getConfig, which
        // sends it as a quoted string.
        return Reply{200, backend.Envelope(200, "\"data\":" + found->second + "," + backend.MineMembers(*call.User))};
    });
    AddProfileRoutes();
    AddSoulAndCraftRoutes();
    AddEventGameRoutes();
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
    // An unknown user is no error here: the envelope has status 200 and simply no data member.
    AddRoute("users/getSafeUser", [](Call& call, StatefulBackend& backend) {
        const std::optional<std::string> profile = backend.ProfileJson(call.Request.Param("userToGet").value_or(""));
        return Reply{200, backend.Envelope(200, profile ? "\"data\":" + Quote(*profile) : std::string())};
    });
    AddRoute("users/getSafeUsers", [](Call& call, StatefulBackend& backend) {
        std::string list;
        // The parameter name repeats once per user, so all parameters are walked instead of asking
        // for one by name. Ids without a profile are skipped, and the list can be shorter than the
        // request.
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

// A profile set by the test wins over the one built from the user's record; without either there
// is no value. Takes no lock, as its callers are handlers running under Serve's.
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

// Empty text removes the guild, after which users/guilds/get answers that there is no such guild.
void StatefulBackend::SetGuild(const std::string& guildId, const std::string& json)
{
    std::lock_guard lock(_mutex);
    if (json.empty())
        _guilds.erase(guildId);
    else
        _guilds[guildId] = json;
}

// Replaces the rules only. What users have reached in the event is kept in their own records and
// stays.
void StatefulBackend::SetEventGame(int eventId, EventGame game)
{
    std::lock_guard lock(_mutex);
    _eventGames[eventId] = std::move(game);
}

// The helpers below are local lambdas that capture nothing; the handlers copy them with [=],
// because they run long after this method has returned.
void StatefulBackend::AddEventGameRoutes()
{
    // The game of the call's event and the user's progress in it; none without a game.
    struct Game {
        // Both pointers lead into maps guarded by _mutex, so a Game is used within one call and
        // not kept.
        const EventGame* Rules;
        UserRecord::GameProgress* Progress;
    };
    auto gameOf = [](Call& call, StatefulBackend& backend) -> std::optional<Game> {
        const int eventId = WholeNumber(call.Request.Header("eventId"));
        auto found = backend._eventGames.find(eventId);
        if (found == backend._eventGames.end())
            return std::nullopt;
        // Indexing creates the progress on first contact. From then on EventsMembers lists the
        // event for this user, even if the call itself is refused afterwards.
        return Game{&found->second, &call.User->Games[eventId]};
    };
    // Takes the whole amount or nothing. An amount of zero or less is refused too, as is an item
    // the user has never held.
    auto spend = [](UserRecord& user, int item, double amount) {
        auto held = user.ServerItems.find(item);
        if (amount <= 0 || held == user.ServerItems.end() || held->second < amount)
            return false;
        held->second -= amount;
        return true;
    };
    auto refused = [](StatefulBackend& backend) { return Reply{200, backend.Envelope(500, R"("error":"refused")")}; };
    auto userMember = [](const UserRecord& user) { return ",\"user\":" + UserJson(user); };
    // Lays out nine cards, taken in a circle from the rules' list. The start index is the id of
    // the old board's first card: with cards numbered 1 to 12, the first board starts at index 0
    // with card 1 and the next at index 1 with card 2. No cards in the rules leave the board
    // empty.
    auto deal = [](const EventGame& rules, UserRecord::GameProgress& progress) {
        // Each new board starts one card further along the game's cards.
        const std::size_t offset = progress.Board.empty() ? 0 : static_cast<std::size_t>(progress.Board.front().first);
        // The offset above is read from the old board, so clearing has to come after it.
        progress.Board.clear();
        for (std::size_t i = 0; i < 9 && !rules.Cards.empty(); ++i)
            progress.Board.push_back({rules.Cards[(offset + i) % rules.Cards.size()], false});
    };

    AddRoute("users/newEvents/spin", [=](Call& call, StatefulBackend& backend) {
        std::optional<Game> game = gameOf(call, backend);
        const int amount = WholeNumber(call.Request.Param("amount"));
        if (!game || amount <= 0)
            return refused(backend);
        int spins = amount;
        // Without enough items for the full amount nothing is taken and a single spin is counted
        // as bought with gems. Asking for 10 while holding 4 gives one result and leaves the 4.
        if (!spend(*call.User, game->Rules->PriceItem, amount)) {
            spins = 1; // bought with gems
            ++game->Progress->GemsBuyCount;
        }
        // Results are predictable, not random: each spin moves three places on, and the counter
        // carries over between calls. On a wheel of 8 the first four are 0, 3, 6 and 1. The lower
        // bound of 1 keeps the remainder from dividing by zero.
        std::string indexes;
        for (int i = 0; i < spins; ++i)
            indexes
                += (i ? "," : "") + std::to_string((game->Progress->Spins++ * 3) % std::max(1, game->Rules->WheelSize));
        return Reply{
            200, backend.Envelope(200, R"("data":{"ResultIndexes":[)" + indexes + "]}" + userMember(*call.User))};
    });
    for (const char* video : {"users/newEvents/spinVideo", "users/newEvents/cardsVideo"}) {
        // Worked out once at registration and copied into the handler. The two routes differ only
        // in the timestamp they set; both grant one PriceItem.
        const bool cards = std::string(video).find("cards") != std::string::npos;
        AddRoute(video, [=](Call& call, StatefulBackend& backend) {
            std::optional<Game> game = gameOf(call, backend);
            if (!game)
                return refused(backend);
            (cards ? game->Progress->CardsVideoTs : game->Progress->SpinVideoTs) = backend.Now();
            call.User->ServerItems[game->Rules->PriceItem] += 1;
            return Reply{200, backend.Envelope(200, R"("data":"true")" + userMember(*call.User))};
        });
    }
    AddRoute("users/newEvents/openCard", [=](Call& call, StatefulBackend& backend) {
        std::optional<Game> game = gameOf(call, backend);
        if (!game)
            return refused(backend);
        const int cardId = WholeNumber(call.Request.Param("cardId"));
        auto& board = game->Progress->Board;
        auto card = std::find_if(board.begin(), board.end(), [&](const auto& c) { return c.first == cardId; });
        // The price depends on how many cards are open already, counted before this one is turned.
        // Past the end of the list the last price holds: with prices 1, 2, 3 the fifth card costs
        // 3.
        const auto revealed = static_cast<std::size_t>(
            std::count_if(board.begin(), board.end(), [](const auto& c) { return c.second; }));
        const std::vector<int>& prices = game->Rules->RevealPrices;
        // Spending stands last in the chain, so nothing is taken for a card that is missing or
        // already open. The check for empty prices must come before the index, where size() - 1
        // would wrap around.
        if (card == board.end() || card->second || prices.empty()
            || !spend(*call.User, game->Rules->ActionItem, prices[std::min(revealed, prices.size() - 1)]))
            return refused(backend);
        card->second = true;
        // The last card of a board: the next board is dealt at once.
        if (std::all_of(board.begin(), board.end(), [](const auto& c) { return c.second; }))
            deal(*game->Rules, *game->Progress);
        return Reply{200, backend.Envelope(200, R"("data":"true")" + userMember(*call.User))};
    });
    AddRoute("users/newEvents/resetBoard", [=](Call& call, StatefulBackend& backend) {
        std::optional<Game> game = gameOf(call, backend);
        if (!game)
            return refused(backend);
        auto& board = game->Progress->Board;
        const bool anyRevealed = std::any_of(board.begin(), board.end(), [](const auto& c) { return c.second; });
        // A full board is replaced only if a card has been revealed and the reset is paid. A user
        // without a board yet gets the first one free.
        if (board.size() == 9) {
            if (!anyRevealed || !spend(*call.User, game->Rules->ResetItem, game->Rules->ResetPrice))
                return refused(backend);
        }
        deal(*game->Rules, *game->Progress);
        return Reply{200, backend.Envelope(200, R"("data":"true")" + userMember(*call.User))};
    });
    AddRoute("users/newEvents/reportScore", [=](Call& call, StatefulBackend& backend) {
        std::optional<Game> game = gameOf(call, backend);
        if (!game || !spend(*call.User, game->Rules->PriceItem, 1))
            return refused(backend);
        // The score is the client's word; the server only caps it.
        const int score = WholeNumber(call.Request.Param("score"));
        // Kept between 0 and PointsLimit: with a limit of 100, 250 becomes 100 and -5 becomes 0.
        game->Progress->Scores.push_back(std::min(std::max(score, 0), game->Rules->PointsLimit));
        const std::optional<std::string> doubled = call.Request.Param("double");
        // Pushed once per score, so the same index in both lists belongs to the same report. A
        // missing parameter counts as not doubled.
        game->Progress->DoubledScores.push_back(doubled && (*doubled == "True" || *doubled == "true"));
        return Reply{200, backend.Envelope(200, R"("data":"true")" + userMember(*call.User))};
    });
    AddRoute("users/newEvents/minigameRetry", [=](Call& call, StatefulBackend& backend) {
        std::optional<Game> game = gameOf(call, backend);
        if (!game)
            return refused(backend);
        ++game->Progress->GemsRetryCount;
        return Reply{200, backend.Envelope(200, R"("data":"true")")};
    });
}

// Users meet the mine lazily, in MineJson. Setting another mine changes the type and finish time
// but leaves floors and fields already handed out.
void StatefulBackend::SetHellMine(int mineType, double finishTs)
{
    std::lock_guard lock(_mutex);
    _hellMine = std::make_pair(mineType, finishTs);
}

// Builds the mine as the user sees it, and on the first call also places the user on floor 1.
// Although const for the backend, it changes the record passed in. Without a mine it returns empty
// text and leaves the user alone.
std::string StatefulBackend::MineJson(UserRecord& user) const
{
    if (!_hellMine)
        return {};
    if (user.MineFloor == 0)
        user.MineFloor = 1;
    // An empty field means a new user or a new floor. Each floor gets the same ten slots: special
    // ones at 2 and 7 with three hits each, and the entrance at 4; the rest keep the defaults of
    // MineSlot.
    if (user.MineField.empty()) {
        user.MineField.resize(10);
        user.MineField[2] = {1, 3, false};
        user.MineField[4].Entrance = true;
        user.MineField[7] = {2, 3, false};
    }
    std::string slots;
    for (std::size_t i = 0; i < user.MineField.size(); ++i) {
        const UserRecord::MineSlot& slot = user.MineField[i];
        slots += (i ? "," : "") + std::string(R"({"IsActive":true,"SlotId":)") + std::to_string(i) + R"(,"SlotType":)"
            + std::to_string(slot.Type) + R"(,"NumberOfActionsLeft":)" + std::to_string(slot.Hits) + R"(,"IsEntrance":)"
            + (slot.Entrance ? "true" : "false") + "}";
    }
    char finish[64];
    // Fixed notation with three decimals keeps milliseconds and avoids an exponent in large
    // timestamps.
    std::snprintf(finish, sizeof(finish), "%.3f", _hellMine->second);
    return R"({"FieldSlots":[)" + slots + R"(],"MineType":)" + std::to_string(_hellMine->first) + R"(,"FinishTs":)"
        + finish + "}";
}

std::string StatefulBackend::MineMembers(UserRecord& user) const
{
    // MineJson has to run before UserJson, which writes the mine's members only once MineFloor is
    // above 0.
    const std::string mine = MineJson(user);
    return (mine.empty() ? std::string() : "\"hellMine\":" + mine + ",") + "\"user\":" + UserJson(user);
}

// The text is spliced into envelopes as it stands, so it must be valid JSON; empty text shows as
// an empty list.
void StatefulBackend::SetEventsCalendar(const std::string& json)
{
    std::lock_guard lock(_mutex);
    _eventsCalendar = json;
}

// The counters belong to the event, not to a user: every user's envelope shows the same
// QuestsProgress.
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

// Builds the calendar and the user's progress per event, without a leading comma. It stays empty
// until there is a calendar, a counter or game progress; claims, purchases and crafts add their
// events only after that.
std::string StatefulBackend::EventsMembers(const UserRecord& user) const
{
    if (_eventsCalendar.empty() && _eventCounters.empty() && user.Games.empty())
        return {};
    // The set merges the ids from all sources, so an event found in several of them is written
    // once.
    std::set<int> events;
    for (const auto& [id, counters] : _eventCounters)
        events.insert(id);
    for (const auto& [id, game] : user.Games)
        events.insert(id);
    for (const auto& [id, claimed] : user.ClaimedEventQuests)
        events.insert(id);
    for (const auto& [id, purchases] : user.ShopPurchases)
        events.insert(id);
    for (const auto& [id, crafts] : user.EventCrafts)
        events.insert(id);
    // Writes one event's counts as a JSON object: 3 bought twice and 5 once give {"3":2,"5":1}. An
    // event without counts gives {}.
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
        // Joins one entry per event. Without counters QuestsProgress is null, whereas the claims,
        // purchases and crafts are written even when empty.
        progress += (progress.empty() ? "\"" : ",\"") + key + R"(":{"EventId":)" + key + R"(,"QuestsProgress":)"
            + (counters == _eventCounters.end() ? std::string("null") : counters->second) + R"(,"ClaimedQuests":[)"
            + claimed + R"(],"EventShopProgress":{"ShopSlotToBuyCount":)" + counts(user.ShopPurchases, id)
            + R"(},"CraftProgress":{"CraftAmounts":)" + counts(user.EventCrafts, id) + "}" + GameMembers(user, id)
            + "}";
    }
    return "\"eventsCalendar\":" + (_eventsCalendar.empty() ? std::string("[]") : _eventsCalendar)
        + ",\"eventsProgress\":{\"Progress\":{" + progress + "}}";
}

// Starts with a comma when there is progress, because EventsMembers appends it straight after
// CraftProgress. Otherwise it is empty and the entry closes without the game members.
std::string StatefulBackend::GameMembers(const UserRecord& user, int eventId)
{
    auto found = user.Games.find(eventId);
    if (found == user.Games.end())
        return {};
    const UserRecord::GameProgress& game = found->second;
    char spinVideo[64];
    char cardsVideo[64];
    std::snprintf(spinVideo, sizeof(spinVideo), "%.3f", game.SpinVideoTs);
    std::snprintf(cardsVideo, sizeof(cardsVideo), "%.3f", game.CardsVideoTs);
    std::string board;
    for (const auto& [card, discovered] : game.Board)
        board += (board.empty() ? "" : ",") + std::string(R"({"CardId":)") + std::to_string(card)
            + R"(,"IsDiscovered":)" + (discovered ? "true" : "false") + "}";
    return R"(,"EventSpinProgress":{"GemsBuyCount":)" + std::to_string(game.GemsBuyCount) + R"(,"LastVideoTs":)"
        + spinVideo + R"(},"CardsProgressModel":{"LastVideoTs":)" + cardsVideo + R"(,"Board":[)" + board
        + R"(]},"MiniGameProgress":{"GemsRetryCount":)" + std::to_string(game.GemsRetryCount) + "}";
}

// Finds the device's user or creates one. Takes no lock itself; connectDevice calls it under
// Serve's. The record is stored in _users, so changes through the returned reference last.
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
    // Skips the five characters of "user-", so user-7 is called "Player 7".
    user.NickName = "Player " + userId.substr(5);
    user.ServerItems = _startingServerItems;
    // Runs last and once per user, so the hook sees a filled record and can override any of it,
    // starting items included.
    if (_newUserHook)
        _newUserHook(user, *this);
    return user;
}

// Hands out a pointer into _users without locking, so the caller has to hold the lock. FindUser is
// the variant that locks and returns a copy.
StatefulBackend::UserRecord* StatefulBackend::UserById(const std::string& userId)
{
    auto found = _users.find(userId);
    return found == _users.end() ? nullptr : &found->second;
}

// Setting a code again changes its reward but does not forget who has redeemed it.
void StatefulBackend::SetCoupon(const std::string& code, const std::string& rewardJson)
{
    std::lock_guard lock(_mutex);
    _coupons[code] = rewardJson;
}

// The change runs under the lock, so no request sees it half done. For an unknown user it is not
// called and the answer is false.
bool StatefulBackend::UpdateUser(const std::string& userId, const std::function<void(UserRecord&)>& change)
{
    std::lock_guard lock(_mutex);
    auto found = _users.find(userId);
    if (found == _users.end())
        return false;
    change(found->second);
    return true;
}

// A value freezes the time at that timestamp until the next call; no value goes back to the system
// clock.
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

// Registering a name again replaces its handler, since Serve looks it up by name on each request.
// The lock covers only the map and is released before the calls to _server.
void StatefulBackend::AddRoute(const std::string& route, RouteHandler handler, bool open)
{
    const std::string name = Normalise(route);
    {
        std::lock_guard lock(_mutex);
        _routes[name] = Route{std::move(handler), open};
    }
    // A GET path ends in "/", a POST path does not: both reach the route.
    auto serve = [this, name](const RecordedRequest& request) { return Serve(name, request); };
    // The closure holds a bare pointer to this backend, which therefore has to outlive the
    // requests served through it.
    _server.SetRoute(_prefix + "/" + name, serve);
    _server.SetRoute(_prefix + "/" + name + "/", serve);
}

// Holds the lock for the whole call, so requests are handled one after another and a handler sees
// no other change in between.
Reply StatefulBackend::Serve(const std::string& route, const RecordedRequest& request)
{
    std::lock_guard lock(_mutex);
    auto found = _routes.find(route);
    if (found == _routes.end())
        return Reply{404, Envelope(500, R"("error":"no such route")")};
    Call call{request, nullptr};
    if (!found->second.Open) {
        auto user = _users.find(request.Header("userId").value_or(""));
        // The device must be the one the user was created with. Missing headers read as empty text
        // and are refused with status 403 in the envelope.
        if (user == _users.end() || user->second.DeviceId != request.Header("deviceId").value_or(""))
            return Reply{200, Envelope(403, R"("error":"unknown user or device")")};
        call.User = &user->second;
    }
    // The handler comes first, so the events added below already contain what this call changed.
    Reply reply = found->second.Handler(call, *this);
    // A user's envelope carries the events as well (before its closing brace).
    if (call.User && !reply.Body.empty() && reply.Body.back() == '}') {
        const std::string events = EventsMembers(*call.User);
        // Goes in just before the last brace, with its own comma, since an envelope always has
        // members before it. Refusals by a handler get the events too; open routes have no user
        // and do not.
        if (!events.empty())
            reply.Body.insert(reply.Body.size() - 1, "," + events);
    }
    return reply;
}

// Returns a copy made under the lock, so a test can read it while requests go on. Changing the
// copy does not reach the backend; UpdateUser does that.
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

// Seconds since the Unix epoch with a fraction. Reads _clock without locking, as it is called from
// code that already runs under the lock.
double StatefulBackend::Now() const
{
    if (_clock)
        return *_clock;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

// Members come without a leading comma. With the clock at 5, status 200 and "data":"true" give
// {"status":200,"serverTimestamp":5.000,"data":"true"}.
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
        // Where char is signed, bytes from 0x80 up are negative and would count as control
        // characters below without this conversion.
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

// What the user sees of the own record. Most members are left out while empty or zero, but
// Enhances and Inventory are written even when empty.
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
        // 17 significant digits are enough to read back the same double, and whole amounts print
        // plainly, such as 5.
        std::snprintf(number, sizeof(number), "%.17g", amount);
        items += (items.empty() ? "\"" : ",\"") + std::to_string(id) + "\":" + number;
    }
    json += ",\"Inventory\":{\"ItemIdToAmount\":{" + items + "}}";
    if (user.MineFloor > 0) {
        char income[64];
        std::snprintf(income, sizeof(income), "%.3f", user.StaminaIncomeTs);
        json += ",\"Stamina\":" + std::to_string(user.Stamina) + ",\"StaminaIncomeTs\":" + income
            + ",\"MineFloor\":" + std::to_string(user.MineFloor);
    }
    // Holds ready-made members without a leading comma, spliced in unquoted.
    if (!user.SocialJson.empty())
        json += "," + user.SocialJson;
    return json + "}";
}

// The view for other players: it leaves out the save, the items and the mine, and writes its
// members even when they are empty or zero.
std::string StatefulBackend::SafeUserJson(const UserRecord& user)
{
    return "{\"UserId\":" + Quote(user.UserId) + ",\"NickName\":" + Quote(user.NickName)
        + ",\"GuildId\":" + Quote(user.GuildId) + ",\"Avatar\":" + std::to_string(user.Avatar)
        + ",\"Frame\":" + std::to_string(user.Frame) + ",\"VipValidity\":" + std::to_string(user.VipValidity) + "}";
}

} // namespace Testing
