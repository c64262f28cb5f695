// The client transport against a loopback server: what goes on the wire for each kind of request,
// how each kind of answer completes (or drops) the request, delayed sends, and what is refused.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "client/services/NetworkManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/MainThreadQueue.hpp"
#include "support/StatefulBackend.hpp"
#include "support/TestDevice.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using QuorlinLogic::Request;
using QuorlinLogic::RequestResponse;
using ::Testing::LoopbackServer;
using ::Testing::Reply;

// A request made of its fields, recording how it ends.
class WireRequest : public Request {
public:
    // One Outcome is shared by the callback and the request, so a test can read it through Result
    // after the transport has finished with the request.
    struct Outcome {
        // A count and not a flag, so that a request completed twice shows as 2.
        int Calls = 0;
        bool GotResponse = false;
        // Stays 0 when the callback was given no response, which no answer in these tests uses as
        // a status.
        int Status = 0;
        bool OnMainThread = false;
        // Counted apart from Calls, so a request dropped by an alert can be told from one that
        // completed.
        int Dropped = 0;
        std::string Data;
    };

    std::string Path = "users/login";
    Method Verb = Method::Get;
    bool Save = false;
    // None means the request has no parameters at all; the same holds for Lists.
    std::optional<Pairs> Params;
    std::optional<ListPairs> Lists;
    Pairs ExtraHeaders;
    // Read when the callback runs, not when the request is built, so a test may set it at any
    // moment before the answer is delivered.
    bool Throw = false;
    std::shared_ptr<Outcome> Result;

    // Makes the Outcome first and hands it on, because both the callback given to the base class
    // and the Result member need the same one.
    WireRequest()
        : WireRequest(std::make_shared<Outcome>())
    { }
    // The base class is built before Result, so the callback takes its own copy of the pointer
    // before the move below empties the parameter. The thread id is taken here, during
    // construction: OnMainThread means "the thread that built the request", so tests must build
    // requests on the thread that runs the queue. Through the captured this the callback reads
    // Throw, so the request has to be alive when it runs.
    explicit WireRequest(std::shared_ptr<Outcome> outcome)
        : Request([result = outcome, mainThread = std::this_thread::get_id(), this](const RequestResponse* response) {
            // Everything is recorded before the throw, so a failing callback still leaves a full
            // Outcome behind.
            ++result->Calls;
            result->GotResponse = response != nullptr;
            result->Status = response ? static_cast<int>(response->Status) : 0;
            result->Data = response ? response->GetString() : std::string();
            result->OnMainThread = std::this_thread::get_id() == mainThread;
            if (Throw)
                throw std::runtime_error("the callback failed");
        })
        , Result(std::move(outcome))
    { }

    Method GetMethod() const override { return Verb; }
    bool IsSaveRequired() const override { return Save; }
    std::string Route() const override { return Path; }
    std::optional<Pairs> GetParams() const override { return Params; }
    std::optional<ListPairs> GetParamsList() const override { return Lists; }
    // The extra headers are appended to those of the base class and replace none of them, so a
    // test adds a header without losing the usual set.
    Pairs GetHeaders() const override
    {
        Pairs headers = Request::GetHeaders();
        headers.insert(headers.end(), ExtraHeaders.begin(), ExtraHeaders.end());
        return headers;
    }
    void OnDroppedByAlert() override { ++Result->Dropped; }
};

// Keeps each plain call in order and ignores the counted ones, so a list of exactly {false} proves
// a single unblocking and no blocking before it.
class RecordedBlocker : public QuorlinLogic::IInputBlocker {
public:
    std::vector<bool> Plain;
    void SetPlainBlocking(bool blocking) override { Plain.push_back(blocking); }
    void SetCountedBlocking(bool) override { }
};

