// Quests and achievements: listing and order, claims one by one and all at once for one price,
// loading without clearing and newer models keeping the claimed state, the records read back
// without loss, the achievements' listing and their unlock at the first step after a load, and
// the app review's timing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/IConfigManager.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/AppReview.hpp"
#include "logic/progression/Quests.hpp"
#include "logic/support/RecordingAnalizer.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic {
namespace {

// Answers one tag, quests_claim_all_price, from Value and gives 0, false or an empty string for
// everything else, so the claim-all price is the one remote setting that carries a real value in
// these tests.
class Price : public Harrowby::IConfigManager {
public:
    std::int64_t Value = 2;
    void Initialize() override { }
    std::int64_t GetLongValue(const std::string& tag) override { return tag == "quests_claim_all_price" ? Value : 0; }
    bool GetBoolValue(const std::string&) override { return false; }
    double GetNumber(const std::string&) override { return 0; }
    std::string GetStringValue(const std::string&) override { return {}; }
};

// Quests and achievements are reached through GameManager and are not owned by the fixture. SetUp
// therefore registers the price stub and an event counter, and TearDown takes both away again and
// hands the two managers empty data, so that one test does not start with the lists of another.
class QuestsTest : public Testing::RewardFixture {
protected:
    // Held here as well as by GameManager, so a test can change Value after registration and the
    // next price lookup sees it. The claim-all test goes from 2 to 50 to -5 that way.
    std::shared_ptr<Price> Remote = std::make_shared<Price>();
    int QuestsChanged = 0;

    void SetUp() override
    {
        RewardFixture::SetUp();
        GameManager::RegisterConfigManager(Remote);
        GameManager::EventManager().OnQuestsStateChanged.Add(this, [this] { ++QuestsChanged; });
    }
    void TearDown() override
    {
        // The handler captures this, so it has to be removed while the fixture still exists; a
        // later event would otherwise call into a destroyed object.
        GameManager::EventManager().OnQuestsStateChanged.Remove(this);
        GameManager::RegisterConfigManager(nullptr);
        // UpdateModels drops the ids missing from its argument, so an empty list removes all
        // quests. Initialize could not do that, because it merges.
        GameManager::Quests().UpdateModels(std::vector<std::shared_ptr<Quest>>{});
        GameManager::Achievements().Initialize(GameSave());
        RewardFixture::TearDown();
    }

