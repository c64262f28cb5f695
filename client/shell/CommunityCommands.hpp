#pragma once
// The headless game's commands of the guild party, friends, gifts, the mailbox and rankings:
//
//   party open               open today's party (leader or officer; the party and its
//                            configuration are fetched first when missing); prints
//                            "party open true|false" (whether it is opened now)
//   party insert ITEM AMOUNT insert an ingredient; prints "party insert true|false"
//   party claim ID           claim a party milestone (its reward arrives with the answer; "state"
//                            shows the claimed milestones)
//   friend invite|bless|remove ID
//                            prints "friend invite ID true|false", "friend bless ID" or
//                            "friend remove ID" when called back
//   friend bless-all         prints "friend bless-all true|false"
//   gift ITEM USER...        send a gift item to one player or to several; prints "gift true|false"
//   mail                     fetch the mailbox (forced); prints "mail JSON", an array of
//                            {number, kind (gift, guild, friend or dev), sender, items, date}
//   mail claim N|all         prints "mail claim N true|false" or "mail claim all"
//   mail answer N yes|no     answer a guild or friend invitation; prints "mail answer N true|false"
//                            (a guild invitation) or "mail answer N" (a friend invitation)
//   ranking TYPE [SEASON]    a ranking (experience, experience_weekly, event, mine,
//                            guild-experience, guild-party with its season); prints
//                            "ranking TYPE JSON" (the rows: id, rank, score) or "ranking TYPE none"
//
// "state" shows under "online": "friends" (id, seconds to the next blessing and to the next gift),
// "blessingBonus", "messages" (the stored message numbers, or null before a fetch) and "party"
// (opened, the guild's score, the player's score, seconds left, each ingredient's cooldown, the
// claimed milestones), or null without today's party.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace Velmora {

struct GameState;

// What "state" shows of friends, mail and the party.
struct CommunityState {
    struct FriendState {
        std::string Id;
        int SecondsToBless = 0;
        int SecondsToGift = 0;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("id", self.Id);
            visitor.Field("secondsToBless", self.SecondsToBless);
            visitor.Field("secondsToGift", self.SecondsToGift);
        }
    };
    struct PartyState {
        int Id = 0;
        bool Opened = false;
        int GuildScore = 0;
        double Score = 0; // the player's own
        int SecondsLeft = 0;
        std::map<int, int> Cooldowns; // ingredient item id to seconds left
        std::vector<int> Claimed;
        HARROWBY_JSON_DESCRIBE(self, visitor)
        {
            visitor.Field("id", self.Id);
            visitor.Field("opened", self.Opened);
            visitor.Field("guildScore", self.GuildScore);
            visitor.Field("score", self.Score);
            visitor.Field("secondsLeft", self.SecondsLeft);
            visitor.Field("cooldowns", self.Cooldowns);
            visitor.Field("claimed", self.Claimed);
        }
    };
    std::vector<FriendState> Friends;
    double BlessingBonus = 0;
    std::optional<std::vector<int>> Messages;
    std::optional<PartyState> Party;
};

namespace CommunityCommands {

using Print = std::function<void(const std::string&)>;

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command.
std::optional<std::string> Execute(const std::vector<std::string>& words, Print print);
void Capture(GameState& state);

} // namespace CommunityCommands
} // namespace Velmora