// Runs the real NetworkManager and HttpClient against a server on the loopback. What they post
// goes to the MainThread queue, which the test pumps with RunUntil, so a test decides when
// completions are delivered.
class NetworkManagerTest : public QuorlinLogic::Testing::LogicFacadeFixture {
protected:
    ::Testing::MainThreadQueue MainThread;
    LoopbackServer Server;
    // Held by the fixture as well as registered, so a test can change its Id or Development flag
    // halfway and see the next request follow.
    std::shared_ptr<::Testing::TestDevice> Device = std::make_shared<::Testing::TestDevice>();
    std::shared_ptr<RecordedBlocker> Blocker = std::make_shared<RecordedBlocker>();
    std::shared_ptr<NetworkManager> Network;

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        GameManager::RegisterDevice(Device);
        QuorlinLogic::InputBlocker::Register(Blocker);
        UseBase(Server.BaseUrl() + "/api");
        Platform::Http::ClientSettings http;
        // Half a second bounds the wait for a server that never answers; the silent-server case
        // below lasts this long.
        http.ExchangeTimeoutSeconds = 0.5;
        // The client and the manager post to the same queue, so the answer and the callback both
        // run on the thread that pumps it.
        Network = std::make_shared<NetworkManager>(
            std::make_shared<Platform::Http::HttpClient>(http, MainThread.Poster()), MainThread.Poster(), false);
        GameManager::RegisterNetworkManager(Network);
        // Delayed sends leave in Loop only while the update tick is on, so it is switched on for
        // every test here.
        GameManager::EnableUpdate();
    }
    // The registration and then the fixture's own pointer are let go first, so the transport is
    // given up before the held answers are released and the logic underneath is torn down. The
    // blocker, the backend settings and the device are registered globally and would otherwise
    // reach the next test.
    void TearDown() override
    {
        GameManager::RegisterNetworkManager(nullptr);
        Network.reset();
        Server.ReleaseHeld();
        QuorlinLogic::InputBlocker::Register(nullptr);
        QuorlinLogic::BackendSettings::Set({});
        GameManager::RegisterDevice(nullptr);
        LogicFacadeFixture::TearDown();
    }

    // Replaces the settings as a whole: whatever a test had set besides these three fields, such
    // as a development address, is gone after this call.
    static void UseBase(const std::string& base)
    {
        QuorlinLogic::BackendSettings settings;
        settings.ProductionAddress = base;
        settings.Version = "1.0.0";
        settings.PackageId = "org.velmora.game";
        QuorlinLogic::BackendSettings::Set(settings);
    }

    // Sends the request and runs the main thread until the transport let it go.
    void SendAndWait(const std::shared_ptr<WireRequest>& request)
    {
        // InFlightCount falls to zero for a request that completed, was dropped or was refused, so
        // one wait serves every outcome. The ASSERT below ends this helper and not the calling
        // test, which goes on to its own checks.
        request->Send();
        ASSERT_TRUE(MainThread.RunUntil([&] { return Network->InFlightCount() == 0; }));
    }

    ::Testing::RecordedRequest SendAndRecord(const std::shared_ptr<WireRequest>& request)
    {
        // Forgets earlier requests, so the count of one below speaks of this request alone.
        Server.ClearRequests();
        SendAndWait(request);
        auto requests = Server.Requests();
        EXPECT_EQ(requests.size(), 1u);
        // The count is checked with EXPECT, which does not stop the function, so an empty list
        // must give a blank record here instead of being indexed.
        return requests.empty() ? ::Testing::RecordedRequest{} : requests[0];
    }
};