    // A quest whose goal is `clicks` taps, with a reward of `gems` gems.
    static std::shared_ptr<Quest> MakeQuest(int id, std::uint64_t clicks, double gems, int graphic = 0)
    {
        auto quest = std::make_shared<Quest>();
        quest->Id = id;
        quest->GraphicId = graphic;
        quest->QuestRequirement.NumberOfClicks = clicks;
        quest->Reward = std::make_shared<Reward>();
        quest->Reward->ItemIdsAmount = {{GEMS, gems}};
        return quest;
    }
    // Builds one level of a chain, with stars as the level's number. AchievementID is derived from
    // the id: id 2 gives "ach_2", the value the analytics check expects later.
    static std::shared_ptr<Achievement> MakeAchievement(int id, std::uint64_t clicks, int stars, double gems = 1)
    {
        auto achievement = std::make_shared<Achievement>();
        achievement->Id = id;
        achievement->AchievementID = "ach_" + std::to_string(id);
        achievement->IsChained = true;
        achievement->StarsNumber = stars;
        achievement->QuestRequirement.NumberOfClicks = clicks;
        achievement->Reward = std::make_shared<Reward>();
        achievement->Reward->ItemIdsAmount = {{GEMS, gems}};
        return achievement;
    }
    // Makes the given quests the whole list. The empty UpdateModels call must come first, because
    // Initialize adds to the quests already held and leftovers of an earlier load would appear in
    // the id lists.
    Quests& LoadQuests(std::vector<std::shared_ptr<Quest>> quests)
    {
        GameManager::Quests().UpdateModels(std::vector<std::shared_ptr<Quest>>{});
        GameSave save;
        save.Quests = std::move(quests);
        EXPECT_TRUE(GameManager::Quests().Initialize(save));
        return GameManager::Quests();
    }
    // Takes a list of pointers to anything with an Id, so it serves quests and achievements alike.
    // The list's order is kept, which makes each comparison check the order as well as the
    // content.
    static std::vector<int> Ids(const auto& list)
    {
        std::vector<int> ids;
        for (const auto& entry : list)
            ids.push_back(entry->Id);
        return ids;
    }
};

TEST_F(QuestsTest, ListedQuestsAreTheClaimableOnesInOrderOfClaimableIdAndPicture)
{
    ThePlayer().NumberOfClicks = 10;
    auto hidden = MakeQuest(2, 10, 1);
    hidden->UnlockInfo.Level = 99; // its goal is met, its unlock is not
    // With 10 taps, quests 9, 4 and 1 meet their goals, 3 misses by one tap and 2 is held back by
    // its level. The input is unordered, so the result 1, 4, 9 cannot come from the order of
    // insertion.
    Quests& quests = LoadQuests({MakeQuest(9, 5, 1), MakeQuest(4, 10, 1, 3), MakeQuest(4, 10, 1, 1), hidden,
        MakeQuest(3, 11, 1), MakeQuest(1, 1, 1)});
    // Two definitions of one id: the later one is kept.
    EXPECT_EQ(quests.GetById(4)->GraphicId, 1);
    EXPECT_EQ(Ids(quests.GetQuests()), (std::vector<int>{1, 4, 9}));
    EXPECT_EQ(Ids(quests.GetAvailable()), Ids(quests.GetEventQuests()));
    // Being claimable does not take the unlock into account, being displayable does. GetQuests
    // leaves out a quest that passes only the first test.
    EXPECT_TRUE(hidden->IsAbleToBeClaimed());
    EXPECT_FALSE(hidden->IsAbleToBeDisplayed());

    // Order within one id is by picture; claimable quests come before the others.
    auto a = MakeQuest(6, 1, 1, 2);
    auto b = MakeQuest(6, 1, 1, 1);
    // Id 0 would come first by id, so the negative result below shows that being claimable
    // outweighs the id.
    auto locked = MakeQuest(0, 999, 1);
    EXPECT_GT(a->CompareTo(b.get()), 0);
    EXPECT_LT(a->CompareTo(locked.get()), 0);
    EXPECT_EQ(a->CompareTo(nullptr), 1);

    // A claim grants once and counts a finished quest (and the day's Quest task).
    ASSERT_TRUE(quests.GetById(1)->Claim());
    EXPECT_FALSE(quests.GetById(1)->Claim());
    EXPECT_FALSE(quests.GetById(3)->Claim()) << "goal not met";
    EXPECT_EQ(ThePlayer().FinishedQuests, 1u);
    // Claim was called three times and succeeded once, so both counters stand at one: a refused
    // claim must not advance them.
    EXPECT_EQ((*ThePlayer().DailyTasksProgress)[TaskType::Quest], 1.0);
    EXPECT_EQ(Ids(quests.GetQuests()), (std::vector<int>{4, 9}));
    // Quest 4 has met its goal without being claimed and still counts as done. Quest 3, at 10 of
    // 11 taps, does not.
    EXPECT_TRUE(quests.AreDone({1, 4}));
    EXPECT_FALSE(quests.AreDone({1, 3}));
    EXPECT_FALSE(quests.AreDone({1, 404})) << "an unknown quest fails the test";
}

// The balance starts at 2, pays the price of 2 once for the whole call and receives 10 + 20 + 5,
// which gives 35. A price taken per quest could not be paid from 2 gems, and ignoring the level
// lock of quest 8 would add another 100.
TEST_F(QuestsTest, ClaimAllPaysOncePerClaimAndGrantsOneSummedReward)
{
    ThePlayer().NumberOfClicks = 10;
    auto hidden = MakeQuest(8, 1, 100);
    hidden->UnlockInfo.Level = 99;
    Quests& quests = LoadQuests({MakeQuest(1, 1, 10), MakeQuest(2, 1, 20), MakeQuest(3, 1, 5), hidden});
    // Exactly the price, so the payment has to succeed when the balance equals it.
    GameManager::Pocket().Premium().Initialize(2);
    // Both records are cleared after the setup, so what is checked below comes from ClaimAll
    // alone.
    ClaimedItems.clear();
    QuestsChanged = 0;
    ASSERT_TRUE(quests.AreAnyQuestsToClaim());
    ASSERT_TRUE(quests.ClaimAll());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 35);
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{GEMS, 35}})) << "one claim of the sum";
    EXPECT_EQ(ThePlayer().FinishedQuests, 3u);
    EXPECT_FALSE(hidden->IsClaimed());
    // A lower bound: listeners must hear of the claim, but how many notifications one call sends
    // is left open.
    EXPECT_GE(QuestsChanged, 1);
    EXPECT_FALSE(quests.AreAnyQuestsToClaim());

    // Nothing claimable: false, nothing spent.
    EXPECT_FALSE(quests.ClaimAll());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 35);

    // Short of the price: the premium alert, even with nothing to claim; the remote price holds.
    Remote->Value = 50;
    Alerts->Shown.clear();
    EXPECT_FALSE(quests.ClaimAll());
    // All displayable quests are claimed by now, so the alert shows that the price is checked
    // before the list. Checking the list first would return false without a message.
    ASSERT_EQ(Alerts->Shown.size(), 1u);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 35);
    // A negative remote price is no payment to the player.
    Remote->Value = -5;
    EXPECT_EQ(Quests::ClaimAllPrice(), 0);
}

