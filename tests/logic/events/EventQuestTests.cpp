// Event quests: progress as the mean of the clamped counters, the progress bar's values, locks and
// claims read from the server's progress, the coloured description, and the claims that send
// nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "logic/support/EventsFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Puts events and quests into a fixture's configuration, then reads progress, locks, claims and
// descriptions back through the quest objects. The order of setup matters: configuration first,
// then Register, then whatever calendar and progress JSON the test needs. Quests keep no copy of
// the progress, so a reference taken earlier shows the values of a later SetProgress. Tests that
// loop over cases swap in a fresh configuration after each one, because QuestWith adds event 1 and
// quest 11 again.
class EventQuestTest : public EventsFixture {
protected:
    // Event 1 running with one quest (id 11) of those targets, and the player's counters as JSON.
    EventQuest& QuestWith(const EventQuestRequirementModel& targets, const std::string& counters)
    {
        AddEvent(1);
        AddQuest(1, 11, targets);
        Register();
        SetCalendar({{1, -10, 100}});
        // The counters are pasted in as raw JSON, so a case can pass an empty object for a record
        // without counters, or null for no record at all.
        SetProgress(R"({"Progress":{"1":{"EventId":1,"QuestsProgress":)" + counters + "}}}");
        return *QuestOf(1, 11);
    }
};

// A target of 0 takes its counter out of the quest: Targets(0, 10) is measured by stamina alone.
EventQuestRequirementModel Targets(double xp, int usedStamina)
{
    EventQuestRequirementModel targets;
    targets.XpToGainWithinEvent = xp;
    targets.UsedStamina = usedStamina;
    return targets;
}

TEST_F(EventQuestTest, ProgressIsTheMeanOfTheClampedCounters)
{
    struct Case {
        const char* Name;
        EventQuestRequirementModel Targets;
        const char* Counters;
        float Progress;
        double Value, ReqValue;
    };
    EventQuestRequirementModel parties;
    parties.CollectedPartyPoints = 50;
    parties.ClaimedPartyMilestones = 4;
    parties.DonateGuild = 2;
    // Clamping applies to the progress but not to the two sums. In the first case XP counts
    // 2000/1000 as 1 and stamina 5/10 as 0.5, so the mean is 0.75, while Value stays 2000 + 5 =
    // 2005. In the party case 25/50, 4/4 and the missing donations give (0.5 + 1 + 0) / 3 = 0.5: a
    // missing counter still takes its share of the mean.
    const Case cases[] = {
        {"each counter weighs the same", Targets(1000, 10), R"({"XpToGainWithinEvent":2000,"UsedStamina":5})", 0.75f,
            2005, 1010},
        {"a counter above its target counts as 1", Targets(0, 10), R"({"UsedStamina":500})", 1.0f, 500, 10},
        {"counters without a target take no part", Targets(0, 10), R"({"XpToGainWithinEvent":7,"UsedStamina":2})", 0.2f,
            2, 10},
        {"three whole counters", parties, R"({"CollectedPartyPoints":25,"ClaimedPartyMilestones":4})", 0.5f, 29, 56},
        {"no counters yet", Targets(1000, 10), R"({})", 0.0f, 0, 1010},
        {"no counters record", Targets(1000, 10), "null", 0.0f, 0, 1010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EventQuest& quest = QuestWith(c.Targets, c.Counters);
        EXPECT_FLOAT_EQ(quest.Requirement().GetProgress(), c.Progress);
        EXPECT_EQ(quest.Requirement().Value(), c.Value);
        EXPECT_EQ(quest.Requirement().ReqValue(), c.ReqValue);
        Configuration = std::make_shared<EventsMainConfig>();
    }
}

TEST_F(EventQuestTest, PerCounterProgressReadsZeroWithoutTheEventsProgress)
{
    EventQuestRequirementModel all;
    all.XpToGainWithinEvent = 10;
    all.CollectedExpPots = all.CollectedStaminaPots = all.UsedStamina = all.EnhanceTries = all.DonateGuild
        = all.CraftedEnhanceStones = all.ClaimedDailyTasks = all.CollectedPartyPoints = all.ClaimedPartyMilestones = 10;
    // The counters run from 1 to 10 against equal targets of 10, so a getter that read the wrong
    // counter would show a wrong value.
    EventQuest& quest = QuestWith(all, R"({"XpToGainWithinEvent":1,"CollectedExpPots":2,"CollectedStaminaPots":3,
        "UsedStamina":4,"EnhanceTries":5,"DonateGuild":6,"CraftedEnhanceStones":7,"ClaimedDailyTasks":8,
        "CollectedPartyPoints":9,"ClaimedPartyMilestones":10})");
    EventQuestRequirement& requirement = quest.Requirement();
    const std::vector<float> each = {requirement.GetXpProgress(), requirement.GetCollectedExpPotsProgress(),
        requirement.GetCollectedStaminaPotsProgress(), requirement.GetUsedStaminaProgress(),
        requirement.GetEnhanceTriesProgress(), requirement.GetDonateGuildProgress(),
        requirement.GetCraftedStonesProgress(), requirement.GetClaimedDailyTasksProgress(),
        requirement.GetCollectedPartyPointsProgress(), requirement.GetClaimedPartyMilestonesProgress()};
    for (std::size_t i = 0; i < each.size(); ++i)
        EXPECT_FLOAT_EQ(each[i], static_cast<float>(i + 1) / 10) << i;
    EXPECT_FLOAT_EQ(requirement.GetProgress(), 0.55f);
    EXPECT_EQ(requirement.Value(), 55);

    SetProgress(R"({})"); // no record for the event
    EXPECT_FALSE(requirement.Progress());
    EXPECT_EQ(requirement.GetXpProgress(), 0);
    EXPECT_EQ(requirement.GetClaimedPartyMilestonesProgress(), 0);
    EXPECT_EQ(requirement.GetProgress(), 0);
    EXPECT_EQ(requirement.Value(), 0);
    // Targets come from the configuration, so the required sum stays 10 x 10 = 100 when the
    // progress is gone.
    EXPECT_EQ(requirement.ReqValue(), 100);
}

