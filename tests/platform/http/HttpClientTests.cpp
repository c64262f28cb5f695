// The HTTP client against loopback servers started here: exchanges, failures, refusals, threads,
// teardown and TLS with an authority made by the test.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/HttpClient.hpp"
#include "support/LoopbackServer.hpp"
#include "support/MainThreadQueue.hpp"
#include "support/RawCaptureServer.hpp"
#include "support/TestCertificates.hpp"

namespace Platform::Http {
namespace {

using Testing::LoopbackServer;
using Testing::Reply;

// Drives HttpClient over real sockets against servers started inside the test process. The client
// hands its answers to the MainThread queue, so a callback runs only while a test pumps that
// queue, and Exchange1 joins the two steps: start, then pump until answered. A test sets the
// routes on its server first, runs its exchanges, and then compares both ends: the Answer the
// client gave and the requests the server recorded. The refusal tests lean on the second half,
// since a request count of zero shows that nothing left the client. The TLS fixture further down
// builds a server and a client for each fetch, because there the certificate changes from case to
// case.
class HttpClientTest : public ::testing::Test {
protected:
    Testing::MainThreadQueue MainThread;
    LoopbackServer Server;

    // The client posts its callbacks through MainThread.Poster(). The queue and the server are
    // fixture members, so they outlive a client held by the test body.
    std::unique_ptr<HttpClient> MakeClient(ClientSettings settings = {})
    {
        return std::make_unique<HttpClient>(std::move(settings), MainThread.Poster());
    }

    // Starts the exchange and runs the main thread until it is answered.
    std::optional<Answer> Exchange1(HttpClient& client, Exchange exchange, double seconds = 10.0)
    {
        // The slot is shared between this frame and the callback. If the wait gives up first, a
        // late answer still writes into living memory instead of a finished stack frame.
        auto answer = std::make_shared<std::optional<Answer>>();
        client.Start(std::move(exchange), [answer](Answer a) { *answer = std::move(a); });
        // The result of the wait is not looked at: after a timeout the slot is still empty, and
        // the caller's ASSERT_TRUE on the answer reports it.
        MainThread.RunUntil([&] { return answer->has_value(); }, seconds);
        return *answer;
    }

    // Leaves Method at its default, which the first test sees arrive as GET; the POST tests change
    // the verb on the returned exchange.
    Exchange Get(const std::string& pathAndQuery) const
    {
        Exchange exchange;
        exchange.Url = Server.BaseUrl() + pathAndQuery;
        return exchange;
    }
};

TEST_F(HttpClientTest, AGetCarriesItsQueryAndHeadersAndAnswersStatusAndBody)
{
    // The route is registered without a query, and the request below still finds it with one.
    Server.SetRoute("/api/users/login/", Reply{200, R"({"status":200})"});
    auto client = MakeClient();
    // The query has to reach the server as typed: RawQuery keeps "x%20y", while Params shows the
    // decoded "x y". A client that escaped the URL once more would send "x%2520y" and fail both
    // checks.
    Exchange exchange = Get("/api/users/login/?a=1&b=x%20y");
    exchange.Headers = {{"userId", "u-1"}, {"deviceId", "d-1"}, {"msg_token", ""}, {"exp", "12"}};
    std::optional<Answer> answer = Exchange1(*client, exchange);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status, 200);
    EXPECT_EQ(answer->Body, R"({"status":200})");
    EXPECT_EQ(answer->ErrorText, "");

    auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    const auto& seen = requests[0];
    EXPECT_EQ(seen.Method, "GET");
    EXPECT_EQ(seen.Path, "/api/users/login/");
    EXPECT_EQ(seen.RawQuery, "a=1&b=x%20y");
    EXPECT_EQ(seen.Params, (Testing::Pairs{{"a", "1"}, {"b", "x y"}}));
    EXPECT_EQ(seen.Header("userId"), "u-1");
    EXPECT_EQ(seen.Header("exp"), "12");
    // By the time the callback has run, the exchange no longer counts as open.
    EXPECT_EQ(client->OpenCount(), 0u);
}

TEST_F(HttpClientTest, HeadersGoOnTheWireInTheirOrderAndAnEmptyOneIsPresent)
{
    // A server that keeps the header lines as received is needed here, because looking a header up
    // by name, as the other tests do, cannot show its place among the others.
    Testing::RawCaptureServer wire;
    auto client = MakeClient();
    Exchange exchange;
    exchange.Url = wire.BaseUrl() + "/api/x/";
    exchange.Headers
        = {{"userId", "u-1"}, {"deviceId", "d-1"}, {"platform", "android"}, {"msg_token", ""}, {"exp", "12"}};
    std::optional<Answer> answer = Exchange1(*client, exchange);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Body, "ok");
    auto heads = wire.HeaderLines();
    ASSERT_EQ(heads.size(), 1u);
    std::vector<std::string> ours;
    // The outer loop runs over the received lines, so "ours" keeps the wire order whatever the
    // order of exchange.Headers. rfind with position 0 is a prefix test; lines the test did not
    // ask for, such as Host, drop out.
    for (const std::string& line : heads[0])
        for (const auto& [name, value] : exchange.Headers)
            if (line.rfind(name + ":", 0) == 0)
                ours.push_back(line);
    EXPECT_EQ(
        ours, (std::vector<std::string>{"userId: u-1", "deviceId: d-1", "platform: android", "msg_token:", "exp: 12"}));
}

