/*
 * Keeps the player's fetched mail and sends the claims, invitation answers and gifts.
 * GetAndRefreshIfNeeded stores the server's list in _mailbox; claims and answers look a message up
 * there by number, send a request and edit the list, usually once the request succeeds. Their
 * answers hold the number and not a pointer, because a fetch can replace the list while a request
 * travels. Gifts leave the list alone: they check item and cooldown, then go through
 * SendGiftRequestOf and GiftAnswer, which share the _giftInFlight mark so that one gift request
 * runs at a time. Request callbacks capture this, so the mailbox has to outlive them.
 */
#include "logic/social/Mailbox.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/IAnalizer.hpp"
#include "engine/data/Timer.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/items/Reward.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {
namespace {

NetworkConfig& Tunables()
{
    return *GameManager::Backend().NetworkConfiguration();
}

void RaiseMailboxRefreshed()
{
    GameManager::EventManager().OnMailboxRefreshed.Invoke();
}

// Returns a pointer into the user's own list, so use it at once and do not keep it past a change
// of that list. With several gifts to the same receiver the first in the list decides the
// cooldown.
const SentGiftModel* FirstGiftTo(const std::string& receiverId)
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    if (!user || !user->SentGifts())
        return nullptr;
    for (const SentGiftModel& gift : *user->SentGifts())
        if (gift.ReceiverId == receiverId)
            return &gift;
    return nullptr;
}

// Without a player the amount is 0, which the senders treat like an empty inventory.
double OwnedGifts(int itemId)
{
    Player* player = GameManager::Player();
    return player ? player->GetInventory().GetAmount(itemId) : 0;
}

} // namespace

// --- Gift cooldown ---

double SentGiftModel::GetTimeBetweenGifts()
{
    const double base = Tunables().MinTimeBetweenGifts;
    double time
        = base - base * static_cast<double>(GameManager::Skills().GetModifier(SkillType::GiftsCooldownModifier));
    if (Player* player = GameManager::Player())
        if (const double trophies = player->GetTrophies().GetGiftsCooldownModifier(); trophies > 0)
            time -= trophies * base;
    Guilds& guilds = GameManager::Backend().Guilds();
    if (Guilds::IsInGuild())
        if (const std::shared_ptr<Guild>& guild = guilds.MyGuild())
            time -= base * guild->GetTotalSkillValue(GuildSkillType::GiftsCooldownModifier);
    return time;
}

int SentGiftModel::GetSecondsLeft() const
{
    return Timer::GetSecondsLeft(Timestamp + GetTimeBetweenGifts(), true);
}

// The comparison is strict: at the exact second the cooldown ends the answer is still false. The
// modifiers are read anew on each call, so a skill gained after the gift was sent shortens its
// remaining wait too.
bool SentGiftModel::IsAbleToBeSentAgain() const
{
    return Timestamp + GetTimeBetweenGifts() < Timer::ServerTimestamp();
}

// --- Messages ---

bool MailboxMessage::IsGuildInvitationValid() const
{
    return IsGuildInvitation() && Timer::ServerTimestamp() - GuildInvitationTimestamp <= GUILD_INVITATION_VALIDITY;
}

// Unlike the fixed guild window, this one comes from the network configuration. An age equal to
// the limit still counts as valid.
bool MailboxMessage::IsFriendInvitationValid() const
{
    return IsFriendInvitation()
        && Timer::ServerTimestamp() - FriendInvitationTimestamp <= Tunables().FriendInvitationValidityTime;
}

std::shared_ptr<Reward> MailboxMessage::GetPackage() const
{
    if (!ItemIds || !ItemAmounts) {
        LogicLog::Warning("Can't create package itemIds and Item Amounts are null");
        return nullptr;
    }
    auto package = std::make_shared<Reward>();
    const std::size_t count = std::min(ItemIds->size(), ItemAmounts->size());
    // Ids 5, 7, 5 with amounts 1, 2, 9 give 5 → 9 and 7 → 2, because assignment replaces the
    // earlier entry and does not add to it.
    for (std::size_t i = 0; i < count; ++i)
        package->ItemIdsAmount[(*ItemIds)[i]] = static_cast<double>((*ItemAmounts)[i]);
    return package;
}

// A message without item lists is still claimable: GetPackage returns null and nothing is granted.
void MailboxMessage::ClaimPackage() const
{
    if (std::shared_ptr<Reward> package = GetPackage())
        package->Claim(false, 1, false);
}

