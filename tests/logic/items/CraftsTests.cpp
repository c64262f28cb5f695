// The crafts catalogue and its recipes: multi-craft gem prices, cooldowns rounded at halves and
// their reset prices, craftability, the previews, the local completion in its order with its
// events, the daily reset on Loop, and the catalogue build.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Craft.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Recipes are loaded into the game's shared crafts catalogue, the player is given items and gems,
// and a craft is then queried or made. The amount to craft lives in the catalogue and not in the
// recipe, so one setting scales the price, ingredients and reward of a craft. Listeners write each
// event into Order, which lets a test check the sequence as well as the outcome. Since catalogue
// and listeners outlive a test, TearDown puts both back. Time is moved by hand through Advance.
class CraftsTest : public RewardFixture {
protected:
    std::vector<std::string> Order; // what the completion raised, in order

    void SetUp() override
    {
        RewardFixture::SetUp();
        // The first entry is the price of crafting two at once, the next that of three, and so on.
        TheConfig().GemsPricesForMultipleCraftsAmount = std::vector<int>{2, 3, 4};
        TheCrafts().SetAmountToCraft(1);
        auto& events = GameManager::EventManager();
        // The handlers capture this fixture and are keyed by it, so TearDown has to remove them
        // before the fixture is destroyed.
        events.DailyTaskStateChanged.Add(
            this, [this](TaskType type) { Order.push_back("task " + std::to_string(static_cast<int>(type))); });
        events.OnCraftDone.Add(this, [this] { Order.push_back("done"); });
        events.OnCraftsReset.Add(this, [this] { Order.push_back("reset"); });
        events.InventoryStateChanged.Add(this, [this] { Order.push_back("inventory"); });
        ClientEvents::RefreshCraftsPanel().Add(this, [this] { Order.push_back("panel"); });
    }
    void TearDown() override
    {
        auto& events = GameManager::EventManager();
        events.DailyTaskStateChanged.Remove(this);
        events.OnCraftDone.Remove(this);
        events.OnCraftsReset.Remove(this);
        events.InventoryStateChanged.Remove(this);
        ClientEvents::RefreshCraftsPanel().Remove(this);
        TheCrafts().SetAmountToCraft(1);
        // An empty list is needed here, not a missing one: Initialize skips a save without crafts
        // and would leave this test's recipes in the catalogue.
        Save->Crafts.emplace();
        TheCrafts().Initialize(*Save);
        RewardFixture::TearDown();
    }

    static Crafts& TheCrafts() { return GameManager::Crafts(); }

    // A recipe of the tab granting `reward` of GENERIC... (given as id to amount).
    static std::shared_ptr<CraftModel> Recipe(int id, std::map<int, double> slots, std::map<int, double> reward,
        double cooldown = 0, CraftTab tab = CraftTab::Materials)
    {
        auto model = std::make_shared<CraftModel>();
        model->Id = id;
        model->Slots = std::move(slots);
        model->Reward = std::make_shared<Reward>();
        model->Reward->ItemIdsAmount = std::move(reward);
        model->Cooldown = cooldown;
        model->BelongTab = tab;
        return model;
    }

    // Loads the recipes into the catalogue and answers the first one.
    std::shared_ptr<Craft> Load(std::vector<std::shared_ptr<CraftModel>> recipes)
    {
        // The list must hold at least one recipe, because the first one is looked up again below.
        Save->Crafts = std::move(recipes);
        TheCrafts().Initialize(*Save);
        return TheCrafts().GetCraft((*Save->Crafts)[0]->Id);
    }

    void Advance(double seconds)
    {
        // The frame number moves together with the clock, so the new time never falls into an old
        // frame.
        Now += seconds;
        ++Frame;
    }
};