TEST_F(HttpClientTest, APostSendsItsBodyOrItsMultipartSections)
{
    Server.SetRoute("/form", Reply{200, "ok"});
    auto client = MakeClient();
    Exchange form = Get("/form");
    form.Method = Verb::Post;
    // The body is already form-encoded and must pass through untouched: the server sees the same
    // bytes and decodes save to "{}".
    form.Body = "a=1&save=%7B%7D";
    form.ContentType = "application/x-www-form-urlencoded";
    ASSERT_TRUE(Exchange1(*client, form));

    Exchange multipart = Get("/form");
    multipart.Method = Verb::Post;
    // The second value holds a space and an ampersand, which would need escaping in a form body
    // but must arrive as they are in a multipart section. The recorded pairs are expected with "a"
    // first although "b" is given first, so this comparison does not check the order on the wire.
    multipart.Multipart = {{"b", "2"}, {"a", "one & two"}};
    ASSERT_TRUE(Exchange1(*client, multipart));

    auto requests = Server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Body, "a=1&save=%7B%7D");
    EXPECT_EQ(requests[0].Header("Content-Type"), "application/x-www-form-urlencoded");
    EXPECT_EQ(requests[0].Params, (Testing::Pairs{{"a", "1"}, {"save", "{}"}}));
    EXPECT_EQ(requests[1].Multipart, (Testing::Pairs{{"a", "one & two"}, {"b", "2"}}));
    // Searched rather than compared, because a multipart content type also carries its boundary.
    // value_or turns a missing header into a failed expectation instead of a read of an empty
    // optional.
    EXPECT_NE(requests[1].Header("Content-Type").value_or("").find("multipart/form-data"), std::string::npos);
}

TEST_F(HttpClientTest, FailuresAnswerWithAnErrorText)
{
    Server.SetRoute("/error", Reply{500, R"({"status":500})"});
    // The last two flags choose the failure. The sixth, set here, breaks off the transfer after
    // the status has arrived; the fifth, set on the next route, holds the reply back until
    // ReleaseHeld.
    Server.SetRoute("/drop", Reply{200, "", "text/plain", 0, false, true});
    Server.SetRoute("/silent", Reply{200, "late", "text/plain", 0, true});
    Server.SetRoute("/redirect", [](const Testing::RecordedRequest&) { return Reply{302, "", "text/plain"}; });
    Server.SetRoute("/big", Reply{200, std::string(5000, 'x'), "text/plain"});
    ClientSettings settings;
    // Short enough that /silent ends by the client's own timeout, long before the ten seconds
    // Exchange1 is ready to wait.
    settings.ExchangeTimeoutSeconds = 0.3;
    // The /big route answers 5000 bytes, 904 over this limit.
    settings.MaxBodyBytes = 4096;
    auto client = MakeClient(settings);

    struct Case {
        const char* Path;
        long Status;
        std::string Body;
        std::string ErrorFragment;
    };
    // Status tells how far the exchange got: 0 when no status line came (/silent), the real code
    // when it did, even if the body then failed (/drop, /big). A partial or oversized body is not
    // handed over, but the body of a 500 is. A 302 counts as an answer, not an error. No route
    // exists for /missing, so the server itself answers 404.
    const Case cases[] = {
        {"/error", 500, R"({"status":500})", "HTTP status 500"},
        {"/drop", 200, "", "transfer closed"},
        {"/silent", 0, "", "timed out"},
        {"/redirect", 302, "", ""},
        {"/big", 200, "", "larger than 4096 bytes"},
        {"/missing", 404, "", "HTTP status 404"},
    };
    // One client serves the cases in turn, so a failed exchange must not spoil the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        const auto started = std::chrono::steady_clock::now();
        std::optional<Answer> answer = Exchange1(*client, Get(c.Path));
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Status, c.Status);
        EXPECT_EQ(answer->Body, c.Body);
        // An empty fragment marks a case without an error. It needs its own branch, since
        // searching for an empty string succeeds in every text.
        if (c.ErrorFragment.empty())
            EXPECT_EQ(answer->ErrorText, "");
        else
            EXPECT_NE(answer->ErrorText.find(c.ErrorFragment), std::string::npos) << answer->ErrorText;
        // Well within the test's patience: the timeout ended the silent exchange.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    }
    // The redirect was not followed.
    EXPECT_EQ(Server.RequestCount(), std::size(cases));
    // The client has given up on /silent, but the server still holds that reply.
    Server.ReleaseHeld();
}

