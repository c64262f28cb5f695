#pragma once
// Joins the local realtime database to the one the development backend serves (the services
// file's "DatabaseServer": "backend"), so that games on one development server share their chats.
// The local database stays the one the logic reads and writes; this link
// - copies what the server holds at each watched path into it, as the server's writes (so its
//   listeners fire as for any other writer): the messages of a channel and the lines of the
//   guild's craft log of an event from the newest time seen on (each child once, again only when
//   the server's copy differs), and the user's ban;
// - hands every write the game makes under "Chats/Messages/" to the server first (the database's
//   write rule): a refusal of the server (banned, too fast, too long, a bad path) refuses the
//   local write too, and the server's stamped copy replaces the local one at the next poll.
//
// Its own thread polls every POLL_MS milliseconds while anything is watched; every exchange has a
// bounded time. Requests carry the logged-in user's user and device ids, set from the main thread.
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/http/HttpClient.hpp"
#include "platform/realtimedb/RealtimeDatabase.hpp"

namespace Velmora {

class RemoteDatabaseLink {
public:
    static constexpr int POLL_MS = 100;
    static constexpr std::chrono::seconds EXCHANGE_TIMEOUT{5};

    // `baseUrl`: the backend's base address (the routes "realtime/read/" and "realtime/write").
    RemoteDatabaseLink(std::string baseUrl, Platform::RealtimeDatabase& local, Platform::Http::ClientSettings http);
    // Stops the thread; exchanges still open are dropped.
    ~RemoteDatabaseLink();
    RemoteDatabaseLink(const RemoteDatabaseLink&) = delete;
    RemoteDatabaseLink& operator=(const RemoteDatabaseLink&) = delete;

    // The user and device ids the requests carry.
    void SetCaller(const std::string& userId, const std::string& deviceId);
    // Starts copying a path ("Chats/Messages/{channel}", "CraftLogs/{event id}/{guild id}" or
    // "Chats/Bans/{user id}"); other paths are not served and are ignored.
    void Watch(const std::string& path);
    // The server's answer to a write of the game (run by the local database's write rule, on its
    // worker): none when accepted (or not a chat message), else why it was refused.
    std::optional<std::string> Check(const std::string& path, const std::optional<std::string>& json);

private:
    struct Watched {
        double NewestTs = 0;
        std::map<std::string, std::string> Seen; // key (or "" for a value) to the JSON copied
        bool IsValue = false;
    };
    // The envelope's data as JSON text, or none (with the reason) when the exchange or the server
    // failed.
    std::optional<std::string> Exchange(Platform::Http::Exchange exchange, std::string& error);
    Platform::Http::HeaderList Headers();
    void Run();
    void Poll(const std::string& path);

    std::string _baseUrl;
    Platform::RealtimeDatabase& _local;
    std::shared_ptr<Platform::Http::HttpClient> _http;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stop = false;
    std::string _userId;
    std::string _deviceId;
    std::map<std::string, Watched> _watched;
    bool _warned = false;
    std::thread _thread;
};

} // namespace Velmora
