// The request base: wire texts, routes by build kind, common headers, required parameters, the
// envelope and its getters, and the refreshes a completion applies in their order.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/backend/Backend.hpp"
#include "logic/backend/Request.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "support/TestDevice.hpp"

namespace QuorlinLogic {
namespace {

// Drives the request base class through a small subclass whose route, verb and save flag are plain
// fields, so a test sets them and then reads the URL, headers or parameters the base builds. The
// fixture registers a device and installs backend settings in static state before a test and takes
// them out again afterwards. The envelope tests work on parsed JSON text alone, with no request
// involved. The last test joins the two: it hands a parsed envelope to a request's completion and
// records, through event listeners and the callback, in which order the game state changes.
class PlainRequest : public Request {
public:
    std::string Path = "users/login";
    Method Verb = Method::Get;
    bool Save = false;

    using Request::Request;
    Method GetMethod() const override { return Verb; }
    bool IsSaveRequired() const override { return Save; }
    std::string Route() const override { return Path; }
};

class SocialStub : public ISocial {
public:
    bool SignedIn = false;
    // Signed out gives an empty id, the case in which the header test expects no gamecenterId at
    // all.
    std::string GetGameCenterId() override { return SignedIn ? "gc-7" : ""; }
    bool IsLoggedIn() override { return SignedIn; }
};

class RequestTest : public Testing::LogicFacadeFixture {
protected:
    std::shared_ptr<::Testing::TestDevice> Device = std::make_shared<::Testing::TestDevice>();
    // None and an empty string are different cases here: none leaves the msg_token header out,
    // while an empty string sends it with an empty value.
    std::optional<std::string> Token;

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        GameManager::RegisterDevice(Device);
        BackendSettings settings;
        // The three addresses differ so that the URL alone shows which one was picked.
        settings.LocalEmulatorAddress = "http://127.0.0.1:5001/api";
        settings.DevelopmentAddress = "https://dev.test/api";
        settings.ProductionAddress = "https://prod.test/api";
        settings.Version = "1.2.3";
        settings.PackageId = "org.velmora.game";
        // The getter captures the fixture and reads Token when it is called, so a test can change
        // Token after SetUp and see the next GetHeaders follow it.
        settings.MessagingToken = [this] { return Token; };
        BackendSettings::Set(settings);
    }
    void TearDown() override
    {
        // The stored settings hold a lambda that points at this fixture, so they must be replaced
        // before the fixture is destroyed.
        BackendSettings::Set({});
        GameManager::RegisterDevice(nullptr);
        GameManager::SetSocial(nullptr);
        LogicFacadeFixture::TearDown();
    }
};

TEST(RequestFormat, RealsAreWrittenAsPercentPoint15GInTheCLocale)
{
    struct Case {
        double Value;
        const char* Text;
    };
    // Fifteen significant digits are kept, so 123456789012345678 rounds to 1.23456789012346E+17
    // and 0.1 shows no binary tail. The exponent form starts when the exponent is below -4 or
    // reaches 15: 0.0001 and 1e14 stay plain, while 0.00001 and 1e15 do not.
    const Case cases[] = {
        {0, "0"},
        {3, "3"},
        {2.5, "2.5"},
        {0.1, "0.1"},
        {-1.25, "-1.25"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345678.0, "1.23456789012346E+17"},
        {1e15, "1E+15"},
        {100000000000000.0, "100000000000000"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {std::numeric_limits<double>::infinity(), "INF"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Request::FormatReal(c.Value), c.Text) << c.Value;
    // The wire text of a bool is capitalised, unlike the JSON literal; GetBool, tested below,
    // reads "True" as false.
    EXPECT_EQ(Request::FormatBool(true), "True");
    EXPECT_EQ(Request::FormatBool(false), "False");
}

TEST_F(RequestTest, TheRouteGetsOneLeadingSlashLosesOneTrailingOneAndTheBaseOfTheBuildKind)
{
    struct Case {
        const char* Route;
        bool Editor;
        bool Development;
        bool ForceRemote;
        const char* Url;
    };
    // Forcing remote wins over the editor flag and leads to the development address, even when
    // neither build flag is set. Without it, the editor picks the local emulator, a development
    // build the development address, and the rest production. One trailing slash is cut, so
    // "users/login//" still ends in one.
    const Case cases[] = {
        {"users/login", false, false, false, "https://prod.test/api/users/login"},
        {"/users/login/", false, false, false, "https://prod.test/api/users/login"},
        {"users/login//", false, false, false, "https://prod.test/api/users/login/"},
        {"connectDevice", false, true, false, "https://dev.test/api/connectDevice"},
        {"connectDevice", false, false, true, "https://dev.test/api/connectDevice"},
        {"connectDevice", true, false, false, "http://127.0.0.1:5001/api/connectDevice"},
        {"connectDevice", true, true, true, "https://dev.test/api/connectDevice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Url);
        Device->Editor = c.Editor;
        Device->Development = c.Development;
        PlainRequest request;
        request.Path = c.Route;
        EXPECT_EQ(request.GetRoute(c.ForceRemote), c.Url);
    }
}

TEST_F(RequestTest, CommonHeadersComeInOrderAndTheOptionalOnesOnlyWhenTheyApply)
{
    GameManager::Settings().SetUserId("user-9");
    auto social = std::make_shared<SocialStub>();
    GameManager::SetSocial(social);
    ThePlayer().Experience = 1234.5;
    // Keeps the names in their sent order and drops the values, for the checks that are about
    // presence and position.
    auto names = [](const Request::Pairs& headers) {
        std::vector<std::string> result;
        for (const auto& [name, value] : headers)
            result.push_back(name);
        return result;
    };
    PlainRequest request;

    // Token is none and the social stub is signed out, so both optional headers are missing and
    // exp comes last.
    Request::Pairs headers = request.GetHeaders();
    EXPECT_EQ(headers,
        (Request::Pairs{{"userId", "user-9"}, {"deviceId", "device-1"}, {"platform", "android"}, {"version", "1.2.3"},
            {"app_id", "org.velmora.game"}, {"exp", "1234.5"}}));

    Token = "";
    social->SignedIn = true;
    // The token goes in before exp and the game center id after it, which puts them at positions 5
    // and 7 for the value checks below.
    EXPECT_EQ(names(request.GetHeaders()),
        (std::vector<std::string>{
            "userId", "deviceId", "platform", "version", "app_id", "msg_token", "exp", "gamecenterId"}));
    EXPECT_EQ(request.GetHeaders()[5].second, ""); // a stored empty token goes out empty
    Token = "tok";
    // The same request object gives the new token, so headers are built from current state on each
    // call and not stored at construction.
    EXPECT_EQ(request.GetHeaders()[5].second, "tok");
    EXPECT_EQ(request.GetHeaders()[7].second, "gc-7");

    // Token and the social stub are still in place, so exp is the one header that drops out, and
    // gamecenterId moves up to position 6.
    GameManager::ResetState(); // no player record any more
    EXPECT_EQ(names(request.GetHeaders()),
        (std::vector<std::string>{"userId", "deviceId", "platform", "version", "app_id", "msg_token", "gamecenterId"}));
}

TEST_F(RequestTest, OnlyAPostCarriesTheSave)
{
    Testing::LogCapture log;
    PlainRequest post;
    post.Verb = Request::Method::Post;
    post.Save = true;
    Request::Pairs required = post.RequiredParameters();
    // Must stop the test on a wrong size, because the next lines index the first pair.
    ASSERT_EQ(required.size(), 1u);
    EXPECT_EQ(required[0].first, "save");
    // Looks for one quoted member name inside the save text, so the test does not depend on the
    // full layout of the player record.
    EXPECT_NE(required[0].second.find("\"Experience\""), std::string::npos);

    // A save asked for on a Get is reported as an error and left out; the call still returns, with
    // an empty list.
    PlainRequest get;
    get.Save = true;
    EXPECT_TRUE(get.RequiredParameters().empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "IF SAVE IS REQUIRED REQUEST MUST BE A POST METHOD!!!!!!!!!"));
    EXPECT_TRUE(PlainRequest().RequiredParameters().empty());
}

TEST(RequestResponseEnvelope, KeysAreReadUnderTheirWireNamesAndOddMembersStayEmpty)
{
    auto envelope = RequestResponse::Parse(R"({"status":403,"data":{"a":[1,2.5,"x"]},"error":"no",
        "serverTimestamp":1700000000.5,"alert":"hi","user":{"UserId":"u"},"eventsCalendar":[{"Id":1,"StartTs":5}],
        "eventsProgress":{"Progress":{"4":{"EventId":4}}},"guildParty":{"Id":2},"hellMine":{"MineType":3},"reward":{"Items":[]},
        "guild":{"Name":"g"},"unknown":1})");
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->Status, ResponseStatus::Unauthorized);
    // The data member is kept as JSON text, and GetData decodes it later on request.
    EXPECT_EQ(envelope->RawData, R"({"a":[1,2.5,"x"]})");
    EXPECT_EQ(envelope->Error, "no");
    EXPECT_EQ(envelope->Timestamp, 1700000000.5);
    EXPECT_EQ(envelope->Alert, "hi");
    ASSERT_TRUE(envelope->User);
    EXPECT_EQ(envelope->User->UserId, "u");
    ASSERT_TRUE(envelope->EventsCalendar);
    ASSERT_EQ(envelope->EventsCalendar->size(), 1u);
    EXPECT_EQ(envelope->EventsCalendar->front()->StartTs, 5);
    ASSERT_TRUE(envelope->EventProgress);
    EXPECT_EQ(envelope->EventProgress->Progress.size(), 1u);
    ASSERT_TRUE(envelope->GuildParty);
    EXPECT_EQ(envelope->GuildParty->Id, 2);
    ASSERT_TRUE(envelope->HellMine);
    EXPECT_EQ(envelope->HellMine->MineType, 3);
    // An empty Items list still counts as a reward; presence depends on the member, not on its
    // content.
    EXPECT_TRUE(envelope->Reward);
    ASSERT_TRUE(envelope->Guild);
    EXPECT_EQ(envelope->Guild->Name, "g");

    struct Case {
        const char* Text;
        const char* Data;
        std::optional<double> Timestamp;
    };
    // Null data and missing data both give an empty text. A JSON string loses its quotes, so
    // "true" and true end up the same. A timestamp of 0 is a real value, while one of the wrong
    // type is none.
    const Case cases[] = {
        {R"({})", "", std::nullopt},
        {R"({"data":null,"serverTimestamp":null})", "", std::nullopt},
        {R"({"data":5,"serverTimestamp":"soon"})", "5", std::nullopt},
        {R"({"data":true,"serverTimestamp":1e400})", "true", std::nullopt},
        {R"({"data":"true","serverTimestamp":0})", "true", 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        auto parsed = RequestResponse::Parse(c.Text);
        // 1e400 is above the largest double, about 1.8e308, and the whole envelope fails with it,
        // so the data and timestamp in that row are not compared.
        if (std::string(c.Text).find("1e400") != std::string::npos) {
            EXPECT_FALSE(parsed); // out of range: the reader refuses the text
            continue;
        }
        ASSERT_TRUE(parsed);
        EXPECT_EQ(parsed->RawData, c.Data);
        EXPECT_EQ(parsed->Timestamp, c.Timestamp);
        EXPECT_FALSE(parsed->User);
        EXPECT_FALSE(parsed->EventsCalendar);
        EXPECT_FALSE(parsed->EventProgress);
    }
    // Event records of the wrong form are left empty.
    auto odd = RequestResponse::Parse(R"({"eventsCalendar":{"Id":1},"eventsProgress":[1]})");
    ASSERT_TRUE(odd);
    EXPECT_FALSE(odd->EventsCalendar);
    EXPECT_FALSE(odd->EventProgress);
    // An envelope must be a complete JSON object; valid JSON of another kind, such as 5 or [1], is
    // refused like broken text.
    for (const char* notAnEnvelope : {"", "{", "[1]", "5", "\"text\""})
        EXPECT_FALSE(RequestResponse::Parse(notAnEnvelope)) << notAnEnvelope;
}

// The logged error at the end of the getter test spells out this type's name with its namespaces,
// so renaming or moving it changes that expected text.
struct Numbers {
    int A = 0;
    HARROWBY_JSON_FIELDS(A);
};

TEST_F(RequestTest, GettersReadTheWholeDataText)
{
    struct Case {
        const char* Data;
        int Int;
        long long Long;
        double Double;
        bool Bool;
    };
    // The whole text must convert, or the result is zero: "42x" and " 42" give 0, and "2.5" as an
    // integer gives 0, not 2. Overflow gives zero too: 3000000000 exceeds an int's 2147483647 but
    // fits a long long, and 99999999999999999999 fits neither yet reads as 1e20.
    const Case cases[] = {
        {"", 0, 0, 0, false},
        {"42", 42, 42, 42, false},
        {"-7", -7, -7, -7, false},
        {"42x", 0, 0, 0, false},
        {" 42", 0, 0, 0, false},
        {"2.5", 0, 0, 2.5, false},
        {"1e3", 0, 0, 1000, false},
        {"3000000000", 0, 3000000000LL, 3e9, false},
        {"99999999999999999999", 0, 0, 1e20, false},
        {"nan", 0, 0, 0, false},
        {"true", 0, 0, 0, true},
        {"True", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Data);
        RequestResponse response;
        response.RawData = c.Data;
        EXPECT_EQ(response.GetString(), c.Data);
        EXPECT_EQ(response.GetInt(), c.Int);
        EXPECT_EQ(response.GetLong(), c.Long);
        EXPECT_EQ(response.GetDouble(), c.Double);
        EXPECT_EQ(response.GetBool(), c.Bool);
    }

    Testing::LogCapture log;
    RequestResponse response;
    EXPECT_FALSE(response.GetData<Numbers>());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty()); // empty data is no error
    response.RawData = R"({"A":4})";
    EXPECT_EQ(response.GetData<Numbers>()->A, 4);
    // Valid JSON of the wrong form: the result is none, as for empty data, but this time an error
    // is logged.
    response.RawData = "[1]";
    EXPECT_FALSE(response.GetData<Numbers>());
    EXPECT_TRUE(log.Contains(
        Platform::LogLevel::Error, "deserializing json error, QuorlinLogic::(anonymous namespace)::Numbers\r\n"));
}

TEST_F(RequestTest, ACompletionRefreshesEachOwnerInOrderThenCallsBackOnce)
{
    auto templates = std::make_shared<ItemTemplates>();
    auto model = std::make_shared<ItemModel>();
    // The reward in the envelope names TemplateId 7, so a template with that Id is registered
    // before the completion runs.
    model->Id = 7;
    model->Amount = 1;
    templates->Items.push_back(model);
    GameManager::Items().Refresh(templates);
    // Matches the UserId carried by both envelopes below.
    GameManager::Settings().SetUserId("u-1");

    std::vector<std::string> seen;
    auto& events = GameManager::EventManager();
    Backend& backend = GameManager::Backend();
    // Listeners are keyed by the fixture pointer, which the Remove calls at the end use to find
    // them again.
    events.OnUserRefreshed.Add(this, [&] { seen.push_back("user"); });
    events.OnItemClaimed.Add(this, [&](const Item*, double) {
        // The calendar and the mine come before the reward, the progress after it.
        EXPECT_EQ(backend.NewEvents().NewEventsCalendar.Data()->size(), 1u);
        EXPECT_TRUE(backend.HellMine().Data());
        EXPECT_FALSE(backend.NewEvents().EventsProgress.Data());
        seen.push_back("reward");
    });
    events.OnEventsProgressesRefreshed.Add(this, [&] { seen.push_back("progress"); });

    auto envelope = RequestResponse::Parse(R"({"status":200,"user":{"UserId":"u-1"},"eventsCalendar":[{"Id":3}],
        "hellMine":{"MineType":2},"reward":{"Items":[{"TemplateId":7,"Amount":2}]},"eventsProgress":{}})");
    ASSERT_TRUE(envelope);
    PlainRequest request([&](const RequestResponse* response) {
        // The callback gets the very envelope passed to the completion, not a copy.
        EXPECT_EQ(response, envelope.get());
        seen.push_back("callback");
    });
    request.CallOnFinished(envelope.get());
    // The calendar and the mine add no entry here; their place is checked inside the reward
    // listener. The callback comes last, so it sees all the refreshed state.
    EXPECT_EQ(seen, (std::vector<std::string>{"user", "reward", "progress", "callback"}));
    ASSERT_TRUE(backend.LoggedInUser());
    EXPECT_EQ(backend.LoggedInUser()->UserId(), "u-1");

