// The daily task and milestone reports against a loopback server through the client transport:
// the task claim's report, which changes nothing however it ends, and the milestone claim of a
// running collecting event, granted only on the server's yes and claimable again after an answer
// that a server alert dropped.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/services/BackendTransportFixture.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/support/EventsFixture.hpp"
#include "support/LoopbackServer.hpp"

namespace Velmora::Testing {
namespace {

using QuorlinLogic::GameManager;
using ::Testing::RecordedRequest;
using ::Testing::Reply;

constexpr const char* TASK_ROUTE = "/api/users/eventsProgress/dailyTaskClaimed/";
constexpr const char* MILESTONE_ROUTE = "/api/users/eventsProgress/claimDailyTaskMilestone/";
constexpr int GEMS = 3;

class ProgressionBackendTest : public BackendTransportFixture, public QuorlinLogic::Testing::EventsSetup {
protected:
    void SetUp() override
    {
        BackendTransportFixture::SetUp();
        EmptyEvents();
        auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
        auto gems = std::make_shared<QuorlinLogic::ItemModel>();
        gems->Id = GEMS;
        gems->Amount = 1;
        templates->Items.push_back(gems);
        GameManager::Items().Refresh(templates);
        // One task of 50 points, done; a milestone of 40 points giving 5 gems.
        QuorlinLogic::GameSave save;
        auto task = std::make_shared<QuorlinLogic::DailyTaskModel>();
        task->Id = 1;
        task->Type = QuorlinLogic::TaskType::TapTap;
        task->DailyPoints = 50;
        save.DailyTasks = std::vector<std::shared_ptr<QuorlinLogic::DailyTaskModel>>{task};
        auto milestone = std::make_shared<QuorlinLogic::MilestoneModel>();
        milestone->Id = 7;
        milestone->RequiredScore = 40;
        milestone->Reward = std::make_shared<QuorlinLogic::RewardModel>();
        milestone->Reward->Items.push_back({GEMS, 5});
        save.DailyMilestones = std::vector<std::shared_ptr<QuorlinLogic::MilestoneModel>>{milestone};
        ThePlayer().LastDailyTasksReset = QuorlinLogic::Timer::DayTimestamp();
        Daily().InitializeDailyTasks(save);
    }
    void TearDown() override
    {
        Daily().InitializeDailyTasks(QuorlinLogic::GameSave());
        GameManager::Items().Refresh(nullptr);
        GameManager::Pocket().Premium().Initialize(0);
        EmptyEvents();
        BackendTransportFixture::TearDown();
    }

    static QuorlinLogic::DailyTasks& Daily() { return GameManager::DailyTasks(); }
    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    std::vector<RecordedRequest> RequestsTo(const std::string& path) const
    {
        std::vector<RecordedRequest> found;
        for (const RecordedRequest& request : Server.Requests())
            if (request.Path == path)
                found.push_back(request);
        return found;
    }
};

TEST_F(ProgressionBackendTest, ATaskClaimIsReportedAndAFailedReportChangesNothing)
{
    const Reply answers[] = {Reply{200, R"({"status":200})"}, Reply{500, R"({"status":500})"},
        Reply{200, R"({"status":200,"alert":"Slow down"})"}, Reply{200, "", "application/json", 0, false, true}};
    for (const Reply& answer : answers) {
        Server.ClearRequests();
        ThePlayer().ClaimedDailyTasks.reset();
        Server.SetRoute(TASK_ROUTE, answer);
        ASSERT_TRUE(Daily().GetAll()[0]->Claim(false));
        EXPECT_FALSE(Blocker->Blocked) << "nothing waits for the report";
        Settle();
        std::vector<RecordedRequest> reports = RequestsTo(TASK_ROUTE);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].Method, "GET");
        EXPECT_TRUE(reports[0].Params.empty());
        EXPECT_TRUE(Daily().GetAll()[0]->IsClaimed());
        EXPECT_EQ(Daily().GetCollectedDailyPoints(), 50);
        EXPECT_FALSE(Blocker->Blocked);
    }
}

TEST_F(ProgressionBackendTest, DuringACollectingEventTheMilestoneIsGrantedOnlyOnTheServersYes)
{
    Server.SetRoute(TASK_ROUTE, Reply{200, R"({"status":200})"});
    AddEvent(3).IsDailyQuestMilestoneCollectable = true;
    Register();
    SetCalendar({{3, -60, 3600}});
    ASSERT_TRUE(Daily().GetAll()[0]->Claim(false));
    Settle();

    struct Case {
        const char* Name;
        Reply Answer;
        bool Granted;
    };
    // Each case claims again after the one before: a dropped or refused answer leaves it claimable.
    const Case cases[] = {
        {"a server alert", Reply{200, R"({"status":200,"alert":"Event is over"})"}, false},
        {"an error status", Reply{500, R"({"status":500})"}, false},
        {"no envelope", Reply{200, "not json"}, false},
        // Held past the transport's exchange limit (2 s here): it completes with no answer.
        {"no answer in time", Reply{200, R"({"status":200})", "application/json", 0, true}, false},
        {"ok", Reply{200, R"({"status":200})"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Server.ClearRequests();
        Server.SetRoute(MILESTONE_ROUTE, c.Answer);
        ASSERT_TRUE(Daily().IsMilestoneAbleToBeClaimed(7));
        Daily().ClaimMilestone(7);
        EXPECT_TRUE(Daily().IsClaiming());
        EXPECT_TRUE(Blocker->Blocked);
        Settle();
        std::vector<RecordedRequest> claims = RequestsTo(MILESTONE_ROUTE);
        ASSERT_EQ(claims.size(), 1u);
        EXPECT_EQ(claims[0].Method, "GET");
        EXPECT_EQ(claims[0].Params, (::Testing::Pairs{{"milestoneId", "7"}}));
        EXPECT_FALSE(Daily().IsClaiming());
        EXPECT_FALSE(Blocker->Blocked);
        EXPECT_EQ(Daily().IsMilestoneClaimed(7), c.Granted);
        EXPECT_EQ(Gems(), c.Granted ? 5 : 0);
        Server.ReleaseHeld();
    }
    // Claimed: nothing goes out again.
    Server.ClearRequests();
    Daily().ClaimMilestone(7);
    Settle();
    EXPECT_TRUE(RequestsTo(MILESTONE_ROUTE).empty());
}

TEST_F(ProgressionBackendTest, WithoutARunningCollectingEventTheMilestoneIsGrantedAtOnce)
{
    Server.SetRoute(TASK_ROUTE, Reply{200, R"({"status":200})"});
    AddEvent(3).IsDailyQuestMilestoneCollectable = true;
    Register();
    SetCalendar({{3, 3600, 7200}}); // within the entry window, not running
    ASSERT_TRUE(Daily().GetAll()[0]->Claim(false));
    Settle();
    Server.ClearRequests();
    Daily().ClaimMilestone(7);
    EXPECT_TRUE(Daily().IsMilestoneClaimed(7));
    EXPECT_EQ(Gems(), 5);
    Settle();
    EXPECT_TRUE(RequestsTo(MILESTONE_ROUTE).empty());
}

} // namespace
} // namespace Velmora::Testing