// The finite check has to come before the clamp, since NaN compares false with both bounds and
// would pass through it. Rounding goes down, also before 1970: 90.7 shows as 01/01/1970 00:01 UTC,
// and -0.5 becomes -1, shown as 12/31/1969 23:59 UTC.
std::string MailboxMessage::GetReceivedDate() const
{
    // Held to the years 0001 to 9999, which the pattern can show; the minute the second falls in.
    const double seconds = std::isfinite(Timestamp) ? std::clamp(Timestamp, -62135596800.0, 253402300799.0) : 0.0;
    const Harrowby::DateTime date
        = Harrowby::Timer::DateFromTimestamp(std::floor(seconds), Harrowby::DateTimeKind::Utc);
    return Harrowby::StringFormatter::Date(date, "MM/dd/yyyy HH:mm 'UTC'");
}

// --- The mailbox ---

bool Mailbox::IsRefreshRequired() const
{
    if (!_mailbox)
        return true;
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return user && user->IsMailReceived();
}

int Mailbox::GetSecondsLeftTillNextGift(const std::string& receiverId) const
{
    if (!GameManager::Backend().IsLoggedIn())
        return 0;
    const SentGiftModel* gift = FirstGiftTo(receiverId);
    return gift ? gift->GetSecondsLeft() : 0;
}

bool Mailbox::IsAbleToBeSent(const std::string& receiverId) const
{
    if (!GameManager::Backend().IsLoggedIn())
        return false;
    const SentGiftModel* gift = FirstGiftTo(receiverId);
    return !gift || gift->IsAbleToBeSentAgain();
}

// The callback gets none when the player is not logged in or the fetch failed, and an empty list
// when the mailbox is there but holds nothing. For a stored copy or a missing login it runs before
// this method returns; otherwise it runs with the answer of the request.
void Mailbox::GetAndRefreshIfNeeded(MessagesCallback onFinish, bool force)
{
    auto answer = [onFinish](std::optional<Messages> messages) {
        if (onFinish)
            onFinish(std::move(messages));
    };
    if (!GameManager::Backend().IsLoggedIn()) {
        answer(std::nullopt);
        return;
    }
    if (force || IsRefreshRequired()) {
        std::make_shared<GetMailboxRequest>([this, answer](const RequestResponse* response) {
            if (!response || !response->IsOk()) {
                // The callback runs before the stored mailbox is dropped, so code inside it can
                // still read the old list through GetAllMessages.
                answer(std::nullopt);
                _mailbox.reset();
                return;
            }
            std::optional<MailboxModel> model = response->GetData<MailboxModel>();
            // A successful answer that cannot be read as a mailbox leaves the pointer null. The
            // caller then gets an empty list, and the next call fetches again.
            _mailbox = model ? std::make_shared<MailboxModel>(std::move(*model)) : nullptr;
            answer(GetAllMessages().value_or(Messages{}));
        })->Send();
        return;
    }
    answer(GetAllMessages().value_or(Messages{}));
}

// Works on the copy handed over by GetAndRefreshIfNeeded, without forcing a fetch. Null entries
// are filtered out here, which lets ClaimAllRegularGifts read each gift's number without a check.
void Mailbox::GetOnlyRegularGifts(MessagesCallback onFinish)
{
    GetAndRefreshIfNeeded(
        [onFinish](std::optional<Messages> messages) {
            if (!messages) {
                LogicLog::Warning("list of messages is null");
                if (onFinish)
                    onFinish(std::nullopt);
                return;
            }
            Messages gifts;
            for (const std::shared_ptr<MailboxMessage>& message : *messages)
                if (message && message->IsRegularGiftMessage())
                    gifts.push_back(message);
            if (onFinish)
                onFinish(std::move(gifts));
        },
        false);
}

// Only the list is copied; its entries are shared pointers to the stored messages. Removing a
// message from the mailbox does not shorten a copy already handed out, but a change to a message
// shows in both.
std::optional<Mailbox::Messages> Mailbox::GetAllMessages() const
{
    if (!_mailbox || !_mailbox->Messages)
        return std::nullopt;
    return *_mailbox->Messages;
}

Mailbox::Messages* Mailbox::GetAllMessagesToEdit()
{
    return _mailbox && _mailbox->Messages ? &*_mailbox->Messages : nullptr;
}

