#pragma once
// The friend records the server keeps in the user record: invitations sent, gifts sent and
// blessings given or received. Times are server times (seconds since the Unix epoch).
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct FriendBlessModel {
    double Timestamp = 0;
    // In the received blessings the friend who blessed the player, in the sent ones the friend blessed.
    std::string UserId;

    HARROWBY_JSON_FIELDS(Timestamp, UserId);
};

struct FriendInvitationModel {
    std::string ReciverId; // the invited player
    double Timestamp = 0;

    HARROWBY_JSON_FIELDS(ReciverId, Timestamp);
};

struct SentGiftModel {
    std::string ReceiverId;
    double Timestamp = 0; // when a receiver is listed more than once, the first entry counts

    HARROWBY_JSON_FIELDS(ReceiverId, Timestamp);

    // The cooldown in seconds: MinTimeBetweenGifts less its share taken by the skill tree's
    // GiftsCooldownModifier, the trophies' gift cooldown modifier and the guild's
    // GiftsCooldownModifier value (each a share of the full cooldown).
    static double GetTimeBetweenGifts();
    // Whole seconds (rounded up, never below 0) until Timestamp plus the cooldown.
    int GetSecondsLeft() const;
    // Timestamp plus the cooldown lies strictly before the server's now.
    bool IsAbleToBeSentAgain() const;
};

} // namespace QuorlinLogic
