// Rewards: claimed once, the multiplier and the half-even amounts, where each kind of item lands,
// the claimed-item events, the map operations and the record forms (RewardModel, BackendReward).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/items/RewardModel.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Builds rewards straight from an id-to-amount map and compares up to three records after a claim:
// the amounts that reached the inventory, pocket or player collections, the ClaimedItems list
// filled by the base fixture's OnItemClaimed handler, and the captured log. The catalogue ids come
// from the base fixture, so 999 serves as an id without a template. The map keeps its ids
// ascending, so an expected event list follows id order, not the order in which a test writes the
// entries.
class Rewards : public Testing::RewardFixture {
protected:
    static Reward Of(std::map<int, double> items)
    {
        Reward reward;
        reward.ItemIdsAmount = std::move(items);
        return reward;
    }
};

TEST_F(Rewards, AMarkingClaimGrantsOnceAndAnUnmarkedOneRepeats)
{
    Reward reward = Of({{GENERIC, 3}});
    // The first argument false lets the claim mark the reward, and the second is the multiplier: 3
    // × 2 = 6. With true, as further down, IsClaimed stays false and the claim can be repeated.
    EXPECT_TRUE(reward.Claim(false, 2));
    EXPECT_EQ(Owned(GENERIC), 6);
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{GENERIC, 6}}));

    Testing::LogCapture log;
    EXPECT_FALSE(reward.Claim());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Reward is already claimed"));
    EXPECT_EQ(Owned(GENERIC), 6);
    EXPECT_EQ(ClaimedItems.size(), 1u);

    Reward repeatable = Of({{GENERIC, 1}});
    EXPECT_TRUE(repeatable.Claim(true));
    EXPECT_TRUE(repeatable.Claim(true));
    EXPECT_FALSE(repeatable.IsClaimed);
    // 6 from the first reward plus 1 + 1 from the two repeated claims.
    EXPECT_EQ(Owned(GENERIC), 8);
}

TEST_F(Rewards, EachKindLandsInItsPlaceWithTheMultiplierAndHalfEvenAmounts)
{
    struct Case {
        const char* Name;
        int Id;
        double Amount;
        int Mod;
        double Granted; // what OnItemClaimed carries
        std::function<double()> Landed; // where it must have landed
    };
    // The amount is rounded before the multiplier is applied: 2.5 becomes 2 and 2 × 3 = 6, where
    // rounding the product 7.5 would give 8. In the same way 0.5 becomes 0 and stays 0 after × 4,
    // yet the claim succeeds and the event is still raised with 0.
    const Case cases[] = {
        {"Jules, 2.5 rounds to 2", JULES, 2.5, 3, 6, [] { return GameManager::Pocket().Jules().Amount(); }},
        {"gems, 3.5 rounds to 4", GEMS, 3.5, 2, 8, [] { return GameManager::Pocket().Premium().Amount(); }},
        {"Watts", WATTS, 5, 1, 5, [] { return GameManager::Pocket().Watts().Amount(); }},
        {"trophy", TROPHY, 1, 2, 2, [this] { return ThePlayer().GetTrophies().GetAmount(TROPHY); }},
        {"avatar", AVATAR, 1, 1, 1, [this] { return ThePlayer().GetAvatars().GetAmount(AVATAR); }},
        {"generic", GENERIC, 0.5, 4, 0, [this] { return Owned(GENERIC); }},
        {"multiplier stored", MULTIPLIER, 1, 3, 3, [this] { return Owned(MULTIPLIER); }},
        {"timed", BOOSTER, 2, 1, 2, [this] { return Owned(BOOSTER); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ClaimedItems.clear();
        // All cases share one player, so each compares the change in its own place instead of the
        // absolute amount.
        const double before = c.Landed();
        EXPECT_TRUE(Of({{c.Id, c.Amount}}).Claim(false, c.Mod));
        EXPECT_EQ(c.Landed() - before, c.Granted);
        EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{c.Id, c.Granted}}));
    }
    // The currencies are added without the income modifiers, and nothing else got a currency.
    EXPECT_EQ(Owned(JULES) + Owned(GEMS) + Owned(WATTS), 0);
    // A timed item is valid for amount × its seconds from now.
    EXPECT_EQ(ThePlayer().GetInventory().ItemIdToValidityTimestamp->at(BOOSTER), Now + 3600);
}

TEST_F(Rewards, AutoCollectedMultipliersStartAtOnceAndServerItemsAreNeverGrantedHere)
{
    // SetUp turns this setting off, which is why the multiplier in the table above was stored in
    // the inventory instead of being started.
    GameManager::Settings().SetIsAutoCollectIcomeModifierEnabled(true);
    Testing::LogCapture log;
    EXPECT_TRUE(Of({{MULTIPLIER, 2}, {TOKEN, 4}}).Claim());

    EXPECT_EQ(Owned(MULTIPLIER), 0);
    auto* basic = GameManager::IncomeModyfiers().GetIncomeModyfiersForCurrencyType(CurrencyType::Basic, false);
    ASSERT_NE(basic, nullptr);
    ASSERT_EQ(basic->size(), 1u);
    // Two items of 60 s each become one running modifier of 120 s, not two modifiers side by side.
    EXPECT_EQ(basic->front()->Duration(), 120);

    EXPECT_EQ(Owned(TOKEN), 0);
    EXPECT_TRUE(log.Has(LogLevel::Info, "item unclaimable, not added localy"));
    // The server item is still announced: the server grants it through its answer.
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{TOKEN, 4}, {MULTIPLIER, 2}}));
}

