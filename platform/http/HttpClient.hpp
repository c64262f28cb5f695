#pragma once
// The HTTP client under every online feature: one worker thread owns a libcurl multi handle and
// runs every open exchange. Callers hand it plain exchange values (method, URL, headers in order,
// body or multipart sections) and get back a plain answer {status, body, error text} through the
// poster they gave, which hands work to the main thread; the worker never touches anything else.
//
// Rules of every exchange:
// - https:// with peer and host verification (the system store, or the authority file of the
//   settings); plain http:// only to a loopback host (127.0.0.0/8, ::1, "localhost"); any other
//   scheme is refused unsent. Redirects are never followed.
// - A header whose name is not a token or whose value holds CR, LF or NUL fails the exchange
//   unsent, naming the header. An empty value goes out as a present, empty header.
// - Connecting may take ConnectTimeoutSeconds, the whole exchange ExchangeTimeoutSeconds; past
//   either the exchange fails. A body (sent or received) over MaxBodyBytes fails.
// - Completions run through the poster in the order the exchanges finish, never inside Start.
//
// Destruction stops the worker and joins it; exchanges still open are dropped without a
// completion (completions already handed to the poster stay there).
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace Platform::Http {

enum class Verb { Get, Post };

using HeaderList = std::vector<std::pair<std::string, std::string>>;

// One HTTP exchange to make.
struct Exchange {
    Verb Method = Verb::Get;
    std::string Url;
    // Sent in this order.
    HeaderList Headers;
    // The body of a POST, sent as it is with ContentType (curl's form type when empty).
    std::string Body;
    std::string ContentType;
    // When not empty, the POST body is a multipart form of these (name, value) sections instead.
    std::vector<std::pair<std::string, std::string>> Multipart;
};

// What came back. Status is 0 when no HTTP answer arrived. ErrorText is empty when the exchange
// completed with a status below 400; otherwise it says what failed ("HTTP status 500", a timeout,
// a refused certificate, ...).
struct Answer {
    long Status = 0;
    std::string Body;
    std::string ErrorText;
};

struct ClientSettings {
    double ConnectTimeoutSeconds = 10.0;
    double ExchangeTimeoutSeconds = 30.0;
    // A PEM file of the certificate authorities to trust instead of the system store (tests).
    std::string AuthorityFile;
    std::size_t MaxBodyBytes = 16u * 1024u * 1024u;
};

class HttpClient {
public:
    using Completion = std::function<void(Answer)>;
    // Hands work to the main thread; called from the worker.
    using Poster = std::function<void(std::function<void()>)>;

    HttpClient(ClientSettings settings, Poster poster);
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts the exchange; its completion runs once through the poster (also when it fails
    // unsent). Thread-safe.
    void Start(Exchange exchange, Completion completion);

    // Exchanges started and not yet handed to the poster.
    std::size_t OpenCount() const { return _open.load(); }
    const ClientSettings& Settings() const { return _settings; }

    // Why the exchange cannot be sent (scheme, host, header), or empty when it can.
    static std::string Check(const Exchange& exchange);
    // Whether the host of a URL is a loopback host.
    static bool IsLoopbackHost(std::string_view host);

private:
    struct Job;
    void Run();

    const ClientSettings _settings;
    Poster _poster;
    std::mutex _mutex;
    std::vector<std::unique_ptr<Job>> _incoming;
    bool _stopping = false;
    void* _multi = nullptr;
    std::atomic<std::size_t> _open{0};
    std::thread _worker;
};

} // namespace Platform::Http
