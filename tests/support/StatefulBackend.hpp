#pragma once
// A small stateful game backend on a loopback server, for tests and for manual play
// (velmora_dev_server). One lock guards its state. Every envelope carries the backend's clock as
// "serverTimestamp" (the wall clock unless set). Routes live under a prefix ("/api"):
//
//   GET  connectDevice/         issues (or finds) the user id of the "deviceId" header; the data
//                               is the user id
//   GET  users/login/           the user record in "user"
//   POST users/saveUser         keeps "save", "stats" and "yesStats"; the data is "true"
//   GET  configs/getConfig/     the configuration named by "configName" as the data (500 when
//                               there is none)
//   GET  users/getCoupon/       the coupon named by "coupon" as a ReedemCode: "ok" with its
//                               reward the first time a user redeems it, "claimed" afterwards,
//                               "wrong" for an unknown code
//   GET  users/newEvents/claimEventQuest/
//                               claims "questId" of the event in the "eventId" header for the
//                               user (500 when claimed already); the quest's reward, when set,
//                               rides in "reward"
//   GET  users/newEvents/collectWorldItem/
//                               counts a collection of the event in the "eventId" header
//   GET  users/eventsProgress/claimDailyTaskMilestone/
//                               counts a claim of the milestone "milestoneId"
//   GET  users/eventsProgress/dailyTaskClaimed/
//                               counts a report of a claimed daily task
//   POST users/changeNick, users/changeAvatar, users/changeFrame
//                               keep "nick", "avatar" or "frameId" in the user's record
//   GET  users/getSafeUser/     the public record of "userToGet" (a profile set here, else a
//                               user's); status 200 without data for an unknown id
//   GET  users/getSafeUsers/    the known public records of the repeated "usersToGet[]", in order
//   GET  users/guilds/get/      the guild set for "guildId" as the data (500 when there is none)
//   GET  users/guilds/getGuilds/, getGuildsByName/
//                               an empty list (StatefulGuilds serves guilds over real state)
//   POST users/offers/bought/   records the bought special offer "offerId" with its store
//                               "transactionId" (500 without one, or for a transaction used before)
//   GET  users/setVip2/         registers a VIP purchase by its "transactionId" (500 without one,
//                               or for a transaction used before): the VIP status runs 30 days
//                               more, from now or from its end; the user record rides in "user"
//   POST users/enhance/enhance  spends the user's server item "stoneId" and adds the enhance of
//                               effect stoneId - 300 (the packaged data's stones); the data is
//                               {"Result":1}, or {"Result":0,...} without the stone; an outcome
//                               other than 1 (SetEnhanceOutcomes) spends the stone and adds none
//   POST users/enhance/craft    adds "amount" of the server item "stoneId"; data {"Result":true}
//   GET  users/enhance/reset/   clears the user's enhances
//   GET  users/newEvents/buyShopOffer/
//                               buys "offerId" of the event in the "eventId" header: with the
//                               event's shop set (SetEventShop, UsePackagedEventShops) the price is
//                               spent from the server items and the goods granted (server items in
//                               the answer's "user", others as its "reward"); an unknown offer, a
//                               price not held or the limit reached answers 500 and changes
//                               nothing. An event without a shop set here only counts the purchase
//   POST users/newEvents/craft  crafts "craftId" of the event in the "eventId" header: with the
//                               event's recipes set (SetEventCrafts, UsePackagedEventCrafts) the
//                               ingredients are spent (server items from the user record; the
//                               others only checked against the "save" sent along, which the
//                               server cannot change) and the result granted once (server items
//                               in the answer's "user", others as its "reward", a guild craft's
//                               to the guild, not the crafter); an unknown recipe, its limit
//                               reached, an ingredient short or a guild or leader craft without a
//                               guild answers 500 and changes nothing. An event without recipes set
//                               here only counts the craft
//   GET  users/hellMineAction/  digs or hits "slotId" of the user's mine field for a stamina point
//                               (500 without stamina or hits); the data is the drop and the slot
//   GET  users/hellMineGoDown/  goes down through the dug-out entrance "slotId" (500 otherwise)
//   POST users/useStaminaPotion adds 5 stamina
//   GET  users/hellMineRefresh/ the configuration "HellMineConfig" as the data (500 without one)
//   GET  users/newEvents/spin/, spinVideo/, openCard/, resetBoard/, cardsVideo/, reportScore/,
//        minigameRetry/         the event games of the event in the "eventId" header (SetEventGame):
//                               a spin of "amount" spends that many of the price item when held,
//                               else counts a spin bought with gems; the result indexes walk the
//                               wheel; a board of nine cards is dealt from the game's cards, a
//                               reveal of "cardId" costs the game's reveal price (the last card
//                               of a board deals the next one), a new board of a
//                               revealed one its reset price; a score is kept capped at the limit
//                               and costs one of the price item; a retry counts one bought with
//                               gems; a video stamps its time and grants one of the price item.
//                               Refusals answer 500.
//
// Once a hell mine is set (SetHellMine), every user has a mine field of ten slots (slot 4 the
// entrance, slots 2 and 7 stones of three hits, the rest ground; a ground slot drops one of item
// 120, a stone's last hit two), and the user's envelopes carry its "hellMine" record and the user's
// stamina and floor.
//
// Once an events calendar or counters are set, every envelope answered to a user also carries
// "eventsCalendar" and the user's "eventsProgress" (the counters set here and the quests the user
// claimed).
//
// The user record it answers carries the user id, nickname, the last uploaded save and the guild
// id (when set). A handler that replaces a route reaches the same records through the helpers.
// Every route but connectDevice checks the ("userId", "deviceId") header pair against the issued
// ones and answers a 403 envelope on a mismatch. Features add their routes with AddRoute.
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "support/LoopbackServer.hpp"