TEST_F(Rewards, SilentClaimsRaiseNothingAndUnknownTemplatesAreSkipped)
{
    Testing::LogCapture log;
    // The third argument suppresses OnItemClaimed. The id without a template costs only its own
    // entry: a warning is logged, the generic item is still granted and the claim returns true.
    EXPECT_TRUE(Of({{GENERIC, 1}, {999, 5}}).Claim(false, 1, true));
    EXPECT_EQ(Owned(GENERIC), 1);
    EXPECT_TRUE(ClaimedItems.empty());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Item is null"));
}

TEST_F(Rewards, MapOperations)
{
    Reward reward = Of({{GENERIC, 5}});
    reward.AddItem(Item::Create(2, GENERIC));
    // A null item is ignored and leaves the map as it was.
    reward.AddItem(std::shared_ptr<Item>());
    EXPECT_EQ(reward.ItemIdsAmount, (std::map<int, double>{{GENERIC, 2}})); // replaced

    Reward summed = Of({{GENERIC, 5}});
    Reward toAdd = Of({{GENERIC, 2}, {GEMS, 1}});
    // AddJules puts its item among the added items and not in the map. SumReward adds up the maps
    // only, so the 10 Jules do not reach the sum, while 5 + 2 gives 7 generic items.
    toAdd.AddJules(10);
    summed.SumReward(toAdd);
    EXPECT_EQ(summed.ItemIdsAmount, (std::map<int, double>{{GEMS, 1}, {GENERIC, 7}}));
    EXPECT_TRUE(summed.AddedItems.empty());

    // GetItems: the map entries in order, then the added items.
    std::vector<std::shared_ptr<Item>> items = toAdd.GetItems();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0]->Id(), GEMS);
    EXPECT_EQ(items[1]->Id(), GENERIC);
    EXPECT_EQ(items[2]->Id(), JULES);
    EXPECT_EQ(items[2]->Amount(), 10);

    // UpdateModel takes the items without tying the two rewards together.
    Reward copy;
    copy.UpdateModel(summed);
    copy.ItemIdsAmount[GEMS] = 50;
    EXPECT_EQ(summed.ItemIdsAmount.at(GEMS), 1);
}

TEST_F(Rewards, FromRewardModelCutsTowardZeroAndALaterDuplicateReplaces)
{
    RewardModel record;
    // Cutting toward zero turns 2.9 into 2 and -1.5 into -1, where rounding down would give -2.
    // The trophy listed twice ends as 1, from the later 1.2, and not as the sum of both entries.
    record.Items = {{GENERIC, 2.9}, {GEMS, -1.5}, {TROPHY, 4}, {TROPHY, 1.2}};
    EXPECT_EQ(Reward::FromRewardModel(&record)->ItemIdsAmount,
        (std::map<int, double>{{GEMS, -1}, {GENERIC, 2}, {TROPHY, 1}}));
    EXPECT_TRUE(Reward::FromRewardModel(static_cast<const RewardModel*>(nullptr))->ItemIdsAmount.empty());
}

TEST_F(Rewards, ABackendRewardGrantsOnEveryClaimAndBuildsItsItemsOnce)
{
    auto record = std::make_shared<RewardModel>();
    record->Items = {{GENERIC, 2}, {999, 1}, {GEMS, 3}};
    BackendReward reward(record);
    // The address of the list is kept so that a later call can be seen to return the same list and
    // not a rebuilt one.
    const auto* first = &reward.GetItems();
    ASSERT_EQ(reward.GetItems().size(), 3u);
    EXPECT_EQ(reward.GetItems()[1], nullptr); // unknown template
    EXPECT_EQ(&reward.GetItems(), first);
    EXPECT_EQ(reward.Items().size(), 3u);

    // The argument here is the multiplier, unlike the first argument of Reward::Claim. The two
    // claims grant 2 × 2 + 2 = 6 generic items and 3 × 2 + 3 = 9 gems, and the null entry between
    // them raises no event.
    EXPECT_TRUE(reward.Claim(2));
    EXPECT_TRUE(reward.Claim());
    EXPECT_EQ(Owned(GENERIC), 6);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 9);
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{GENERIC, 4}, {GEMS, 6}, {GENERIC, 2}, {GEMS, 3}}));

    Testing::LogCapture log;
    BackendReward empty(nullptr);
    EXPECT_TRUE(empty.Items().empty());
    EXPECT_TRUE(empty.Claim());
}

} // namespace
} // namespace QuorlinLogic