// The mailbox keeps ownership. The pointer can dangle after RemoveMessage, a new fetch or
// ResetState, so look the message up again in a callback and do not carry the pointer there.
MailboxMessage* Mailbox::FindMessage(int number)
{
    Messages* messages = GetAllMessagesToEdit();
    if (!messages)
        return nullptr;
    for (const std::shared_ptr<MailboxMessage>& message : *messages)
        if (message && message->Number == number)
            return message.get();
    return nullptr;
}

// Removes every entry with the number, while FindMessage sees the first one. Null entries stay,
// and nothing happens when no list is stored.
void Mailbox::RemoveMessage(int number)
{
    if (Messages* messages = GetAllMessagesToEdit())
        std::erase_if(*messages,
            [number](const std::shared_ptr<MailboxMessage>& message) { return message && message->Number == number; });
}

std::function<void(const RequestResponse*)> Mailbox::GiftAnswer(
    std::shared_ptr<Item> item, std::uint32_t count, Result onFinish)
{
    // The callback shares ownership of the item, which keeps it alive until the answer arrives.
    return [this, item = std::move(item), count, onFinish](const RequestResponse* response) {
        // The mark and the input block are released before any outcome is handled, so on success
        // as on failure onFinish can already start another gift.
        _giftInFlight = false;
        InputBlocker::Unblock();
        if (!response || !response->IsOk()) {
            Call(onFinish, false);
            return;
        }
        if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
            analizer->SendEvent("GiftSend",
                std::map<std::string, Harrowby::AnalyticsValue>{
                    {"GiftId", Harrowby::AnalyticsValue(static_cast<std::int64_t>(item->Id()))}});
        if (Player* player = GameManager::Player()) {
            player->IncrementTaskProgress(TaskType::SendGift, count);
            player->IncrementSendGiftsStatisticsCount(count);
            // Items leave the inventory only after the server confirmed the gift. The count is the
            // number of receivers fixed when the request was built, so three receivers cost three
            // items.
            player->GetInventory().Spend(item->Id(), count);
        }
        AlertManager::Show("ALERT_GIFT_SENT_SUCCESFULY");
        Call(onFinish, true);
    };
}

// The mark, the drop handler and the input block are all in place before Send, so that an answer
// finds them set, however early it comes. Setting the mark afterwards could leave it standing with
// no request left to clear it.
void Mailbox::SendGiftRequestOf(const std::shared_ptr<Request>& request)
{
    _giftInFlight = true;
    // A server alert ends the request without its answer; the mark must not outlive it, or no gift
    // could be sent again in this session.
    request->SetOnDroppedByAlert([this] { _giftInFlight = false; });
    InputBlocker::Block();
    request->Send();
}

// The checks run in order and the first that fails ends the call, with nothing spent. Each refusal
// answers false except the one for a gift already in flight, which only logs and leaves onFinish
// uncalled.
void Mailbox::SendGift(const std::shared_ptr<Item>& item, const std::string& receiverId, Result onFinish)
{
    if (!GameManager::Backend().IsLoggedIn()) {
        Call(onFinish, false);
        NotLoggedInAlert();
        return;
    }
    // Amounts are doubles, so the test is against 1 and not 0: half an item is not enough to send.
    if (!item || OwnedGifts(item->Id()) < 1) {
        LogicLog::Error("Can't send gift no more there is not enough of this item in inventory");
        Call(onFinish, false);
        return;
    }
    if (!IsAbleToBeSent(receiverId)) {
        Call(onFinish, false);
        AlertManager::Show(
            "COOLDOWN", {Harrowby::StringFormatter::TimeWithSymbols(GetSecondsLeftTillNextGift(receiverId))});
        return;
    }
    if (item->Type() != ItemType::Gift) {
        LogicLog::Error("Can't send item that is not in gift type");
        Call(onFinish, false);
        return;
    }
    if (!item->PackageRewardModel()) {
        LogicLog::Error("Can't send gift becuase it doesn't have it's package");
        Call(onFinish, false);
        return;
    }
    if (_giftInFlight) {
        LogicLog::Warning("This was attempt to send request double");
        return;
    }
    auto package = std::make_shared<BackendReward>(item->PackageRewardModel());
    SendGiftRequestOf(
        std::make_shared<QuorlinLogic::SendGiftRequest>(receiverId, package, GiftAnswer(item, 1, onFinish)));
}

