// Loot tables and their inclusive weighted draw, the loot table registry and the opening of local
// packages, and the server loot boxes through a scripted transport.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Loot.hpp"
#include "logic/items/Lootboxes.hpp"
#include "logic/items/Loots.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

class Loot_ : public Testing::RewardFixture { };

TEST_F(Loot_, TheDrawRangeIsInclusiveSoTheFirstOutcomeWinsOneDrawMore)
{
    Loot loot;
    loot.ChanceToReward = {{10, {{GENERIC, 1}}}, {30, {{GEMS, 1}}}};
    std::optional<std::pair<std::int64_t, std::int64_t>> range;
    std::int64_t next = 0;
    LootRandom::SetSource([&](std::int64_t min, std::int64_t max) {
        range.emplace(min, max);
        return next++;
    });
    // Every value of the range once: 0..40 is 41 draws.
    const std::map<int, double> drawn = loot.GetRandomRewardDict(41);
    EXPECT_EQ(range, std::make_pair(std::int64_t{0}, std::int64_t{40}));
    EXPECT_EQ(drawn, (std::map<int, double>{{GEMS, 30}, {GENERIC, 11}}));
}

// The outcomes are walked in the order the data lists them, whatever their weights: the first
// listed outcome takes the extra draw, and writing the table keeps that order.
TEST_F(Loot_, OutcomesAreWalkedInTheDataOrder)
{
    const std::string text = R"({"Id":1,"DevName":"","ChanceToReward":{"30":{"3":1.0},"10":{"7":1.0}}})";
    Loot loot;
    ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(text, loot));
    std::int64_t next = 0;
    LootRandom::SetSource([&](std::int64_t, std::int64_t) { return next++; });
    EXPECT_EQ(loot.GetRandomRewardDict(41), (std::map<int, double>{{GEMS, 31}, {GENERIC, 10}}));
    EXPECT_EQ(GameManager::Serializer()->Serialize(loot), text);
}

// The default draws come from one generator for the process: after a seed they are the stream of
// that one generator, and the same seed repeats them.
TEST_F(Loot_, TheDefaultDrawsAreOneSeededStream)
{
    LootRandom::SetSource(nullptr);
    auto draws = [] {
        std::vector<std::int64_t> values;
        for (int i = 0; i < 8; ++i)
            values.push_back(LootRandom::Next(0, 1000000));
        return values;
    };
    LootRandom::Seed(42);
    const std::vector<std::int64_t> first = draws();
    std::mt19937_64 reference(42);
    std::vector<std::int64_t> expected;
    for (int i = 0; i < 8; ++i)
        expected.push_back(std::uniform_int_distribution<std::int64_t>(0, 1000000)(reference));
    EXPECT_EQ(first, expected);
    LootRandom::Seed(42);
    EXPECT_EQ(draws(), first);
}

TEST_F(Loot_, DrawsMergeAndEmptyCasesGiveNothing)
{
    Loot loot;
    loot.ChanceToReward = {{1, {{5, 1}}}, {2, {{5, 2}, {9, 1}}}};
    ScriptDraws({0, 1, 3}); // the first outcome twice (0 and 1), the second once
    EXPECT_EQ(loot.GetRandomRewardDict(3), (std::map<int, double>{{5, 4}, {9, 1}}));
    EXPECT_TRUE(loot.GetRandomRewardDict(0).empty());
    EXPECT_TRUE(loot.GetRandomRewardDict(-2).empty());
    EXPECT_TRUE(Loot{}.GetRandomRewardDict(5).empty());

    // A source answering outside the range is held to it: the last outcome.
    ScriptDraws({1000});
    EXPECT_EQ(loot.GetRandomRewardDict(), (std::map<int, double>{{5, 2}, {9, 1}}));
}

TEST_F(Loot_, ClaimGrantsEachTemplateOnceWithTheSummedAmount)
{
    Loot loot;
    loot.ChanceToReward = {{1, {{GENERIC, 1}}}};
    ScriptDraws({0});
    loot.Claim(3);
    EXPECT_EQ(Owned(GENERIC), 3);
    EXPECT_EQ(ClaimedItems, (std::vector<Claimed>{{GENERIC, 3}}));
}