// Each row builds a request from its fields, sends it and compares what the server recorded. The
// answer is the same for all rows, since only the outgoing side matters here.
TEST_F(NetworkManagerTest, EachKindOfRequestGoesOnTheWireAsItsRouteAndParametersSay)
{
    Server.SetFallback([](const ::Testing::RecordedRequest&) { return Reply{200, R"({"status":200})"}; });
    // Holds the characters that would split or end a query if sent raw, a space, a plus and the
    // two UTF-8 bytes of one accented letter. The expected text has the space as %20 and the plus
    // as %2B, so the two cannot be confused when decoded.
    const std::string tricky = "a&b=c d+e/\xC3\xA9?#%";
    struct Case {
        const char* Name;
        const char* Route;
        Request::Method Verb;
        std::optional<Request::Pairs> Params;
        std::optional<Request::ListPairs> Lists;
        const char* Path;
        // Compared as it was sent, undecoded, so this is the field that pins the escaping.
        const char* RawQuery; // none: no "?"
        // The pairs after decoding, from the query of a GET or the form of a POST, in the order
        // sent and with repeated names kept.
        Request::Pairs Decoded;
    };
    // A GET path ends in one slash whether or not the route had it: "users/login" and
    // "/users/login/" both give "/api/users/login/". A POST path loses it: "/users/changeFrame/"
    // gives "/api/users/changeFrame". Plain parameters come before lists, a list repeats its name
    // for each element, and an empty list adds nothing, not even the "?".
    const Case cases[] = {
        {"parameterless GET", "users/login", Request::Method::Get, std::nullopt, std::nullopt, "/api/users/login/",
            nullptr, {}},
        {"trailing slash given", "/users/login/", Request::Method::Get, std::nullopt, std::nullopt, "/api/users/login/",
            nullptr, {}},
        {"plain then list", "users/r", Request::Method::Get, Request::Pairs{{"a", "1"}, {"b", "2"}},
            Request::ListPairs{{"c", {"x", "y"}}}, "/api/users/r/", "a=1&b=2&c=x&c=y",
            {{"a", "1"}, {"b", "2"}, {"c", "x"}, {"c", "y"}}},
        {"a list element first", "users/getSafeUsers/", Request::Method::Get, std::nullopt,
            Request::ListPairs{{"usersToGet[]", {"a", "b"}}}, "/api/users/getSafeUsers/",
            "usersToGet[]=a&usersToGet[]=b", {{"usersToGet[]", "a"}, {"usersToGet[]", "b"}}},
        {"an empty list", "users/getSafeUsers/", Request::Method::Get, std::nullopt,
            Request::ListPairs{{"usersToGet[]", {}}}, "/api/users/getSafeUsers/", nullptr, {}},
        {"reserved and non-ASCII values", "users/getCoupon/", Request::Method::Get, Request::Pairs{{"coupon", tricky}},
            std::nullopt, "/api/users/getCoupon/", "coupon=a%26b%3Dc%20d%2Be%2F%C3%A9%3F%23%25", {{"coupon", tricky}}},
        {"POST without a trailing slash", "/users/changeFrame/", Request::Method::Post,
            Request::Pairs{{"frameId", "3"}}, std::nullopt, "/api/users/changeFrame", nullptr, {{"frameId", "3"}}},
        {"POST with reserved values", "users/changeNick", Request::Method::Post, Request::Pairs{{"nick", tricky}},
            Request::ListPairs{{"ids[]", {"1", "2"}}}, "/api/users/changeNick", nullptr,
            {{"nick", tricky}, {"ids[]", "1"}, {"ids[]", "2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto request = std::make_shared<WireRequest>();
        request->Path = c.Route;
        request->Verb = c.Verb;
        request->Params = c.Params;
        request->Lists = c.Lists;
        ::Testing::RecordedRequest seen = SendAndRecord(request);
        EXPECT_EQ(seen.Method, c.Verb == Request::Method::Get ? "GET" : "POST");
        EXPECT_EQ(seen.Path, c.Path);
        // Checked apart from the text, because a path without parameters must go out with no "?"
        // at all.
        EXPECT_EQ(seen.HasQuery, c.RawQuery != nullptr);
        if (c.RawQuery) {
            EXPECT_EQ(seen.RawQuery, c.RawQuery);
        }
        EXPECT_EQ(seen.Params, c.Decoded);
        // The parameters of a POST travel in a form body, so the content type is asked of that
        // verb alone.
        if (c.Verb == Request::Method::Post) {
            EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
        }
        EXPECT_EQ(request->Result->Calls, 1);
        EXPECT_TRUE(request->Result->GotResponse);
    }
}

// A POST that asks for the save gets it as one more form field after its own parameters; a GET
// that asks for it is still sent, without the save, and an error is logged.
TEST_F(NetworkManagerTest, TheSaveRidesLastOnAPostAndNeverOnAGet)
{
    Server.SetFallback([](const ::Testing::RecordedRequest&) { return Reply{200, R"({"status":200})"}; });
    QuorlinLogic::Testing::LogCapture log;
    // A value that a new player does not have, so finding 77 in the save and in the exp header
    // shows that both are taken from the live player at sending.
    ThePlayer().Experience = 77;
    auto post = std::make_shared<WireRequest>();
    post->Path = "users/guilds/donate/";
    post->Verb = Request::Method::Post;
    post->Save = true;
    post->Params = Request::Pairs{{"isBoosted", "True"}, {"cooldownMod", "0.5"}};
    ::Testing::RecordedRequest seen = SendAndRecord(post);
    // The fields are checked by position: the two parameters in their given order, then the save.
    ASSERT_EQ(seen.Params.size(), 3u);
    EXPECT_EQ(seen.Params[0].first, "isBoosted");
    EXPECT_EQ(seen.Params[1].first, "cooldownMod");
    EXPECT_EQ(seen.Params[2].first, "save");
    EXPECT_NE(seen.Params[2].second.find("\"Experience\":77"), std::string::npos);
    EXPECT_EQ(seen.Header("exp"), "77");

    auto get = std::make_shared<WireRequest>();
    // Asking for the save on a GET is a mistake of the caller. It costs an error line and not the
    // request, so the answer still arrives below.
    get->Save = true;
    seen = SendAndRecord(get);
    EXPECT_FALSE(seen.HasQuery);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "IF SAVE IS REQUIRED REQUEST MUST BE A POST METHOD"));
    EXPECT_TRUE(get->Result->GotResponse);
}

TEST_F(NetworkManagerTest, HeadersArePresentAbsentOrEmptyAsTheRequestSays)
{
    Server.SetFallback([](const ::Testing::RecordedRequest&) { return Reply{200, R"({"status":200})"}; });
    GameManager::Settings().SetUserId("user-5");
    auto request = std::make_shared<WireRequest>();
    ::Testing::RecordedRequest seen = SendAndRecord(request);
    EXPECT_EQ(seen.Header("userId"), "user-5");
    EXPECT_EQ(seen.Header("deviceId"), "device-1");
    EXPECT_EQ(seen.Header("platform"), "android");
    EXPECT_EQ(seen.Header("version"), "1.0.0");
    EXPECT_EQ(seen.Header("app_id"), "org.velmora.game");
    // A player without experience still sends the header, with the text "0", where the two headers
    // checked next are left out altogether.
    EXPECT_EQ(seen.Header("exp"), "0");
    EXPECT_FALSE(seen.Header("msg_token"));
    EXPECT_FALSE(seen.Header("gamecenterId"));

    // The order in which they go is the order of the exchange, which libcurl keeps.
    std::string error;
    // Builds the exchange without sending it, which lets the header order be read directly and not
    // through the server's record.
    std::optional<Platform::Http::Exchange> exchange = Network->CreateRequest(*request, error);
    ASSERT_TRUE(exchange);
    std::vector<std::string> names;
    for (const auto& [name, value] : exchange->Headers)
        names.push_back(name);
    // The whole list is compared, so a header added to the usual set fails here until it is given
    // its place.
    EXPECT_EQ(names, (std::vector<std::string>{"userId", "deviceId", "platform", "version", "app_id", "exp"}));
}

// The answer is an error both as HTTP status and in its envelope, yet its time and user are taken
// in, and the callback still gets the response.
TEST_F(NetworkManagerTest, AnEnvelopeRefreshesTheClockAndTheUserBeforeTheCallback)
{
    Server.SetRoute("/api/users/login/",
        Reply{500, R"({"status":500,"error":"boom","serverTimestamp":1800000000,"user":{"UserId":"u-3"}})"});
    // The stored id has to match the record in the answer, or the record would be refused as
    // another user's.
    GameManager::Settings().SetUserId("u-3");
    QuorlinLogic::Testing::LogCapture log;
    auto request = std::make_shared<WireRequest>();
    bool userBeforeCallback = false;
    // Looks at the call count at the moment the event fires: zero means that the user was
    // refreshed before the callback ran. The handler refers to locals of this test, so it is
    // removed once the request is done.
    GameManager::EventManager().OnUserRefreshed.Add(this, [&] { userBeforeCallback = request->Result->Calls == 0; });
    SendAndWait(request);
    GameManager::EventManager().OnUserRefreshed.Remove(this);
    EXPECT_EQ(request->Result->Calls, 1);
    EXPECT_EQ(request->Result->Status, 500);
    EXPECT_TRUE(request->Result->OnMainThread);
    EXPECT_TRUE(userBeforeCallback);
    EXPECT_DOUBLE_EQ(QuorlinLogic::Timer::ServerTimestamp(), 1800000000.0);
    // Two separate lines are expected: this one carries the error text of the envelope, the next
    // one the HTTP status.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Http request: boom status 500"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Warning, "Http request: HTTP status 500 status 500"));
    ASSERT_TRUE(GameManager::Backend().LoggedInUser());
    EXPECT_EQ(GameManager::Backend().LoggedInUser()->UserId(), "u-3");
    GameManager::Settings().SetUserId("");
}

// The requests carry the stored user id: an answer with the record of another user (or one whose
// fields are all of the wrong kind, which reads with an empty id) is refused with one error line,
// and the logged-in user, the stored id and the save stay as they were. The device connection's
// answer, which brings the id, is the one whose record is taken whatever it holds.
TEST_F(NetworkManagerTest, AnotherUsersRecordNeverReplacesTheLoggedInUser)
{
    GameManager::Settings().SetUserId("me");
    auto mine = std::make_shared<QuorlinLogic::UserModel>();
    mine->UserId = "me";
    mine->NickName = "Mine";
    mine->Save = R"({"Player":{"Experience":5}})";
    GameManager::Backend().SetLoggedInUser(std::make_shared<QuorlinLogic::User>(mine));
    // The live player starts with the same 5 as the stored save, so if the 900 of the foreign
    // record were loaded it would show in the checks below.
    ThePlayer().Experience = 5;

    const char* answers[] = {
        R"({"status":200,"user":{"UserId":"someone-else","NickName":"Other","Save":"{\"Player\":{\"Experience\":900}}"}})",
        R"({"status":200,"user":{"UserId":7,"NickName":false,"Save":[1],"Stamina":"x"}})",
    };
    // Both answers run against the same logged-in user, so the second also shows that the first
    // left nothing changed.
    for (const char* answer : answers) {
        SCOPED_TRACE(answer);
        Server.SetRoute("/api/users/login/", Reply{200, answer});
        // A new capture for each answer, so the single error line is counted per answer and not
        // over the loop.
        QuorlinLogic::Testing::LogCapture log;
        auto request = std::make_shared<WireRequest>();
        SendAndWait(request);
        // Refusing the record does not fail the request: its callback still runs once.
        EXPECT_EQ(request->Result->Calls, 1);
        const std::shared_ptr<QuorlinLogic::User> user = GameManager::Backend().LoggedInUser();
        ASSERT_TRUE(user);
        EXPECT_EQ(user->UserId(), "me");
        EXPECT_EQ(user->NickName(), "Mine");
        EXPECT_EQ(user->Save(), mine->Save);
        EXPECT_EQ(GameManager::Settings().UserId(), "me");
        EXPECT_EQ(ThePlayer().Experience, 5);
        EXPECT_EQ(log.CountContaining("carried the record of another user"), 1);
        EXPECT_EQ(log.Lines(Platform::LogLevel::Error).size(), 1u);
    }

    // Our own record refreshes the user.
    Server.SetRoute("/api/users/login/", Reply{200, R"({"status":200,"user":{"UserId":"me","NickName":"Renamed"}})"});
    SendAndWait(std::make_shared<WireRequest>());
    EXPECT_EQ(GameManager::Backend().LoggedInUser()->NickName(), "Renamed");

    // The device connection brings a new id with its record: taken.
    Server.SetRoute("/api/connectDevice/", Reply{200, R"({"status":200,"data":"new-id","user":{"UserId":"new-id"}})"});
    // The wait below needs an empty record, because it asks for a request to have arrived as well
    // as for nothing in flight. A zero in-flight count alone would also hold if nothing had been
    // sent.
    Server.ClearRequests();
    // No pointer is kept here; the transport holds the request until it is finished.
    std::make_shared<QuorlinLogic::ConnectDeviceRequest>()->Send();
    ASSERT_TRUE(MainThread.RunUntil([&] { return Network->InFlightCount() == 0 && !Server.Requests().empty(); }));
    EXPECT_EQ(GameManager::Backend().LoggedInUser()->UserId(), "new-id");
    GameManager::Settings().SetUserId("");
}