// ClaimAllRefusal is the silent counterpart of ClaimAll. Each case asks first and acts afterwards,
// and both must match the same expected alert list while the gems stay as they were. A balance of
// 1 against the price of 2 is short whether or not a quest waits to be claimed.
TEST_F(QuestsTest, TheClaimAllQueryAnswersTheRefusalClaimAllShows)
{
    ThePlayer().NumberOfClicks = 10;
    auto hidden = MakeQuest(8, 1, 100);
    hidden->UnlockInfo.Level = 99;
    Quests& quests = LoadQuests({MakeQuest(1, 1, 10), hidden});
    struct Case {
        const char* Name;
        double Gems;
        bool ClaimedFirst;
        std::vector<std::string> Alert;
    };
    const Case cases[] = {
        {"the gems short", 1, false, {"NOT_ENOUGH_GEMS_ALERT:2"}},
        {"the gems short with nothing to claim", 1, true, {"NOT_ENOUGH_GEMS_ALERT:2"}},
        {"nothing to claim", 2, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // All cases share one loaded quest, so its claimed flag, which is kept on the reward, is
        // set anew for each of them.
        quests.GetById(1)->Reward->IsClaimed = c.ClaimedFirst;
        GameManager::Pocket().Premium().Initialize(c.Gems);
        Alerts->Shown.clear();
        const Refused refusal = quests.ClaimAllRefusal();
        // A Refused that tests true means the action would be refused. That includes the last
        // case, whose alert list is empty: having nothing to claim is a refusal without a message.
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert);
        EXPECT_FALSE(quests.ClaimAll());
        EXPECT_EQ(Alerts->Shown, c.Alert);
        EXPECT_EQ(GameManager::Pocket().Premium().Amount(), c.Gems);
    }
    // Undoes the last case and leaves one claimable quest with exactly the price in hand, so an
    // empty refusal has to go together with a successful claim.
    quests.GetById(1)->Reward->IsClaimed = false;
    GameManager::Pocket().Premium().Initialize(2);
    EXPECT_FALSE(quests.ClaimAllRefusal());
    EXPECT_TRUE(quests.ClaimAll());
}

