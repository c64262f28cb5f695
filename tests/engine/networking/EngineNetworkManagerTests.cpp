// The engine library's request base and queued sender against a loopback server.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "engine/networking/NetworkManager.hpp"
#include "engine/networking/Request.hpp"
#include "support/LoopbackServer.hpp"

namespace Harrowby {
namespace {

// A request whose answers are plain fields, so a test shapes it by assignment before sending.
// Blocked has to point at a counter whenever Blocks is set, because the two input hooks
// dereference it without a check.
class FieldRequest : public Request {
public:
    std::string Base = "users";
    std::string Sub = "/list";
    HttpSendMethodType Verb = HttpSendMethodType::Get;
    // No value and an empty list are different cases: an empty one still adds the closing slash to
    // the route, an absent one does not.
    std::optional<Pairs> Params;
    std::optional<ListPairs> Lists;
    bool Blocks = false;
    // Not owned. The fixture's requests share one counter, so it shows how many of them block
    // input at that moment.
    int* Blocked = nullptr;

    bool BlockGame() const override { return Blocks; }
    void BlockInput() override { ++*Blocked; }
    void UnblockInput() override { --*Blocked; }
    std::string Path() const override { return Sub; }
    std::string GetRoute() const override { return Base; }
    Pairs GetHeaders() const override { return {{"X-Test", "1"}}; }
    std::optional<Pairs> GetParams() const override { return Params; }
    std::optional<ListPairs> GetParamsList() const override { return Lists; }
    HttpSendMethodType GetMethodType() const override { return Verb; }
};

// "bad" does not parse, "throw" throws; anything else is the parsed text.
class TextParser : public INetworkManagerParser<std::string> {
public:
    bool Parse(const std::string& response, std::string& parsed) override
    {
        if (response == "throw")
            throw std::runtime_error("the parser failed");
        // The text is stored before the verdict is returned, so even the refused "bad" has
        // something for its callback to receive.
        parsed = response;
        return response != "bad";
    }
};

TEST(EngineRequest, TheFinalRouteGetsItsQueryOnlyOnAGet)
{
    struct Case {
        const char* Name;
        HttpSendMethodType Verb;
        std::optional<Request::Pairs> Params;
        std::optional<Request::ListPairs> Lists;
        const char* Url;
    };
    // A list repeats its key for each value. In the escaped row the ampersand and equals sign
    // belong to the value and would otherwise split it, and the accented letter is escaped as its
    // two UTF-8 bytes. The POST keeps the route bare, with no closing slash, although it has
    // parameters.
    const Case cases[] = {
        {"plain pairs", HttpSendMethodType::Get, Request::Pairs{{"a", "1"}, {"b", "2"}}, std::nullopt,
            "users/list/?a=1&b=2"},
        {"only a list", HttpSendMethodType::Get, std::nullopt, Request::ListPairs{{"id", {"3", "4"}}},
            "users/list/?id=3&id=4"},
        {"empty parameters", HttpSendMethodType::Get, Request::Pairs{}, std::nullopt, "users/list/"},
        {"no parameters at all", HttpSendMethodType::Get, std::nullopt, std::nullopt, "users/list"},
        {"escaped", HttpSendMethodType::Get, Request::Pairs{{"n m", "a b&c=\xC3\xA9"}}, std::nullopt,
            "users/list/?n%20m=a%20b%26c%3D%C3%A9"},
        {"a POST", HttpSendMethodType::Post, Request::Pairs{{"a", "1"}}, Request::ListPairs{{"id", {"3"}}},
            "users/list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FieldRequest request;
        request.Verb = c.Verb;
        request.Params = c.Params;
        request.Lists = c.Lists;
        // This only builds the exchange; nothing is sent, so the relative address and the null
        // Blocked pointer do no harm.
        Platform::Http::Exchange exchange = request.CreateRequest();
        EXPECT_EQ(exchange.Url, c.Url);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments.
        EXPECT_EQ(exchange.Headers, (Request::Pairs{{"X-Test", "1"}}));
        if (c.Verb == HttpSendMethodType::Post) {
            EXPECT_EQ(exchange.Method, Platform::Http::Verb::Post);
            // Pairs and lists end up in one form, with list values flattened under their key.
            EXPECT_EQ(exchange.Multipart, (Request::Pairs{{"a", "1"}, {"id", "3"}}));
        } else {
            EXPECT_EQ(exchange.Method, Platform::Http::Verb::Get);
            EXPECT_TRUE(exchange.Multipart.empty());
        }
    }
}

class EngineNetworkManagerTest : public Testing::HostFixture {
protected:
    ::Testing::LoopbackServer Server;
    // Held by pointer so that the destructor can end the manager before the server and the engine.
    std::unique_ptr<NetworkManager<std::string>> Network;
    std::vector<std::string> Answers;
    int Blocked = 0;
    int Failures = 0;

    EngineNetworkManagerTest()
    {
        GameMaster::Initialize(std::make_shared<JsonSerializer>());
        // The client hands its finished work to the main thread dispatcher, so answers arrive
        // while a test runs frames. A test that only sleeps would wait for nothing.
        auto client = std::make_shared<Platform::Http::HttpClient>(Platform::Http::ClientSettings{},
            [](std::function<void()> work) { MainThreadDispatcher::Dispatch(std::move(work)); });
        Network = std::make_unique<NetworkManager<std::string>>(std::make_shared<TextParser>(), client);
        GameMaster::EventManager()->OnNetworkRequestFailed.Add(this, [this] { ++Failures; });
    }
    ~EngineNetworkManagerTest() override
    {
        // The manager goes first, while the engine it reports to is still up. Held replies are
        // released next, since a test that stopped early may have left the server waiting on one,
        // and Shutdown comes last.
        Network.reset();
        Server.ReleaseHeld();
        GameMaster::Shutdown();
    }

    std::shared_ptr<FieldRequest> Make(const std::string& sub, bool blocks = false)
    {
        auto request = std::make_shared<FieldRequest>();
        request->Base = Server.BaseUrl();
        request->Sub = sub;
        request->Blocks = blocks;
        request->Blocked = &Blocked;
        return request;
    }
    void Send(const std::shared_ptr<FieldRequest>& request)
    {
        // The path is copied into the callback, so every answer is tagged with the request it
        // belongs to and Answers records the order of completion.
        Network->Send(
            request, [this, sub = request->Sub](const std::string& parsed) { Answers.push_back(sub + ":" + parsed); });
    }
    // Runs frames until `done` or a bound of frames.
    bool RunUntil(const std::function<bool()>& done)
    {
        // With a pause of at least 1 ms per round, the bound allows five seconds or more before
        // giving up.
        for (int i = 0; i < 5000 && !done(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // The condition is checked once more here, so success in the very last frame still counts.
        return done();
    }
};

TEST_F(EngineNetworkManagerTest, RequestsGoOneAtATimeAndACompletedOneStartsTheNext)
{
    // The final true holds the reply back until ReleaseHeld, which keeps this request in flight
    // while the queue is inspected.
    Server.SetRoute("/first", ::Testing::Reply{200, "one", "text/plain", 0, true});
    Server.SetRoute("/second", ::Testing::Reply{500, "two", "text/plain"});
    Server.SetRoute("/third", ::Testing::Reply{200, "three", "text/plain"});
    Send(Make("/first", true));
    Send(Make("/second", true));
    Send(Make("/third"));
    // Input is blocked as soon as a request is sent to the manager, even if it has to queue:
    // /second counts already, while /third does not block.
    EXPECT_EQ(Blocked, 2);
    ASSERT_TRUE(Server.WaitForRequests(1));
    // These frames give a waiting request the chance to start too early, which the count below
    // would reveal.
    Frame(3);
    EXPECT_EQ(Server.RequestCount(), 1u); // the others wait for the first
    // The request in flight is not part of the queue, so three sends leave two.
    EXPECT_EQ(Network->QueuedCount(), 2u);
    Server.ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return Answers.size() == 3; }))
        << ::testing::PrintToString(Answers) << Server.RequestCount();
    // A 500 whose body parses still reaches its callback.
    EXPECT_EQ(Answers, (std::vector<std::string>{"/first:one", "/second:two", "/third:three"}));
    EXPECT_EQ(Blocked, 0);
    EXPECT_FALSE(Network->IsBusy());
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Warning, "Http request: HTTP status 500 status 500"));
    // An HTTP status of 500 alone is only a warning; the failure event stays silent as long as the
    // parser accepts the body.
    EXPECT_EQ(Failures, 0);
}