    // A second envelope refreshes the user in place; a second completion only logs.
    seen.clear();
    Testing::LogCapture log;
    PlainRequest again([&](const RequestResponse*) { seen.push_back("callback"); });
    auto next = RequestResponse::Parse(R"({"status":200,"user":{"UserId":"u-1","NickName":"N"}})");
    again.CallOnFinished(next.get());
    // The first completion adds "user" and "callback"; this one adds neither and leaves one log
    // line with the count 2.
    again.CallOnFinished(next.get());
    EXPECT_EQ(seen, (std::vector<std::string>{"user", "callback"}));
    EXPECT_EQ(backend.LoggedInUser()->NickName(), "N");
    EXPECT_EQ(log.CountContaining("Callback wast tried to be called 2 times!"), 1);

    // The listeners capture locals of this test by reference, so they must be gone before it
    // returns. Removing them ahead of the resets below also keeps them from hearing any event
    // those raise.
    events.OnUserRefreshed.Remove(this);
    events.OnItemClaimed.Remove(this);
    events.OnEventsProgressesRefreshed.Remove(this);
    backend.NewEvents().NewEventsCalendar.Refresh(std::make_shared<CalendarModel>());
    backend.NewEvents().EventsProgress.Refresh(nullptr);
    backend.HellMine().Refresh(nullptr);
    GameManager::Items().Refresh(nullptr);
    GameManager::Settings().SetUserId("");
}

} // namespace
} // namespace QuorlinLogic
