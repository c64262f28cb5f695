/*
 * Adds routes for friendships, blessings, mail, gifts, rankings and the guild party to the test
 * backend, and gives tests methods to seed and read the same in-memory state. A request goes
 * through the wrapper made in AddRoutes, which locks _mutex, to a handler that checks it, changes
 * the records and replies through Answer or Refuse. The social records live here while the
 * backend's user records hold a serialised copy, so a change must be published before the reply is
 * built. Party progress is kept in the guild itself, through StatefulGuilds. Locks are taken in
 * the order backend, then this object.
 */
#include "support/StatefulSocial.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"

namespace Testing {
namespace {

constexpr double SECONDS_PER_DAY = 86400;

template <class T> std::string ToJson(const T& value)
{
    Platform::JsonWriter writer;
    Platform::Json::Write(writer, value);
    return writer.TakeText();
}

// False for text that does not parse or does not fit the type. The callers below ignore the result
// and go on with what the value then holds, so a missing list parameter ends up as an empty list.
template <class T> bool FromJson(const std::string& text, T& value)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    return document.IsValid() && Platform::Json::Read(document.Root(), value);
}

// A missing parameter and an empty one both come back as empty text.
std::string Text(const RecordedRequest& request, const char* name)
{
    return request.Param(name).value_or("");
}

// Text that is missing, unreadable or out of range gives zero, because from_chars then leaves the
// value as it was. A leading number is enough: "12abc" reads as 12.
template <class T> T Number(const RecordedRequest& request, const char* name)
{
    const std::string text = Text(request, name);
    T value{};
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// A tie goes to the even neighbour, 2.5 to 2 and 3.5 to 4, where std::round alone would give 3 for
// the first.
double RoundHalfEven(double value)
{
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction != 0.5)
        return std::round(value);
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// The doubling comes before the floor: 3 items at 2.5 points give 7, boosted 15 and not 14. The
// narrowing to float also shows in the result: 0.7 as a float lies slightly below 0.7, so 10 items
// give 6 instead of 7.
double Points(const WireIngredient& ingredient, double amount, bool boosted)
{
    const double perItem = static_cast<double>(static_cast<float>(ingredient.PointsPerItem));
    return std::floor((boosted ? 2.0 : 1.0) * (RoundHalfEven(amount) * perItem));
}

// A message from that user: the name, id, avatar and (while VIP) frame its receiver's row shows.
WireMessage From(const StatefulBackend::UserRecord& sender, double now)
{
    // The number stays unset here; DeliverMessage gives it when the message enters a mailbox.
    WireMessage message;
    message.Sender = sender.NickName;
    message.SenderId = sender.UserId;
    message.SenderAvatar = sender.Avatar;
    message.Frame = sender.VipValidity > now ? sender.Frame : 0;
    message.Timestamp = now;
    return message;
}

bool Contains(const std::vector<std::string>& list, const std::string& id)
{
    return std::find(list.begin(), list.end(), id) != list.end();
}

// The members of a record without its braces.
template <class T> std::string Members(const T& value)
{
    const std::string json = ToJson(value);
    // {"A":1} becomes "A":1, which can be spliced into a larger object. The size check keeps
    // substr from working on text too short to have both braces.
    return json.size() >= 2 ? json.substr(1, json.size() - 2) : std::string();
}

// Wraps the list so that the mailbox is written as an object with a "Messages" member and not as a
// bare array.
struct WireMailbox {
    std::vector<WireMessage> Messages;
    HARROWBY_JSON_FIELDS(Messages);
};

} // namespace

// The routes capture this object and use both references, so it must stay at its address for as
// long as the backend can call them, and the guilds must live as long.
StatefulSocial::StatefulSocial(StatefulBackend& backend, StatefulGuilds& guilds, Tunables tunables)
    : _backend(backend)
    , _guilds(guilds)
    , _tunables(tunables)
{
    AddRoutes();
}

// Guild saves are left alone. The routes compare a save's GuildPartyId with this party's Id, so
// progress made in a party with another id counts as not open.
void StatefulSocial::SetParty(WireParty party)
{
    std::lock_guard lock(_mutex);
    _party = std::move(party);
}

// Creates an empty record on first use, so the caller must hold _mutex even just to read. Handlers
// keep the returned reference while they ask for another user's record, so the container must not
// move its records when it grows.
WireSocial& StatefulSocial::SocialOf(const std::string& userId)
{
    return _social[userId];
}

// Refreshes the copy in the user record, for code that already runs inside the backend. Call it
// after the last change to the record, or the copy stays behind. An id the backend does not know
// is skipped.
void StatefulSocial::Publish(StatefulBackend& backend, const std::string& userId)
{
    if (StatefulBackend::UserRecord* user = backend.UserById(userId))
        user->SocialJson = Members(SocialOf(userId));
}

// Friendship is kept on both sides, and a pair that is already linked is not added twice.
void StatefulSocial::MakeFriends(const std::string& a, const std::string& b)
{
    std::string first;
    std::string second;
    {
        std::lock_guard lock(_mutex);
        if (!Contains(SocialOf(a).FriendIds, b))
            SocialOf(a).FriendIds.push_back(b);
        if (!Contains(SocialOf(b).FriendIds, a))
            SocialOf(b).FriendIds.push_back(a);
        // The texts are made under the lock but handed over after it is released. Routes lock the
        // backend first and this object second, so waiting for the backend with _mutex held could
        // leave two threads blocking each other.
        first = Members(SocialOf(a));
        second = Members(SocialOf(b));
    }
    _backend.UpdateUser(a, [&](StatefulBackend::UserRecord& user) { user.SocialJson = first; });
    _backend.UpdateUser(b, [&](StatefulBackend::UserRecord& user) { user.SocialJson = second; });
}

// Seeds a blessing at the given time without looking at friendship or cooldown. An earlier one of
// the same pair and direction is replaced, so each list holds one entry for it, with the latest
// call in front.
void StatefulSocial::Bless(const std::string& from, const std::string& to, double timestamp)
{
    std::string first;
    std::string second;
    {
        std::lock_guard lock(_mutex);
        auto& sent = SocialOf(from).SentBlessings;
        std::erase_if(sent, [&](const WireBless& bless) { return bless.UserId == to; });
        sent.insert(sent.begin(), WireBless{timestamp, to});
        auto& received = SocialOf(to).ReceivedBlessings;
        std::erase_if(received, [&](const WireBless& bless) { return bless.UserId == from; });
        received.insert(received.begin(), WireBless{timestamp, from});
        first = Members(SocialOf(from));
        second = Members(SocialOf(to));
    }
    _backend.UpdateUser(from, [&](StatefulBackend::UserRecord& user) { user.SocialJson = first; });
    _backend.UpdateUser(to, [&](StatefulBackend::UserRecord& user) { user.SocialJson = second; });
}

// Puts a message in a user's box from outside the routes and returns its number. Number 0 asks for
// the next free one from the counter; another number is kept as it is and does not move the
// counter.
int StatefulSocial::AddMessage(const std::string& userId, WireMessage message)
{
    std::string members;
    int number = 0;
    {
        std::lock_guard lock(_mutex);
        if (message.Number == 0)
            message.Number = _nextMessage++;
        // Taken before the message is moved into the box.
        number = message.Number;
        _mail[userId].push_back(std::move(message));
        SocialOf(userId).IsMailReceived = true;
        members = Members(SocialOf(userId));
    }
    _backend.UpdateUser(userId, [&](StatefulBackend::UserRecord& user) { user.SocialJson = members; });
    return number;
}

// The counterpart of AddMessage for handlers, which already hold both locks; locking _mutex again
// from the same thread would hang. It replaces the message's number with the next one. The
// receiver's mail is kept here even if the backend has no record of that user.
void StatefulSocial::DeliverMessage(StatefulBackend& backend, const std::string& userId, WireMessage message)
{
    message.Number = _nextMessage++;
    _mail[userId].push_back(std::move(message));
    SocialOf(userId).IsMailReceived = true;
    Publish(backend, userId);
}

// The key is the ranking type, or type and season joined as "type-season", just as getLeaderboard
// builds it. The rows are pasted unquoted into the answer, so they must be valid JSON. A table
// under "experience" lasts until the next reported score erases it.
void StatefulSocial::SetRanking(const std::string& key, const std::string& rowsJson, double nextRefreshTs)
{
    std::lock_guard lock(_mutex);
    _rankings[key] = Ranking{rowsJson, nextRefreshTs};
}

// Sets up what a new account finds on arrival. The hook keeps its own copy of the welcome and uses
// it again for later users, with times given as seconds before the moment the account is made.
void StatefulSocial::WelcomeNewUsers(WireWelcome welcome)
{
    // The hook locks _mutex itself, so nothing that holds _mutex may set it off.
    _backend.SetNewUserHook([this, welcome](StatefulBackend::UserRecord& user, StatefulBackend& backend) {
        std::lock_guard lock(_mutex);
        const double now = backend.Now();
        const std::string me = user.UserId;
        for (const std::string& other : welcome.Friends) {
            if (!Contains(SocialOf(me).FriendIds, other))
                SocialOf(me).FriendIds.push_back(other);
            if (!Contains(SocialOf(other).FriendIds, me))
                SocialOf(other).FriendIds.push_back(me);
        }
        // Each blessing is entered twice, as received by one side and sent by the other, with the
        // same time. With now at 10000, a value of 3600 seconds gives 6400.
        for (const WireWelcome::Ago& bless : welcome.BlessingsReceived) {
            SocialOf(me).ReceivedBlessings.push_back(WireBless{now - bless.Seconds, bless.FriendId});
            SocialOf(bless.FriendId).SentBlessings.push_back(WireBless{now - bless.Seconds, me});
        }
        for (const WireWelcome::Ago& bless : welcome.BlessingsSent) {
            SocialOf(me).SentBlessings.push_back(WireBless{now - bless.Seconds, bless.FriendId});
            SocialOf(bless.FriendId).ReceivedBlessings.push_back(WireBless{now - bless.Seconds, me});
        }
        for (const WireWelcome::Ago& gift : welcome.GiftsSent)
            SocialOf(me).SentGifts.push_back(WireSentGift{gift.FriendId, now - gift.Seconds});
        // Copied per user because the ages in it are turned into times below; the stored welcome
        // must keep the ages for the next account.
        for (WireMessage message : welcome.Messages) {
            message.Timestamp = now - message.Timestamp;
            // Converted only for an invitation. In other messages the field holds no age, and an
            // untouched 0 would turn into the current time.
            if (!message.GuildIdOfInvitation.empty())
                message.GuildInvitationTimestamp = now - message.GuildInvitationTimestamp;
            if (!message.FriendIdInvitiation.empty())
                message.FriendInvitationTimestamp = now - message.FriendInvitationTimestamp;
            message.Number = _nextMessage++;
            _mail[me].push_back(std::move(message));
            SocialOf(me).IsMailReceived = true;
        }
        // Comes last so that the text includes the friends, blessings, gifts and mail flag set
        // above.
        user.SocialJson = Members(SocialOf(me));
    });
}

// Returns a copy, or nothing for a user without a record. It searches instead of calling SocialOf,
// which would create one.
std::optional<WireSocial> StatefulSocial::FindSocial(const std::string& userId) const
{
    std::lock_guard lock(_mutex);
    auto found = _social.find(userId);
    return found == _social.end() ? std::nullopt : std::optional<WireSocial>(found->second);
}

// Returns a copy of the box, empty for a user without mail. Unlike the mailbox/get route it leaves
// IsMailReceived as it is.
std::vector<WireMessage> StatefulSocial::Messages(const std::string& userId) const
{
    std::lock_guard lock(_mutex);
    auto found = _mail.find(userId);
    return found == _mail.end() ? std::vector<WireMessage>{} : found->second;
}

// The reply's own status stays 200; the 500 and the reason are inside the envelope.
Reply StatefulSocial::Refuse(const StatefulBackend& backend, const std::string& why) const
{
    return Reply{200, backend.Envelope(500, "\"error\":" + StatefulBackend::Quote(why))};
}

// dataJson is inserted as it stands, so it must be JSON already: callers pass "true" with its
// quotes, or a whole record quoted as one string. The user is serialised here, so changes to
// call.User and its social copy have to be made before the call.
Reply StatefulSocial::Answer(const StatefulBackend& backend, const Call& call, const std::string& dataJson,
    const std::string& extraMembers) const
{
    std::string members = "\"data\":" + dataJson + ",\"user\":" + StatefulBackend::UserJson(*call.User);
    if (!extraMembers.empty())
        members += "," + extraMembers;
    return Reply{200, backend.Envelope(200, members)};
}

void StatefulSocial::AddRoutes()
{
    // Every route runs with the backend's lock held and takes this object's lock.
    auto route = [this](const std::string& name, auto handler) {
        // Handlers and the helper lambdas are captured by value because they are called long after
        // AddRoutes has returned; a reference to one of its locals would dangle.
        _backend.AddRoute(name, [this, handler](Call& call, StatefulBackend& backend) {
            std::lock_guard lock(_mutex);
            return handler(call, backend);
        });
    };
    // The party's day rules on the server clock.
    auto dayStart
        = [](const StatefulBackend& backend) { return std::floor(backend.Now() / SECONDS_PER_DAY) * SECONDS_PER_DAY; };
    // Without a party the text is empty, and Answer then leaves the member out.
    auto partyMembers = [this]() { return _party ? "\"guildParty\":" + ToJson(*_party) : std::string(); };
    // Changes the caller's guild under `change` (an empty text accepts) and answers the guild.
    auto withGuild = [this, partyMembers](Call& call, StatefulBackend& backend, auto change) {
        // This is a copy, good for the membership check but not for changes. The member list
        // decides here, not just the guild id in the user record.
        std::optional<WireGuild> guild = _guilds.FindGuild(call.User->GuildId);
        const std::string me = call.User->UserId;
        if (!guild || std::none_of(guild->Members.begin(), guild->Members.end(), [&](const WireMember& member) {
                return member.UserId == me;
            }))
            return Refuse(backend, "not in a guild");
        // The changes passed in use _party without a check of their own, so this test has to come
        // before them.
        if (!_party)
            return Refuse(backend, "no party today");
        std::string refusal;
        // A refusal does not roll anything back, so a change must make all its checks before its
        // first write.
        _guilds.UpdateGuild(guild->GuildId, [&](WireGuild& stored) { refusal = change(stored); });
        if (!refusal.empty())
            return Refuse(backend, refusal);
        // Read again because the earlier copy does not have the change.
        guild = _guilds.FindGuild(guild->GuildId);
        return Answer(backend, call, StatefulBackend::Quote(ToJson(*guild)), partyMembers());
    };

    // Needs neither a guild nor a party; with no party set the reply succeeds without
    // "guildParty".
    route("users/guilds/refreshCurrentParty", [this, partyMembers](Call& call, StatefulBackend& backend) {
        return Answer(backend, call, "\"true\"", partyMembers());
    });
    route("users/guilds/openGuildParty", [this, withGuild, dayStart](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        return withGuild(call, backend, [&](WireGuild& guild) -> std::string {
            if (guild.Leader.UserId != me && !Contains(guild.GuildOfficerIds, me))
                return "only the leader or an officer may open the party";
            WirePartySave& save = guild.GuildPartySave;
            // Days start at multiples of 86400: at 200000 the day began at 172800, so an opening
            // at 180000 blocks another one. The block holds just for the same party id; a save of
            // a different party may be replaced on the same day.
            if (save.GuildPartyId == _party->Id && save.OpenTs > dayStart(backend))
                return "the party was opened today";
            // Refuses once an hour or less is left. In a day ending at 259200, opening works at
            // 255599 and is refused from 255600 on.
            if (dayStart(backend) + SECONDS_PER_DAY - backend.Now() <= 3600)
                return "too late in the day to open the party";
            // A fresh save replaces the old one, so score, log and claims start empty and
            // milestones can be claimed anew.
            save = WirePartySave{_party->Id, backend.Now(), 0, {}, {}};
            return {};
        });
    });
    route("users/guilds/insertIngredient", [this, withGuild, dayStart](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const int itemId = Number<int>(call.Request, "itemId");
        const double amount = Number<double>(call.Request, "itemAmount");
        const bool boosted = Text(call.Request, "isBoosted") == "true";
        return withGuild(call, backend, [&](WireGuild& guild) -> std::string {
            WirePartySave& save = guild.GuildPartySave;
            // The opening must belong to this party and to today, so a party stops at the day's
            // end even if its PartyTime has not run out.
            if (save.GuildPartyId != _party->Id || save.OpenTs <= dayStart(backend))
                return "the party is not open";
            if (backend.Now() >= save.OpenTs + _tunables.PartyTime)
                return "the party is over";
            auto ingredient = std::find_if(_party->Ingredients.begin(), _party->Ingredients.end(),
                [&](const WireIngredient& candidate) { return candidate.ItemId == itemId; });
            if (ingredient == _party->Ingredients.end())
                return "not an ingredient of today's party";
            // Written as a negation so that NaN, which fails every comparison, is refused along
            // with zero and negative amounts.
            if (!(amount > 0) || amount > ingredient->PossibleAmountToInsert)
                return "that amount cannot be inserted";
            // The log is newest first, so the first line of this member and ingredient is the
            // latest one and the search can stop there.
            for (const WirePartyLine& line : save.Log)
                if (line.Id == me && line.I == itemId) {
                    // The wait grows with the amount last inserted: 3 items at 60 seconds each,
                    // put in at 1000, block the ingredient until 1180, when it is accepted again.
                    // Other members and other ingredients are not held up.
                    if (backend.Now() < line.Ts + line.A * static_cast<double>(ingredient->CooldownPerItem))
                        return "the ingredient is cooling down";
                    break;
                }
            // Has to go in front, since the cooldown search above takes the first match as the
            // latest.
            save.Log.insert(save.Log.begin(), WirePartyLine{me, itemId, amount, backend.Now(), boosted});
            save.Score += static_cast<int>(Points(*ingredient, amount, boosted));
            return {};
        });
    });
    route("users/guilds/claimMilestone", [this, withGuild, dayStart](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const int id = Number<int>(call.Request, "milestoneId");
        return withGuild(call, backend, [&](WireGuild& guild) -> std::string {
            WirePartySave& save = guild.GuildPartySave;
            // PartyTime is not looked at here, so milestones can still be claimed after inserting
            // has closed, until the day ends.
            if (save.GuildPartyId != _party->Id || save.OpenTs <= dayStart(backend))
                return "the party is not open";
            auto milestone = std::find_if(_party->Milestones.begin(), _party->Milestones.end(),
                [&](const WireMilestone& candidate) { return candidate.Id == id; });
            if (milestone == _party->Milestones.end())
                return "no such milestone";
            // The score belongs to the whole guild, while the two checks below are per member: one
            // must have inserted something, and may claim a milestone once.
            if (save.Score < milestone->RequiredScore)
                return "the guild's score is too low";
            if (std::none_of(
                    save.Log.begin(), save.Log.end(), [&](const WirePartyLine& line) { return line.Id == me; }))
                return "the member inserted nothing";
            if (std::any_of(save.Claims.begin(), save.Claims.end(),
                    [&](const WirePartyClaim& claim) { return claim.U == me && claim.M == id; }))
                return "claimed already";
            save.Claims.push_back(WirePartyClaim{me, id, backend.Now()});
            return {};
        });
    });

    // Friends and blessings.
    route("users/mailbox/inviteUserToFriends", [this](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const std::string receiver = Text(call.Request, "receiverId");
        if (receiver.empty() || receiver == me)
            return Refuse(backend, "no such player");
        WireSocial& mine = SocialOf(me);
        if (Contains(mine.FriendIds, receiver))
            return Refuse(backend, "already friends");
        // The invitation is kept on both sides: here under the receiver's id, and in the
        // receiver's mailbox as a message with the sender's id. The answer route needs the message
        // to find it and then clears this entry.
        mine.FriendInvitations.push_back(WireFriendInvitation{receiver, backend.Now()});
        Publish(backend, me);
        WireMessage message = From(*call.User, backend.Now());
        // This id is what marks the message as an invitation; the claim routes refuse such a
        // message.
        message.FriendIdInvitiation = me;
        message.FriendInvitationTimestamp = backend.Now();
        DeliverMessage(backend, receiver, std::move(message));
        return Answer(backend, call, "\"true\"");
    });
    route("users/removeFriend", [this](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const std::string other = Text(call.Request, "friendId");
        if (!Contains(SocialOf(me).FriendIds, other))
            return Refuse(backend, "not a friend");
        // Both sides are unlinked. Their blessings and gifts stay on record, so removing and
        // re-adding a friend does not reset a cooldown.
        std::erase(SocialOf(me).FriendIds, other);
        std::erase(SocialOf(other).FriendIds, me);
        Publish(backend, me);
        Publish(backend, other);
        return Answer(backend, call, "\"true\"");
    });
    // Returns false, with nothing changed, while the cooldown towards that player still runs; it
    // ends exactly at the sent time plus BlessCooldown. Friendship is not checked here, so callers
    // must pass a friend. On success both records are updated and published.
    auto bless = [this](StatefulBackend& backend, const std::string& from, const std::string& to) {
        WireSocial& mine = SocialOf(from);
        for (const WireBless& sent : mine.SentBlessings)
            if (sent.UserId == to) {
                if (backend.Now() < sent.Timestamp + _tunables.BlessCooldown)
                    return false;
                break;
            }
        // The old entry goes out before the new one comes in, which keeps one entry per player for
        // the cooldown check to find.
        std::erase_if(mine.SentBlessings, [&](const WireBless& sent) { return sent.UserId == to; });
        mine.SentBlessings.insert(mine.SentBlessings.begin(), WireBless{backend.Now(), to});
        auto& received = SocialOf(to).ReceivedBlessings;
        std::erase_if(received, [&](const WireBless& got) { return got.UserId == from; });
        received.insert(received.begin(), WireBless{backend.Now(), from});
        Publish(backend, from);
        Publish(backend, to);
        return true;
    };
    route("users/blessFriend", [this, bless](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const std::string other = Text(call.Request, "friendId");
        if (!Contains(SocialOf(me).FriendIds, other))
            return Refuse(backend, "not a friend");
        if (!bless(backend, me, other))
            return Refuse(backend, "blessed too recently");
        return Answer(backend, call, "\"true\"");
    });
    // Friends still on cooldown are passed over without a refusal. The data is the bare number of
    // friends blessed, and 0 is still a success.
    route("users/blessFriends", [this, bless](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        int blessed = 0;
        for (const std::string& other : std::vector<std::string>(SocialOf(me).FriendIds))
            if (bless(backend, me, other))
                ++blessed;
        return Answer(backend, call, std::to_string(blessed));
    });

    // The mailbox.
    route("users/mailbox/get", [this](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        // Reading the box clears the new-mail flag, and this is published first so that the user
        // record has it before the reply is built. The messages themselves stay until they are
        // claimed or answered.
        SocialOf(me).IsMailReceived = false;
        Publish(backend, me);
        return Answer(backend, call, StatefulBackend::Quote(ToJson(WireMailbox{_mail[me]})));
    });
    // The result points into the user's box: compare it with the end of that same box, and do not
    // use it after the box has changed.
    auto findMessage = [this](const std::string& userId, auto pred) {
        auto& box = _mail[userId];
        return std::find_if(box.begin(), box.end(), pred);
    };
    route("users/mailbox/claimMessage", [this, findMessage](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const int number = Number<int>(call.Request, "number");
        auto found = findMessage(me, [&](const WireMessage& message) { return message.Number == number; });
        if (found == _mail[me].end())
            return Refuse(backend, "no such message");
        // Claiming an invitation would delete it without an answer, leaving the sender's pending
        // entry behind.
        if (!found->GuildIdOfInvitation.empty() || !found->FriendIdInvitiation.empty())
            return Refuse(backend, "an invitation is answered, not claimed");
        // Claiming just removes the message; its items are not added to the user here.
        _mail[me].erase(found);
        return Answer(backend, call, "\"true\"");
    });
    route("users/mailbox/claimMultipleMessages", [this](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        std::vector<int> numbers;
        // The list arrives as one parameter repeated under the same name, so the parameters are
        // walked instead of looked up.
        for (const auto& [name, value] : call.Request.Params)
            if (name == "messages[]")
                numbers.push_back(std::atoi(value.c_str()));
        auto& box = _mail[me];
        // Every number is checked before anything is removed, so one bad number refuses the
        // request and leaves the box whole. A number sent twice does no harm, as it is still there
        // at the second check.
        for (const int number : numbers) {
            auto found = std::find_if(
                box.begin(), box.end(), [&](const WireMessage& message) { return message.Number == number; });
            if (found == box.end() || found->DevMessage || !found->GuildIdOfInvitation.empty()
                || !found->FriendIdInvitiation.empty())
                return Refuse(backend, "not a gift in the mailbox: " + std::to_string(number));
        }
        std::erase_if(box, [&](const WireMessage& message) {
            return std::find(numbers.begin(), numbers.end(), message.Number) != numbers.end();
        });
        return Answer(backend, call, "\"true\"");
    });
    route("users/mailbox/acceptOrDeclineFriendInvitation", [this, findMessage](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const std::string other = Text(call.Request, "friendId");
        // These answers are spelled "True" with a capital, unlike the lower-case "true" of
        // isBoosted. Other text counts as declining.
        const bool accepted = Text(call.Request, "isAccepted") == "True";
        auto found = findMessage(me, [&](const WireMessage& message) { return message.FriendIdInvitiation == other; });
        if (found == _mail[me].end())
            return Refuse(backend, "no invitation of that player");
        // When either list is full the invitation is left in place and can be accepted later, once
        // there is room. Declining is not held up by this.
        if (accepted
            && (static_cast<int>(SocialOf(me).FriendIds.size()) >= _tunables.MaxFriends
                || static_cast<int>(SocialOf(other).FriendIds.size()) >= _tunables.MaxFriends))
            return Answer(backend, call, "\"false\"");
        _mail[me].erase(found);
        // The sender's pending entry goes whether the answer is yes or no.
        std::erase_if(SocialOf(other).FriendInvitations,
            [&](const WireFriendInvitation& invitation) { return invitation.ReciverId == me; });
        // The two may be friends by now, for example when each invited the other and one
        // invitation was accepted first; the checks keep the second from adding duplicates.
        if (accepted) {
            if (!Contains(SocialOf(me).FriendIds, other))
                SocialOf(me).FriendIds.push_back(other);
            if (!Contains(SocialOf(other).FriendIds, me))
                SocialOf(other).FriendIds.push_back(me);
        }
        Publish(backend, me);
        Publish(backend, other);
        return Answer(backend, call, "\"true\"");
    });
    route("users/mailbox/acceptDeclineInvitation", [this, findMessage](Call& call, StatefulBackend& backend) {
        const std::string me = call.User->UserId;
        const std::string guildId = Text(call.Request, "guildId");
        const bool accepted = Text(call.Request, "isAccepted") == "True";
        auto found
            = findMessage(me, [&](const WireMessage& message) { return message.GuildIdOfInvitation == guildId; });
        if (found == _mail[me].end())
            return Refuse(backend, "no invitation of that guild");
        // Used up before the outcome is known, unlike a friend invitation: a player who is already
        // in a guild, or finds this one full, gets "false" and needs a new invitation.
        _mail[me].erase(found);
        if (!accepted)
            return Answer(backend, call, "\"true\"");
        if (!call.User->GuildId.empty())
            return Answer(backend, call, "\"false\"");
        WireMember member;
        member.UserId = me;
        member.NickName = call.User->NickName;
        // Stays false when the guild is full and also when no guild has that id, since the change
        // is then not run.
        bool joined = false;
        _guilds.UpdateGuild(guildId, [&](WireGuild& guild) {
            if (static_cast<int>(guild.Members.size()) >= StatefulGuildTunables{}.MaximumPlayers)
                return;
            member.GuildId = guildId;
            guild.Members.push_back(member);
            joined = true;
        });
        // Set before the answer so that the user in it already shows the new guild.
        if (joined)
            call.User->GuildId = guildId;
        return Answer(backend, call, joined ? "\"true\"" : "\"false\"");
    });
    // A gift to each receiver off its cooldown (the modifier the client sends shortens it).
    auto sendGifts = [this](Call& call, StatefulBackend& backend, const std::vector<std::string>& receivers) {
        const std::string me = call.User->UserId;
        std::vector<int> ids;
        std::vector<std::int64_t> amounts;
        FromJson(Text(call.Request, "itemIDs"), ids);
        // Read as doubles so that amounts written with a decimal point are accepted, then cut to
        // whole numbers: 2.9 becomes 2.
        std::vector<double> realAmounts;
        FromJson(Text(call.Request, "itemAmounts"), realAmounts);
        for (const double amount : realAmounts)
            amounts.push_back(static_cast<std::int64_t>(amount));
        if (ids.empty() || receivers.empty())
            return Refuse(backend, "an empty gift");
        // The modifier is the share taken off: 0.25 turns a cooldown of 1000 seconds into 750. If
        // it is not sent it reads as 0 and the full cooldown applies.
        const double cooldown = _tunables.GiftCooldown * (1 - Number<double>(call.Request, "cooldownMod"));
        WireSocial& mine = SocialOf(me);
        // A first pass checks every receiver and a second one sends, so a single refusal means
        // that nobody has received anything.
        for (const std::string& receiver : receivers) {
            if (receiver.empty() || receiver == me)
                return Refuse(backend, "no such player: " + receiver);
            for (const WireSentGift& gift : mine.SentGifts)
                if (gift.ReceiverId == receiver) {
                    if (backend.Now() < gift.Timestamp + cooldown)
                        return Refuse(backend, "a gift to " + receiver + " is cooling down");
                    break;
                }
        }
        for (const std::string& receiver : receivers) {
            // Replacing the old entry keeps the latest gift to a receiver as the one the cooldown
            // check meets.
            std::erase_if(mine.SentGifts, [&](const WireSentGift& gift) { return gift.ReceiverId == receiver; });
            mine.SentGifts.insert(mine.SentGifts.begin(), WireSentGift{receiver, backend.Now()});
            WireMessage message = From(*call.User, backend.Now());
            message.ItemIds = ids;
            message.ItemAmounts = amounts;
            DeliverMessage(backend, receiver, std::move(message));
        }
        // DeliverMessage publishes the receivers; the sender's own list of sent gifts is published
        // once, after the loop.
        Publish(backend, me);
        return Answer(backend, call, "\"true\"");
    };
    route("users/mailbox/sendGift", [sendGifts](Call& call, StatefulBackend& backend) {
        // A missing receiverId makes a list with one empty id, which is refused as no such player
        // and not as an empty gift.
        return sendGifts(call, backend, {Text(call.Request, "receiverId")});
    });
    route("users/mailbox/sendGifts", [sendGifts](Call& call, StatefulBackend& backend) {
        std::vector<std::string> receivers;
        FromJson(Text(call.Request, "receivers"), receivers);
        return sendGifts(call, backend, receivers);
    });

    // Rankings.
    route("users/reportScore", [this](Call& call, StatefulBackend& backend) {
        if (Text(call.Request, "rankType") != "experience")
            return Refuse(backend, "no such ranking");
        // The latest report counts, even if it is lower than the one before.
        _scores[call.User->UserId] = Number<double>(call.Request, "score");
        // Drops the built table so that the next request makes one with the new score.
        _rankings.erase("experience");
        return Answer(backend, call, "\"true\"");
    });
    route("leaderboards/getLeaderboard", [this](Call& call, StatefulBackend& backend) {
        const std::string type = Text(call.Request, "rankType");
        const std::optional<std::string> season = call.Request.Param("partySeason");
        // For example "party" with season 3 looks up "party-3".
        const std::string key = season ? type + "-" + *season : type;
        auto found = _rankings.find(key);
        // Only the experience ranking can be built from reported scores; other types must have
        // been stored with SetRanking, or the request is refused.
        if (found == _rankings.end() && type == "experience") {
            std::vector<std::pair<std::string, double>> rows(_scores.begin(), _scores.end());
            std::stable_sort(
                rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
            std::string json = "[";
            for (std::size_t i = 0; i < rows.size(); ++i) {
                const StatefulBackend::UserRecord* user = backend.UserById(rows[i].first);
                // Equal scores still get different ranks, in the order _scores holds them, because
                // the sort is stable and the rank is the position plus one. A player the backend
                // does not know gets an empty name.
                json += (i ? "," : "") + std::string("{\"UserId\":") + StatefulBackend::Quote(rows[i].first)
                    + ",\"NickName\":" + StatefulBackend::Quote(user ? user->NickName : "")
                    + ",\"Rank\":" + std::to_string(i + 1) + ",\"Score\":" + std::to_string(rows[i].second) + "}";
            }
            // Stored under its key, so later requests return the same rows and the same next
            // refresh time instead of sorting again.
            found = _rankings.emplace(key, Ranking{json + "]", backend.Now() + _tunables.RankingRefresh}).first;
        }
        if (found == _rankings.end())
            return Refuse(backend, "no such ranking");
        // The rows go in as raw JSON, and the finished record is then quoted, so the client
        // receives it as text inside "data".
        const std::string record = "{\"Type\":" + StatefulBackend::Quote(type)
            + ",\"Ranking\":" + found->second.RowsJson + ",\"LastRefreshTs\":" + std::to_string(backend.Now())
            + ",\"NextRefreshTs\":" + std::to_string(found->second.NextRefreshTs) + "}";
        return Answer(backend, call, StatefulBackend::Quote(record));
    });
}

} // namespace Testing
