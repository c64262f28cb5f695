// The player record's own operations.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "logic/core/EventManager.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Drives the Player record through its own operations and checks what they change around it:
// wallet, inventory, events, shop and stored copy. The record is the one GameManager holds, and
// the tests adjust configuration and clock through the fixture before calling it. Gems are spent
// and earned in the pocket, while the record's Premium is a rounded copy that UpdateCurrencies and
// Save refresh. Handlers are subscribed under the test's address and removed before the locals
// they refer to go away.
class PlayerRecord : public Testing::LogicFacadeFixture {
protected:
    // Returns the live wallet by reference, so Initialize sets the balance that the player's
    // methods spend from.
    Currency& Gems() { return GameManager::Pocket().Premium(); }
};

TEST_F(PlayerRecord, OneSkillPerLevelAndNoneForIdOrLevelZero)
{
    int events = 0;
    GameManager::EventManager().OnSkillsStateChanged.Add(this, [&] { ++events; });
    Player& player = ThePlayer();
    // This call alone is accepted, which is why one event is expected. Zero means none for both
    // the skill id and the level, so the last two calls are refused as well.
    player.ActivateSkill(7, 3);
    player.ActivateSkill(8, 3); // same level: refused
    player.ActivateSkill(7, 4); // same skill: refused
    player.ActivateSkill(0, 5);
    player.ActivateSkill(9, 0);
    GameManager::EventManager().OnSkillsStateChanged.Remove(this);

    EXPECT_EQ(events, 1);
    EXPECT_TRUE(player.IsSkillActive(7));
    EXPECT_FALSE(player.IsSkillActive(8));
    EXPECT_TRUE(player.IsSkillChosenOnLevel(3));
    EXPECT_FALSE(player.IsSkillChosenOnLevel(4));
    EXPECT_FALSE(player.IsSkillActive(0));
}