TEST_F(CraftsTest, AmountAndGemsPriceOfMultipleCrafts)
{
    struct Case {
        std::uint32_t Set, Read;
        int Gems;
    };
    // The amount is held between 1 and 10: 0 becomes 1 and 25 becomes 10. A single craft is free
    // and larger amounts read the price at position amount - 2, so 4 takes the third entry.
    // Amounts beyond the list pay its last price, so 10 costs 4.
    for (const Case& c :
        {Case{0, 1, 0}, Case{1, 1, 0}, Case{2, 2, 2}, Case{3, 3, 3}, Case{4, 4, 4}, Case{10, 10, 4}, Case{25, 10, 4}}) {
        TheCrafts().SetAmountToCraft(c.Set);
        EXPECT_EQ(TheCrafts().AmountToCraft(), c.Read) << c.Set;
        EXPECT_EQ(TheCrafts().GemsPrice(), c.Gems) << c.Set;
    }
}

TEST_F(CraftsTest, WithoutMultiCraftPricesOnlySingleCraftsAreMade)
{
    std::shared_ptr<Craft> craft = Load({Recipe(1, {{GENERIC, 1}}, {{TROPHY, 1}})});
    ThePlayer().GetInventory().AddItem(GENERIC, 10);
    GameManager::Pocket().Premium().Initialize(100);
    // A missing list and an empty one have to behave alike, so both go through the same steps.
    for (auto prices : {std::optional<std::vector<int>>(), std::optional<std::vector<int>>(std::vector<int>{})}) {
        TheConfig().GemsPricesForMultipleCraftsAmount = prices;
        TheCrafts().SetAmountToCraft(1);
        EXPECT_TRUE(craft->IsAbleToBeCrafted());
        // Three crafts need 3 of the 10 items held and there are 100 gems, so the missing prices
        // are the only reason left to refuse.
        TheCrafts().SetAmountToCraft(3);
        LogCapture log;
        EXPECT_FALSE(craft->IsAbleToBeCrafted());
        // The 0 means here that no price is known, not that the craft is free; craftability has to
        // be asked separately.
        EXPECT_EQ(TheCrafts().GemsPrice(), 0);
        EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "GemsPricesForMultipleCraftsAmount"));
        int finished = 0;
        craft->MakeCraft([&] { ++finished; });
        // The finish callback runs even when the craft is refused, so a caller waiting for it is
        // not left hanging.
        EXPECT_EQ(finished, 1);
        EXPECT_EQ(Owned(GENERIC), 10);
    }
}

TEST_F(CraftsTest, TheCraftQueryAnswersTheSilentRefusalOfMakeCraft)
{
    std::shared_ptr<Craft> craft = Load({Recipe(1, {{GENERIC, 2}}, {{TROPHY, 1}})});
    struct Case {
        const char* Name;
        double Held;
    };
    for (const Case& c : {Case{"no ingredient", 0}, Case{"one short", 1}}) {
        SCOPED_TRACE(c.Name);
        // Emptying the inventory first makes the next line set the exact amount held, whatever the
        // round before left behind.
        ThePlayer().GetInventory().Spend(GENERIC, Owned(GENERIC));
        ThePlayer().GetInventory().AddItem(GENERIC, c.Held);
        Alerts->Shown.clear();
        const Refused refusal = craft->CraftRefusal();
        ASSERT_TRUE(refusal);
        // A silent refusal is still a refusal: the query returns one, but no alert is shown and
        // nothing is spent.
        EXPECT_EQ(*refusal, Refusal::Silent());
        int finished = 0;
        craft->MakeCraft([&] { ++finished; });
        EXPECT_EQ(finished, 1);
        EXPECT_TRUE(Alerts->Shown.empty());
        EXPECT_EQ(Owned(GENERIC), c.Held);
    }
    // The last round left one item, so this makes the two that the recipe needs and the refusal
    // disappears.
    ThePlayer().GetInventory().AddItem(GENERIC, 1);
    EXPECT_FALSE(craft->CraftRefusal());
}