TEST_F(Loot_, TablesLoadByIdAndOpeningAPackageDrawsItsTablePerPackage)
{
    auto make = [](int id, int templateId) {
        auto loot = std::make_shared<Loot>();
        loot->Id = id;
        loot->ChanceToReward = {{1, {{templateId, 2}}}};
        return loot;
    };
    Save->Loots = std::vector<std::shared_ptr<Loot>>{make(LOOT_ID, GEMS), make(LOOT_ID, GENERIC), nullptr};
    GameManager::Loots().Initialize(*Save);
    ASSERT_NE(GameManager::Loots().GetLoot(LOOT_ID), nullptr);
    EXPECT_EQ(GameManager::Loots().GetLoot(LOOT_ID)->ChanceToReward.begin()->second.begin()->first, GENERIC);
    {
        Testing::LogCapture log;
        EXPECT_EQ(GameManager::Loots().GetLoot(7), nullptr);
        EXPECT_TRUE(log.Has(LogLevel::Error, "Loot is null"));
    }

    ThePlayer().GetInventory().AddItem(PACKAGE, 3);
    ScriptDraws({0});
    Item::Create(1, PACKAGE)->Open(true);
    EXPECT_EQ(Owned(GENERIC), 6);
    EXPECT_EQ(Owned(PACKAGE), 0);

    Save->Loots.reset();
    GameManager::Loots().Initialize(*Save);
    Testing::LogCapture log;
    EXPECT_EQ(GameManager::Loots().GetLoot(LOOT_ID), nullptr);
}

// A second loot-box service or loot registry going away leaves the facade's registrations: local
// packages still draw their table, server packages still go to the server.
TEST_F(Loot_, DestroyingASecondInstanceKeepsTheFacadesOpeningHandlers)
{
    auto loot = std::make_shared<Loot>();
    loot->Id = LOOT_ID;
    loot->ChanceToReward = {{1, {{GENERIC, 2}}}};
    Save->Loots = std::vector<std::shared_ptr<Loot>>{loot};
    GameManager::Loots().Initialize(*Save);
    {
        Lootboxes secondLootboxes;
        Loots secondLoots;
    }
    ThePlayer().GetInventory().AddItem(PACKAGE, 1);
    ScriptDraws({0});
    Item::Create(1, PACKAGE)->Open();
    EXPECT_EQ(Owned(GENERIC), 2);

    auto network = std::make_shared<Testing::ScriptedNetwork>();
    GameManager::RegisterNetworkManager(network);
    GameManager::Items().TryGetTemplateById(PACKAGE)->IsServerItem = true;
    Item::Create(1, PACKAGE)->Open();
    ASSERT_EQ(network->Sent.size(), 1u);
    EXPECT_NE(dynamic_cast<LootboxesOpenLootRequest*>(network->Sent.front().get()), nullptr);
}

TEST_F(Loot_, ALootBoxIsOpenedByTheServerWithInputBlockedUntilTheAnswer)
{
    auto network = std::make_shared<Testing::ScriptedNetwork>(); // answers when the test says
    GameManager::RegisterNetworkManager(network);
    int inventoryChanges = 0;
    GameManager::EventManager().InventoryStateChanged.Add(this, [&] { ++inventoryChanges; });
    int finished = 0;

    Lootboxes lootboxes;
    lootboxes.OpenLootbox(PACKAGE, 2.5, [&] { ++finished; });
    ASSERT_EQ(network->Sent.size(), 1u);
    Request& sent = *network->Sent.front();
    EXPECT_NE(dynamic_cast<LootboxesOpenLootRequest*>(&sent), nullptr);
    EXPECT_EQ(sent.Route(), "/users/loots/open/");
    EXPECT_EQ(sent.GetMethod(), Request::Method::Post);
    EXPECT_EQ(sent.GetParams(), (Request::Pairs{{"lootboxId", "50"}, {"amount", "2"}}));
    EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true}));
    EXPECT_EQ(finished, 0);

    RequestResponse failed; // the status is not looked at
    failed.Status = static_cast<ResponseStatus>(500);
    sent.CallOnFinished(&failed);
    EXPECT_EQ(Blocker->Plain, (std::vector<bool>{true, false}));
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(inventoryChanges, 1);

    lootboxes.OpenLootbox(PACKAGE, 3.5);
    EXPECT_EQ(network->Sent.back()->GetParams()->back(),
        (std::pair<std::string, std::string>{"amount", "4"})); // halves to even

    // Offline: the request fails at once, and input is released all the same.
    GameManager::RegisterNetworkManager(nullptr);
    Testing::LogCapture log;
    lootboxes.OpenLootbox(PACKAGE, 1, [&] { ++finished; });
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(Blocker->Plain.back(), false);
    GameManager::EventManager().InventoryStateChanged.Remove(this);
}

} // namespace
} // namespace QuorlinLogic
