// The timed events against a loopback server through the client transport: an envelope's calendar
// and progress reach the registry before the completion runs, the quest claim with its shared flag
// and blocker in every way an answer can end, and the collection and milestone reports.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/events/EventCollecting.hpp"
#include "logic/support/EventsFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using ::Testing::RecordedRequest;
using ::Testing::Reply;

// Sends quest claims, world collections and milestone claims to the local server and checks the
// request, the callback's result and the client state left behind. SetUp starts event 2 with two
// finished quests and event 4 with a world collectable, and counts progress refreshes through an
// event hook. Quest claims share one static flag and the screen blocker, so several tests claim
// again or read both after an answer, a failure or a time-out. Where answers vary, a table of
// cases drives the same call once per answer.
constexpr const char* CLAIM_ROUTE = "/api/users/newEvents/claimEventQuest/";
constexpr const char* COLLECT_ROUTE = "/api/users/newEvents/collectWorldItem/";
constexpr const char* MILESTONE_ROUTE = "/api/users/eventsProgress/claimDailyTaskMilestone/";

// An answer of the server and what the caller hears of it.
struct AnswerCase {
    // Shown in the failure trace, so a failing run tells which answer it was.
    const char* Name;
    Reply Answer;
    // The one value the callback is expected to receive.
    bool Result;
};

// Fixture with two running events. The hook below is keyed by the fixture's address, so
// registration in SetUp and removal in TearDown must stay paired.
class EventsBackendTest : public BackendTransportFixture, public QuorlinLogic::Testing::EventsSetup {
protected:
    int ProgressRefreshes = 0;

    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        EmptyEvents();
        // Event 2 runs with quests 21 (done by the counters) and 22; event 4 has a world collectable.
        QuorlinLogic::EventQuestRequirementModel targets;
        // Both quests get this target of 5, and the progress set further down reports 5 used, so
        // 21 and 22 can both be claimed from the start.
        targets.UsedStamina = 5;
        AddEvent(2);
        AddQuest(2, 21, targets);
        AddQuest(2, 22, targets);
        QuorlinLogic::EventBackendConfig& world = AddEvent(4);
        world.IsWorldCollectable = true;
        world.WorldCollectableConfig.CollectableItem = {204, 1};
        Register();
        // Offsets in seconds from now: both events began 10 seconds ago and end in an hour.
        SetCalendar({{2, -10, 3600}, {4, -10, 3600}});
        SetProgress(R"({"Progress":{"2":{"EventId":2,"QuestsProgress":{"UsedStamina":5}}}})");
        // Added after SetProgress, so the refresh caused by the set-up itself is not counted.
        GameManager::EventManager().OnEventsProgressesRefreshed.Add(this, [this] { ++ProgressRefreshes; });
    }
    void TearDown() override
    {
        // The callback captures this fixture, so it must be gone before the fixture is destroyed,
        // or a later refresh would call into a dead object.
        GameManager::EventManager().OnEventsProgressesRefreshed.Remove(this);
        EmptyEvents();
        BackendTransportFixture::TearDown();
    }

    // An envelope of that status carrying a calendar that moves event 2 and a progress that marks
    // quest 21 claimed.
    std::string ClaimedEnvelope(int status = 200) const
    {
        // The times are built from the client's view of server time, so the event is running when
        // the envelope is applied. Its end, 7200 seconds ahead, differs on purpose from SetUp's
        // 3600: a test can tell which calendar is in force.
        const double now = QuorlinLogic::Timer::ServerTimestamp();
        return R"({"status":)" + std::to_string(status) + R"(,"eventsCalendar":[{"Id":2,"StartTs":)"
            + std::to_string(now - 20) + R"(,"EndTs":)" + std::to_string(now + 7200)
            + R"(}],"eventsProgress":{"Progress":{"2":{"EventId":2,"QuestsProgress":{"UsedStamina":5},)"
              R"("ClaimedQuests":[21]}}}})";
    }

    std::vector<RecordedRequest> RequestsTo(const std::string& path) const
    {
        // Filters by exact path, so requests to other routes do not disturb the counts.
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : Server.Requests())
            if (request.Path == path)
                found.push_back(request);
        return found;
    }
};

