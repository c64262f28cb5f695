#pragma once
// What other players and the moderation write into the realtime database, for tests of the
// features that read it: each write goes in as the server's, past the client's write rules, and
// reaches the listeners like any other. Call Flush on the database to wait for the writes.
#include <string>

#include "platform/json/JsonWriter.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace Testing {

class RealtimeDatabasePeers {
public:
    explicit RealtimeDatabasePeers(Platform::RealtimeDatabase& database)
        : _database(database)
    { }

    // A new child under the path with an ordered key, holding the JSON text; answers its key.
    std::string Push(const std::string& path, const std::string& json)
    {
        Platform::DatabaseReference child = _database.GetReference(path)->Push();
        _database.ServerSetRawJsonValue(child.Path(), json);
        return child.Key();
    }

    // A chat message of another player on a channel ("Global" or a guild id), at the time given in
    // milliseconds since the Unix epoch, with its sender type (0, officer 1, leader 2).
    std::string PushChatMessage(const std::string& channel, const std::string& userId, const std::string& nick,
        const std::string& msg, double ts, int tp = 0)
    {
        Platform::JsonWriter line;
        line.StartObject();
        line.Key("UserId");
        line.String(userId);
        line.Key("Avatar");
        line.Int(0);
        line.Key("Frame");
        line.Int(0);
        line.Key("Nick");
        line.String(nick);
        line.Key("Ts");
        line.Double(ts);
        line.Key("Msg");
        line.String(msg);
        line.Key("Tp");
        line.Int(tp);
        line.EndObject();
        return Push("Chats/Messages/" + channel, line.TakeText());
    }

    // Bans the user from the chats until the time given in Unix seconds (server clock).
    void Ban(const std::string& userId, double untilSeconds)
    {
        Platform::JsonWriter value;
        value.Double(untilSeconds);
        _database.ServerSetRawJsonValue("Chats/Bans/" + userId, value.TakeText());
    }
    void Unban(const std::string& userId) { _database.ServerRemoveValue("Chats/Bans/" + userId); }

private:
    Platform::RealtimeDatabase& _database;
};

} // namespace Testing