TEST_F(HttpClientTest, WhatCannotBeSentSafelyFailsUnsent)
{
    auto client = MakeClient();
    struct Case {
        const char* Name;
        std::string Url;
        HeaderList Headers;
        std::string ErrorFragment;
    };
    const std::string base = Server.BaseUrl();
    // The NUL case builds its string with an explicit length: from the bare literal, the string
    // would end before the NUL and become the valid value "1". The cases with a good URL point at
    // the running server, so the request count at the end would betray a request that slipped out.
    const Case cases[] = {
        {"CR in a header", base + "/x", {{"userId", "a\r\nX-Injected: 1"}}, "header userId holds CR, LF or NUL"},
        {"LF in a header", base + "/x", {{"deviceId", "a\nb"}}, "header deviceId"},
        {"NUL in a header", base + "/x", {{"version", std::string("1\0", 2)}}, "header version"},
        {"a bad header name", base + "/x", {{"bad name", "1"}}, "header name"},
        {"plain http outside loopback", "http://example.invalid/api/", {}, "only allowed to a loopback host"},
        {"another scheme", "ftp://127.0.0.1/x", {}, "only http and https"},
        {"not a URL", "not a url", {}, "not a valid URL"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Exchange exchange;
        exchange.Url = c.Url;
        exchange.Headers = c.Headers;
        // A refusal arrives through the same callback as any other answer, so callers need no
        // second error path.
        std::optional<Answer> answer = Exchange1(*client, exchange);
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->Status, 0);
        EXPECT_NE(answer->ErrorText.find("not sent"), std::string::npos);
        EXPECT_NE(answer->ErrorText.find(c.ErrorFragment), std::string::npos) << answer->ErrorText;
    }
    Exchange tooBig = Get("/x");
    tooBig.Method = Verb::Post;
    // One byte over the default limit, which this client uses. MaxBodyBytes thus bounds the body
    // sent as well as the body received.
    tooBig.Body = std::string(ClientSettings{}.MaxBodyBytes + 1, 'a');
    std::optional<Answer> answer = Exchange1(*client, tooBig);
    ASSERT_TRUE(answer);
    EXPECT_NE(answer->ErrorText.find("body is larger"), std::string::npos);
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(HttpClientTest, LoopbackHostsAreTheOnlyPlainHttpHosts)
{
    for (const char* host : {"127.0.0.1", "127.1.2.3", "localhost", "LocalHost", "[::1]", "::1"})
        EXPECT_TRUE(HttpClient::IsLoopbackHost(host)) << host;
    // A plain prefix test would let "localhost.example" and "127.0.0.1.example" through, and both
    // are ordinary remote names.
    for (const char* host : {"128.0.0.1", "10.0.0.1", "localhost.example", "127.0.0.1.example", "", "::2"})
        EXPECT_FALSE(HttpClient::IsLoopbackHost(host)) << host;
}

TEST_F(HttpClientTest, ManyExchangesRunAtOnceAndAnswerOnTheMainThread)
{
    Server.SetRoute("/held", Reply{200, "done", "text/plain", 0, true});
    auto client = MakeClient();
    const auto mainThread = std::this_thread::get_id();
    constexpr int COUNT = 6;
    int answered = 0;
    bool allOnMain = true;
    // The callbacks change plain locals without a lock. That works only because they run inside
    // RunUntil on this thread, which allOnMain verifies.
    for (int i = 0; i < COUNT; ++i)
        client->Start(Get("/held"), [&](Answer answer) {
            allOnMain = allOnMain && std::this_thread::get_id() == mainThread;
            // Adds one only for the expected body, so a failed exchange keeps the count below
            // COUNT and the wait below fails.
            answered += answer.Body == "done";
        });
    // Start counts an exchange at once, before the queue has run.
    EXPECT_EQ(client->OpenCount(), static_cast<std::size_t>(COUNT));
    // All of them are open at the server at the same time.
    ASSERT_TRUE(MainThread.RunUntil([&] { return Server.HeldCount() == COUNT; }));
    // Released only after all six were held together; a client working through them one at a time
    // would never have got there.
    Server.ReleaseHeld();
    ASSERT_TRUE(MainThread.RunUntil([&] { return answered == COUNT; }));
    EXPECT_TRUE(allOnMain);
    EXPECT_EQ(client->OpenCount(), 0u);
}

TEST_F(HttpClientTest, DestructionDropsWhatIsOpenAndReturnsPromptly)
{
    Server.SetRoute("/silent", Reply{200, "late", "text/plain", 0, true});
    auto client = MakeClient();
    bool answered = false;
    client->Start(Get("/silent"), [&](Answer) { answered = true; });
    // Waits until the request has reached the server, so that the reset below hits an exchange in
    // flight.
    ASSERT_TRUE(Server.WaitForRequests(1));
    const auto started = std::chrono::steady_clock::now();
    client.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    // Runs whatever was posted before or during the teardown. Without it the next check would pass
    // even if the callback were still waiting in the queue.
    MainThread.RunPending();
    EXPECT_FALSE(answered);
    Server.ReleaseHeld();
}

TEST_F(HttpClientTest, AClosedPortFailsWithTheConnectionError)
{
    int port = 0;
    {
        // Borrows a port and gives it back at the end of the block, leaving a port number on which
        // nothing is expected to listen.
        LoopbackServer closed;
        port = closed.Port();
    }
    auto client = MakeClient();
    Exchange exchange;
    exchange.Url = "http://127.0.0.1:" + std::to_string(port) + "/x";
    std::optional<Answer> answer = Exchange1(*client, exchange);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->Status, 0);
    EXPECT_FALSE(answer->ErrorText.empty());
}