TEST_F(EngineNetworkManagerTest, AParserFailureDropsTheWaitingRequestsButCallsBackTheFailingOne)
{
    Server.SetRoute("/bad", ::Testing::Reply{200, "bad", "text/plain", 0, true});
    Server.SetRoute("/throw", ::Testing::Reply{200, "throw", "text/plain", 0, true});
    Server.SetRoute("/ok", ::Testing::Reply{200, "fine", "text/plain"});
    Send(Make("/bad", true));
    Send(Make("/ok", true));
    Send(Make("/ok"));
    EXPECT_EQ(Blocked, 2);
    ASSERT_TRUE(Server.WaitForRequests(1));
    Server.ReleaseHeld();
    // Blocked has to return to zero although the blocking /ok was never sent, so dropping a queued
    // request must also lift its block.
    ASSERT_TRUE(RunUntil([&] { return !Network->IsBusy() && Blocked == 0; }));
    // A few more frames would expose a dropped request that starts after all.
    Frame(3);
    EXPECT_EQ(Answers, (std::vector<std::string>{"/bad:bad"}));
    // One event for the failing request; the two dropped ones add none.
    EXPECT_EQ(Failures, 1);
    EXPECT_EQ(Network->QueuedCount(), 0u);
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Info, "Clearing requests queue because of http request error"));

    // A parser that throws calls nobody back and clears the queue too.
    Answers.clear();
    Send(Make("/throw", true));
    Send(Make("/ok", true));
    // The server's count runs over the whole test: /bad was the first request and /throw is the
    // second.
    ASSERT_TRUE(Server.WaitForRequests(2));
    Server.ReleaseHeld();
    ASSERT_TRUE(RunUntil([&] { return !Network->IsBusy() && Blocked == 0; }));
    EXPECT_TRUE(Answers.empty());
    EXPECT_TRUE(Capture.Contains(Platform::LogLevel::Error, "Http request: Parse exception: the parser failed"));
    // Still two, so none of the three /ok requests sent in this test reached the server.
    EXPECT_EQ(Server.RequestCount(), 2u);
}

TEST_F(EngineNetworkManagerTest, APostTravelsAsAMultipartForm)
{
    Server.SetRoute("/form", ::Testing::Reply{200, "ok", "text/plain"});
    auto request = Make("/form");
    request->Verb = HttpSendMethodType::Post;
    // The value contains a space and an ampersand, which a form part carries as they are, with no
    // escaping as in a query.
    request->Params = Request::Pairs{{"b", "2"}, {"a", "x & y"}};
    request->Lists = Request::ListPairs{{"id", {"3", "4"}}};
    Send(request);
    ASSERT_TRUE(RunUntil([&] { return Answers.size() == 1; }));
    auto seen = Server.Requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].Method, "POST");
    EXPECT_FALSE(seen[0].HasQuery);
    // The list arrives as two parts with the same name, and b, though given first, is expected
    // after a.
    EXPECT_EQ(seen[0].Multipart, (::Testing::Pairs{{"a", "x & y"}, {"b", "2"}, {"id", "3"}, {"id", "4"}}));
    EXPECT_EQ(seen[0].Header("X-Test"), "1");
}

} // namespace
} // namespace Harrowby