// An answer holding number texts that once misread (a zero written with an exponent) or ended the
// game (hundreds of digits near the smallest doubles): read as their values.
TEST_F(NetworkManagerTest, AnAnswersNumbersReadAsTheirValueHoweverWritten)
{
    // 0e93 is zero whatever its exponent. The second number is 0.444... times ten to the power
    // -444, far below the smallest double of about 4.9e-324, so it reads as zero too. The
    // timestamp is written with an exponent to cover that form in the envelope.
    Server.SetRoute("/api/users/login/",
        Reply{200, R"({"status":200,"serverTimestamp":1.8e9,"data":[0e93,0.)" + std::string(300, '4') + "1e-444]}"});
    auto request = std::make_shared<WireRequest>();
    SendAndWait(request);
    EXPECT_EQ(request->Result->Calls, 1);
    EXPECT_EQ(request->Result->Status, 200);
    // The array comes back written anew from the parsed values, so both zeros appear as 0.0 and
    // not in the form they were sent.
    EXPECT_EQ(request->Result->Data, "[0.0,0.0]");
}

// An alert ends the request in its own way: the text is shown, input is unblocked once, and the
// drop hook runs in place of the callback.
TEST_F(NetworkManagerTest, AServerAlertIsShownOnceUnblocksAndDropsTheRequest)
{
    Server.SetRoute("/api/users/login/",
        Reply{200,
            R"({"status":200,"alert":"Maintenance <b>soon</b>","user":{"UserId":"u-4"},"serverTimestamp":1800000100})"});
    auto request = std::make_shared<WireRequest>();
    // Watches the request without keeping it alive, so the end of the test can tell whether
    // anything else still holds it.
    std::weak_ptr<WireRequest> held = request;
    SendAndWait(request);
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"!Maintenance <b>soon</b>"}));
    EXPECT_EQ(Blocker->Plain, (std::vector<bool>{false}));
    EXPECT_EQ(request->Result->Calls, 0);
    EXPECT_EQ(request->Result->Dropped, 1);
    // The record that came along with the alert is not taken, so nobody is logged in.
    EXPECT_FALSE(GameManager::Backend().LoggedInUser());
    EXPECT_DOUBLE_EQ(QuorlinLogic::Timer::ServerTimestamp(), 1800000100.0); // the clock is still fed
    request.reset();
    EXPECT_TRUE(held.expired()); // released by the transport
}