TEST_F(PlayerRecord, SkillResetGemPriceFollowsTheListAndRepeatsItsLastEntry)
{
    struct Case {
        const char* Name;
        std::optional<std::vector<int>> Costs;
        int Done;
        int Expected;
        bool Warns;
    };
    // The count of done resets is the index into the list, held between 0 and the last entry. With
    // two prices, 5 becomes index 1 and costs 20, and -3 becomes index 0 and costs 10. With
    // nothing to index, the price falls back to 100 and a warning is logged.
    const Case cases[] = {
        {"no list", std::nullopt, 0, 100, true},
        {"empty list", std::vector<int>{}, 3, 100, true},
        {"first reset", std::vector<int>{10, 20}, 0, 10, false},
        {"second reset", std::vector<int>{10, 20}, 1, 20, false},
        {"beyond the list", std::vector<int>{10, 20}, 5, 20, false},
        {"negative count from a save", std::vector<int>{10, 20}, -3, 10, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TheConfig().SkillTreeResetGemsCost = c.Costs;
        ThePlayer().NumberOfDoneSkillResetsByGems = c.Done;
        Testing::LogCapture log;
        EXPECT_EQ(ThePlayer().GemsSkillTreeResetCost(), c.Expected);
        EXPECT_EQ(log.Has(LogLevel::Warning, "Skill Tree reset gems cost array is not specified"), c.Warns);
    }
}

TEST_F(PlayerRecord, ResetByGemsSpendsTheGemsAndCountsTheReset)
{
    Player& player = ThePlayer();
    TheConfig().SkillTreeResetGemsCost = std::vector<int>{10, 20};
    TheConfig().PiggyBankModifier = 0.5f;
    player.ActivateSkill(7, 3);

    // One gem short of the price of 10: the skills must stay, and the alert carries the price as
    // its argument.
    Gems().Initialize(9);
    player.ResetActiveSkillsByGems();
    EXPECT_TRUE(player.IsSkillActive(7));
    EXPECT_EQ(Alerts->Shown, (std::vector<std::string>{"NOT_ENOUGH_GEMS_ALERT:10"}));

    Gems().Initialize(25);
    player.ResetActiveSkillsByGems();
    // The reset removes both containers altogether and does not leave them empty.
    EXPECT_FALSE(player.ActiveSkills.has_value());
    EXPECT_FALSE(player.SkillsLevel.has_value());
    // 25 - 10 = 15 gems are left, and the 10 spent gems times the modifier 0.5 put 5 into the
    // piggy bank.
    EXPECT_EQ(Gems().Amount(), 15);
    EXPECT_EQ(player.NumberOfDoneSkillResetsByGems, 1);
    EXPECT_FLOAT_EQ(player.PiggyBank, 5); // spent gems fill the piggy bank
    // The counted reset moves the price on to the second entry.
    EXPECT_EQ(player.GemsSkillTreeResetCost(), 20);
}

TEST_F(PlayerRecord, ResetByItemNeedsOneResetItem)
{
    Player& player = ThePlayer();
    TheConfig().IdOfitemThatResetsSkillTree = 77;
    player.ActivateSkill(7, 3);
    {
        Testing::LogCapture log;
        // No item 77 is in the inventory yet, so nothing may be reset.
        player.ResetActiveSkills();
        EXPECT_TRUE(log.Has(LogLevel::Warning, "Not enough skill tree reset item"));
        EXPECT_TRUE(player.IsSkillActive(7));
    }
    player.GetInventory().ItemIdToAmount = std::map<int, double>{{77, 2}};
    player.ResetActiveSkills();
    EXPECT_FALSE(player.IsSkillActive(7));
    // Of the two items one is used up per reset.
    EXPECT_EQ(player.GetInventory().GetAmount(77), 1);
}

TEST_F(PlayerRecord, PiggyBankScalesSpentGemsAndNeverBecomesNonFinite)
{
    Player& player = ThePlayer();
    TheConfig().PiggyBankModifier = 0.5f;
    player.AddToPiggyBank(10, false);
    EXPECT_FLOAT_EQ(player.PiggyBank, 5);
    // With true the amount is added as it is, without the modifier: 5 + 10 = 15.
    player.AddToPiggyBank(10, true);
    EXPECT_FLOAT_EQ(player.PiggyBank, 15);
    EXPECT_EQ(player.GetPiggyBankValue(), 15);

    // The scaled amount is far beyond the range of float, so the sum would become infinite. Such
    // an addition is refused with an error and the old value stays, because infinity could not be
    // brought back by later sums.
    player.PiggyBank = FLT_MAX;
    TheConfig().PiggyBankModifier = FLT_MAX;
    Testing::LogCapture log;
    player.AddToPiggyBank(std::numeric_limits<std::int64_t>::max(), false);
    EXPECT_EQ(player.PiggyBank, FLT_MAX);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(player.GetPiggyBankValue(), std::numeric_limits<int>::max()); // held within int
}

TEST_F(PlayerRecord, UpdateCurrenciesRoundsTheGemsHalfToEven)
{
    // The wallet holds a double and the record a whole number. Ties go to the even neighbour, and
    // 1e30 is held at the largest 64-bit value instead of overflowing in the conversion.
    const std::pair<double, std::int64_t> cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {7.49, 7},
        {1e30, std::numeric_limits<std::int64_t>::max()},
    };
    for (const auto& [wallet, premium] : cases) {
        SCOPED_TRACE(wallet);
        Gems().Initialize(wallet);
        ThePlayer().UpdateCurrencies();
        EXPECT_EQ(ThePlayer().Premium, premium);
    }
}