// Fixture for HTTPS: the test makes its own authority, writes its certificate to a file and lets
// Fetch decide whether the client is told of it.
class HttpClientTlsTest : public ::testing::Test {
protected:
    Testing::MainThreadQueue MainThread;
    Testing::TestAuthority Authority;
    std::string AuthorityFile;

    void SetUp() override
    {
        // The process id keeps test processes running side by side from overwriting or removing
        // each other's file.
        AuthorityFile
            = (std::filesystem::temp_directory_path() / ("velmora-test-ca-" + std::to_string(::getpid()) + ".pem"))
                  .string();
        ASSERT_TRUE(Authority.WriteCertificate(AuthorityFile));
    }
    void TearDown() override { std::filesystem::remove(AuthorityFile); }

    // Answers the exchange's answer and how many requests the server saw.
    std::pair<Answer, std::size_t> Fetch(const Testing::ServerCertificate& certificate, bool trustAuthority)
    {
        // The certificate belongs to the server, so each fetch starts its own; its request count
        // therefore covers this one fetch.
        LoopbackServer server(certificate);
        server.SetRoute("/api/users/login/", Reply{200, "secret"});
        ClientSettings settings;
        if (trustAuthority)
            settings.AuthorityFile = AuthorityFile;
        HttpClient client(settings, MainThread.Poster());
        Exchange exchange;
        exchange.Url = server.BaseUrl() + "/api/users/login/";
        exchange.Headers = {{"userId", "u-1"}};
        std::optional<Answer> answer;
        client.Start(exchange, [&](Answer a) { answer = std::move(a); });
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. After a timeout the test is already marked failed and an empty Answer
        // is returned.
        EXPECT_TRUE(MainThread.RunUntil([&] { return answer.has_value(); }));
        return {answer.value_or(Answer{}), server.RequestCount()};
    }
};

TEST_F(HttpClientTlsTest, TheTrustedAuthorityIsAcceptedAndEveryBadCertificateRefused)
{
    auto good = Authority.Issue({"IP:127.0.0.1", "DNS:localhost"});
    auto wrongHost = Authority.Issue({"DNS:wrong.invalid"});
    // Both offsets are negative, so the validity ended before now. The address is one that the
    // good certificate names too, which leaves the dates as the reason for refusal.
    auto expired = Authority.Issue({"IP:127.0.0.1"}, -3, -1);
    struct Case {
        const char* Name;
        const Testing::ServerCertificate* Certificate;
        bool Trust;
        bool Accepted;
    };
    // Each refused case differs from the accepted one in a single point: the authority is not
    // given, the name does not match, or the dates have passed. The table holds raw pointers into
    // the certificates above, which must outlive the loop.
    const Case cases[] = {
        {"trusted authority", good.get(), true, true},
        {"system store", good.get(), false, false},
        {"wrong host name", wrongHost.get(), true, false},
        {"expired", expired.get(), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto [answer, seen] = Fetch(*c.Certificate, c.Trust);
        if (c.Accepted) {
            EXPECT_EQ(answer.Status, 200);
            EXPECT_EQ(answer.Body, "secret");
            EXPECT_EQ(answer.ErrorText, "");
            EXPECT_EQ(seen, 1u);
        } else {
            EXPECT_EQ(answer.Status, 0);
            EXPECT_EQ(answer.Body, "");
            EXPECT_FALSE(answer.ErrorText.empty());
            // The handshake failed before anything of the request went out.
            EXPECT_EQ(seen, 0u);
        }
    }
}

} // namespace
} // namespace Platform::Http