// However an answer goes wrong, the callback runs exactly once. A null response tells the caller
// that there was nothing to read.
TEST_F(NetworkManagerTest, UnreadableAnswersAndAFailingCallbackCompleteOnceWithNone)
{
    struct Case {
        const char* Name;
        Reply Answer;
        bool Throw;
        const char* LogFragment;
        // True for the throwing callback alone: its answer was read properly and handed over
        // before the throw.
        bool GotResponse;
    };
    // An empty body, the text "null" and a dropped connection all end as an empty answer, while
    // broken JSON and a top-level array fail in deserialization. The silent server ends by the
    // half-second limit set in SetUp. In the throwing row the failure must not lead to a second
    // call, which the log line reports as tried.
    const Case cases[] = {
        {"empty body", Reply{200, ""}, false, "reponse is empty", false},
        {"null", Reply{200, "null"}, false, "reponse is empty", false},
        {"broken JSON", Reply{200, R"({"status":20)"}, false, "Exception during deserialization of the request", false},
        {"not an object", Reply{200, "[1,2]"}, false, "Exception during deserialization of the request", false},
        {"throwing callback", Reply{200, R"({"status":200})"}, true, "Callback wast tried to be called 2 times!", true},
        {"silent server", Reply{200, "{}", "application/json", 0, true}, false, "timed out", false},
        {"dropped connection", Reply{200, "", "application/json", 0, false, true}, false, "reponse is empty", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.SetRoute("/api/users/login/", c.Answer);
        QuorlinLogic::Testing::LogCapture log;
        auto request = std::make_shared<WireRequest>();
        request->Throw = c.Throw;
        SendAndWait(request);
        EXPECT_EQ(request->Result->Calls, 1);
        EXPECT_EQ(request->Result->GotResponse, c.GotResponse);
        EXPECT_TRUE(log.Contains(c.LogFragment));
        // Warnings and errors never quote the body.
        for (const auto& [level, line] : log.All()) {
            // Info lines are left out of the check. The fragment fits the broken body with 20 as
            // well as the proper one with 200, so one search covers both.
            if (level != Platform::LogLevel::Info) {
                EXPECT_EQ(line.find("\"status\":20"), std::string::npos) << line;
            }
        }
    }
}

// These requests are refused before anything reaches the network, yet the caller learns of it as
// with any failed request: later, from the queue, with no response.
TEST_F(NetworkManagerTest, WhatCannotBeSentFailsUnsentThroughTheCallback)
{
    Server.SetFallback([](const ::Testing::RecordedRequest&) { return Reply{200, R"({"status":200})"}; });
    struct Case {
        const char* Name;
        Request::Pairs Params;
        Request::Pairs Headers;
        // Empty means the loopback address from SetUp stays in use.
        std::string Base;
        const char* LogFragment;
    };
    // A line break in a header value would let the rest of the value pass as a header of its own,
    // so the whole request is refused. The log names the header or the parameter concerned.
    const Case cases[] = {
        {"CR LF in a header", {}, {{"eventId", "1\r\nX-Evil: 1"}}, "", "header eventId holds CR, LF or NUL"},
        {"a name given twice", {{"a", "1"}, {"a", "2"}}, {}, "", "the parameter a is given twice"},
        {"plain http outside loopback", {}, {}, "http://example.invalid/api", "only allowed to a loopback host"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        if (!c.Base.empty())
            UseBase(c.Base);
        QuorlinLogic::Testing::LogCapture log;
        auto request = std::make_shared<WireRequest>();
        request->Params = c.Params;
        request->ExtraHeaders = c.Headers;
        request->Send();
        EXPECT_EQ(request->Result->Calls, 0); // never inside Send
        // A refused request counts as in flight until its callback has been delivered, so this
        // wait covers it as well.
        ASSERT_TRUE(MainThread.RunUntil([&] { return Network->InFlightCount() == 0; }));
        EXPECT_EQ(request->Result->Calls, 1);
        EXPECT_FALSE(request->Result->GotResponse);
        EXPECT_TRUE(log.Contains(c.LogFragment));
        // The last row points the settings at another host; each row puts the loopback address
        // back for whatever follows.
        UseBase(Server.BaseUrl() + "/api");
    }
    // Counted over all rows: not one of them reached the server.
    EXPECT_EQ(Server.RequestCount(), 0u);
}

TEST_F(NetworkManagerTest, DelayedSendsGoOutOnceByServerTimeWhileTheGamePlays)
{
    Server.SetFallback([](const ::Testing::RecordedRequest&) { return Reply{200, R"({"status":200})"}; });
    // With the server 1000 s ahead, a delay of 5 s has to give a send time of Now + 1005, which
    // tells server time from the device's own clock.
    QuorlinLogic::Timer::UpdateServerTimestamp(Now + 1000); // the server is 1000 s ahead
    auto first = std::make_shared<WireRequest>();
    auto second = std::make_shared<WireRequest>();
    auto other = std::make_shared<WireRequest>();
    other->Path = "users/other";
    first->SendOnceDelayed("save", 10);
    // The key decides: a second send under "save" takes the place of the first, whose request is
    // then never sent. Two entries are left, "save" and "other".
    second->SendOnceDelayed("save", 20); // replaces the first
    other->SendOnceDelayed("other", 5);
    ASSERT_EQ(Network->NetworkDelays().size(), 2u);
    EXPECT_DOUBLE_EQ(Network->NetworkDelays()[1].SendTimestamp, Now + 1005);

    auto sentCount = [&] { return Server.RequestCount(); };
    // Four of the five seconds have passed, so nothing is due yet. One second later the send time
    // is reached exactly, and that is enough for "other" to go.
    Now += 4;
    Network->Loop();
    EXPECT_EQ(Network->InFlightCount(), 0u);
    Now += 1;
    Network->Loop();
    ASSERT_TRUE(MainThread.RunUntil([&] { return other->Result->Calls == 1; }));
    EXPECT_EQ(sentCount(), 1u);

    GameManager::Reload(); // the tick is off: nothing leaves
    // "save" was due 20 s after the start and is now long overdue, but with the tick off it stays
    // in the list and is not lost.
    Now += 100;
    Network->Loop();
    EXPECT_EQ(Network->InFlightCount(), 0u);
    EXPECT_EQ(Network->NetworkDelays().size(), 1u);
    GameManager::EnableUpdate();
    // The overdue request leaves in the first Loop after the tick is back on.
    Network->Loop();
    ASSERT_TRUE(MainThread.RunUntil([&] { return second->Result->Calls == 1; }));
    // The replaced request was neither sent nor completed, not even with no response.
    EXPECT_EQ(first->Result->Calls, 0);
    EXPECT_EQ(sentCount(), 2u);
    EXPECT_TRUE(Network->NetworkDelays().empty());
}

TEST_F(NetworkManagerTest, ReleaseLogsNeitherHeaderNorQueryValues)
{
    Server.SetFallback([](const ::Testing::RecordedRequest&) { return Reply{200, R"({"status":200,"data":"x"})"}; });
    GameManager::Settings().SetUserId("secret-user");
    QuorlinLogic::Testing::LogCapture log;
    auto request = std::make_shared<WireRequest>();
    request->Params = Request::Pairs{{"coupon", "SECRETCODE"}};
    SendAndWait(request);
    // The path is logged without its query. The 25 bytes are the length of the whole answer
    // {"status":200,"data":"x"}.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Http request: GET /api/users/login/ status 200, 25 bytes"));
    for (const auto& [level, line] : log.All()) {
        EXPECT_EQ(line.find("SECRETCODE"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret-user"), std::string::npos) << line;
        EXPECT_EQ(line.find("\"data\""), std::string::npos) << line; // no body in a release build
    }

    // A development build adds the bodies, with the save as its length.
    Device->Development = true;
    UseBase(Server.BaseUrl() + "/api");
    // UseBase fills in the production address alone, so the development address is added to a copy
    // of the settings, which is then set as a whole.
    QuorlinLogic::BackendSettings settings = QuorlinLogic::BackendSettings::Get();
    settings.DevelopmentAddress = Server.BaseUrl() + "/api";
    QuorlinLogic::BackendSettings::Set(settings);
    log.Clear();
    auto post = std::make_shared<WireRequest>();
    post->Verb = Request::Method::Post;
    post->Save = true;
    SendAndWait(post);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "answered: {\"status\":200,\"data\":\"x\"}"));
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "form save=("));
    // "Experience" is a field name inside the save, so its absence shows that the save's text was
    // not written out.
    EXPECT_FALSE(log.Contains("Experience"));

    // A login answer carries the user's save: the development log shows its length only.
    Server.SetFallback([](const ::Testing::RecordedRequest&) {
        return Reply{200,
            R"({"status":200,"user":{"UserId":"secret-user","NickName":"Nick","Save":"{\"Player\":{\"Experience\":77}}"}})"};
    });
    log.Clear();
    SendAndWait(std::make_shared<WireRequest>());
    // 28 is the length of the save after unescaping, {"Player":{"Experience":77}}, not of its
    // escaped form in the answer. The raw string needs the delimiter x because the expected text
    // itself holds a bracket followed by a quote.
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, R"x("NickName":"Nick","Save":"(28 bytes)"})x"));
    EXPECT_FALSE(log.Contains("Experience"));
}