TEST_F(PlayerRecord, CountersIgnoreNonPositiveAmountsAndSaturate)
{
    Player& player = ThePlayer();
    // The counter is unsigned, so adding a negative amount unchecked would wrap it to a huge
    // number.
    player.IncomeObjectBought(-3);
    player.IncomeObjectBought(0);
    EXPECT_EQ(player.BoughtIncomeObjects, 0u);
    player.IncomeObjectBought(5);
    EXPECT_EQ(player.BoughtIncomeObjects, 5u);
    // One below the maximum, so adding 5 has to stop at the maximum instead of wrapping to 3.
    player.BoughtIncomeObjects = std::numeric_limits<std::uint64_t>::max() - 1;
    player.IncomeObjectBought(5);
    EXPECT_EQ(player.BoughtIncomeObjects, std::numeric_limits<std::uint64_t>::max());

    player.NumberOfGiftsSended = 4294967290u;
    player.IncrementSendGiftsStatisticsCount(100);
    EXPECT_EQ(player.NumberOfGiftsSended, 4294967295u);

    // A product already at the int maximum stays there, a product without an entry starts at 1,
    // and asking for an unknown one gives 0.
    player.BoughtShopProducts = std::map<int, int>{{3, std::numeric_limits<int>::max()}};
    player.IncrementBoughtProducts(3);
    player.IncrementBoughtProducts(4);
    EXPECT_EQ(player.CountOfBoughtProducts(3), std::numeric_limits<int>::max());
    EXPECT_EQ(player.CountOfBoughtProducts(4), 1);
    EXPECT_EQ(player.CountOfBoughtProducts(5), 0);
    EXPECT_TRUE(player.IsPayer());
}

TEST_F(PlayerRecord, QuestFinishedCountsTheDailyTaskThenRaisesTheQuestEvent)
{
    std::vector<std::string> order;
    auto& events = GameManager::EventManager();
    events.DailyTaskStateChanged.Add(
        this, [&](TaskType type) { order.push_back("task:" + std::to_string(int(type))); });
    events.OnQuestsStateChanged.Add(this, [&] { order.push_back("quests"); });
    ThePlayer().QuestFinished();
    {
        Testing::LogCapture log;
        // Not a number would spoil the stored progress for good, since each later sum would also
        // be NaN. It is refused before an entry is made, and no task event is raised for it.
        ThePlayer().IncrementDailyTaskProgress(TaskType::TapTap, std::nan(""));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
    }
    events.DailyTaskStateChanged.Remove(this);
    events.OnQuestsStateChanged.Remove(this);

    // The task event comes first, so a handler of the quest event already sees the daily progress
    // counted. The 4 is the number of TaskType::Quest.
    EXPECT_EQ(order, (std::vector<std::string>{"task:4", "quests"}));
    EXPECT_EQ(ThePlayer().NumberOfQuests(), 1u);
    EXPECT_EQ(ThePlayer().DailyTasksProgress->at(TaskType::Quest), 1);
    EXPECT_FALSE(ThePlayer().DailyTasksProgress->contains(TaskType::TapTap)); // not a number: refused
}

TEST_F(PlayerRecord, UnlocksHappenOnceAndNeverForIdZero)
{
    std::vector<int> species;
    std::vector<int> achievements;
    auto& events = GameManager::EventManager();
    events.OnSpecieUnlocked.Add(this, [&](int id) { species.push_back(id); });
    events.OnAchievementUnlocked.Add(this, [&](int id) { achievements.push_back(id); });
    // The list holds the id 0 and a repeated 4, so that 4 and 6 should each raise one event and 0
    // none.
    for (int id : {0, 4, 4, 6}) {
        ThePlayer().UnlockSpecie(id);
        ThePlayer().UnlockAchievement(id);
        ThePlayer().ClaimAchievement(id);
    }
    events.OnSpecieUnlocked.Remove(this);
    events.OnAchievementUnlocked.Remove(this);

    EXPECT_EQ(species, (std::vector<int>{4, 6}));
    EXPECT_EQ(achievements, (std::vector<int>{4, 6}));
    EXPECT_TRUE(ThePlayer().IsAchievementClaimed(6));
    EXPECT_FALSE(ThePlayer().IsAchievementClaimed(0));
    EXPECT_FALSE(ThePlayer().HadSeenOffer(0));
}

