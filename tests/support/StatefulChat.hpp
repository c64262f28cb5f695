#pragma once
// The realtime database stand-in served beside the stateful backend, for the chats of games that
// share one development server: one in-memory database behind two routes of the backend (so the
// caller is the logged-in user of the ("userId", "deviceId") header pair).
//
//   GET  realtime/read/   "path": "Chats/Messages/{channel}" with "startAt" (milliseconds) and
//                         "limit" (the last children by "Ts", at most 500), the same for
//                         "CraftLogs/{event id}/{own guild id}" (a guild's craft log, for its
//                         members only), or "Chats/Bans/{own user id}"; the data is the node's JSON
//                         (an object of key to message or line, the ban's number), null when there
//                         is none
//   POST realtime/write   "path" "Chats/Messages/{channel}/{key}" and "value" a message record
//
// A write keeps the record format, with the sender's "UserId" and "Tp" (leader 2, officer 1, else
// 0, from the sender's own guild) stamped from the logged-in user and "Ts" the database's clock. It
// is refused (403 envelope with an "error") while the user is banned (the server time is at most the
// ban end), sooner than the seconds between messages after the user's previous message on the
// channel, for an empty or too long text, and for a path of any other form. Each channel keeps its
// newest 500 messages.
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/realtimedb/RealtimeDatabase.hpp"
#include "support/StatefulBackend.hpp"

namespace Testing {

class StatefulGuilds;

class StatefulChat {
public:
    static constexpr int MAX_RETAINED = 500;
    static constexpr int MAX_CHARACTERS = 512;

    // Adds the routes to the backend; the guilds give the senders' roles (none: every role is 0).
    explicit StatefulChat(StatefulBackend& backend, StatefulGuilds* guilds = nullptr);
    ~StatefulChat();
    StatefulChat(const StatefulChat&) = delete;
    StatefulChat& operator=(const StatefulChat&) = delete;

    // The served database: peers and moderation write into it as the server (RealtimeDatabasePeers).
    Platform::RealtimeDatabase& Database() { return *_database; }
    void SetSecondsBetweenMessages(double seconds);

private:
    using Call = StatefulBackend::Call;
    Reply Read(Call& call, StatefulBackend& backend);
    Reply Write(Call& call, StatefulBackend& backend);
    int RoleOf(const StatefulBackend::UserRecord& user) const;
    void Trim(const std::string& channelPath);

    StatefulGuilds* _guilds;
    std::unique_ptr<Platform::RealtimeDatabase> _database;
    double _secondsBetweenMessages = 5;
    // (user id, channel) to the server time of the user's last message there.
    std::map<std::pair<std::string, std::string>, double> _lastWrites;
};

} // namespace Testing