namespace Testing {

class StatefulBackend {
public:
    struct UserRecord {
        std::string UserId;
        std::string DeviceId;
        std::string NickName;
        std::string Save;
        std::string Stats;
        std::string OldStats;
        std::string GuildId;
        int Avatar = 0;
        int Frame = 0;
        double VipValidity = 0;
        bool IsBanned = false;
        int Saves = 0;
        std::map<int, std::set<int>> ClaimedEventQuests; // event id to the claimed quest ids
        std::map<int, int> EventCollections; // event id to the world items collected
        std::map<int, int> MilestoneClaims; // daily milestone id to its claims
        int DailyTaskReports = 0; // reports of claimed daily tasks
        std::vector<std::pair<int, std::string>> BoughtOffers; // offer id and transaction id, in order
        std::set<std::string> Transactions; // the store transactions registered
        std::vector<int> Enhances; // soul of the god enhances, one effect id each
        std::map<int, double> ServerItems; // the server inventory: template id to amount
        std::map<int, std::map<int, int>> ShopPurchases; // event id to offer id to purchases
        std::map<int, std::map<int, int>> EventCrafts; // event id to craft id to crafts
        // The hell mine (while one is set): stamina, floor and the field's slots.
        struct MineSlot {
            int Type = 0; // 0 ground, 1 to 3 stones
            int Hits = 1;
            bool Entrance = false;
        };
        int Stamina = 10;
        double StaminaIncomeTs = 0;
        int MineFloor = 0; // 0 until the user first meets the mine
        std::vector<MineSlot> MineField;
        int PotionsUsed = 0;
        // The event games' progress (their tokens and action items are server items).
        struct GameProgress {
            int GemsBuyCount = 0; // spins bought with gems
            double SpinVideoTs = 0;
            int Spins = 0;
            std::vector<std::pair<int, bool>> Board; // card id, discovered
            double CardsVideoTs = 0;
            int GemsRetryCount = 0;
            std::vector<int> Scores;
            std::vector<bool> DoubledScores; // each report's "double" flag, beside Scores
        };
        std::map<int, GameProgress> Games; // by event id
        // Further members of the user record as JSON text after a comma (StatefulSocial's friends,
        // blessings, gifts and mail flag), empty for none.
        std::string SocialJson;
    };