TEST_F(CraftsTest, CooldownsRoundHalvesToEvenAndTheirResetPriceGrowsWithTodaysCrafts)
{
    std::shared_ptr<Craft> craft = Load({Recipe(1, {}, {{GENERIC, 1}}, 90)});
    EXPECT_EQ(craft->SecondsOfCooldownLeft(), 0); // no cooldown map yet
    EXPECT_EQ(craft->GetResetCooldownPrice(), 0); // no daily counts yet
    ThePlayer().CraftsCooldowns.emplace();
    struct Case {
        double StartedAgo;
        int Left;
    };
    // The rest is rounded to whole seconds, with halves going to the even number: 90 - 30.5 = 59.5
    // gives 60, and 90 - 29.5 = 60.5 gives 60 too. A rest of 0.6 gives 1, and a cooldown long over
    // gives 0, not a negative number.
    for (const Case& c : {Case{30.5, 60}, Case{29.5, 60}, Case{0, 90}, Case{89.4, 1}, Case{200, 0}}) {
        (*ThePlayer().CraftsCooldowns)[1] = Timer::Timestamp() - c.StartedAgo;
        EXPECT_EQ(craft->SecondsOfCooldownLeft(), c.Left) << c.StartedAgo;
        EXPECT_EQ(craft->HaveCooldown(), c.Left > 0);
        // Progress is the rounded rest divided by the full 90, so it starts at 1 and falls to 0.
        EXPECT_FLOAT_EQ(craft->CooldownProgress(), c.Left / 90.0f);
    }

    ThePlayer().CraftsToday.emplace();
    // With the map present but no entry for this recipe, the price is already the minimum of 10.
    // Without the map it was 0.
    EXPECT_EQ(craft->GetResetCooldownPrice(), 10); // not crafted today
    struct Price {
        int Count, Gems;
    };
    // The price is ten gems per craft made today, but at least 10: none and one both cost 10,
    // three cost 30. Six and seven crafts both cost 100.
    for (const Price& p : {Price{0, 10}, Price{1, 10}, Price{2, 20}, Price{3, 30}, Price{6, 100}, Price{7, 100}}) {
        (*ThePlayer().CraftsToday)[1] = p.Count;
        EXPECT_EQ(craft->GetResetCooldownPrice(), p.Gems) << p.Count;
    }
}

TEST_F(CraftsTest, SkippingACooldownCostsItsPriceOrChangesNothing)
{
    std::shared_ptr<Craft> craft = Load({Recipe(1, {}, {{GENERIC, 1}}, 90)});
    ThePlayer().CraftsCooldowns = std::map<int, double>{{1, Timer::Timestamp()}};
    // Three crafts today make the skip cost 30 gems, so the 29 below are one short and the 31
    // after them leave 1.
    ThePlayer().CraftsToday = std::map<int, int>{{1, 3}};
    GameManager::Pocket().Premium().Initialize(29);
    EXPECT_FALSE(craft->ResetCooldown());
    EXPECT_TRUE(craft->HaveCooldown());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 29);

    GameManager::Pocket().Premium().Initialize(31);
    EXPECT_TRUE(craft->ResetCooldown());
    EXPECT_FALSE(craft->HaveCooldown());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 1);
    // Skipping does not touch the daily count, so it neither raises nor lowers the price of the
    // next skip.
    EXPECT_EQ((*ThePlayer().CraftsToday)[1], 3);
}