// Receivers still on cooldown are skipped silently rather than failing the whole call, unlike the
// single-receiver version, which shows the time left.
void Mailbox::SendGift(
    const std::shared_ptr<Item>& item, const std::vector<std::shared_ptr<SafeUser>>& users, Result onFinish)
{
    if (!GameManager::Backend().IsLoggedIn()) {
        Call(onFinish, false);
        NotLoggedInAlert();
        return;
    }
    if (!item || OwnedGifts(item->Id()) < 1) {
        LogicLog::Error("Can't send gift no more there is not enough of this item in inventory");
        Call(onFinish, false);
        return;
    }
    if (item->Type() != ItemType::Gift) {
        LogicLog::Error("Can't send item that is not in gift type");
        Call(onFinish, false);
        return;
    }
    const double owned = OwnedGifts(item->Id());
    std::vector<std::shared_ptr<SafeUser>> receivers;
    for (const std::shared_ptr<SafeUser>& user : users) {
        if (!user || !IsAbleToBeSent(user->UserId()))
            continue;
        receivers.push_back(user);
        // Stops as soon as one more receiver would need more items than owned. With 2 owned, after
        // the first receiver 2 < 2 is false and the loop goes on; after the second 2 < 3 is true
        // and it ends with two.
        if (owned < static_cast<double>(receivers.size() + 1))
            break;
    }
    // Reached when the list is empty or everyone in it is on cooldown; no alert is shown.
    if (receivers.empty()) {
        Call(onFinish, false);
        return;
    }
    if (!item->PackageRewardModel()) {
        LogicLog::Error("Can't send gift becuase it doesn't have it's package");
        Call(onFinish, false);
        return;
    }
    if (_giftInFlight) {
        LogicLog::Warning("This was attempt to send request double");
        return;
    }
    auto package = std::make_shared<BackendReward>(item->PackageRewardModel());
    // One request carries all receivers and one package. The same count goes to GiftAnswer, so the
    // spending matches the receivers actually sent.
    const auto count = static_cast<std::uint32_t>(receivers.size());
    SendGiftRequestOf(std::make_shared<SendGiftToAllRequest>(receivers, package, GiftAnswer(item, count, onFinish)));
}

// The missing list is tested first because FindMessage returns null in both cases and could not
// tell them apart.
Refused Mailbox::MessageRefusal(int number)
{
    if (!GetAllMessagesToEdit())
        return Refusal::Error("Can't claim message, messages are null");
    if (!FindMessage(number))
        return Refusal::Error("Can't claim message by number, couldnt find it in mailbox");
    return std::nullopt;
}

MailboxMessage* Mailbox::MessageToAnswer(int number)
{
    return Refuse(MessageRefusal(number)) ? nullptr : FindMessage(number);
}

// Login is checked before the list, so a logged-out player gets the login refusal even when no
// mail is stored.
Refused Mailbox::ClaimMessageRefusal(int number)
{
    if (!GameManager::Backend().IsLoggedIn())
        return Refusal::NotLoggedIn();
    return MessageRefusal(number);
}

void Mailbox::ClaimMessage(int number, Result onFinish)
{
    if (Refuse(ClaimMessageRefusal(number))) {
        Call(onFinish, false);
        return;
    }
    InputBlocker::Block();
    std::make_shared<ClaimMailboxMessageRequest>(number, [this, number, onFinish](const RequestResponse* response) {
        if (response && response->IsOk()) {
            // The message may have left the list while the claim travelled (a forced fetch).
            if (const MailboxMessage* message = FindMessage(number))
                message->ClaimPackage();
            RemoveMessage(number);
            Call(onFinish, true);
            RaiseMailboxRefreshed();
        } else {
            Call(onFinish, false);
        }
        // Input stays blocked until the callback and the refresh event have run. A failed claim
        // leaves the message in the list, where it can be claimed again.
        InputBlocker::Unblock();
    })->Send();
}

