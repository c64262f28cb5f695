#include "platform/http/HttpClient.hpp"

#include <arpa/inet.h>
#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>

namespace Platform::Http {
namespace {

void InitialiseCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// RFC 9110 token characters.
bool IsTokenCharacter(unsigned char c)
{
    if (std::isalnum(c))
        return true;
    static constexpr std::string_view EXTRA = "!#$%&'*+-.^_`|~";
    return EXTRA.find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsToken(std::string_view name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return IsTokenCharacter(static_cast<unsigned char>(c));
    });
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

bool HasHeader(const HeaderList& headers, std::string_view name)
{
    return std::any_of(
        headers.begin(), headers.end(), [&](const auto& header) { return EqualsIgnoringCase(header.first, name); });
}

struct UrlParts {
    std::string Scheme;
    std::string Host;
};

bool SplitUrl(const std::string& url, UrlParts& parts)
{
    CURLU* handle = curl_url();
    if (!handle)
        return false;
    bool ok = curl_url_set(handle, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK;
    char* scheme = nullptr;
    char* host = nullptr;
    ok = ok && curl_url_get(handle, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK
        && curl_url_get(handle, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    if (ok) {
        parts.Scheme = scheme;
        parts.Host = host;
    }
    curl_free(scheme);
    curl_free(host);
    curl_url_cleanup(handle);
    return ok;
}

} // namespace

struct HttpClient::Job {
    Exchange Request;
    Completion Done;
    Answer Result;
    std::size_t MaxBody = 0;
    bool TooLarge = false;
    CURL* Easy = nullptr;
    curl_slist* HeaderLines = nullptr;
    curl_mime* Mime = nullptr;
    char ErrorBuffer[CURL_ERROR_SIZE] = {};

    ~Job()
    {
        if (Easy)
            curl_easy_cleanup(Easy);
        if (Mime)
            curl_mime_free(Mime);
        if (HeaderLines)
            curl_slist_free_all(HeaderLines);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* user)
    {
        auto* job = static_cast<Job*>(user);
        const std::size_t bytes = size * count;
        if (job->Result.Body.size() + bytes > job->MaxBody) {
            job->TooLarge = true;
            return 0;
        }
        job->Result.Body.append(data, bytes);
        return bytes;
    }

    // Prepares the easy handle; answers why it cannot, or empty.
    std::string Prepare(const ClientSettings& settings, bool loopback)
    {
        Easy = curl_easy_init();
        if (!Easy)
            return "cannot create a transfer";
        MaxBody = settings.MaxBodyBytes;
        curl_easy_setopt(Easy, CURLOPT_URL, Request.Url.c_str());
        curl_easy_setopt(Easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(Easy, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(Easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(Easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(settings.ConnectTimeoutSeconds * 1000.0));
        curl_easy_setopt(Easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.ExchangeTimeoutSeconds * 1000.0));
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(Easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!settings.AuthorityFile.empty()) {
            curl_easy_setopt(Easy, CURLOPT_CAINFO, settings.AuthorityFile.c_str());
            curl_easy_setopt(Easy, CURLOPT_CAPATH, nullptr);
        }
        // A loopback exchange never goes through a proxy of the environment.
        if (loopback)
            curl_easy_setopt(Easy, CURLOPT_PROXY, "");
        curl_easy_setopt(Easy, CURLOPT_ERRORBUFFER, ErrorBuffer);
        curl_easy_setopt(Easy, CURLOPT_WRITEFUNCTION, &Job::Write);
        curl_easy_setopt(Easy, CURLOPT_WRITEDATA, this);

        for (const auto& [name, value] : Request.Headers)
            HeaderLines = curl_slist_append(HeaderLines, (value.empty() ? name + ";" : name + ": " + value).c_str());
        if (Request.Method == Verb::Post) {
            if (!Request.ContentType.empty() && Request.Multipart.empty()
                && !HasHeader(Request.Headers, "Content-Type"))
                HeaderLines = curl_slist_append(HeaderLines, ("Content-Type: " + Request.ContentType).c_str());
            // No "100 Continue" round: the servers answer at once.
            if (!HasHeader(Request.Headers, "Expect"))
                HeaderLines = curl_slist_append(HeaderLines, "Expect:");
        }
        if (HeaderLines)
            curl_easy_setopt(Easy, CURLOPT_HTTPHEADER, HeaderLines);

        if (Request.Method == Verb::Get) {
            curl_easy_setopt(Easy, CURLOPT_HTTPGET, 1L);
        } else if (!Request.Multipart.empty()) {
            Mime = curl_mime_init(Easy);
            for (const auto& [name, value] : Request.Multipart) {
                curl_mimepart* part = curl_mime_addpart(Mime);
                curl_mime_name(part, name.c_str());
                curl_mime_data(part, value.data(), value.size());
            }
            curl_easy_setopt(Easy, CURLOPT_MIMEPOST, Mime);
        } else {
            curl_easy_setopt(Easy, CURLOPT_POST, 1L);
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(Request.Body.size()));
            curl_easy_setopt(Easy, CURLOPT_POSTFIELDS, Request.Body.data());
        }
        return {};
    }

    void Finish(CURLcode code)
    {
        long status = 0;
        curl_easy_getinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        Result.Status = status;
        if (TooLarge) {
            Result.Body.clear();
            Result.ErrorText = "the answer is larger than " + std::to_string(MaxBody) + " bytes";
        } else if (code != CURLE_OK) {
            Result.ErrorText = ErrorBuffer[0] != '\0' ? std::string(ErrorBuffer) : curl_easy_strerror(code);
        } else if (status >= 400) {
            Result.ErrorText = "HTTP status " + std::to_string(status);
        }
    }
};

HttpClient::HttpClient(ClientSettings settings, Poster poster)
    : _settings(std::move(settings))
    , _poster(std::move(poster))
{
    InitialiseCurlOnce();
    _multi = curl_multi_init();
    _worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
    _worker.join();
    curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

bool HttpClient::IsLoopbackHost(std::string_view host)
{
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    if (EqualsIgnoringCase(host, "localhost") || host == "::1")
        return true;
    in_addr address{};
    const std::string text(host);
    return inet_pton(AF_INET, text.c_str(), &address) == 1 && (ntohl(address.s_addr) >> 24) == 127;
}

std::string HttpClient::Check(const Exchange& exchange)
{
    UrlParts parts;
    if (!SplitUrl(exchange.Url, parts))
        return "the address is not a valid URL";
    if (parts.Scheme == "http") {
        if (!IsLoopbackHost(parts.Host))
            return "plain http is only allowed to a loopback host; use https";
    } else if (parts.Scheme != "https") {
        return "only http and https addresses are allowed";
    }
    for (const auto& [name, value] : exchange.Headers) {
        if (!IsToken(name))
            return "a header name is not a valid token";
        if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos)
            return "the value of the header " + name + " holds CR, LF or NUL";
    }
    for (const auto& [name, value] : exchange.Multipart)
        if (name.find_first_of(std::string_view("\r\n\"\0", 4)) != std::string::npos)
            return "a form section name holds CR, LF, a quote or NUL";
    return {};
}

void HttpClient::Start(Exchange exchange, Completion completion)
{
    std::string problem = Check(exchange);
    std::size_t bodyBytes = exchange.Body.size();
    for (const auto& [name, value] : exchange.Multipart)
        bodyBytes += name.size() + value.size();
    if (problem.empty() && bodyBytes > _settings.MaxBodyBytes)
        problem = "the body is larger than " + std::to_string(_settings.MaxBodyBytes) + " bytes";
    if (!problem.empty()) {
        Answer answer;
        answer.ErrorText = "not sent: " + problem;
        _poster([done = std::move(completion), answer = std::move(answer)]() mutable {
            if (done)
                done(std::move(answer));
        });
        return;
    }
    auto job = std::make_unique<Job>();
    job->Request = std::move(exchange);
    job->Done = std::move(completion);
    ++_open;
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back(std::move(job));
    }
    curl_multi_wakeup(static_cast<CURLM*>(_multi));
}

void HttpClient::Run()
{
    auto* multi = static_cast<CURLM*>(_multi);
    std::vector<std::unique_ptr<Job>> running;
    auto post = [this](Job& job) {
        --_open;
        _poster([done = std::move(job.Done), answer = std::move(job.Result)]() mutable {
            if (done)
                done(std::move(answer));
        });
    };
    for (;;) {
        std::vector<std::unique_ptr<Job>> fresh;
        {
            std::lock_guard lock(_mutex);
            if (_stopping)
                break;
            fresh.swap(_incoming);
        }
        for (auto& job : fresh) {
            UrlParts parts;
            SplitUrl(job->Request.Url, parts);
            std::string problem = job->Prepare(_settings, IsLoopbackHost(parts.Host));
            if (problem.empty() && curl_multi_add_handle(multi, job->Easy) != CURLM_OK)
                problem = "cannot start the transfer";
            if (!problem.empty()) {
                job->Result.ErrorText = "not sent: " + problem;
                post(*job);
                continue;
            }
            running.push_back(std::move(job));
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE)
                continue;
            auto it = std::find_if(
                running.begin(), running.end(), [&](const auto& job) { return job->Easy == message->easy_handle; });
            if (it == running.end())
                continue;
            std::unique_ptr<Job> job = std::move(*it);
            running.erase(it);
            curl_multi_remove_handle(multi, job->Easy);
            job->Finish(message->data.result);
            post(*job);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Stopping: what is open is dropped without a completion.
    for (auto& job : running)
        curl_multi_remove_handle(multi, job->Easy);
    _open -= running.size();
    running.clear();
    std::lock_guard lock(_mutex);
    _open -= _incoming.size();
    _incoming.clear();
}

} // namespace Platform::Http