TEST_F(CraftsTest, CraftabilityPreviewsAndProgress)
{
    std::shared_ptr<Craft> craft = Load({Recipe(1, {{GENERIC, 2}, {TROPHY, 1}}, {{GENERIC, 2.5}, {BOOSTER, 1}})});
    EXPECT_FALSE(craft->IsAbleToBeCrafted());
    EXPECT_FLOAT_EQ(craft->Progress(), 0);
    ThePlayer().GetInventory().AddItem(GENERIC, 3);
    // The recipe needs three units in all. Of the 3 items held only the 2 required count, so a
    // surplus of one ingredient cannot hide that the trophy is missing.
    EXPECT_FLOAT_EQ(craft->Progress(), 2.0f / 3);
    // The recipe names a trophy from the start, but this turns true only once the player holds it.
    // Trophies are kept in a store of their own.
    EXPECT_FALSE(craft->IsUsingTrophies());
    ThePlayer().GetTrophies().AddItem(TROPHY, 1);
    EXPECT_TRUE(craft->IsUsingTrophies());
    EXPECT_FLOAT_EQ(craft->Progress(), 1);
    EXPECT_TRUE(craft->IsAbleToBeCrafted());

    // Three at once: ingredients short, gems short, the previews scaled.
    TheCrafts().SetAmountToCraft(3);
    // Three crafts need 6 + 3 = 9 units. The player holds 3 of the 6 items and 1 of the 3
    // trophies, which gives 4 of 9.
    EXPECT_FLOAT_EQ(craft->Progress(), 4.0f / 9);
    EXPECT_FALSE(craft->IsAbleToBeCrafted());
    // The gem price of crafting three at once is listed among the required items next to the
    // scaled ingredients.
    EXPECT_EQ(craft->GetRequiredItems()->ItemIdsAmount, (std::map<int, double>{{GEMS, 3}, {GENERIC, 6}, {TROPHY, 3}}));
    // What the claim grants: the unit amount rounded half to even (2.5 gives 2), times three.
    EXPECT_EQ(craft->GetReward()->ItemIdsAmount, (std::map<int, double>{{GENERIC, 6}, {BOOSTER, 3}}));
    ThePlayer().GetInventory().AddItem(GENERIC, 3);
    ThePlayer().GetTrophies().AddItem(TROPHY, 2);
    // All ingredients are now there, 6 and 3, so only the gems can cause the refusal. Exactly the
    // price of 3 is enough below.
    EXPECT_FALSE(craft->IsAbleToBeCrafted()); // no gems
    GameManager::Pocket().Premium().Initialize(3);
    EXPECT_TRUE(craft->IsAbleToBeCrafted());

    TheCrafts().SetAmountToCraft(1);
    EXPECT_EQ(craft->GetReward()->ItemIdsAmount, (std::map<int, double>{{GENERIC, 2}, {BOOSTER, 1}}));
    EXPECT_EQ(craft->GetMainRewardItemId(), GENERIC);
    // This recipe sets no limit and reports the largest 32-bit integer.
    EXPECT_EQ(craft->GetLimit(), 2147483647);
    // With nothing required the progress is 0, not the result of dividing zero by zero.
    EXPECT_FLOAT_EQ(Load({Recipe(2, {}, {{GENERIC, 1}})})->Progress(), 0); // no ingredients
}

TEST_F(CraftsTest, AMissingRewardGivesNoMainResult)
{
    auto recipe = Recipe(4, {}, {});
    std::shared_ptr<Craft> empty = Load({recipe});
    LogCapture log;
    EXPECT_EQ(empty->GetMainRewardItemId(), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Reward items are null or empty"));
    // The craft shares this model with the test, so removing the reward is seen by the craft that
    // already exists. The answer stays 0, but the log names a different cause.
    recipe->Reward.reset();
    EXPECT_EQ(empty->GetMainRewardItemId(), 0);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Error, "Reward of the craft with id $4 is Null"));
    int finished = 0;
    empty->MakeCraft([&] { ++finished; });
    // The craft does not happen and is not counted, yet the callback still runs.
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ThePlayer().NumberOfCrafts, 0u);
}

TEST_F(CraftsTest, ALocalCraftCompletesInOrderAndRaisesItsEventsOnce)
{
    std::shared_ptr<Craft> craft = Load({Recipe(1, {{GENERIC, 2}}, {{TROPHY, 1}, {BOOSTER, 1}}, 60)});
    ThePlayer().GetInventory().AddItem(GENERIC, 10);
    GameManager::Pocket().Premium().Initialize(50);
    TheCrafts().SetAmountToCraft(2);
    // Adding the items and gems above may already have raised events, so both records are cleared
    // just before the craft.
    Order.clear();
    ClaimedItems.clear();
    int finished = 0;
    craft->MakeCraft([&] {
        ++finished;
        Order.push_back("finish");
    });
    EXPECT_EQ(finished, 1);
    // The daily task is raised first and the caller's callback runs last, after the inventory
    // changes, the panel refresh and the done event. A callback can therefore rely on the finished
    // state.
    EXPECT_EQ(
        Order, (std::vector<std::string>{"task 8", "inventory", "inventory", "inventory", "panel", "done", "finish"}));
    // One press counts once for the day, whatever the amount, while the total below grows by the 2
    // crafts made. The daily map does not have to exist beforehand.
    EXPECT_EQ(ThePlayer().CraftsToday, (std::map<int, int>{{1, 1}}));
    EXPECT_EQ(ThePlayer().NumberOfCrafts, 2u);
    // Two crafts use 2 * 2 = 4 of the 10 items, and the price for two takes 2 of the 50 gems.
    EXPECT_EQ(Owned(GENERIC), 6);
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 48);
    EXPECT_EQ((*ThePlayer().CraftsCooldowns)[1], Timer::Timestamp());
    EXPECT_EQ(ThePlayer().GetTrophies().GetAmount(TROPHY), 2);
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{TROPHY, 2}, {BOOSTER, 2}}));
    // The reward just claimed does not mark the craft's own reward, which is ready for the next
    // craft.
    EXPECT_FALSE(craft->GetReward()->IsClaimed);

    // Cooling down: the next press does nothing.
    Order.clear();
    craft->MakeCraft([&] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_TRUE(Order.empty());
    EXPECT_EQ(ThePlayer().NumberOfCrafts, 2u);
    // Exactly 60 seconds later the cooldown is over. The amount is still 2, and the remaining 6
    // items and 48 gems cover it. An empty callback is accepted.
    Advance(60);
    craft->MakeCraft(nullptr);
    EXPECT_EQ(ThePlayer().CraftsToday, (std::map<int, int>{{1, 2}}));
}