// The premium is checked before the gifts, so a player short of it sees that alert even with no
// gifts to claim. It is spent only once the server has confirmed.
void Mailbox::ClaimAllRegularGifts(Done onFinish)
{
    GetOnlyRegularGifts([this, onFinish](std::optional<Messages> gifts) {
        const Config* config = GameManager::Config();
        // The price falls back to 2 without a config. The answer captures this value, so what is
        // spent equals what was checked even if the config changes meanwhile.
        const double cost = config ? config->ClaimAllGiftsCost : 2;
        if (!GameManager::Pocket().Premium().IsEnoughWithAlert(cost))
            return;
        if (!gifts || gifts->empty()) {
            AlertManager::Show("UNABLE_TO_CLAIM_ALL_GIFTS");
            Call(onFinish);
            return;
        }
        if (!GetAllMessagesToEdit()) {
            LogicLog::Error("Can't claim messages, messages are null");
            Call(onFinish);
            return;
        }
        std::vector<int> numbers;
        numbers.reserve(gifts->size());
        for (const std::shared_ptr<MailboxMessage>& gift : *gifts)
            numbers.push_back(gift->Number);
        std::make_shared<ClaimMuitipleMailboxGiftsRequest>(numbers,
            [this, numbers, cost, onFinish](const RequestResponse* response) {
                if (response && response->IsOk()) {
                    GameManager::Pocket().Premium().Spend(cost);
                    Reward sum;
                    // Messages are looked up again by number, since the list may have changed; one
                    // that is gone adds nothing to the sum. Each package is read before its
                    // message is removed, and the sum is claimed once after the loop.
                    for (const int number : numbers) {
                        if (const MailboxMessage* message = FindMessage(number))
                            if (std::shared_ptr<Reward> package = message->GetPackage())
                                sum.SumReward(*package);
                        RemoveMessage(number);
                    }
                    sum.Claim(false, 1, false);
                    RaiseMailboxRefreshed();
                } else {
                    AlertManager::Show("UNABLE_TO_CLAIM_ALL_GIFTS");
                }
                Call(onFinish);
            })
            ->Send();
    });
}

void Mailbox::SendResponseToGuildInvitation(
    bool isAccepted, const std::string& guildId, int messageNumber, Result onFinish)
{
    if (!GameManager::Backend().IsLoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish, false);
        return;
    }
    if (guildId.empty()) {
        LogicLog::Error("Guild ID is null");
        Call(onFinish, false);
        return;
    }
    // Used only as a check here; the answer removes the message by its number.
    if (!MessageToAnswer(messageNumber)) {
        Call(onFinish, false);
        return;
    }
    InputBlocker::Block();
    std::make_shared<AcceptDeclineGuildInvitationMailboxRequest>(guildId, isAccepted,
        [this, isAccepted, messageNumber, onFinish](const RequestResponse* response) {
            InputBlocker::Unblock();
            if (!response || !response->IsOk()) {
                Call(onFinish, false);
                return;
            }
            // A false result to an acceptance shows an alert, but the request itself succeeded:
            // the invitation is removed all the same and onFinish gets true. For a refusal the
            // result is not looked at.
            if (isAccepted && !response->GetBool())
                AlertManager::Show("ALERT_GUILD_INVITATION_ACCEPT_DECLINE");
            RemoveMessage(messageNumber);
            RaiseMailboxRefreshed();
            Call(onFinish, true);
        })
        ->Send();
}

void Mailbox::SendResponseToFriendInvitations(bool isAccepted, int messageNumber, Done onFinish)
{
    if (!GameManager::Backend().IsLoggedIn()) {
        NotLoggedInAlert();
        Call(onFinish);
        return;
    }
    const MailboxMessage* message = MessageToAnswer(messageNumber);
    if (!message) {
        Call(onFinish);
        return;
    }
    // The request is built from the friend id, which is empty in other kinds of message.
    if (!message->IsFriendInvitation()) {
        LogicLog::Error("This message is not friend invitation.");
        Call(onFinish);
        return;
    }
    // Only an acceptance needs room in the list; a refusal goes on to the server. With a full list
    // no request is sent and the message leaves the local copy only.
    if (isAccepted && GameManager::Backend().Friends().IsFriendsListFull()) {
        AlertManager::Show("ALERT_FULL_FRIENDS_LIST", {std::to_string(Tunables().MaxNumberOfFriends)});
        RemoveMessage(messageNumber);
        RaiseMailboxRefreshed();
        Call(onFinish);
        return;
    }
    InputBlocker::Block();
    std::make_shared<AcceptDeclineFriendInvitationRequest>(message->FriendIdInvitiation, isAccepted,
        [this, messageNumber, onFinish](const RequestResponse* response) {
            InputBlocker::Unblock();
            // No answer at all is a failure too: the invitation stays to be answered again.
            if (!response) {
                AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
                return;
            }
            // The message is removed only on a true result, for acceptance and refusal alike.
            // Neither failure branch calls onFinish, so a caller cannot count on it as the end of
            // the request.
            if (!response->GetBool()) {
                AlertManager::Show("ALERT_FRIEND_NOT_ACCEPTED");
                return;
            }
            RemoveMessage(messageNumber);
            Call(onFinish);
            RaiseMailboxRefreshed();
        })
        ->Send();
}

void Mailbox::ResetState()
{
    _mailbox.reset();
    _giftInFlight = false;
}

} // namespace QuorlinLogic
