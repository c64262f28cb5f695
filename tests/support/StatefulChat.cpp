/*
 * Answers the chat reads and writes of logged-in users from one in-memory database, through two
 * handlers registered on the backend. Both handlers check the path first and reach the database
 * through helpers that turn its callbacks into blocking calls. A write is checked for form,
 * length, ban and pace, in that order, then rebuilt with server-side fields and stored, after
 * which its channel is trimmed. A refusal is a normal reply with status 200 whose envelope carries
 * 403 and the reason.
 */
#include "support/StatefulChat.hpp"

#include <algorithm>
#include <cmath>
#include <future>
#include <optional>
#include <vector>

#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonWriter.hpp"
#include "platform/ui/RichText.hpp"
#include "support/StatefulGuilds.hpp"

namespace Testing {
namespace {

// The prefixes keep their trailing slash, so cutting one off a path leaves the segments with no
// slash in front.
constexpr std::string_view MESSAGES = "Chats/Messages/";
constexpr std::string_view BANS = "Chats/Bans/";
constexpr std::string_view CRAFT_LOGS = "CraftLogs/";

// Accepts one path segment of ASCII letters, digits, "_" and "-". A slash is not among them, so a
// rest with one level too many, such as "a/b" where one segment is due, is refused here.
bool IsSegment(std::string_view text)
{
    if (text.empty() || text.size() > Platform::RealtimeDatabase::MAX_SEGMENT_LENGTH)
        return false;
    return std::all_of(text.begin(), text.end(), [](unsigned char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}

// The node's JSON, waited for; none when it does not exist.
std::optional<std::string> ReadNode(Platform::RealtimeDatabase& database, const std::string& path)
{
    // The callback writes to this local promise by reference. That holds because the function
    // cannot return before get() has the answer.
    std::promise<std::optional<std::string>> answer;
    database.GetReference(path)->GetValue(
        [&answer](const Platform::DatabaseTaskResult& result, const Platform::DataSnapshot& snapshot) {
            // A failed read and a node that does not exist both come back as none; callers cannot
            // tell them apart.
            answer.set_value(result.IsCompleted() ? snapshot.RawJson : std::nullopt);
        });
    return answer.get_future().get();
}

// Stores the JSON with the server's rights and waits for the outcome; false when the database did
// not complete the write.
bool WriteNode(Platform::RealtimeDatabase& database, const std::string& path, std::string json)
{
    std::promise<bool> done;
    database.ServerSetRawJsonValue(path, std::move(json),
        [&done](const Platform::DatabaseTaskResult& result) { done.set_value(result.IsCompleted()); });
    return done.get_future().get();
}

struct Child {
    std::string Key;
    double Ts = 0;
    std::string Json;
};

// The messages of a channel by "Ts" (ties by key).
std::vector<Child> Children(Platform::RealtimeDatabase& database, const std::string& path)
{
    // A missing node, unreadable JSON and a node that is not an object all give an empty list.
    std::vector<Child> children;
    const std::optional<std::string> json = ReadNode(database, path);
    if (!json)
        return children;
    const Platform::JsonDocument document = Platform::JsonDocument::Parse(*json);
    if (!document.IsValid() || !document.Root().IsObject())
        return children;
    for (const Platform::JsonMember& member : document.Root().Members()) {
        Child child;
        child.Key = std::string(member.Name);
        // A child without a numeric "Ts" counts as 0, so it sorts as the oldest and is the first
        // to be trimmed.
        if (auto ts = member.Value.Find("Ts"))
            child.Ts = ts->AsDouble().value_or(0);
        child.Json = member.Value.CompactText();
        children.push_back(std::move(child));
    }
    // Oldest first is relied on by both callers: Read keeps the tail of the list and Trim removes
    // its head.
    std::stable_sort(children.begin(), children.end(),
        [](const Child& a, const Child& b) { return a.Ts != b.Ts ? a.Ts < b.Ts : a.Key < b.Key; });
    return children;
}

// Counts a text in UTF-16 units, the unit of MAX_CHARACTERS. A code point above 0xFFFF needs a
// surrogate pair and counts twice: "a" followed by U+1F600 is 3 units, although it is 5 bytes in
// UTF-8.
std::size_t Utf16Length(std::string_view text)
{
    std::size_t units = 0;
    for (char32_t codepoint : Platform::DecodeUtf8(text))
        units += codepoint > 0xFFFF ? 2 : 1;
    return units;
}

} // namespace

StatefulChat::StatefulChat(StatefulBackend& backend, StatefulGuilds* guilds)
    : _guilds(guilds)
    , _database(Platform::RealtimeDatabase::Open(Platform::RealtimeDatabase::IN_MEMORY))
{
    // The handlers capture this object, so it has to live as long as the backend can still call
    // them.
    backend.AddRoute("realtime/read", [this](Call& call, StatefulBackend& b) { return Read(call, b); });
    backend.AddRoute("realtime/write", [this](Call& call, StatefulBackend& b) { return Write(call, b); });
}

StatefulChat::~StatefulChat() = default;

void StatefulChat::SetSecondsBetweenMessages(double seconds)
{
    _secondsBetweenMessages = seconds;
}

// The role comes from the guild's current data at each call, so a promotion shows in the next
// message. The leader is tested first and gets 2 even if also listed as an officer.
int StatefulChat::RoleOf(const StatefulBackend::UserRecord& user) const
{
    if (!_guilds || user.GuildId.empty())
        return 0;
    const std::optional<WireGuild> guild = _guilds->FindGuild(user.GuildId);
    if (!guild)
        return 0;
    if (guild->Leader.UserId == user.UserId)
        return 2;
    const auto& officers = guild->GuildOfficerIds;
    return std::find(officers.begin(), officers.end(), user.UserId) != officers.end() ? 1 : 0;
}

Reply StatefulChat::Read(Call& call, StatefulBackend& backend)
{
    const std::string path = call.Request.Param("path").value_or("");
    auto refuse = [&backend](const std::string& why) {
        return Reply{200, backend.Envelope(403, "\"error\":" + StatefulBackend::Quote(why))};
    };
    if (path.starts_with(BANS)) {
        // Only the user's own ban.
        if (path.substr(BANS.size()) != call.User->UserId)
            return refuse("not your ban");
        // The ban node is a bare number and is returned as stored, without the startAt and limit
        // handling below.
        const std::optional<std::string> value = ReadNode(*_database, path);
        return Reply{200, backend.Envelope(200, "\"data\":" + value.value_or("null"))};
    }
    if (path.starts_with(CRAFT_LOGS)) {
        // Only the log of the user's own guild.
        const std::string rest = path.substr(CRAFT_LOGS.size());
        // Only the first slash splits the rest: "7/guild-1" gives "7" and "guild-1". Another slash
        // would stay in the second part and fail IsSegment.
        const std::size_t slash = rest.find('/');
        if (slash == std::string::npos || !IsSegment(rest.substr(0, slash)) || !IsSegment(rest.substr(slash + 1)))
            return refuse("no such path");
        if (call.User->GuildId.empty() || rest.substr(slash + 1) != call.User->GuildId)
            return refuse("not your guild");
    } else if (!path.starts_with(MESSAGES) || !IsSegment(path.substr(MESSAGES.size()))) {
        return refuse("no such path");
    }
    double startAt = 0;
    int limit = MAX_RETAINED;
    // stod and stoi throw on text that starts with no number or is out of range, and both cases
    // become a refusal. The limit is clamped instead: -3 becomes 0 and 900 becomes 500.
    try {
        startAt = std::stod(call.Request.Param("startAt").value_or("0"));
        limit = std::clamp(std::stoi(call.Request.Param("limit").value_or("500")), 0, MAX_RETAINED);
    } catch (...) {
        return refuse("bad startAt or limit");
    }
    std::vector<Child> children = Children(*_database, path);
    // The start is inclusive: a child whose "Ts" equals startAt stays.
    std::erase_if(children, [startAt](const Child& child) { return child.Ts < startAt; });
    // Drops from the old end: with 5 children and a limit of 2, the first 3 go and the newest 2
    // remain in order.
    if (children.size() > static_cast<std::size_t>(limit))
        children.erase(children.begin(), children.end() - limit);
    std::string data = "{";
    // The text starts as "{", so a size above 1 means that a child was already written and a comma
    // is due.
    for (const Child& child : children)
        data += (data.size() > 1 ? "," : "") + StatefulBackend::Quote(child.Key) + ":" + child.Json;
    return Reply{200, backend.Envelope(200, "\"data\":" + data + "}")};
}

Reply StatefulChat::Write(Call& call, StatefulBackend& backend)
{
    auto refuse = [&backend](const std::string& why) {
        return Reply{200, backend.Envelope(403, "\"error\":" + StatefulBackend::Quote(why))};
    };
    const std::string path = call.Request.Param("path").value_or("");
    if (!path.starts_with(MESSAGES))
        return refuse("no such path");
    const std::string rest = path.substr(MESSAGES.size());
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos || !IsSegment(rest.substr(0, slash)) || !IsSegment(rest.substr(slash + 1)))
        return refuse("no such path");
    const std::string channel = rest.substr(0, slash);
    const std::string channelPath = std::string(MESSAGES) + channel;
    const Platform::JsonDocument value = Platform::JsonDocument::Parse(call.Request.Param("value").value_or(""));
    if (!value.IsValid() || !value.Root().IsObject())
        return refuse("not a message");
    const Platform::JsonNode record = value.Root();
    // A missing field or one of another type reads as empty text, so a record without a usable
    // "Msg" is refused by the empty check below.
    auto text = [&record](std::string_view name) -> std::string {
        auto member = record.Find(name);
        auto string = member ? member->AsString() : std::nullopt;
        return string ? std::string(*string) : std::string();
    };
    auto integer = [&record](std::string_view name) -> std::int64_t {
        auto member = record.Find(name);
        return member ? member->AsInt64().value_or(0) : 0;
    };
    const std::string msg = text("Msg");
    if (msg.empty() || Utf16Length(msg) > static_cast<std::size_t>(MAX_CHARACTERS))
        return refuse("empty or too long");
    const StatefulBackend::UserRecord& user = *call.User;
    const double now = backend.Now();
    // The end itself still counts as banned: with an end of 100, a write at 100 is refused and one
    // just after passes. A ban node that is no number counts as 0.
    if (const std::optional<std::string> ban = ReadNode(*_database, std::string(BANS) + user.UserId)) {
        const Platform::JsonDocument end = Platform::JsonDocument::Parse(*ban);
        if (end.IsValid() && now <= end.Root().AsDouble().value_or(0))
            return refuse("banned");
    }
    // The pace is kept per user and channel, so writing in one channel does not delay another.
    // With the default of 5 seconds and a last message at 100, a write at 104 is refused and one
    // at 105 passes.
    const auto key = std::make_pair(user.UserId, channel);
    if (auto last = _lastWrites.find(key); last != _lastWrites.end() && now - last->second < _secondsBetweenMessages)
        return refuse("too fast");
    // The record is built anew rather than patched, so extra fields from the caller are dropped,
    // and a "UserId", "Ts" or "Tp" it sent has no effect.
    Platform::JsonWriter stamped;
    stamped.StartObject();
    stamped.Key("UserId");
    stamped.String(user.UserId);
    stamped.Key("Avatar");
    stamped.Int(integer("Avatar"));
    stamped.Key("Frame");
    stamped.Int(integer("Frame"));
    stamped.Key("Nick");
    stamped.String(text("Nick"));
    stamped.Key("Ts");
    // Written raw because the timestamp placeholder is itself JSON; as a quoted string the
    // database would not see it as a placeholder.
    stamped.Raw(Platform::ServerValue::TIMESTAMP);
    stamped.Key("Msg");
    stamped.String(msg);
    stamped.Key("Tp");
    stamped.Int(RoleOf(user));
    stamped.EndObject();
    if (!WriteNode(*_database, path, stamped.TakeText()))
        return refuse("not stored");
    // Noted only after the message is stored, so a refused or failed write does not start the
    // waiting time.
    _lastWrites[key] = now;
    Trim(channelPath);
    return Reply{200, backend.Envelope(200, R"("data":"true")")};
}

void StatefulChat::Trim(const std::string& channelPath)
{
    std::vector<Child> children = Children(*_database, channelPath);
    if (children.size() <= static_cast<std::size_t>(MAX_RETAINED))
        return;
    // The list is oldest first, so with 503 messages the indexes 0, 1 and 2 are removed and 500
    // stay.
    for (std::size_t i = 0; i + MAX_RETAINED < children.size(); ++i)
        _database->ServerRemoveValue(channelPath + "/" + children[i].Key);
    _database->Flush();
}

} // namespace Testing