TEST_F(CraftsTest, TheFirstLoopOfADayClearsTheCountsOnce)
{
    Load({Recipe(1, {}, {{GENERIC, 1}})});
    ThePlayer().CraftsToday = std::map<int, int>{{1, 4}};
    ThePlayer().CraftsCooldowns = std::map<int, double>{{1, 5}};
    Order.clear();
    // The reset hangs on the Loop event, so nothing is cleared until the event is raised, even
    // when a new day has begun.
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(Order, std::vector<std::string>{"reset"});
    EXPECT_TRUE(ThePlayer().CraftsToday->empty());
    // The mark written here is what keeps the Loop an hour later from clearing the new count.
    EXPECT_EQ(ThePlayer().CraftsReset, Timer::DayTimestamp() + 1);
    ThePlayer().CraftsToday = std::map<int, int>{{1, 1}};
    Advance(3600);
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(Order.size(), 1u);
    EXPECT_EQ((*ThePlayer().CraftsToday)[1], 1);
    Advance(86400);
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(Order.size(), 2u);
    EXPECT_TRUE(ThePlayer().CraftsToday->empty());
    // Cooldowns run on across the day change: the daily reset clears the counts alone.
    EXPECT_EQ(ThePlayer().CraftsCooldowns, (std::map<int, double>{{1, 5}}));
}

TEST_F(CraftsTest, TheCatalogueGroupsByTabAndSubscribesOnce)
{
    Load({Recipe(1, {}, {{GENERIC, 1}}, 0, CraftTab::Trophies), Recipe(2, {}, {{GENERIC, 1}}),
        Recipe(3, {}, {{GENERIC, 1}}, 0, CraftTab::Trophies)});
    // Load has already initialised the catalogue, so this is a second run over the same save. It
    // has to replace the recipes: the trophy tab must read 1, 3 and not 1, 3, 1, 3.
    TheCrafts().Initialize(*Save);
    std::vector<int> trophies;
    for (const auto& craft : TheCrafts().GetCrafts(CraftTab::Trophies))
        trophies.push_back(craft->Id());
    EXPECT_EQ(trophies, (std::vector<int>{1, 3}));
    EXPECT_EQ(TheCrafts().GetCrafts(CraftTab::Materials).size(), 1u);
    // A tab without recipes gives an empty list, so callers can walk it without a check.
    EXPECT_TRUE(TheCrafts().GetCrafts(CraftTab::Event).empty());
    EXPECT_TRUE(GameManager::EventManager().Loop.IsSubscribed(&TheCrafts()));
    Order.clear();
    GameManager::EventManager().Loop.Invoke();
    EXPECT_EQ(Order, std::vector<std::string>{"reset"});

    // No list: the catalogue stays.
    GameSave none;
    LogCapture log;
    TheCrafts().Initialize(none);
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Skipping crafts initialization, there are no crafts"));
    EXPECT_EQ(TheCrafts().GetCrafts(CraftTab::Trophies).size(), 2u);
}

} // namespace
} // namespace QuorlinLogic::Testing
