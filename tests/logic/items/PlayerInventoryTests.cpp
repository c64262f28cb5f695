// The player's inventory store: spending, removed ids and the expiry of timed items.
#include <gtest/gtest.h>

#include <map>

#include "logic/core/EventManager.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Drives the facade's one player by writing the id-to-amount maps directly, running a spend, an
// initialise or a loop tick, and reading the maps back. The effects are also watched from outside,
// through an event counter, the store's saved texts and a log capture. An emptied or expired id
// leaves its map altogether instead of staying there at 0.
class PlayerInventory : public Testing::LogicFacadeFixture { };

TEST_F(PlayerInventory, SpendingRemovesEmptiedEntriesRaisesAndSaves)
{
    Inventory& inventory = ThePlayer().GetInventory();
    inventory.ItemIdToAmount = std::map<int, double>{{5, 3}, {6, 1}};
    int changes = 0;
    GameManager::EventManager().InventoryStateChanged.Add(this, [&] { ++changes; });
    Testing::LogCapture log;

    inventory.Spend(5, 2);
    EXPECT_EQ(inventory.GetAmount(5), 1);
    inventory.Spend(6, 1);
    EXPECT_FALSE(inventory.ItemIdToAmount->contains(6));
    inventory.Spend(5, 4); // more than held: logged, and the entry goes
    EXPECT_TRUE(log.Has(LogLevel::Error, "Item amount, after removing, is now smaller than zero"));
    EXPECT_FALSE(inventory.ItemIdToAmount->contains(5));
    // The handler refers to the local counter, so it has to be removed before the test returns.
    GameManager::EventManager().InventoryStateChanged.Remove(this);

    // Three spends raise three changes: the partial one (3 to 1), the one that empties id 6, and
    // the overdrawn one (1 - 4 = -3), which still counts as a change.
    EXPECT_EQ(changes, 3);
    EXPECT_EQ(Store->Texts.count(Settings::PLAYER_SAVE_KEY), 1u); // spending saves the player

    Inventory empty;
    empty.Spend(5);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Cannot spend item ItemIdToAmount is null"));
}

TEST_F(PlayerInventory, InitializeDropsTheRemovedIds)
{
    Inventory& inventory = ThePlayer().GetInventory();
    inventory.ItemIdToAmount = std::map<int, double>{{118, 1}, {5, 2}};
    ThePlayer().Initialize();
    EXPECT_EQ(inventory.ItemIdToAmount, (std::map<int, double>{{5, 2}}));

    TheConfig().RemovedItemsIds.reset();
    Testing::LogCapture log;
    ThePlayer().Initialize();
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Removed Items list or config is null"));
}

TEST_F(PlayerInventory, TimedItemsExpireOnTheLoopOnlyInTheMainInventory)
{
    Inventory& main = ThePlayer().GetInventory();
    Inventory& trophies = ThePlayer().GetTrophies();
    for (Inventory* inventory : {&main, &trophies}) {
        inventory->ItemIdToAmount = std::map<int, double>{{5, 1}, {6, 1}};
        // Id 5 ends exactly at the clock value set below and must already be gone then, so the
        // limit is inclusive; id 6 still has 90 left.
        inventory->ItemIdToValidityTimestamp = std::map<int, double>{{5, Now + 10}, {6, Now + 100}};
    }
    ThePlayer().RegisterEvents();

    Now += 10;
    Frame += 1;
    GameManager::EventManager().Loop.Invoke();
    EXPECT_FALSE(main.ItemIdToAmount->contains(5));
    EXPECT_TRUE(main.ItemIdToAmount->contains(6));
    EXPECT_EQ(main.ItemIdToValidityTimestamp->size(), 1u);
    EXPECT_TRUE(trophies.ItemIdToAmount->contains(5));
}

} // namespace
} // namespace QuorlinLogic