TEST_F(PlayerRecord, OfferPriceIndexRisesUpToTheLastPriceAndDecaysAfterAWeek)
{
    Player& player = ThePlayer();
    // The second argument is the highest index allowed: four purchases give 1, 2, 2, 2.
    for (int purchase = 0; purchase < 4; ++purchase)
        player.RegisterOfferBought(25, 2);
    EXPECT_EQ(player.GetOfferPriceIndex(25), 2);
    EXPECT_EQ(player.GetOfferPriceIndex(26), 0);

    player.RefreshOfferPurchaseDatas(); // just changed: no decay yet
    EXPECT_EQ(player.GetOfferPriceIndex(25), 2);
    // A full period is enough for a step; the time need not exceed it. The frame counter moves on
    // together with the clock.
    Now += Player::DEFAULT_PRICE_INDEX_DECREMENT_TIME;
    Frame += 1;
    player.RefreshOfferPurchaseDatas();
    player.RefreshOfferPurchaseDatas(); // restamped: only one step per period
    EXPECT_EQ(player.GetOfferPriceIndex(25), 1);
}

TEST_F(PlayerRecord, VipNeedsALoggedInUserWithTimeLeft)
{
    EXPECT_EQ(ThePlayer().GetVipValiditySecondsLeft(), 0);
    EXPECT_FALSE(ThePlayer().IsVip());
    LogInWithVip(90.5);
    // Part of a second counts as a whole one, so 90.5 becomes 91 and VIP lasts until the time has
    // really run out.
    EXPECT_EQ(ThePlayer().GetVipValiditySecondsLeft(), 91);
    EXPECT_TRUE(ThePlayer().IsVip());
}

TEST_F(PlayerRecord, SaveStampsTheRecordAndStoresTheLocalCopy)
{
    Gems().Initialize(12.5);
    ThePlayer().Experience = 40;
    ThePlayer().Save();
    // Save refreshes the gems from the wallet first, so the stored copy holds 12 as well. The tie
    // 12.5 goes to the even 12.
    EXPECT_EQ(ThePlayer().Premium, 12);
    EXPECT_EQ(ThePlayer().Timestamp, Now);
    const Player stored = Store->Json->Deserialize<Player>(Store->Texts.at(Settings::PLAYER_SAVE_KEY));
    EXPECT_EQ(stored.Premium, 12);
    EXPECT_EQ(stored.Experience, 40);

    const std::string text = ThePlayer().SaveAndGet();
    EXPECT_NE(text.find("\"Premium\":12"), std::string::npos);
}

TEST_F(PlayerRecord, ServerPlayerRecordIsOfferedToTheLocalCopy)
{
    Testing::LogCapture log;
    // Neither an empty text nor a JSON array can be read as a player, and both must leave the
    // stored copy as it was, here absent.
    Player::UpdatePlayerSave("");
    Player::UpdatePlayerSave("[1,2]");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "something went wrong with storing player save!"));
    EXPECT_EQ(Store->Texts.count(Settings::PLAYER_SAVE_KEY), 0u);

    // There is no stored copy to compare with, so this record is taken although its timestamp is
    // very old.
    Player::UpdatePlayerSave(R"({"Experience":500,"Timestamp":10})");
    ASSERT_EQ(Store->Texts.count(Settings::PLAYER_SAVE_KEY), 1u);
    EXPECT_EQ(GameManager::Settings().PlayerSave()->Experience, 500);
}

