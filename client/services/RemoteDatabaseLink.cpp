/*
 * A polling thread and the database's write rule share one blocking exchange with the backend. Run
 * takes the watched paths in turn, and Poll copies what changed into the local database, while
 * Check posts a chat message and turns the server's answer into a verdict. The mutex guards the
 * caller's ids, the watch table and the stop and warning flags, and is not held during an
 * exchange. Nothing is polled until SetCaller has given a user id.
 */
#include "client/services/RemoteDatabaseLink.hpp"

#include <future>
#include <vector>

#include "platform/http/UrlEncoding.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

constexpr std::string_view MESSAGES = "Chats/Messages/";
constexpr std::string_view BANS = "Chats/Bans/";
constexpr std::string_view CRAFT_LOGS = "CraftLogs/";

// Only the values are encoded, so names must be plain literals. The pairs a=1 and b=2 give
// "a=1&b=2"; an unencoded "&" inside a value would start a new pair.
std::string Form(const std::vector<std::pair<std::string, std::string>>& pairs)
{
    std::string form;
    for (const auto& [name, value] : pairs) {
        if (!form.empty())
            form += '&';
        form += name + "=" + Platform::Http::PercentEncode(value);
    }
    return form;
}

} // namespace

RemoteDatabaseLink::RemoteDatabaseLink(
    std::string baseUrl, Platform::RealtimeDatabase& local, Platform::Http::ClientSettings http)
    : _baseUrl(std::move(baseUrl))
    , _local(local)
{
    http.ExchangeTimeoutSeconds = static_cast<double>(EXCHANGE_TIMEOUT.count());
    // Answers run on the HTTP worker: they only fulfil the waiting promise.
    _http = std::make_shared<Platform::Http::HttpClient>(http, [](std::function<void()> work) { work(); });
    // The thread starts last, since Run uses the mutex, the address and the HTTP client at once.
    _thread = std::thread([this] { Run(); });
}