TEST_F(EventQuestTest, AQuestBecomesClaimableOnlyAbove09999InSinglePrecision)
{
    struct Case {
        int Done;
        bool Claimable;
    };
    // 9999 of 10000 gives exactly the float 0.9999 and is still refused, so the comparison has to
    // stay strict and in float; a double threshold could differ by rounding and move the boundary.
    for (const Case& c : {Case{9999, false}, Case{10000, true}, Case{12000, true}}) {
        SCOPED_TRACE(c.Done);
        EventQuest& quest = QuestWith(Targets(0, 10000), R"({"UsedStamina":)" + std::to_string(c.Done) + "}");
        EXPECT_EQ(quest.IsAbleToBeClaimed(), c.Claimable);
        Configuration = std::make_shared<EventsMainConfig>();
    }
    EXPECT_EQ(EventQuestRequirement::GetProgress(9999, 10000), 0.9999f);
    // The clamp works at both ends: a negative count reads as 0, not as negative progress.
    EXPECT_EQ(EventQuestRequirement::GetProgress(-5, 10), 0.0f);
    EXPECT_EQ(EventQuestRequirement::GetProgress(2500.0, 1000.0), 1.0f);
}

TEST_F(EventQuestTest, AQuestWithoutTargetsNeverBecomesClaimable)
{
    LogCapture log;
    EventQuest& quest = QuestWith(EventQuestRequirementModel{}, R"({"UsedStamina":5})");
    EXPECT_EQ(quest.Requirement().GetProgress(), 0);
    EXPECT_FALSE(quest.IsAbleToBeClaimed());
    // A mean over no counters has nothing to divide by, so the quest reads 0 and logs instead. The
    // two reads above leave two messages.
    EXPECT_EQ(log.CountContaining("NO REQUIREMENT GIVEN IN QUEST REQUIREMENT!!!!!"), 2);
    EXPECT_EQ(quest.Requirement().ToString(), "");
}

