// The guild party's rules without a server: the day bounds on the server's UTC day, points with
// their rounding and single-precision narrowing, cooldowns, member scores and the ranking, the
// insert refusals in order (the holding check included), milestones, the boost and the caches.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Item.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/GuildViews.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/SocialFixture.hpp"
#include "logic/social/UserScore.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic {
namespace {

using Testing::SocialFixture;

// Adds a recorder for the party's answers to the social fixture. Record returns a callback that
// appends to Results, so a test can check both how often it was called and with what. The callback
// holds the fixture's address and must not be kept beyond the test. The members are public because
// the tables' Arrange functions reach them from outside.
class GuildPartyTest : public SocialFixture {
public:
    std::vector<bool> Results;
    GuildParty::Result Record()
    {
        return [this](bool result) { Results.push_back(result); };
    }
};

// Both bounds are exclusive: a party created, or a save opened, exactly at the day start still
// belongs to the day before. DAY is that start, the server's midnight.
TEST_F(GuildPartyTest, TheDayStartsAtTheServersUtcMidnight)
{
    LogIn(true, true);
    // A stale party: created at or before the day start.
    TodaysParty(DAY);
    EXPECT_TRUE(Party().IsNeededToBeRefreshed());
    TodaysParty(DAY + 1);
    EXPECT_FALSE(Party().IsNeededToBeRefreshed());
    // Having no party record at all also counts as needing a refresh.
    Party().Refresh(nullptr);
    EXPECT_TRUE(Party().IsNeededToBeRefreshed());

    // A save opened at the day start counts as not opened; one second later it is.
    TodaysParty();
    Opened(DAY);
    EXPECT_FALSE(Party().IsOpened());
    Opened(DAY + 1);
    EXPECT_TRUE(Party().IsOpened());
    // A party runs for 7200 seconds from its opening. Half a second before the end it is still
    // active, and the time left is rounded up to 1.
    At(DAY + 1 + 7199.5);
    EXPECT_TRUE(Party().IsActive());
    EXPECT_EQ(Party().SecondsLeftTillFinish(), 1);
    // At exactly 7200 seconds it is over; the end itself is not part of the run.
    At(DAY + 1 + 7200);
    EXPECT_FALSE(Party().IsActive());
    EXPECT_TRUE(Party().IsFinished());

    // The device clock runs three hours ahead of the server: the day is still the server's.
    Timer::UpdateServerTimestamp(Now);
    At(Now + 3 * 3600);
    Timer::UpdateServerTimestamp(DAY + 7300);
    EXPECT_DOUBLE_EQ(GuildParty::DayStart(), DAY);
    // 7300 seconds of the server's day have passed, so 79100 are left. Counted on the device
    // clock, which stands at DAY + 18001, it would be 68399.
    EXPECT_EQ(Party().SecondsLeftToNextDay(), 86400 - 7300);
    EXPECT_TRUE(Party().IsOpened());
}

// The refusals run through membership, rank, time of day and an earlier opening. A refused call
// still calls back, so the caller is not left waiting, and sends no request.
TEST_F(GuildPartyTest, OpeningNeedsMoreThanTheLastHourAndIsRefusedInOrder)
{
    TodaysParty();
    Testing::LogCapture capture;

    // Not in a guild; then a member who is neither leader nor officer.
    LogIn(false);
    int calls = 0;
    Party().OpenParty([&] { ++calls; });
    // A plain member is refused with a log line and no alert, which is why the list below holds
    // only the alert of the first call.
    LogIn(true, false);
    Party().OpenParty([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_GUILD_PARTY_NOT_IN_GUILD"}));
    EXPECT_TRUE(capture.Contains("user is not a leader and is not officer but could open the guild"));

    // The leader with 3600.9 seconds left is refused, with 3601 allowed.
    LogIn(true, true);
    Alerts->Shown.clear();
    At(DAY + 86400 - 3600.9);
    // The last 3600 seconds of the day are closed. The part of a second does not count: 3600.9
    // leaves nothing above the hour, while 3601 leaves one second.
    EXPECT_EQ(Party().SecondsLeftTillOpeningIsPossible(), 0);
    Party().OpenParty([&] { ++calls; });
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_GUILD_PARTY_CAN_BE_OPENED_HOURS"}));
    EXPECT_TRUE(Network->Sent.empty());
    At(DAY + 86400 - 3601);
    Party().OpenParty([&] { ++calls; });
    // Asserted and not just expected, because the next line reads the first request.
    ASSERT_EQ(Network->Sent.size(), 1u);
    EXPECT_TRUE(dynamic_cast<OpenGuildPartyRequest*>(Network->Sent[0].get()));

    // Opened today already.
    Opened(DAY + 60);
    // Enough of the day is still left here, so the alert can only come from the save opened at DAY
    // + 60. The count of requests stays at the one sent before.
    Alerts->Shown.clear();
    Party().OpenParty([&] { ++calls; });
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_GUILD_PARTY_ALREADY_OPENED"}));
    EXPECT_EQ(Network->Sent.size(), 1u);
}

// The amount is rounded first, halves going to the even number, then multiplied by the narrowed
// points per item, doubled when boosted and floored last. Three items at 1.5 give 4.5 and so 4
// points, but 9 when boosted; flooring before doubling would give 8.
TEST_F(GuildPartyTest, PointsRoundHalfToEvenNarrowPointsToSinglePrecisionAndDoubleBeforeTheFloor)
{
    struct Case {
        double Amount;
        double PointsPerItem;
        bool Boosted;
        double Points;
    };
    // In the 0.7 row only the points per item are single precision. The product is just under 7
    // and floors to 6; if the product were narrowed as well, it would round up to 7.
    const Case cases[] = {
        {2.5, 1, false, 2}, {3.5, 1, false, 4}, {3, 1.5, false, 4}, {3, 1.5, true, 9},
        {10, 0.7, false, 6}, // 0.7f is slightly below 0.7
        {0.5, 1, false, 0}, {5, 0.5, true, 5}, // r × p = 2.5: doubled before the floor
    };
    for (const Case& c : cases) {
        // Only the points per item change from row to row; the other fields of the ingredient stay
        // the same.
        GuildPartyIngredient ingredient(std::make_shared<GuildPartyIngredientModel>(
            GuildPartyIngredientModel{FLOUR, 1, 1.0f, c.PointsPerItem, 50}));
        EXPECT_EQ(ingredient.GetPointsForAmount(c.Amount, c.Boosted), c.Points)
            << c.Amount << " x " << c.PointsPerItem << (c.Boosted ? " boosted" : "");
    }
}

// The cooldown grows with the amount inserted: 30 seconds for each flour and 10 for each sugar in
// this fixture. Ten flour make 300 seconds, and the five sugar of u-2 make 50.
TEST_F(GuildPartyTest, AnInsertCoolsDownThatIngredientForThatMemberOnly)
{
    LogIn();
    TodaysParty();
    Opened(DAY + 100, 10, {{"user-1", FLOUR, 10, DAY + 1000, false}, {"u-2", SUGAR, 5, DAY + 1000, false}});
    // The moment of both inserts, so the whole cooldown is still to come and the progress stands
    // at 1.
    At(DAY + 1000);
    GuildPartyIngredient* flour = Party().GetIngredientById(FLOUR);
    GuildPartyIngredient* sugar = Party().GetIngredientById(SUGAR);
    ASSERT_TRUE(flour && sugar);
    EXPECT_EQ(flour->GetCooldown(), 300);
    EXPECT_EQ(flour->GetTotalCooldownTime(), 300);
    EXPECT_FLOAT_EQ(flour->GetCooldownProgress(), 1.0f);
    EXPECT_FALSE(Party().IsAbleToInsertIngredient(FLOUR, 1));
    // Sugar was inserted by another member only.
    EXPECT_EQ(sugar->GetCooldown(), 0);
    EXPECT_FLOAT_EQ(sugar->GetCooldownProgress(), 0.0f);
    // 50 is the largest amount allowed at once and is itself accepted.
    EXPECT_TRUE(Party().IsAbleToInsertIngredient(SUGAR, 50));
    EXPECT_FALSE(Party().IsAbleToInsertIngredient(SUGAR, 50.5)); // above PossibleAmountToInsert
    EXPECT_FALSE(Party().IsAbleToInsertIngredient(BOOSTER, 1)); // not an ingredient
    // The same sugar that is free for user-1 is cooling down for u-2, so the time left is looked
    // up by member and ingredient together.
    EXPECT_EQ(Party().GetCooldownLeftForIngredient("u-2", SUGAR), 50);

    // Half of the 300 seconds has passed. The progress runs down from 1 to 0 with the time left
    // and does not count up.
    At(DAY + 1150);
    EXPECT_EQ(flour->GetCooldown(), 150);
    EXPECT_FLOAT_EQ(flour->GetCooldownProgress(), 0.5f);
    // The insert is possible again at the very second the cooldown ends.
    At(DAY + 1300);
    EXPECT_EQ(flour->GetCooldown(), 0);
    EXPECT_TRUE(Party().IsAbleToInsertIngredient(FLOUR, 1));

    // A new guild record with a newer insert is seen at once: the replacement clears the cache.
    GuildRecord->GuildPartySave->Log->insert(GuildRecord->GuildPartySave->Log->begin(),
        std::make_shared<GuildPartyLogLineModel>(GuildPartyLogLineModel{"user-1", FLOUR, 2, DAY + 1300, false}));
    ReplaceGuild();
    // Two flour cool down for 60 seconds, counted from the new line at DAY + 1300. The ingredient
    // object fetched earlier is still the right one, because the party record has not been
    // replaced.
    EXPECT_EQ(flour->GetCooldown(), 60);
}

// Scores are worked out from the log lines with the ingredient points: flour gives 1 each and
// sugar 1.5. The boost is taken from the line itself, so two flour logged as boosted give user-1
// four points.
TEST_F(GuildPartyTest, MemberScoresCountTodaysIngredientsAndRankMembersByScoreThenExperience)
{
    LogIn();
    TodaysParty();
    Opened(DAY + 100, 0,
        {
            {"u-3", SUGAR, 2, DAY + 900, false}, // 3 points
            {"u-2", FLOUR, 3, DAY + 800, false}, // 3 points
            {"user-1", FLOUR, 2, DAY + 700, true}, // 4 points
            {"user-1", BOOSTER, 40, DAY + 600, false}, // not an ingredient of today's party
            {"u-4", FLOUR, 0.5, DAY + 500, false}, // 0 points
        });
    EXPECT_EQ(Party().GetScoreForGuildMember("user-1"), 4);
    // Half a flour rounds to 0, and a member without points is left out of the ranking below.
    EXPECT_EQ(Party().GetScoreForGuildMember("u-4"), 0);
    EXPECT_TRUE(Party().IsAnyIngredientInsertedByUser());

    const auto& ranking = Party().Leaderboard();
    std::vector<std::string> order;
    // Puts user, rank and score into one text per row, so a single comparison checks all three and
    // the order.
    for (const auto& row : ranking)
        order.push_back(row->UserId() + "#" + std::to_string(row->Rank()) + "=" + std::to_string(int(row->Score())));
    // u-2 and u-3 tie on score; u-2 has more experience.
    EXPECT_EQ(order, (std::vector<std::string>{"user-1#1=4", "u-2#2=3", "u-3#3=3"}));
    // Compares addresses, not contents: the second call has to hand out the very same list.
    EXPECT_EQ(&Party().Leaderboard(), &ranking); // kept until the guild changes
}

// Several rows fail more than one check, which is what fixes the order. The banned user has no
// opened party either, and in the rows for an unopened party and for time up no flour is held, yet
// the alert names the earlier reason.
TEST_F(GuildPartyTest, InsertRefusalsComeInOrderAndSendNothing)
{
    TodaysParty();
    Testing::LogCapture capture;
    struct Case {
        const char* Name;
        std::function<void(GuildPartyTest&)> Arrange;
        const char* Alert; // none: no alert
    };
    const Case cases[] = {
        {"banned",
            [](GuildPartyTest& t) {
                t.LogIn();
                t.UserRecord->IsBanned = true;
            },
            "YOU_ARE_BANNED"},
        {"no guild", [](GuildPartyTest& t) { t.LogIn(false); }, "ALERT_GUILD_PARTY_NOT_IN_GUILD"},
        {"not opened", [](GuildPartyTest& t) { t.LogIn(); }, "ALERT_GUILD_PARTY_NOT_OPENED"},
        {"time up",
            [](GuildPartyTest& t) {
                t.LogIn();
                // Opened at DAY + 36000, so its 7200 seconds end at DAY + 43200.
                t.Opened(DAY + 43200 - 7200);
            },
            "ALERT_GUILD_PARTY_TIME_UP"},
        {"cooling down",
            [](GuildPartyTest& t) {
                t.LogIn();
                // Ten flour at DAY + 43100 cool down until DAY + 43400. The party is running and
                // enough flour is held, so the cooldown is the only reason left to refuse.
                t.Opened(DAY + 40000, 0, {{"user-1", FLOUR, 10, DAY + 43100, false}});
                t.Owned().AddItem(FLOUR, 10);
            },
            nullptr},
        {"holds too little",
            [](GuildPartyTest& t) {
                t.LogIn();
                t.Opened(DAY + 40000);
                t.Owned().AddItem(FLOUR, 2);
            },
            "NOT_ENOUGH_ITEM_ALERT:NAME_101"},
    };
    for (const Case& c : cases) {
        // The holdings last from row to row, so flour given by an earlier row is taken out first.
        Owned().Spend(FLOUR, Owned().GetAmount(FLOUR));
        c.Arrange(*this);
        // Cleared after Arrange, so that only what the insert itself shows is compared.
        Alerts->Shown.clear();
        Results.clear();
        // The holding check works on the rounded amount. 2.5 rounds to 2, which the two flour held
        // would cover, so that row asks for 3.5, which rounds to 4.
        Party().InsertIngredient(FLOUR, 2.5 + (std::string(c.Name) == "holds too little" ? 1 : 0), Record());
        EXPECT_EQ(Results, (std::vector<bool>{false})) << c.Name;
        EXPECT_TRUE(Network->Sent.empty()) << c.Name;
        // A refusal comes before the screen is blocked, so there is nothing to unblock afterwards.
        EXPECT_TRUE(Blocker->Plain.empty()) << c.Name;
        EXPECT_EQ(Alerts->Shown, c.Alert ? std::vector<std::string>{c.Alert} : std::vector<std::string>{}) << c.Name;
    }
    EXPECT_TRUE(capture.Contains("Item wasn't able to be inserted but somehow button was opened for click."));
}

// Plays the server by hand: the request is caught, an answer with the guild after the insert is
// prepared, and CallOnFinished delivers it. Items, task and refresh are checked only after that.
TEST_F(GuildPartyTest, AnAcceptedInsertSpendsTheRoundedAmountCountsTheTaskAndReplacesTheGuild)
{
    LogIn();
    TodaysParty();
    Opened(DAY + 40000);
    Owned().AddItem(SUGAR, 10);
    Party().BoostParty();
    auto answer = std::make_shared<RequestResponse>();
    answer->Status = ResponseStatus::Ok;
    // The server's guild after the insert (the player's guild object keeps the record before it).
    GuildModel after = *GuildRecord;
    // Copying the guild record copies only the pointer to its party save. Without a save of its
    // own, changing the log below would change the player's record before the answer arrives.
    after.GuildPartySave = std::make_shared<GuildPartySaveModel>(*GuildRecord->GuildPartySave);
    after.GuildPartySave->Log = std::vector<std::shared_ptr<GuildPartyLogLineModel>>{
        std::make_shared<GuildPartyLogLineModel>(GuildPartyLogLineModel{"user-1", SUGAR, 3.5, Now, true})};
    answer->RawData = GameManager::Serializer()->Serialize(after, false);
    int guildRefreshes = 0;
    GameManager::EventManager().OnGuildRefreshed.Add(this, [&] { ++guildRefreshes; });

    Party().InsertIngredient(SUGAR, 3.5, Record());
    ASSERT_EQ(Network->Sent.size(), 1u);
    auto* sent = dynamic_cast<InsertIngredientRequest*>(Network->Sent[0].get());
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->Value<2>(), true); // the boost noted when sent
    Network->Sent[0]->CallOnFinished(answer.get());
    // The handler refers to a local counter, so it has to be removed before the test ends.
    GameManager::EventManager().OnGuildRefreshed.Remove(this);

    EXPECT_EQ(Results, (std::vector<bool>{true}));
    EXPECT_EQ(Owned().GetAmount(SUGAR), 6); // 3.5 rounds to 4
    // 4 × 1.5 doubled.
    EXPECT_EQ(ThePlayer().DailyTasksProgress.value_or(std::map<TaskType, double>{})[TaskType::DonateGuildParty], 12);
    EXPECT_EQ(guildRefreshes, 1);
    // The cooldown takes the amount as logged, without rounding: 3.5 sugar at 10 seconds each are
    // 35, where the rounded 4 would be 40.
    EXPECT_EQ(Party().GetCooldownLeftForIngredient("user-1", SUGAR), 35);

    // An answer without a guild spends nothing.
    answer->RawData = "true";
    At(Now + 100);
    // The clock has moved past the 35 seconds, so the request is sent and it is the answer that
    // fails. Its status is still Ok; data that holds no guild is enough to report false and keep
    // the sugar.
    Party().InsertIngredient(SUGAR, 1, Record());
    Network->Sent.back()->CallOnFinished(answer.get());
    EXPECT_EQ(Results, (std::vector<bool>{true, false}));
    EXPECT_EQ(Owned().GetAmount(SUGAR), 6);
}

// The answer brings the same guild twice, once in its envelope and once in its data. Listeners
// must still hear of it once, and find a ranking they can read when they do.
TEST_F(GuildPartyTest, AnAnswerWithTheGuildInItsEnvelopeAndItsDataRaisesTheRefreshOnceAndClearsTheRanking)
{
    LogIn();
    TodaysParty();
    Opened(DAY + 40000);
    Owned().AddItem(SUGAR, 10);
    // Holding the row keeps it alive after the ranking is dropped, so a new row cannot take its
    // address and be mistaken for it in the comparison at the end.
    const std::shared_ptr<UserScore> before = Party().Leaderboard().empty() ? nullptr : Party().Leaderboard().front();
    const auto* ranking = &Party().Leaderboard();
    auto answer = std::make_shared<RequestResponse>();
    answer->Status = ResponseStatus::Ok;
    GuildModel after = *GuildRecord;
    answer->RawData = GameManager::Serializer()->Serialize(after, false);
    answer->Guild = std::make_shared<GuildModel>(after);
    int guildRefreshes = 0;
    std::size_t rankingSeen = 0;
    // The handler reads the ranking during the event, which checks the state that listeners see
    // and not only the one after the call has returned.
    GameManager::EventManager().OnGuildRefreshed.Add(this, [&] {
        ++guildRefreshes;
        rankingSeen = Party().Leaderboard().size();
    });

    Party().InsertIngredient(SUGAR, 2, Record());
    ASSERT_EQ(Network->Sent.size(), 1u);
    Network->Sent[0]->CallOnFinished(answer.get());
    GameManager::EventManager().OnGuildRefreshed.Remove(this);

    EXPECT_EQ(Results, (std::vector<bool>{true}));
    EXPECT_EQ(guildRefreshes, 1) << "the envelope's guild and the data's: one refresh, after the answer";
    EXPECT_EQ(rankingSeen, ranking->size());
    if (before) {
        EXPECT_NE(Party().Leaderboard().front(), before) << "the ranking was built anew from the new guild";
    }
}

// Reaching a milestone depends on the points of the whole party, claiming it on the user having
// points too. The first part has points from u-2 alone, the second adds an insert of user-1.
TEST_F(GuildPartyTest, MilestonesNeedTheUsersOwnPointsAndAreClaimedOnce)
{
    LogIn();
    TodaysParty();
    Opened(DAY + 100, 150, {{"u-2", FLOUR, 50, DAY + 200, false}});
    GuildPartyMilestone& first = *Party().Milestones()[0];
    GuildPartyMilestone& second = *Party().Milestones()[1];
    // 150 points against the 100 that the first milestone needs. The second is out of reach at
    // 150.
    EXPECT_FLOAT_EQ(first.GetProgress(), 1.5f);
    // True although user-1 has no points yet: this answer covers the party's progress, and the
    // demand for an own point is made only when claiming.
    EXPECT_TRUE(first.GetIsAbleToBeClaimed());
    EXPECT_FALSE(second.GetIsAbleToBeClaimed());

    int calls = 0;
    first.ClaimReward([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_GUILD_PARTY_MILESTONE_1_POINT_REQ"}));
    EXPECT_TRUE(Network->Sent.empty());

    // With an insert of its own the claim is sent; its success grants the reward once.
    GuildRecord->GuildPartySave->Log->push_back(
        std::make_shared<GuildPartyLogLineModel>(GuildPartyLogLineModel{"user-1", FLOUR, 1, DAY + 300, false}));
    // The record was changed in place; replacing the guild makes the party count the new line.
    ReplaceGuild();
    const double gems = GameManager::Pocket().Premium().Amount();
    first.ClaimReward([&] { ++calls; });
    ASSERT_EQ(Network->Sent.size(), 1u);
    // Added only after the request has been sent, so the milestone was unclaimed when it was asked
    // for. From here the record serves as the server's guild in the answer.
    GuildRecord->GuildPartySave->Claims->push_back(
        std::make_shared<MilestoneClaimModel>(MilestoneClaimModel{"user-1", 1, Now}));
    auto answer = std::make_shared<RequestResponse>();
    answer->Status = ResponseStatus::Ok;
    answer->RawData = GameManager::Serializer()->Serialize(*GuildRecord, false);
    Network->Sent[0]->CallOnFinished(answer.get());
    EXPECT_EQ(calls, 1); // the caller is not called back on this path
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), gems + 10);
    EXPECT_EQ(ThePlayer().NumberOfGuildPartyMilestonesClaimed, 1u);
    EXPECT_TRUE(first.IsClaimed());
    // Blocked once while the request was under way and released once after the answer; the refused
    // claim before it left no trace here.
    EXPECT_TRUE(Blocker->Plain == (std::vector<bool>{true, false}));

    // Claimed: refused locally.
    Alerts->Shown.clear();
    Results.clear();
    // Asks the party directly by the milestone's number, a path that does report to its caller,
    // here with false.
    Party().ClaimMilestone(1, Record());
    EXPECT_EQ(Results, (std::vector<bool>{false}));
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_MILESTONE_ALREADY_CLAIMED"}));
    EXPECT_EQ(Network->Sent.size(), 1u);
}

// Every row asks twice. First the query has to name the reason without showing or logging
// anything, then the real request with the same arguments has to show exactly that reason, call
// back once and send nothing.
TEST_F(GuildPartyTest, TheRequestQueriesAnswerTheRefusalEachRequestShowsAndShowNothingThemselves)
{
    TodaysParty();
    enum class Ask { Open, Insert, Claim, ClaimReward };
    // A row has either an alert or a log line, never both, since a refusal is either shown to the
    // user or only written down.
    struct Case {
        const char* Name;
        Ask Asked;
        std::function<void(GuildPartyTest&)> Arrange;
        const char* Alert; // none: no alert
        const char* Line; // the log line instead, or none
    };
    const Case cases[] = {
        {"claim: no guild", Ask::Claim, [](GuildPartyTest& t) { t.LogIn(false); }, "ALERT_GUILD_PARTY_NOT_IN_GUILD",
            nullptr},
        {"claim: not opened", Ask::Claim, [](GuildPartyTest& t) { t.LogIn(); }, "ALERT_GUILD_PARTY_NOT_OPENED",
            nullptr},
        {"claim: claimed already", Ask::Claim,
            [](GuildPartyTest& t) {
                t.LogIn();
                t.Opened(DAY + 100, 150);
                t.GuildRecord->GuildPartySave->Claims->push_back(
                    std::make_shared<MilestoneClaimModel>(MilestoneClaimModel{"user-1", 1, DAY + 200}));
                // The claim was added to the record directly, so the guild is replaced for the
                // party to see it.
                t.ReplaceGuild();
            },
            "ALERT_MILESTONE_ALREADY_CLAIMED", nullptr},
        {"milestone: no point of the user's own", Ask::ClaimReward,
            [](GuildPartyTest& t) {
                t.LogIn();
                // The party has its 150 points but no log line, so the milestone is reached while
                // user-1 has contributed nothing.
                t.Opened(DAY + 100, 150);
            },
            "ALERT_GUILD_PARTY_MILESTONE_1_POINT_REQ", nullptr},
        {"insert: banned", Ask::Insert,
            [](GuildPartyTest& t) {
                t.LogIn();
                t.UserRecord->IsBanned = true;
            },
            "YOU_ARE_BANNED", nullptr},
        {"insert: time up", Ask::Insert,
            [](GuildPartyTest& t) {
                t.LogIn();
                t.Opened(DAY + 43200 - 7200);
            },
            "ALERT_GUILD_PARTY_TIME_UP", nullptr},
        {"insert: cooling down", Ask::Insert,
            [](GuildPartyTest& t) {
                t.LogIn();
                t.Opened(DAY + 40000, 0, {{"user-1", FLOUR, 10, DAY + 43100, false}});
                t.Owned().AddItem(FLOUR, 10);
            },
            nullptr, "Item wasn't able to be inserted but somehow button was opened for click."},
        {"insert: holds too little", Ask::Insert,
            [](GuildPartyTest& t) {
                t.LogIn();
                t.Opened(DAY + 40000);
                t.Owned().AddItem(FLOUR, 2);
            },
            "NOT_ENOUGH_ITEM_ALERT:NAME_101", nullptr},
        {"open: a plain member", Ask::Open, [](GuildPartyTest& t) { t.LogIn(true, false); }, nullptr,
            "user is not a leader and is not officer but could open the guild"},
        {"open: opened already", Ask::Open,
            [](GuildPartyTest& t) {
                t.LogIn(true, true);
                t.Opened(DAY + 60);
            },
            "ALERT_GUILD_PARTY_ALREADY_OPENED", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The flour held and the party record are put back before each Arrange, so a row does not
        // depend on the ones before it.
        Owned().Spend(FLOUR, Owned().GetAmount(FLOUR));
        TodaysParty();
        c.Arrange(*this);
        Alerts->Shown.clear();
        // Started after Arrange and used for both halves of the row: the line must be missing
        // after the query and present after the request.
        Testing::LogCapture capture;
        Refused refusal;
        switch (c.Asked) {
        case Ask::Open:
            refusal = Party().OpenPartyRefusal();
            break;
        case Ask::Insert:
            refusal = Party().InsertIngredientRefusal(FLOUR, 3);
            break;
        case Ask::Claim:
            refusal = Party().ClaimMilestoneRefusal(1);
            break;
        case Ask::ClaimReward:
            refusal = Party().Milestones()[0]->ClaimRefusal();
            break;
        }
        // Asserted because the refusal is read through below; an empty one means that the request
        // is allowed.
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_FALSE(c.Line && capture.Contains(c.Line)) << "nor writes the line";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert ? std::vector<std::string>{c.Alert} : std::vector<std::string>{});
        // A refusal with an alert carries an empty log line.
        EXPECT_EQ(refusal->LogLine, c.Line ? c.Line : "");

        int calls = 0;
        // The same action as in the first switch, now as a request. The arguments have to match
        // those above, or the two answers could differ for good reason.
        switch (c.Asked) {
        case Ask::Open:
            Party().OpenParty([&] { ++calls; });
            break;
        case Ask::Insert:
            Party().InsertIngredient(FLOUR, 3, [&](bool) { ++calls; });
            break;
        case Ask::Claim:
            Party().ClaimMilestone(1, [&](bool) { ++calls; });
            break;
        case Ask::ClaimReward:
            Party().Milestones()[0]->ClaimReward([&] { ++calls; });
            break;
        }
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(Alerts->Shown, Testing::AsShown(refusal));
        EXPECT_TRUE(!c.Line || capture.Contains(c.Line));
        EXPECT_TRUE(Network->Sent.empty());
    }

    // Allowed: an open party, a milestone reached, a point of the user's own.
    LogIn();
    // The run of this party ended at DAY + 7300, while the "time up" row shows that the clock is
    // at DAY + 43200 or later. Milestones can therefore still be claimed after the party has
    // finished.
    Opened(DAY + 100, 150, {{"user-1", FLOUR, 1, DAY + 200, false}});
    EXPECT_FALSE(Party().ClaimMilestoneRefusal(1));
    EXPECT_FALSE(Party().Milestones()[0]->ClaimRefusal());
}

// A booster is used up only when it takes effect. With a stale party, or with one already boosted,
// the amount held stays the same.
TEST_F(GuildPartyTest, ABoosterBoostsTodaysPartyOnce)
{
    LogIn();
    Owned().AddItem(BOOSTER, 2);
    std::shared_ptr<Item> booster = Item::Create(1, BOOSTER);
    // A stale party record: nothing.
    TodaysParty(DAY - 5);
    booster->BoostTheParty();
    EXPECT_FALSE(Party().IsBoosted());
    EXPECT_EQ(Owned().GetAmount(BOOSTER), 2);

    TodaysParty();
    booster->BoostTheParty();
    EXPECT_TRUE(Party().IsBoosted());
    EXPECT_EQ(Owned().GetAmount(BOOSTER), 1);
    ASSERT_TRUE(ThePlayer().BoostedParties);
    // The boost is remembered with the player, as an entry in the set of boosted parties.
    EXPECT_EQ(*ThePlayer().BoostedParties, (std::set<int>{7}));

    booster->BoostTheParty();
    // The second use is refused with an alert, whereas the stale party above was passed over
    // without one.
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"ALERT_GUILD_PARTY_BOOST_ALREADY_ACTIVE:NAME_60"}));
    EXPECT_EQ(Owned().GetAmount(BOOSTER), 1);
    // Other items boost nothing.
    Item::Create(1, FLOUR)->BoostTheParty();
    EXPECT_EQ(Alerts->Shown.size(), 1u);
}

