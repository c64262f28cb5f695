#pragma once
// An HTTP (or HTTPS) server on 127.0.0.1 at an ephemeral port, on its own threads, for the tests,
// the benchmarks and the development server. Each route (an exact path) answers with a fixed reply
// or a handler; a reply can be delayed, held until released (or the server stops, so teardown
// never hangs), or dropped (the connection closes before the body). Every request is recorded:
// method, raw path, raw query, the parameters decoded in order by DecodeForm, headers and body.
//
// cpp-httplib hands the headers over sorted by name; the order in which they were sent is checked
// on the exchange value instead, which libcurl sends as it is.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Testing {

class ServerCertificate;

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Splits a query or an application/x-www-form-urlencoded body into (name, value) pairs in order,
// decoding %XX and '+' (a space). Malformed escapes stay as they are.
Pairs DecodeForm(std::string_view text);
std::string PercentDecode(std::string_view text, bool plusIsSpace);

struct RecordedRequest {
    std::string Method;
    // The path as it came, before any '?'.
    std::string Path;
    // The query as it came (without the '?'); empty when there was none.
    std::string RawQuery;
    bool HasQuery = false;
    // The query's pairs for GET, the form body's for a url-encoded POST.
    Pairs Params;
    // Multipart sections by name (sorted by name; their order is checked on the exchange).
    Pairs Multipart;
    Pairs Headers;
    std::string Body;

    // The value of the first header of the name (case-insensitive), or none.
    std::optional<std::string> Header(std::string_view name) const;
    std::optional<std::string> Param(std::string_view name) const;
};

struct Reply {
    int Status = 200;
    std::string Body;
    std::string ContentType = "application/json";
    double DelaySeconds = 0;
    // Held until ReleaseHeld() or the server stops; then answered (or, when stopping, dropped).
    bool Silent = false;
    // The status line and headers go out, then the connection closes before the body.
    bool Drop = false;
};

class LoopbackServer {
public:
    using Handler = std::function<Reply(const RecordedRequest&)>;

    // Plain HTTP; with a certificate, HTTPS with it. Port 0 is an ephemeral port; Port() is 0 when
    // the port could not be bound.
    explicit LoopbackServer(int port = 0);
    explicit LoopbackServer(const ServerCertificate& certificate);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return _port; }
    // "http://127.0.0.1:PORT" (or https).
    std::string BaseUrl() const;

    // The reply of a path (exact match, without the query), for every method.
    void SetRoute(const std::string& path, Reply reply);
    void SetRoute(const std::string& path, Handler handler);
    // The reply of every path without a route (404 with an empty body unless set).
    void SetFallback(Handler handler);

    // Answers every request held by a silent reply that arrived before this call.
    void ReleaseHeld();
    std::size_t HeldCount() const;

    std::vector<RecordedRequest> Requests() const;
    std::size_t RequestCount() const;
    void ClearRequests();
    // Waits until at least `count` requests arrived; false after `seconds`.
    bool WaitForRequests(std::size_t count, double seconds = 5.0) const;

    // Stops serving: held requests are let go, the threads are joined. The destructor calls it.
    void Stop();

private:
    struct Impl;
    void Start(int port);
    Reply Handle(const RecordedRequest& request);

    std::unique_ptr<Impl> _impl;
    int _port = 0;
    bool _tls = false;
    mutable std::mutex _mutex;
    mutable std::condition_variable _changed;
    std::map<std::string, Handler> _routes;
    Handler _fallback;
    std::vector<RecordedRequest> _requests;
    std::size_t _held = 0;
    std::size_t _releaseGeneration = 0;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Testing