    // What the event games of an event cost and deal.
    struct EventGame {
        int PriceItem = 0; // spins, plays, video rewards
        int WheelSize = 8;
        std::vector<int> Cards; // the card ids boards are dealt from
        int ActionItem = 0; // card reveals
        std::vector<int> RevealPrices{1};
        int ResetItem = 0;
        int ResetPrice = 0;
        int PointsLimit = 0;
    };

    // One offer of an event's shop: what it grants, what one purchase costs, how often it sells.
    struct EventShopOffer {
        int Id = 0;
        int Item = 0;
        double Amount = 0;
        bool ServerGoods = false; // the goods are a server item
        int PriceItem = 0; // a server item
        double Price = 0;
        int Limit = 0;
    };

    // One item and amount of an event recipe; Server tells a server item from a save's item.
    struct EventCraftItem {
        int Item = 0;
        double Amount = 0;
        bool Server = true;
    };
    // One recipe of an event's crafts: what it takes, what it makes, how often (0: no limit).
    struct EventCraftRecipe {
        int Id = 0;
        std::vector<EventCraftItem> Ingredients;
        std::vector<EventCraftItem> Results;
        int Limit = 0;
        bool ToGuild = false; // the result goes to the crafter's guild
        bool LeaderOnly = false; // a guild leader's craft: it needs a guild too
    };

    // The caller of a route: the request and its user (none on an open route).
    struct Call {
        const RecordedRequest& Request;
        UserRecord* User = nullptr;
    };
    // Runs with the backend's lock held.
    using RouteHandler = std::function<Reply(Call&, StatefulBackend&)>;

    explicit StatefulBackend(LoopbackServer& server, std::string prefix = "/api");

    // The base address of the game's requests: the server's address and the prefix.
    std::string BaseUrl() const { return _server.BaseUrl() + _prefix; }

    // Fixes the clock (seconds since the epoch); none goes back to the wall clock.
    void SetClock(std::optional<double> serverTimestamp);
    void SetConfig(const std::string& name, const std::string& json);
    // A coupon code and the reward it grants: a JSON object of item id to amount ({"1":500}).
    void SetCoupon(const std::string& code, const std::string& rewardJson);
    // The events calendar (a JSON array of {Id, StartTs, EndTs}) the envelopes carry.
    void SetEventsCalendar(const std::string& json);
    // The quest counters (a JSON object of the ten counters) of an event, the same for every user.
    void SetEventCounters(int eventId, const std::string& json);
    // What claiming the event quest grants (a RewardModel's JSON).
    void SetEventQuestReward(int questId, const std::string& rewardJson);
    // A public profile (a SafeUserModel's JSON) answered for its user id.
    void SetProfile(const std::string& userId, const std::string& json);
    // A guild record (a GuildModel's JSON) answered for its id; an empty text removes it.
    void SetGuild(const std::string& guildId, const std::string& json);
    void SetEventGame(int eventId, EventGame game);
    void SetEventShop(int eventId, std::vector<EventShopOffer> offers);
    // The shops of the packaged events (config/events.json, with config/item_templates.json telling
    // the server items), from the packaged resources (Platform::Resources); false when they cannot
    // be read.
    bool UsePackagedEventShops();
    // The same from the two texts.
    bool SetEventShopsFrom(const std::string& eventsJson, const std::string& itemTemplatesJson);
    void SetEventCrafts(int eventId, std::vector<EventCraftRecipe> recipes);
    // The recipes of the packaged events, read as UsePackagedEventShops reads the shops.
    bool UsePackagedEventCrafts();
    bool SetEventCraftsFrom(const std::string& eventsJson, const std::string& itemTemplatesJson);
    // The server items every new user starts with.
    void SetStartingServerItems(std::map<int, double> items);
    // The results of the enhance attempts in turn (1 a success, another number a failed roll that
    // spends the stone and adds nothing), repeated from the first when used up; empty (the
    // default) makes every attempt a success.
    void SetEnhanceOutcomes(std::vector<int> outcomes);
    // Runs for every user issued from now on, right after its record is made (the lock is held).
    void SetNewUserHook(std::function<void(UserRecord&, StatefulBackend&)> hook);
    // A hell mine of that kind finishing at that time, for every user.
    void SetHellMine(int mineType, double finishTs);
    // Changes the stored record of a user (false when there is no such user).
    bool UpdateUser(const std::string& userId, const std::function<void(UserRecord&)>& change);
    // Adds or replaces a route (without the prefix; with or without its trailing "/").
    void AddRoute(const std::string& route, RouteHandler handler, bool open = false);