TEST_F(EventsBackendTest, AnEnvelopeRefreshesTheRegistryBeforeTheCompletion)
{
    Server.SetRoute(CLAIM_ROUTE, Reply{200, ClaimedEnvelope()});
    ProgressRefreshes = 0;
    bool completed = false;
    // The request is built by hand, with quest 21 and then event 2, to put checks inside its
    // completion. Going through the quest's Claim would leave only the state afterwards to look
    // at.
    auto request = std::make_shared<QuorlinLogic::ClaimEventQuestRequest>(
        21, 2, [&](const QuorlinLogic::RequestResponse* response) {
            // A failed ASSERT only leaves this lambda, not the test. Then completed stays false
            // and the check after sending fails as well.
            ASSERT_NE(response, nullptr);
            // Both records are in place when the completion runs.
            EXPECT_EQ(ProgressRefreshes, 1);
            EXPECT_TRUE(QuestOf(2, 21)->IsClaimed());
            // 7200 can only come from the envelope's calendar, since SetUp gave this event 3600
            // seconds.
            EXPECT_EQ(EventOf(2)->CalendarEvent()->SecondsToEnd(), 7200);
            completed = true;
        });
    SendAndRecord(request);
    EXPECT_TRUE(completed);
    // Still one after everything has settled: a single envelope refreshes the progress once, not
    // again after the completion.
    EXPECT_EQ(ProgressRefreshes, 1);
}

