#pragma once
// The headless game's commands of the guild party, friends, gifts, the mailbox and rankings.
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

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> ExecuteParty(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ExecuteFriend(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ExecuteGift(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ExecuteMail(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ExecuteRanking(const std::vector<std::string>& words, const Print& print);
void Capture(GameState& state);

} // namespace CommunityCommands
} // namespace Velmora