    std::optional<UserRecord> FindUser(const std::string& userId) const;
    std::size_t UserCount() const;

    // Helpers for handlers (the lock is held).
    double Now() const;
    // The user of a device id, issued (with the next user id) when the device is new.
    UserRecord& UserForDevice(const std::string& deviceId);
    // A stored user by id; none when there is no such user.
    UserRecord* UserById(const std::string& userId);
    // {"status":S,"serverTimestamp":T} with the members given as `members` (JSON text after a
    // comma, e.g. R"("data":"true")").
    std::string Envelope(int status, const std::string& members = {}) const;
    static std::string Quote(std::string_view text);
    static std::string UserJson(const UserRecord& user);
    // A user's public record.
    static std::string SafeUserJson(const UserRecord& user);
    // The user's mine record; the user meets the mine first when it has no field yet.
    std::string MineJson(UserRecord& user) const;

private:
    Reply Serve(const std::string& route, const RecordedRequest& request);
    void AddProfileRoutes();
    // The public record of a user id: a profile set here, else a user's; none for an unknown id.
    std::optional<std::string> ProfileJson(const std::string& userId) const;
    // The soul of the god's and the event shop's and crafts' routes.
    void AddSoulAndCraftRoutes();
    // The events members of a user's envelopes; empty while no events are set.
    std::string EventsMembers(const UserRecord& user) const;
    // The routes of the event games.
    void AddEventGameRoutes();
    // The game members of a user's progress record of the event (empty without a game).
    static std::string GameMembers(const UserRecord& user, int eventId);
    // The "hellMine" and "user" members of a mine answer.
    std::string MineMembers(UserRecord& user) const;

    LoopbackServer& _server;
    std::string _prefix;
    mutable std::mutex _mutex;
    std::optional<double> _clock;
    std::map<std::string, std::string> _configs;
    std::map<std::string, std::string> _coupons; // code to its reward's JSON
    std::map<std::string, std::set<std::string>> _redeemed; // code to the user ids that redeemed it
    std::string _eventsCalendar;
    std::map<int, std::string> _eventCounters; // event id to its counters' JSON
    std::map<int, std::string> _eventQuestRewards; // quest id to its reward's JSON
    std::map<std::string, std::string> _profiles; // user id to its public record's JSON
    std::map<std::string, std::string> _guilds; // guild id to its record's JSON
    std::optional<std::pair<int, double>> _hellMine; // mine kind and finish time
    std::map<int, EventGame> _eventGames;
    std::map<int, std::vector<EventShopOffer>> _eventShops; // by event id
    std::map<int, std::vector<EventCraftRecipe>> _eventCrafts; // by event id
    std::map<int, double> _startingServerItems;
    std::vector<int> _enhanceOutcomes;
    std::size_t _enhanceAttempts = 0;
    std::function<void(UserRecord&, StatefulBackend&)> _newUserHook;
    std::map<std::string, UserRecord> _users; // by user id
    std::map<std::string, std::string> _devices; // device id to user id
    struct Route {
        RouteHandler Handler;
        bool Open = false;
    };
    std::map<std::string, Route> _routes;
    int _nextUser = 1;
};

} // namespace Testing