TEST_F(EventQuestTest, LocksAndClaimsFollowTheClaimedList)
{
    AddEvent(1);
    AddQuest(1, 11, Targets(0, 1));
    // The last argument is the id of the quest that must be claimed first.
    AddQuest(1, 12, Targets(0, 1), 11);
    AddQuest(1, 13, Targets(0, 1), 404); // its required quest has no definition
    Register();
    SetCalendar({{1, -10, 100}});
    EventQuest& first = *QuestOf(1, 11);
    EventQuest& second = *QuestOf(1, 12);
    EventQuest& third = *QuestOf(1, 13);
    EXPECT_EQ(first.Event(), EventOf(1));

    // Without progress: not claimed, locked behind any required quest.
    EXPECT_TRUE(first.IsUnlocked());
    EXPECT_FALSE(first.IsClaimed());
    EXPECT_FALSE(second.IsUnlocked());
    EXPECT_FALSE(third.IsUnlocked());

    // Unlocking looks for the required id in ClaimedQuests and not for its definition, so 404
    // opens quest 13. Quest 11 has met its target, 1 of 1, but cannot be claimed a second time.
    SetProgress(R"({"Progress":{"1":{"EventId":1,"QuestsProgress":{"UsedStamina":1},"ClaimedQuests":[11,404]}}})");
    EXPECT_TRUE(first.IsClaimed());
    EXPECT_FALSE(first.IsAbleToBeClaimed());
    EXPECT_TRUE(second.IsUnlocked());
    EXPECT_TRUE(second.IsAbleToBeClaimed());
    EXPECT_TRUE(third.IsUnlocked());
    std::vector<int> active;
    for (const auto& quest : EventOf(1)->ActiveQuests())
        active.push_back(quest->Id());
    EXPECT_EQ(active, (std::vector<int>{12, 13}));
}

TEST_F(EventQuestTest, ClaimingALockedOrClaimedQuestSendsNothing)
{
    AddEvent(1);
    AddQuest(1, 11, Targets(0, 1));
    // Quest 99 is missing from the claimed list below, so 12 stays locked, while 11 is refused as
    // already claimed.
    AddQuest(1, 12, Targets(0, 1), 99);
    Register();
    SetProgress(R"({"Progress":{"1":{"EventId":1,"ClaimedQuests":[11]}}})");
    LogCapture log;
    EXPECT_FALSE(QuestOf(1, 11)->Claim());
    EXPECT_FALSE(QuestOf(1, 12)->Claim());
    EXPECT_FALSE(EventQuest::IsClaiming());
    EXPECT_TRUE(Alerts->Shown.empty());
}

TEST_F(EventQuestTest, TheDescriptionHasOneColouredLinePerCounter)
{
    UseEnglish();
    const std::string met = "<color=#113031FF>";
    const std::string notMet = "<color=#79212BFF>";
    struct Case {
        const char* Name;
        EventQuestRequirementModel Targets;
        const char* Counters;
        std::string Text;
    };
    EventQuestRequirementModel stones;
    stones.CraftedEnhanceStones = 3;
    stones.ClaimedDailyTasks = 12;
    // Only counters with a target get a line, and each line is coloured by its own counter, not by
    // the state of the quest: in the millions case stamina at 20 of 20 is met while XP is not. The
    // XP target is printed whole, a tie going to the even neighbour, so 2500.5 becomes 2,500 and
    // 2501.5 becomes 2,502.
    const Case cases[] = {
        {"halves round to even, down", Targets(2500.5, 0), R"({"XpToGainWithinEvent":2500.5})",
            met + "Gain 2,500 experience</color>\n"},
        {"halves round to even, up", Targets(2501.5, 0), R"({"XpToGainWithinEvent":100})",
            notMet + "Gain 2,502 experience</color>\n"},
        {"millions", Targets(1234567, 20), R"({"UsedStamina":20})",
            notMet + "Gain 1,234,567 experience</color>\n" + met + "Use 20 stamina</color>\n"},
        {"whole counters in their order", stones, R"({"CraftedEnhanceStones":3,"ClaimedDailyTasks":11})",
            met + "Craft 3 enhance stones</color>\n" + notMet + "Claim 12 daily tasks</color>\n"},
        {"no progress", Targets(999, 0), "null", notMet + "Gain 999 experience</color>\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EventQuest& quest = QuestWith(c.Targets, c.Counters);
        EXPECT_EQ(quest.Requirement().ToString(), c.Text);
        Configuration = std::make_shared<EventsMainConfig>();
    }
}

} // namespace
} // namespace QuorlinLogic::Testing