RemoteDatabaseLink::~RemoteDatabaseLink()
{
    {
        // Setting the flag under the lock keeps the thread from missing it between testing the
        // flag and going to sleep.
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    if (_thread.joinable())
        _thread.join();
    // The client goes only after the join, because a poll in progress still uses it.
    _http.reset();
}

void RemoteDatabaseLink::SetCaller(const std::string& userId, const std::string& deviceId)
{
    std::lock_guard lock(_mutex);
    _userId = userId;
    _deviceId = deviceId;
}

void RemoteDatabaseLink::Watch(const std::string& path)
{
    // A chat channel's messages and a guild's craft log are lists of children with a "Ts".
    const bool messages = path.starts_with(MESSAGES) || path.starts_with(CRAFT_LOGS);
    if (!messages && !path.starts_with(BANS))
        return;
    {
        std::lock_guard lock(_mutex);
        // Watching a path again keeps its newest time and seen children, so nothing is copied
        // twice.
        if (_watched.contains(path))
            return;
        _watched[path].IsValue = !messages;
    }
    _wake.notify_all();
}

Platform::Http::HeaderList RemoteDatabaseLink::Headers()
{
    std::lock_guard lock(_mutex);
    return {{"userId", _userId}, {"deviceId", _deviceId}};
}

std::optional<std::string> RemoteDatabaseLink::Exchange(Platform::Http::Exchange exchange, std::string& error)
{
    // The callback shares ownership of the promise, so an answer that comes after this method gave
    // up still has a valid promise to fulfil.
    auto answer = std::make_shared<std::promise<Platform::Http::Answer>>();
    std::future<Platform::Http::Answer> future = answer->get_future();
    _http->Start(
        std::move(exchange), [answer](Platform::Http::Answer result) { answer->set_value(std::move(result)); });
    // The client's own limit is 5 seconds; waiting 6 lets its timeout error arrive first and be
    // reported.
    if (future.wait_for(EXCHANGE_TIMEOUT + std::chrono::seconds(1)) != std::future_status::ready) {
        error = "no answer in time";
        return std::nullopt;
    }
    const Platform::Http::Answer result = future.get();
    if (!result.ErrorText.empty()) {
        error = result.ErrorText;
        return std::nullopt;
    }
    const Platform::JsonDocument envelope = Platform::JsonDocument::Parse(result.Body);
    if (!envelope.IsValid() || !envelope.Root().IsObject()) {
        error = "not an envelope";
        return std::nullopt;
    }
    const auto status = envelope.Root().Find("status");
    // A missing or non-integer status reads as 0 and so counts as a refusal.
    if (!status || status->AsInt64().value_or(0) != 200) {
        const auto why = envelope.Root().Find("error");
        const auto text = why ? why->AsString() : std::nullopt;
        error = text ? std::string(*text) : std::string("refused");
        return std::nullopt;
    }
    const auto data = envelope.Root().Find("data");
    // An accepted answer without data becomes the text "null", which Poll takes as no value.
    return data ? data->CompactText() : std::string("null");
}

// Here an empty result means accepted, the opposite of Exchange, where it means failure. The
// calling thread blocks until the server has answered or the wait runs out.
std::optional<std::string> RemoteDatabaseLink::Check(const std::string& path, const std::optional<std::string>& json)
{
    if (!path.starts_with(MESSAGES))
        return std::nullopt;
    if (!json)
        return std::string("messages are not removed by the game");
    Platform::Http::Exchange exchange;
    exchange.Method = Platform::Http::Verb::Post;
    exchange.Url = _baseUrl + "/realtime/write";
    exchange.Headers = Headers();
    exchange.ContentType = "application/x-www-form-urlencoded";
    exchange.Body = Form({{"path", path}, {"value", *json}});
    std::string error;
    if (!Exchange(std::move(exchange), error))
        return "the chat server refused the message: " + error;
    _wake.notify_all();
    return std::nullopt;
}

void RemoteDatabaseLink::Run()
{
    std::unique_lock lock(_mutex);
    while (!_stop) {
        // The paths are copied so that the lock can be released while polling: Poll locks the same
        // non-recursive mutex, and Watch may add entries meanwhile.
        std::vector<std::string> paths;
        for (const auto& [path, watched] : _watched)
            paths.push_back(path);
        const bool caller = !_userId.empty();
        lock.unlock();
        if (caller)
            for (const std::string& path : paths)
                Poll(path);
        lock.lock();
        _wake.wait_for(lock, std::chrono::milliseconds(POLL_MS), [this] { return _stop; });
    }
}

void RemoteDatabaseLink::Poll(const std::string& path)
{
    double newest = 0;
    bool isValue = false;
    {
        std::lock_guard lock(_mutex);
        newest = _watched[path].NewestTs;
        isValue = _watched[path].IsValue;
    }
    Platform::Http::Exchange exchange;
    exchange.Url = _baseUrl + "/realtime/read/?" + Form({{"path", path}, {"startAt", std::to_string(newest)}});
    exchange.Headers = Headers();
    std::string error;
    const std::optional<std::string> data = Exchange(std::move(exchange), error);
    if (!data) {
        std::lock_guard lock(_mutex);
        // The flag is shared by the paths, so a run of failures logs one warning until some poll
        // succeeds.
        if (!_warned)
            Platform::LogSink::Write(Platform::LogLevel::Warning, "The chat server does not answer: " + error);
        _warned = true;
        return;
    }
    std::lock_guard lock(_mutex);
    _warned = false;
    Watched& watched = _watched[path];
    if (isValue) {
        const std::string value = *data;
        // A single value is remembered under the empty key. On the first poll nothing is
        // remembered, so even "null" is passed on and clears a value left in the local database.
        auto seen = watched.Seen.find("");
        if (seen != watched.Seen.end() && seen->second == value)
            return;
        watched.Seen[""] = value;
        if (value == "null")
            _local.ServerRemoveValue(path);
        else
            _local.ServerSetRawJsonValue(path, value);
        return;
    }
    const Platform::JsonDocument document = Platform::JsonDocument::Parse(*data);
    if (!document.IsValid() || !document.Root().IsObject())
        return;
    for (const Platform::JsonMember& member : document.Root().Members()) {
        const std::string key(member.Name);
        std::string json = member.Value.CompactText();
        // The newest time only grows: after children with Ts 1000, 1005 and 1003 it is 1005, and
        // the next request sends startAt=1005.000000. A child without a numeric Ts leaves it
        // unchanged.
        if (auto ts = member.Value.Find("Ts"))
            watched.NewestTs = std::max(watched.NewestTs, ts->AsDouble().value_or(0));
        // A child the server sends again is skipped while its text is the same, so listeners do
        // not fire at every poll; a changed copy is written again.
        auto seen = watched.Seen.find(key);
        if (seen != watched.Seen.end() && seen->second == json)
            continue;
        watched.Seen[key] = json;
        _local.ServerSetRawJsonValue(path + "/" + key, std::move(json));
    }
}

} // namespace Velmora
