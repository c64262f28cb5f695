#pragma once
// The social routes of the stateful backend over real state, beside StatefulGuilds: today's guild
// party with openings, inserts (points, per-member cooldowns) and milestone claims kept in the
// guild's party save; friends with invitations through the mailbox, removal and blessings with
// their cooldown; gifts with their per-receiver cooldown; every user's mailbox with regular gifts
// and guild and friend invitations; rankings with their refresh times (the experience ranking
// built from the reported scores, the others as set). A refusal is a failure envelope (status 500
// with an "error"). Milestone and mailbox claims carry no "reward": the client grants those itself.
// Every answer to a user carries the user record with its friend members.
//
//   GET  users/guilds/refreshCurrentParty/     today's party in "guildParty"
//   GET  users/guilds/openGuildParty/          leader or officer, once a UTC day, not in the last hour
//   POST users/guilds/insertIngredient         "itemId", "itemAmount", "isBoosted"
//   GET  users/guilds/claimMilestone/          "milestoneId"
//   GET  users/mailbox/inviteUserToFriends/    "receiverId";  users/removeFriend/ "friendId"
//   GET  users/blessFriend/ "friendId";  users/blessFriends/ (the data is the number blessed)
//   GET  users/mailbox/get/ (clears the mail flag), claimMessage/ "number",
//        claimMultipleMessages/ "messages[]", acceptOrDeclineFriendInvitation/ "friendId" "isAccepted",
//        acceptDeclineInvitation/ "guildId" "isAccepted"
//   POST users/mailbox/sendGift "receiverId" "itemIDs" "itemAmounts" "cooldownMod";
//        users/mailbox/sendGifts "receivers" "itemIDs" "itemAmounts" "cooldownMod"
//   GET  leaderboards/getLeaderboard/ "rankType" ["partySeason"];  POST users/reportScore "score" "rankType"
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"

namespace Testing {

struct WireItemAmount {
    int TemplateId = 0;
    double Amount = 0;
    HARROWBY_JSON_FIELDS(TemplateId, Amount);
};
struct WireReward {
    std::vector<WireItemAmount> Items;
    HARROWBY_JSON_FIELDS(Items);
};
struct WireIngredient {
    int ItemId = 0;
    int TierId = 0;
    float CooldownPerItem = 0;
    double PointsPerItem = 1;
    double PossibleAmountToInsert = 100;
    HARROWBY_JSON_FIELDS(ItemId, TierId, CooldownPerItem, PointsPerItem, PossibleAmountToInsert);
};
struct WireMilestone {
    int Id = 0;
    int RequiredScore = 0;
    WireReward Reward;
    HARROWBY_JSON_FIELDS(Id, RequiredScore, Reward);
};
struct WireParty {
    int Id = 0;
    double CreatedTs = 0;
    int Season = 0;
    std::vector<WireIngredient> Ingredients;
    std::vector<WireMilestone> Milestones;
    HARROWBY_JSON_FIELDS(Id, CreatedTs, Season, Ingredients, Milestones);
};
struct WireBless {
    double Timestamp = 0;
    std::string UserId;
    HARROWBY_JSON_FIELDS(Timestamp, UserId);
};
struct WireFriendInvitation {
    std::string ReciverId;
    double Timestamp = 0;
    HARROWBY_JSON_FIELDS(ReciverId, Timestamp);
};
struct WireSentGift {
    std::string ReceiverId;
    double Timestamp = 0;
    HARROWBY_JSON_FIELDS(ReceiverId, Timestamp);
};
struct WireMessage {
    int Number = 0;
    std::string Sender;
    std::string SenderId;
    int SenderAvatar = 0;
    int Frame = 0; // the sender's avatar frame while VIP, else 0
    bool DevMessage = false;
    double Timestamp = 0;
    std::string Message;
    std::string GuildIdOfInvitation;
    double GuildInvitationTimestamp = 0;
    std::string FriendIdInvitiation;
    double FriendInvitationTimestamp = 0;
    std::vector<int> ItemIds;
    std::vector<std::int64_t> ItemAmounts;
    HARROWBY_JSON_FIELDS(Number, Sender, SenderId, SenderAvatar, Frame, DevMessage, Timestamp, Message,
        GuildIdOfInvitation, GuildInvitationTimestamp, FriendIdInvitiation, FriendInvitationTimestamp, ItemIds,
        ItemAmounts);
};
// What the server keeps of a user's friends; the user record shows all but the messages.
struct WireSocial {
    std::vector<std::string> FriendIds;
    std::vector<WireFriendInvitation> FriendInvitations;
    std::vector<WireSentGift> SentGifts; // newest first
    std::vector<WireBless> ReceivedBlessings; // newest first
    std::vector<WireBless> SentBlessings; // newest first
    bool IsMailReceived = false;
    HARROWBY_JSON_FIELDS(FriendIds, FriendInvitations, SentGifts, ReceivedBlessings, SentBlessings, IsMailReceived);
};

// What every user issued later starts with (the development backend's seed): friends (their
// public profiles are the backend's), blessings and gifts with their times, and messages. Every
// time here is seconds before the user's arrival.
struct WireWelcome {
    struct Ago {
        std::string FriendId;
        double Seconds = 0;
    };
    std::vector<std::string> Friends;
    std::vector<Ago> BlessingsReceived;
    std::vector<Ago> BlessingsSent;
    std::vector<Ago> GiftsSent;
    // Timestamp, GuildInvitationTimestamp and FriendInvitationTimestamp as seconds before.
    std::vector<WireMessage> Messages;
};

// The server's own figures (the client's defaults).
struct StatefulSocialTunables {
    double PartyTime = 7200;
    int MaxFriends = 20;
    double BlessCooldown = 86400;
    double GiftCooldown = 7200;
    double RankingRefresh = 300; // seconds a computed ranking stays valid
};

class StatefulSocial {
public:
    using Tunables = StatefulSocialTunables;