// Contrasts the two ways of loading: Initialize merges a save into the quests held, while
// UpdateModels makes its argument the whole set and carries the player's state over for ids that
// remain.
TEST_F(QuestsTest, LoadingKeepsAbsentQuestsAndNewerModelsKeepTheClaimedState)
{
    ThePlayer().NumberOfClicks = 10;
    Quests& quests = LoadQuests({MakeQuest(1, 1, 10), MakeQuest(2, 1, 20)});
    ASSERT_TRUE(quests.GetById(1)->Claim());
    GameSave other;
    other.Quests = std::vector<std::shared_ptr<Quest>>{MakeQuest(3, 1, 1)};
    ASSERT_TRUE(quests.Initialize(other));
    EXPECT_EQ(Ids(quests.GetAll()), (std::vector<int>{1, 2, 3})) << "not cleared first";
    // A save without a quest list is answered with false but does not undo the earlier load, so
    // the manager still counts as initialized.
    EXPECT_FALSE(quests.Initialize(GameSave())) << "no list";
    EXPECT_TRUE(quests.IsInitialized());

    auto newer = MakeQuest(1, 1, 99);
    newer->Name = "QUEST_1_NEW";
    // Quests 2 and 3 are missing from the new list and disappear, 4 is added and 1 is replaced.
    // The new quest 1 was built unclaimed, so its claimed flag afterwards comes from the old one,
    // while the name and the amount of 99 come from the new definition.
    quests.UpdateModels(std::vector<std::shared_ptr<Quest>>{newer, MakeQuest(4, 1, 1)});
    EXPECT_EQ(Ids(quests.GetAll()), (std::vector<int>{1, 4}));
    EXPECT_EQ(quests.GetById(1)->Name, "QUEST_1_NEW");
    EXPECT_TRUE(quests.GetById(1)->IsClaimed());
    EXPECT_EQ(quests.GetById(1)->Reward->ItemIdsAmount.at(GEMS), 99);
}

TEST_F(QuestsTest, QuestsAndAchievementsReadBackWithTheirRequirements)
{
    auto achievement = MakeAchievement(5, 40, 2);
    achievement->UnlockInfo.RequiredQuests = {1, 2};
    achievement->QuestRequirement.MinimumAge = AgeType::Kambr;
    achievement->Name = "ACH_5";
    Harrowby::IJsonSerializer& json = *GameManager::Serializer();
    const std::string text = json.Serialize(*achievement, false);
    Achievement read;
    ASSERT_TRUE(json.TryDeserialize(text, read));
    // Equal texts catch a field lost on reading. A field left out on writing would be missing from
    // both texts, which is why single values are compared as well.
    EXPECT_EQ(json.Serialize(read, false), text);
    EXPECT_EQ(read.QuestRequirement.NumberOfClicks, 40u);
    EXPECT_EQ(read.UnlockInfo.RequiredQuests, (std::vector<int>{1, 2}));
    EXPECT_EQ(read.StarsNumber, 2);
    EXPECT_TRUE(read.IsChained);
}

TEST_F(QuestsTest, AchievementsUnlockOnceAtTheFirstStepAndListTheirTopLevelWhenUnlocked)
{
    auto analytics = std::make_shared<Testing::RecordingAnalizer>();
    GameManager::RegisterAnalizer(analytics);
    std::vector<int> unlocked;
    // The handler writes to a local vector by reference, so it must be removed before the test
    // returns. It is added before Initialize so that an event raised during loading would be
    // noticed.
    GameManager::EventManager().OnAchievementUnlocked.Add(this, [&](int id) { unlocked.push_back(id); });
    ThePlayer().NumberOfClicks = 100; // reached while the game was closed
    GameSave save;
    save.Achievements = std::vector<std::shared_ptr<Achievement>>{
        MakeAchievement(1, 10, 1), MakeAchievement(2, 100, 2), MakeAchievement(3, 1000, 3)};
    // Level 3 gets two thresholds, 200 taps to be listed and 1000 to be completed, so the two
    // conditions can be told apart below.
    save.Achievements->back()->UnlockInfo.NumberOfClicks = 200;
    AchievementsManager& achievements = GameManager::Achievements();
    achievements.Initialize(save);
    EXPECT_TRUE(unlocked.empty());
    achievements.Update();
    // The goals still hold at the second step, so levels 1 and 2 would be reported again if their
    // unlock were not remembered.
    achievements.Update();
    EXPECT_EQ(unlocked, (std::vector<int>{1, 2}));

    // Claimable levels first, then by progress; the locked top level is not listed yet.
    EXPECT_EQ(Ids(achievements.GetSorted()), (std::vector<int>{1, 2}));
    ASSERT_TRUE(achievements.GetById(2)->Claim());
    EXPECT_FALSE(achievements.GetById(2)->Claim());
    EXPECT_TRUE(ThePlayer().IsAchievementClaimed(2));
    // One event for two Claim calls: the refused second claim reports nothing.
    ASSERT_EQ(analytics->Events.size(), 1u);
    EXPECT_EQ(analytics->Events[0], "unlock_achievement {achievement_id=ach_2}");
    // Level 2 claimed is not listed; level 3 is once its unlock holds, though its goal does not.
    ThePlayer().NumberOfClicks = 200;
    EXPECT_EQ(Ids(achievements.GetSorted()), (std::vector<int>{1, 3}));
    EXPECT_FALSE(achievements.GetById(3)->IsMaxReached());
    EXPECT_TRUE(achievements.AreDone({1, 404})) << "an unknown achievement is skipped";
    EXPECT_FALSE(achievements.AreDone({3}));

    // Newer models keep the chain's levels and the player's state.
    auto newer = MakeAchievement(2, 100, 3);
    newer->AchievementID = "ach_two";
    achievements.UpdateModels(std::vector<std::shared_ptr<Achievement>>{MakeAchievement(1, 10, 1), newer});
    ASSERT_EQ(achievements.GetAll().size(), 2u);
    EXPECT_EQ(achievements.GetById(2)->AchievementID, "ach_two");
    EXPECT_EQ(achievements.GetById(2)->StarsNumber, 2);
    EXPECT_TRUE(achievements.GetById(2)->IsClaimed());
    GameManager::EventManager().OnAchievementUnlocked.Remove(this);
    GameManager::RegisterAnalizer(nullptr);
}

