/*
 * Runs a cpp-httplib server whose single handler turns each GET or POST into a RecordedRequest,
 * passes it to Handle and sends the Reply back. Handle runs on the library's worker threads while
 * tests set routes and read records from their own, so one mutex guards the routes, records,
 * counters and stop flag. One condition variable serves both the tests waiting for requests and
 * the replies being delayed or held. Stop has to wake those replies before it joins the listening
 * thread.
 */
#include "support/LoopbackServer.hpp"

#include <httplib.h>

#include <algorithm>
#include <cctype>
#include <chrono>

#include "support/TestCertificates.hpp"

namespace Testing {
namespace {

// Returns -1 for a character that is no hex digit, so that it can't be confused with the digit 0.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because std::equal would otherwise read past a shorter `b`. The
    // casts are needed since std::tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// The headers cpp-httplib adds of its own.
bool IsServerAddedHeader(std::string_view name)
{
    return name == "REMOTE_ADDR" || name == "REMOTE_PORT" || name == "LOCAL_ADDR" || name == "LOCAL_PORT";
}

} // namespace

std::string PercentDecode(std::string_view text, bool plusIsSpace)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // An escape needs two characters after the '%', so "%4" at the end of the text falls
        // through and is copied as it stands, as is "%zz". A decoded character isn't looked at
        // again: "%2B" gives '+', never a space.
        if (c == '%' && i + 2 < text.size()) {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0) {
                out.push_back(static_cast<char>(high * 16 + low));
                i += 2;
                continue;
            }
        }
        out.push_back(plusIsSpace && c == '+' ? ' ' : c);
    }
    return out;
}

Pairs DecodeForm(std::string_view text)
{
    // Pairs are split before they are decoded, so an escaped '&' or '=' stays inside its name or
    // value. "a=1&&b&c=x=y" gives (a, 1), (b, empty) and (c, x=y).
    Pairs pairs;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find('&', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view pair = text.substr(start, end - start);
        if (!pair.empty()) {
            std::size_t equals = pair.find('=');
            std::string_view name = pair.substr(0, equals);
            std::string_view value = equals == std::string_view::npos ? std::string_view() : pair.substr(equals + 1);
            pairs.emplace_back(PercentDecode(name, true), PercentDecode(value, true));
        }
        // After the last pair `end` is the text's size, so this steps beyond it and ends the loop.
        start = end + 1;
    }
    return pairs;
}

std::optional<std::string> RecordedRequest::Header(std::string_view name) const
{
    for (const auto& [key, value] : Headers)
        if (EqualsIgnoringCase(key, name))
            return value;
    return std::nullopt;
}

std::optional<std::string> RecordedRequest::Param(std::string_view name) const
{
    // Unlike Header, this compares the case exactly. The first of several equal names wins, and a
    // name without a value gives an empty string, not none.
    for (const auto& [key, value] : Params)
        if (key == name)
            return value;
    return std::nullopt;
}

struct LoopbackServer::Impl {
    std::unique_ptr<httplib::Server> Server;
};

LoopbackServer::LoopbackServer(int port)
    : _impl(std::make_unique<Impl>())
{
    _impl->Server = std::make_unique<httplib::Server>();
    Start(port);
}

LoopbackServer::LoopbackServer(const ServerCertificate& certificate)
    : _impl(std::make_unique<Impl>())
    , _tls(true)
{
    // SSLServer derives from Server, so Start and Stop treat both kinds alike.
    _impl->Server = std::make_unique<httplib::SSLServer>(certificate.Certificate(), certificate.Key());
    Start(0);
}

LoopbackServer::~LoopbackServer()
{
    Stop();
}