    StatefulSocial(StatefulBackend& backend, StatefulGuilds& guilds, Tunables tunables = {});

    // Today's party (what refreshCurrentParty answers).
    void SetParty(WireParty party);
    // Makes two stored users friends of each other.
    void MakeFriends(const std::string& a, const std::string& b);
    // Records a blessing from `from` to `to` at the time.
    void Bless(const std::string& from, const std::string& to, double timestamp);
    // Puts a message in the user's mailbox (numbered when its number is 0) and sets the mail flag.
    int AddMessage(const std::string& userId, WireMessage message);
    // A ranking answered for the key ("experience_weekly", "guild-party-3", ...): the rows' JSON
    // array and the refresh time; replaces a computed one of the same key.
    void SetRanking(const std::string& key, const std::string& rowsJson, double nextRefreshTs);
    // The welcome of every user issued from now on.
    void WelcomeNewUsers(WireWelcome welcome);
    std::optional<WireSocial> FindSocial(const std::string& userId) const;
    std::vector<WireMessage> Messages(const std::string& userId) const;

private:
    using Call = StatefulBackend::Call;
    void AddRoutes();
    WireSocial& SocialOf(const std::string& userId);
    // Writes the user's social members into its stored record (the backend's lock is held).
    void Publish(StatefulBackend& backend, const std::string& userId);
    Reply Refuse(const StatefulBackend& backend, const std::string& why) const;
    Reply Answer(const StatefulBackend& backend, const Call& call, const std::string& dataJson,
        const std::string& extraMembers = {}) const;
    void DeliverMessage(StatefulBackend& backend, const std::string& userId, WireMessage message);

    StatefulBackend& _backend;
    StatefulGuilds& _guilds;
    Tunables _tunables;
    mutable std::mutex _mutex;
    std::optional<WireParty> _party;
    std::map<std::string, WireSocial> _social;
    std::map<std::string, std::vector<WireMessage>> _mail;
    struct Ranking {
        std::string RowsJson;
        double NextRefreshTs = 0;
    };
    std::map<std::string, Ranking> _rankings;
    std::map<std::string, double> _scores; // reported experience per user
    int _nextMessage = 1;
};

} // namespace Testing
