#pragma once
// The mailbox (a slot of the backend facade): the messages as last fetched from the server, the
// one local copy the client edits (claimed and answered messages leave it at once; the next fetch
// replaces it), and the gifts the player sends with their per-receiver cooldown. Every time is on
// the server clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Item;
class Request;
class RequestResponse;
class SafeUser;
struct Reward;

// One message; its kind follows from its fields. The JSON keys are the field names as written.
struct MailboxMessage {
    int Number = 0; // claims and answers name the message by it
    std::string Sender;
    std::string SenderId;
    int SenderAvatar = 0;
    int Frame = 0;
    bool DevMessage = false;
    double Timestamp = 0; // server time of arrival
    std::string Message;
    std::string GuildIdOfInvitation;
    double GuildInvitationTimestamp = 0;
    std::string FriendIdInvitiation;
    double FriendInvitationTimestamp = 0;
    std::optional<std::vector<int>> ItemIds;
    std::optional<std::vector<std::int64_t>> ItemAmounts; // paired with ItemIds by position

    HARROWBY_JSON_FIELDS(Number, Sender, SenderId, SenderAvatar, Frame, DevMessage, Timestamp, Message,
        GuildIdOfInvitation, GuildInvitationTimestamp, FriendIdInvitiation, FriendInvitationTimestamp, ItemIds,
        ItemAmounts);

    // How long a guild invitation stays valid, in seconds (that age inclusive).
    static constexpr double GUILD_INVITATION_VALIDITY = 259200;

    bool IsGuildInvitation() const { return !GuildIdOfInvitation.empty(); }
    bool IsFriendInvitation() const { return !FriendIdInvitiation.empty(); }
    bool IsDevMessage() const { return DevMessage; }
    bool IsRegularGiftMessage() const
    {
        return !DevMessage && FriendIdInvitiation.empty() && GuildIdOfInvitation.empty();
    }
    bool IsGuildInvitationValid() const;
    bool IsFriendInvitationValid() const;
    // The items paired up to the shorter list (a repeated id keeps the later amount); none, with a
    // warning, when a list is missing.
    std::shared_ptr<Reward> GetPackage() const;
    // Claims the package (marking it, multiplier 1, not silent); nothing without one.
    void ClaimPackage() const;
    // The arrival time as "MM/dd/yyyy HH:mm UTC", the same on every device whatever its time zone.
    std::string GetReceivedDate() const;
};

struct MailboxModel {
    std::optional<std::vector<std::shared_ptr<MailboxMessage>>> Messages;

    HARROWBY_JSON_FIELDS(Messages);
};

class Mailbox {
public:
    using Messages = std::vector<std::shared_ptr<MailboxMessage>>;
    // None when the mailbox could not be had.
    using MessagesCallback = std::function<void(std::optional<Messages>)>;
    using Done = std::function<void()>;
    using Result = std::function<void(bool)>;

    // Nothing fetched yet, or the user record says new mail came.
    bool IsRefreshRequired() const;

    // Seconds left of the gift cooldown to the receiver (0 when not logged in or never gifted).
    int GetSecondsLeftTillNextGift(const std::string& receiverId) const;
    // False when not logged in; true for a receiver never gifted.
    bool IsAbleToBeSent(const std::string& receiverId) const;

    // Fetches (input not blocked) when forced or required, else answers the stored copy. A failed
    // fetch answers none and drops the stored mailbox.
    void GetAndRefreshIfNeeded(MessagesCallback onFinish, bool force);
    void GetOnlyRegularGifts(MessagesCallback onFinish);
    // A copy of the stored list; none when nothing was fetched.
    std::optional<Messages> GetAllMessages() const;
    // The stored list itself (none when nothing was fetched).
    Messages* GetAllMessagesToEdit();

    // One gift to one receiver; success spends one item.
    void SendGift(const std::shared_ptr<Item>& item, const std::string& receiverId, Result onFinish);
    // One gift to each receiver off cooldown, in list order, at most one per owned item; success
    // spends one item per receiver.
    void SendGift(
        const std::shared_ptr<Item>& item, const std::vector<std::shared_ptr<SafeUser>>& users, Result onFinish);
    bool IsGiftInFlight() const { return _giftInFlight; }

    // Claims a message by number and grants its package.
    void ClaimMessage(int number, Result onFinish);
    // Why ClaimMessage would send nothing: not logged in (its alert), nothing fetched or no such
    // message (an error line each).
    Refused ClaimMessageRefusal(int number);
    // Claims every regular gift at once for ClaimAllGiftsCost premium, granting one summed reward.
    // Without the premium only the not-enough alert shows and nothing is called back.
    void ClaimAllRegularGifts(Done onFinish);
    void SendResponseToGuildInvitation(bool isAccepted, const std::string& guildId, int messageNumber, Result onFinish);
    void SendResponseToFriendInvitations(bool isAccepted, int messageNumber, Done onFinish);

    // As in a new process: nothing fetched, nothing in flight.
    void ResetState();

private:
    // The answer of a gift to `count` receivers: clears the mark, unblocks input; on success spends
    // `count` items and counts the task and the statistic.
    std::function<void(const RequestResponse*)> GiftAnswer(
        std::shared_ptr<Item> item, std::uint32_t count, Result onFinish);
    // Marks the gift in flight (cleared by the answer or by a server alert), blocks input, sends.
    void SendGiftRequestOf(const std::shared_ptr<Request>& request);
    MailboxMessage* FindMessage(int number);
    // The stored message of that number for a claim or an answer; none, after its error line,
    // when nothing was fetched or the number is not in the list.
    MailboxMessage* MessageToAnswer(int number);
    // Those two error lines as the refusal of a claim or an answer.
    Refused MessageRefusal(int number);
    void RemoveMessage(int number);

    std::shared_ptr<MailboxModel> _mailbox;
    bool _giftInFlight = false;
};

} // namespace QuorlinLogic