TEST_F(NetworkManagerTest, TheStatefulBackendIssuesUsersAndChecksThePairOnEveryOtherRoute)
{
    ::Testing::StatefulBackend backend(Server);
    backend.SetClock(1800000000);
    backend.SetConfig("NetworkConfig", R"({"MaxNumberOfFriends":30})");
    UseBase(backend.BaseUrl());
    // Returns a copy of the outcome, since the request itself is gone when the lambda ends. The
    // defaults make a plain GET without parameters or save.
    auto send = [&](const std::string& route, Request::Method verb = Request::Method::Get,
                    std::optional<Request::Pairs> params = std::nullopt, bool save = false) {
        auto request = std::make_shared<WireRequest>();
        request->Path = route;
        request->Verb = verb;
        request->Params = std::move(params);
        request->Save = save;
        SendAndWait(request);
        return *request->Result;
    };

    // Before the device is connected, every other route is refused.
    EXPECT_EQ(send("users/login").Status, 403);
    WireRequest::Outcome connected = send("connectDevice");
    EXPECT_EQ(connected.Status, 200);
    EXPECT_EQ(connected.Data, "user-1");
    EXPECT_EQ(send("connectDevice").Data, "user-1"); // the same device keeps its user
    // This plain WireRequest does nothing with the id it gets back, so the test stores it itself;
    // the following requests then carry it in their header.
    GameManager::Settings().SetUserId(connected.Data);

    EXPECT_EQ(send("users/login").Status, 200);
    ASSERT_TRUE(GameManager::Backend().LoggedInUser());
    EXPECT_EQ(GameManager::Backend().LoggedInUser()->UserId(), "user-1");
    EXPECT_DOUBLE_EQ(QuorlinLogic::Timer::ServerTimestamp(), 1800000000.0);

    EXPECT_EQ(
        send("users/saveUser", Request::Method::Post, Request::Pairs{{"stats", "{}"}, {"yesStats", "{}"}}, true).Data,
        "true");
    std::optional<::Testing::StatefulBackend::UserRecord> stored = backend.FindUser("user-1");
    ASSERT_TRUE(stored);
    // One save request was sent, so one save is counted; the text stored with it is that of the
    // live player.
    EXPECT_EQ(stored->Saves, 1);
    EXPECT_NE(stored->Save.find("\"Experience\""), std::string::npos);

    EXPECT_EQ(send("configs/getConfig/", Request::Method::Get, Request::Pairs{{"configName", "NetworkConfig"}}).Data,
        R"({"MaxNumberOfFriends":30})");
    // An unknown configuration name gives an error status and not an empty answer.
    EXPECT_EQ(send("configs/getConfig/", Request::Method::Get, Request::Pairs{{"configName", "Nope"}}).Status, 500);

    // Another device with this user id is refused.
    Device->Id = "device-2";
    // The user id is the right one but the device id no longer belongs to it, and the pair is what
    // counts.
    EXPECT_EQ(send("users/login").Status, 403);
    // Neither the repeated connection nor the refused device made a second user.
    EXPECT_EQ(backend.UserCount(), 1u);
}

} // namespace
} // namespace Velmora