// An item is listed only if it is an ingredient of the party and also held: flour is missing
// because none is owned, the booster because it is no ingredient.
TEST_F(GuildPartyTest, TheInventoryOfferListsHeldIngredientsWithTheOwnedAmount)
{
    LogIn();
    TodaysParty();
    Owned().AddItem(SUGAR, 4);
    Owned().AddItem(BOOSTER, 1);
    const auto items = Party().GetAllPossibleItemsToInsertFromInventory();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0]->Id(), SUGAR);
    EXPECT_EQ(items[0]->Amount(), 4);
    // Without a party there are no ingredients to match, so the list is empty although the sugar
    // is still held.
    Party().Refresh(nullptr);
    EXPECT_TRUE(Party().GetAllPossibleItemsToInsertFromInventory().empty());
}

// Two lists with different sources: the ingredients belong to the party record, the ranking to the
// guild. Each is dropped only when its own source is replaced.
TEST_F(GuildPartyTest, ANewPartyRecordDropsItsListsButNotWhatComesFromTheGuild)
{
    LogIn();
    TodaysParty();
    Opened(DAY + 100, 0, {{"user-1", FLOUR, 3, DAY + 200, false}});
    int refreshes = 0;
    GameManager::EventManager().OnGuildPartyRefreshed.Add(this, [&] { ++refreshes; });
    const auto* ingredients = &Party().Ingredients();
    ASSERT_EQ(ingredients->size(), 2u);
    const auto* ranking = &Party().Leaderboard();
    ASSERT_EQ(ranking->size(), 1u);

    // Tomorrow's party has sugar only: the lists follow the record, the ranking waits for the guild.
    auto party = std::make_shared<GuildPartyModel>(*Party().Data());
    // The first ingredient is flour, the only thing user-1 has inserted.
    party->Ingredients->erase(party->Ingredients->begin());
    Party().Refresh(party);
    GameManager::EventManager().OnGuildPartyRefreshed.Remove(this);
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(Party().Ingredients().size(), 1u);
    EXPECT_EQ(Party().Ingredients()[0]->ItemId(), SUGAR);
    // Still the same list at the same address, although flour is no longer part of the party.
    EXPECT_EQ(&Party().Leaderboard(), ranking);
    // Now the ranking is counted again. The three flour are worth nothing with the new
    // ingredients, and a member without points is not ranked.
    ReplaceGuild();
    EXPECT_TRUE(Party().Leaderboard().empty()); // flour no longer counts
}

} // namespace
} // namespace QuorlinLogic