std::string LoopbackServer::BaseUrl() const
{
    return std::string(_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(_port);
}

void LoopbackServer::Start(int port)
{
    httplib::Server& server = *_impl->Server;
    // An idle kept-alive connection gives its worker thread back after a second.
    server.set_keep_alive_timeout(1);
    // Headers and body go out in separate writes: without this, Nagle's algorithm holds the body
    // until the client's delayed acknowledgement.
    server.set_tcp_nodelay(true);
    server.set_payload_max_length(64u * 1024u * 1024u);
    auto handler = [this](const httplib::Request& in, httplib::Response& out) {
        RecordedRequest request;
        request.Method = in.method;
        // The target is used because it is still undecoded: "/a%20b?x=1" gives the path "/a%20b"
        // and the query "x=1". HasQuery tells "/a?" from "/a".
        const std::size_t question = in.target.find('?');
        request.Path = in.target.substr(0, question);
        if (question != std::string::npos) {
            request.HasQuery = true;
            request.RawQuery = in.target.substr(question + 1);
        }
        for (const auto& [name, value] : in.headers)
            if (!IsServerAddedHeader(name))
                request.Headers.emplace_back(name, value);
        request.Body = in.body;
        for (const auto& [name, file] : in.files)
            request.Multipart.emplace_back(name, file.content);
        // The parameters come from one source only. A POST's own query stays in RawQuery, and any
        // body that isn't multipart is decoded as a form, whatever its content type.
        if (in.method == "GET")
            request.Params = DecodeForm(request.RawQuery);
        else if (request.Multipart.empty())
            request.Params = DecodeForm(in.body);

        Reply reply = Handle(request);
        if (reply.Drop) {
            out.status = reply.Status;
            // The provider promises one byte and then fails, so the client gets complete headers
            // but a body cut short.
            out.set_content_provider(
                1, "application/octet-stream", [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
            return;
        }
        out.status = reply.Status;
        out.set_content(reply.Body, reply.ContentType.c_str());
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
    // Binding happens before the thread starts, so the port is known once the constructor returns.
    if (port == 0)
        _port = server.bind_to_any_port("127.0.0.1");
    else
        _port = server.bind_to_port("127.0.0.1", port) ? port : 0;
    // No thread is started after a failed bind, which is why Stop checks whether there is one to
    // join.
    if (_port <= 0) {
        _port = 0;
        return;
    }
    _thread = std::thread([&server] { server.listen_after_bind(); });
    // Serve before the first request is sent.
    for (int i = 0; i < 2000 && !server.is_running(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

Reply LoopbackServer::Handle(const RecordedRequest& request)
{
    Handler handler;
    // A release after the request arrived lets it go, even before it starts waiting.
    std::size_t arrival = 0;
    {
        std::lock_guard lock(_mutex);
        // Suppose a request arrives at generation 4 and ReleaseHeld raises it to 5 during the
        // delay: the hold below then sees a different number and doesn't wait.
        arrival = _releaseGeneration;
        _requests.push_back(request);
        auto it = _routes.find(request.Path);
        // The handler is copied and later run without the lock, so it may call SetRoute or
        // Requests itself, and replacing a route doesn't disturb a reply in progress.
        handler = it != _routes.end() ? it->second : _fallback;
    }
    _changed.notify_all();
    Reply reply;
    if (handler)
        reply = handler(request);
    else
        reply.Status = 404;

    std::unique_lock lock(_mutex);
    // Only stopping cuts a delay short; ReleaseHeld doesn't. The wait gives up the mutex, so other
    // requests go on.
    if (reply.DelaySeconds > 0)
        _changed.wait_for(lock, std::chrono::duration<double>(reply.DelaySeconds), [this] { return _stopping; });
    if (reply.Silent && !_stopping) {
        // Counted only from here, so a silent reply still in its delay isn't part of HeldCount
        // yet.
        ++_held;
        _changed.notify_all();
        _changed.wait(lock, [&] { return _stopping || _releaseGeneration != arrival; });
        --_held;
    }
    if (_stopping)
        reply.Drop = true;
    return reply;
}

void LoopbackServer::SetRoute(const std::string& path, Reply reply)
{
    SetRoute(path, [reply](const RecordedRequest&) { return reply; });
}

void LoopbackServer::SetRoute(const std::string& path, Handler handler)
{
    std::lock_guard lock(_mutex);
    _routes[path] = std::move(handler);
}

void LoopbackServer::SetFallback(Handler handler)
{
    std::lock_guard lock(_mutex);
    _fallback = std::move(handler);
}

void LoopbackServer::ReleaseHeld()
{
    {
        std::lock_guard lock(_mutex);
        // A counter needs no reset, as a flag would: requests that arrive later take the new
        // number and are held again.
        ++_releaseGeneration;
    }
    _changed.notify_all();
}

std::size_t LoopbackServer::HeldCount() const
{
    std::lock_guard lock(_mutex);
    return _held;
}

std::vector<RecordedRequest> LoopbackServer::Requests() const
{
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t LoopbackServer::RequestCount() const
{
    std::lock_guard lock(_mutex);
    return _requests.size();
}

void LoopbackServer::ClearRequests()
{
    std::lock_guard lock(_mutex);
    _requests.clear();
}

bool LoopbackServer::WaitForRequests(std::size_t count, double seconds) const
{
    std::unique_lock lock(_mutex);
    // Requests recorded before the call count too, but those removed by ClearRequests don't.
    return _changed.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return _requests.size() >= count; });
}

void LoopbackServer::Stop()
{
    {
        std::lock_guard lock(_mutex);
        // A repeated call, such as the destructor's after an explicit Stop, ends here.
        if (_stopping && !_thread.joinable())
            return;
        _stopping = true;
    }
    // Held and delayed handlers have to wake first, since the listening thread finishes only when
    // its workers do. For the same reason a handler must not call Stop itself.
    _changed.notify_all();
    if (_impl && _impl->Server)
        _impl->Server->stop();
    if (_thread.joinable())
        _thread.join();
}

} // namespace Testing