// Time comes from the fixture's Now, so nothing here really waits. SetUp gives the player a level
// and an age first, which leaves the clock and the seen flag to decide until the test lowers
// Experience.
class AppReviewTest : public Testing::LogicFacadeFixture {
protected:
    int Offered = 0;

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        GameManager::EventManager().OnDisplayAppReview.Add(this, [this] { ++Offered; });
        TheConfig().LevelThresholds = std::vector<std::uint64_t>{10, 20};
        ThePlayer().Experience = 30; // level 3: 10 to level 2, 20 more to level 3
        Save->IterationData->CurrentAgeType = AgeType::Proterozoik;
        GameManager::EnableUpdate();
    }
    void TearDown() override
    {
        GameManager::EventManager().OnDisplayAppReview.Remove(this);
        GameManager::AppReview().SetAsSeen();
        LogicFacadeFixture::TearDown();
    }
    // Jumps to an absolute time and runs one loop step. Now and Frame are changed before the event
    // is raised, so that its handlers see the new values.
    void TickAt(double seconds)
    {
        Now = seconds;
        ++Frame;
        GameManager::EventManager().Loop.Invoke();
    }
};

TEST_F(AppReviewTest, TheReviewIsOfferedOnce120SecondsAfterInitialisationAndNeverAfterItWasSeen)
{
    const double start = Now;
    AppReview& review = GameManager::AppReview();
    ThePlayer().IsAppReviewAlreadySeen = false;
    review.Initialize();
    ASSERT_TRUE(review.IsArmed());
    TickAt(start + 119);
    EXPECT_EQ(Offered, 0);
    // A reload before the popup restarts the wait.
    review.Initialize();
    TickAt(start + 200);
    EXPECT_EQ(Offered, 0);
    // The second Initialize ran at start + 119, so its wait ends at start + 239, and the offer
    // comes at exactly 120 seconds. The first wait would have ended at start + 120, and the tick
    // at start + 200 showed that it no longer counts.
    TickAt(start + 119 + 120);
    EXPECT_EQ(Offered, 1);
    TickAt(start + 1000);
    EXPECT_EQ(Offered, 1) << "once per initialisation";

    // Short of the level: armed, not offered; a seen review is never armed again.
    review.Initialize();
    ThePlayer().Experience = 0;
    // The wait is long over here, so the missing level is what holds the offer back.
    TickAt(start + 2000);
    EXPECT_EQ(Offered, 1);
    review.SetAsSeen();
    EXPECT_TRUE(ThePlayer().IsAppReviewAlreadySeen);
    review.Initialize();
    EXPECT_FALSE(review.IsArmed());
    // A device clock before the game existed arms nothing.
    ThePlayer().IsAppReviewAlreadySeen = false;
    // The seen flag was cleared just before, so it cannot be the reason why nothing is armed.
    Now = 1000;
    review.Initialize();
    EXPECT_FALSE(review.IsArmed());
}

} // namespace
} // namespace QuorlinLogic