TEST_F(PlayerRecord, BreakingThePiggyBankPaysItsWholeGemsAfterThePurchase)
{
    auto product = std::make_shared<ShopProduct>();
    product->Id = 9;
    product->ShopProductId = "piggy";
    product->IsPiggyBank = true;
    Save->ShopProducts = ModelList<ShopProduct>(std::vector<std::shared_ptr<ShopProduct>>{product});
    GameManager::Shop().Initialize(*Save);
    std::string boughtId;
    // This stands in for the platform's store: it notes the product and reports success at once,
    // inside the call. The whole reward is therefore paid before BreakPiggyBank returns.
    GameManager::Shop().RegisterBuyDelegate(
        [&](const std::string& id, Shop::PurchaseCallback result, const std::string&) {
            boughtId = id;
            result(true, "tx-1");
        });
    Gems().Initialize(1);
    // Only whole gems are paid out: 7.9 gives 7, and the remaining 0.9 is lost because the bank is
    // set to 0.
    ThePlayer().PiggyBank = 7.9f;
    int broken = 0;
    GameManager::EventManager().OnPiggyBankBroken.Add(this, [&] { ++broken; });
    std::vector<bool> answers;
    ThePlayer().BreakPiggyBank([&](bool bought) { answers.push_back(bought); });
    GameManager::EventManager().OnPiggyBankBroken.Remove(this);
    // The delegate refers to a local of this test, and the shop is shared through GameManager, so
    // both the delegate and the product list are cleared again.
    GameManager::Shop().RegisterBuyDelegate(nullptr);
    GameManager::Shop().Initialize(GameSave{});

    EXPECT_EQ(boughtId, "piggy");
    EXPECT_EQ(answers, (std::vector<bool>{true}));
    EXPECT_EQ(Gems().Amount(), 8); // 1 + the 7 whole gems
    EXPECT_EQ(ThePlayer().PiggyBank, 0);
    EXPECT_EQ(broken, 1);
    EXPECT_EQ(ThePlayer().CountOfBoughtProducts(9), 1);
}

TEST_F(PlayerRecord, BreakingWithoutAPiggyBankProductAnswersFalse)
{
    Testing::LogCapture log;
    std::vector<bool> answers;
    ThePlayer().BreakPiggyBank([&](bool bought) { answers.push_back(bought); });
    // The callback must be answered exactly once on failure too, or a waiting caller would hang.
    EXPECT_EQ(answers, (std::vector<bool>{false}));
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't break piggy bank because"));
}

TEST_F(PlayerRecord, EventSubscriptionsAreNotDoubledAndEndWithTheRecord)
{
    auto& events = GameManager::EventManager();
    auto record = std::make_shared<Player>();
    // These addresses serve as subscription keys and are not dereferenced after the record is
    // gone.
    const Player* old = record.get();
    const Inventory* oldInventory = &record->GetInventory();
    // Other objects may be subscribed already, so the test compares with this count and not with
    // zero.
    const std::size_t before = events.OnIncomeStateChanged.Count();
    record->RegisterEvents();
    record->RegisterEvents();
    EXPECT_EQ(events.OnIncomeStateChanged.Count(), before + 1);
    EXPECT_TRUE(events.OnIncomeModifiersChanged.IsSubscribed(old));
    EXPECT_TRUE(events.Loop.IsSubscribed(oldInventory)); // the main inventory's expiry check

    {
        // A copy takes over no subscription of the record, but shares its inventory, which stays
        // subscribed while it exists.
        const Player copy = *record;
        record.reset();
        EXPECT_FALSE(events.OnIncomeStateChanged.IsSubscribed(old));
        EXPECT_FALSE(events.OnIncomeModifiersChanged.IsSubscribed(old));
        EXPECT_TRUE(events.Loop.IsSubscribed(oldInventory));
    }
    // The copy was the last holder of the inventory, so its end destroys the inventory and with it
    // the Loop subscription.
    EXPECT_FALSE(events.Loop.IsSubscribed(oldInventory));
    EXPECT_EQ(events.OnIncomeStateChanged.Count(), before);
    events.OnIncomeStateChanged.Invoke(); // nothing may reach the destroyed record
    events.Loop.Invoke();
}

} // namespace
} // namespace QuorlinLogic