TEST_F(EventsBackendTest, AQuestClaimSendsItsIdsAndOneClaimGoesOutAtATime)
{
    // The last argument makes the server hold the answer, which keeps the claim open for as long
    // as the checks need.
    Server.SetRoute(CLAIM_ROUTE, Reply{200, ClaimedEnvelope(), "application/json", 0, true});
    ASSERT_TRUE(QuestOf(2, 21)->IsAbleToBeClaimed());
    ASSERT_TRUE(QuestOf(2, 21)->Claim());
    // Read straight after the call: the screen is blocked as soon as the claim starts, without
    // waiting for the server.
    EXPECT_TRUE(Blocker->Blocked);
    ASSERT_TRUE(Server.WaitForRequests(1));
    // While the answer is held, no other claim of any quest is sent.
    EXPECT_FALSE(QuestOf(2, 21)->Claim());
    // Quest 22 has met its target too, so the only thing that refuses it here is the claim of
    // quest 21 still being open.
    EXPECT_FALSE(QuestOf(2, 22)->Claim());
    // Static, so it speaks for all quests and not for one of them.
    EXPECT_TRUE(QuorlinLogic::EventQuest::IsClaiming());

    Server.ReleaseHeld();
    Settle();
    std::vector<RecordedRequest> claims = RequestsTo(CLAIM_ROUTE);
    ASSERT_EQ(claims.size(), 1u);
    EXPECT_EQ(claims[0].Method, "GET");
    EXPECT_EQ(claims[0].Params, (::Testing::Pairs{{"questId", "21"}}));
    EXPECT_EQ(claims[0].Header("eventId"), "2");
    EXPECT_FALSE(QuorlinLogic::EventQuest::IsClaiming());
    EXPECT_FALSE(Blocker->Blocked);
    EXPECT_TRUE(QuestOf(2, 21)->IsClaimed());
    EXPECT_TRUE(Alerts->Shown.empty());
    // The claimed quest sends nothing again; the other one may go now.
    Server.SetRoute(CLAIM_ROUTE, Reply{200, R"({"status":200})"});
    // Refused for a different reason than before: the flag is free, but the envelope marked quest
    // 21 as claimed.
    EXPECT_FALSE(QuestOf(2, 21)->Claim());
    EXPECT_TRUE(QuestOf(2, 22)->Claim());
    Settle();
    // Requests were not cleared in between, so the two are the first claim of 21 and the later one
    // of 22.
    EXPECT_EQ(RequestsTo(CLAIM_ROUTE).size(), 2u);
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(EventsBackendTest, EveryWayAClaimEndsReleasesTheFlagAndTheBlocker)
{
    struct Case {
        const char* Name;
        Reply Answer;
        // The whole list shown in the case. A server alert appears with a leading "!" and without
        // the quest's own alert beside it.
        std::vector<std::string> Alerts;
    };
    // Each case claims again after the one before: a dropped answer must not leave the flag set.
    const Case cases[] = {
        {"a server alert", Reply{200, R"({"status":200,"alert":"Event is over"})"}, {"!Event is over"}},
        {"an error status", Reply{500, R"({"status":500})"}, {"ALERT_COULDNT_CLAIM_QUEST"}},
        {"a refusal in the envelope", Reply{200, R"({"status":403})"}, {"ALERT_COULDNT_CLAIM_QUEST"}},
        {"no envelope", Reply{200, "not json"}, {"ALERT_COULDNT_CLAIM_QUEST"}},
        {"a broken connection", Reply{200, "", "application/json", 0, false, true}, {"ALERT_COULDNT_CLAIM_QUEST"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Alerts->Shown.clear();
        Server.ClearRequests();
        Server.SetRoute(CLAIM_ROUTE, c.Answer);
        // This also tests the case before: had the flag been left set, Claim would return false
        // and the test would stop here.
        ASSERT_TRUE(QuestOf(2, 21)->Claim());
        Settle();
        EXPECT_EQ(Alerts->Shown, c.Alerts);
        EXPECT_FALSE(QuorlinLogic::EventQuest::IsClaiming());
        EXPECT_FALSE(Blocker->Blocked);
        // None of these answers carries progress, so the quest stays unclaimed and the next case
        // can claim it again.
        EXPECT_FALSE(QuestOf(2, 21)->IsClaimed());
        // Exactly one request per case, so a failed claim is not repeated by itself, not even
        // after a broken connection.
        EXPECT_EQ(RequestsTo(CLAIM_ROUTE).size(), 1u);
    }
}

TEST_F(EventsBackendTest, AClaimWithoutAnAnswerEndsAtTheTimeOut)
{
    // A successful answer that is held and never released during the claim, so the time-out alone
    // decides how it ends.
    Server.SetRoute(CLAIM_ROUTE, Reply{200, ClaimedEnvelope(), "application/json", 0, true});
    ASSERT_TRUE(QuestOf(2, 21)->Claim());
    Settle(); // the transport's exchange limit (2 s here) ends it with no answer
    // To the player a missing answer looks the same as a refused claim.
    EXPECT_EQ(Alerts->Shown, std::vector<std::string>{"ALERT_COULDNT_CLAIM_QUEST"});
    EXPECT_FALSE(QuorlinLogic::EventQuest::IsClaiming());
    EXPECT_FALSE(Blocker->Blocked);
    // Let go only after the checks, so everything above was seen without an answer.
    Server.ReleaseHeld();
}

TEST_F(EventsBackendTest, TheWorldCollectionAndTheMilestoneClaimGoOutAsTheServerExpects)
{
    Server.SetRoute(COLLECT_ROUTE, Reply{200, R"({"status":200})"});
    ASSERT_TRUE(EventOf(4)->CollectWorldItem());
    Settle();
    std::vector<RecordedRequest> collected = RequestsTo(COLLECT_ROUTE);
    ASSERT_EQ(collected.size(), 1u);
    EXPECT_EQ(collected[0].Method, "GET");
    // The request has no parameters at all: the event is named by the header alone.
    EXPECT_TRUE(collected[0].Params.empty());
    EXPECT_EQ(collected[0].Header("eventId"), "4");

    const AnswerCase cases[] = {
        {"ok", Reply{200, R"({"status":200})"}, true},
        {"an error status", Reply{500, R"({"status":500})"}, false},
        {"no envelope", Reply{200, ""}, false},
        {"a server alert", Reply{200, R"({"status":200,"alert":"No milestone"})"}, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Server.SetRoute(MILESTONE_ROUTE, c.Answer);
        std::vector<bool> results;
        // The registry reports only through this callback, so each kind of answer must turn into
        // one true or false.
        Registry().ClaimDailyQuestEventMilestone(3, [&](bool ok) { results.push_back(ok); });
        Settle();
        // Compared as a vector of one, so a missing or a second call fails just like a wrong
        // value.
        EXPECT_EQ(results, std::vector<bool>{c.Result});
        std::vector<RecordedRequest> claims = RequestsTo(MILESTONE_ROUTE);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].Params, (::Testing::Pairs{{"milestoneId", "3"}}));
        // Unlike the world collection above, a milestone claim belongs to no single event and must
        // go out without the header.
        EXPECT_FALSE(claims[0].Header("eventId"));
        EXPECT_FALSE(Blocker->Blocked) << "the caller blocks, not the registry";
    }
}

TEST_F(EventsBackendTest, ACollectedElementIsReportedForItsEventAndAnsweredOnce)
{
    // Only the event id is filled in; it is what ties the element to event 4 and its header.
    auto model = std::make_shared<QuorlinLogic::EventCollectingCollectedElementModel>();
    model->EventId = 4;
    QuorlinLogic::EventCollectingCollectedElement element(model);
    const AnswerCase cases[] = {
        {"ok", Reply{200, R"({"status":200})"}, true},
        {"an error status", Reply{500, R"({"status":500})"}, false},
        {"a server alert", Reply{200, R"({"status":200,"alert":"Gone"})"}, false},
    };
    LogInWithVip(0);
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Server.SetRoute(COLLECT_ROUTE, c.Answer);
        std::vector<bool> fromCalendar;
        std::vector<bool> fromElement;
        // The same element is reported in two ways, through the calendar's event and, on the next
        // line, by the element itself. Both are sent before Settle, so two requests are open
        // together and each must get its own answer.
        Registry().NewEventsCalendar.GetEvent(4)->CollectElement(element, [&](bool ok) { fromCalendar.push_back(ok); });
        element.ReportClick([&](bool ok) { fromElement.push_back(ok); });
        Settle();
        EXPECT_EQ(fromCalendar, std::vector<bool>{c.Result});
        EXPECT_EQ(fromElement, std::vector<bool>{c.Result});
        std::vector<RecordedRequest> reports = RequestsTo(COLLECT_ROUTE);
        // One request for each way of reporting; neither swallows or merges with the other.
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_EQ(reports[0].Header("eventId"), "4");
    }
}

} // namespace
} // namespace Velmora::Testing
