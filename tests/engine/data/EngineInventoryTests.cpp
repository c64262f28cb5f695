// The engine inventory (amounts, stacks, capacity, timed items, registration, change events) and
// the engine clock.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/data/Inventories.hpp"
#include "engine/data/Inventory.hpp"
#include "engine/data/Item.hpp"
#include "engine/data/Timer.hpp"
#include "platform/log/LogSink.hpp"
#include "support/LogCapture.hpp"

namespace {

using Harrowby::IItem;
using Harrowby::Inventory;
using Harrowby::InventoryModel;
using Harrowby::Timer;
using Platform::LogLevel;

// The first term is midnight UTC (19675 days of 86400 seconds). The extra half second makes
// rounding visible in the countdown tests.
constexpr double NOW = 1699920000.0 + 3600.5; // 2023-11-14 01:00:00.5 UTC

using Lines = ::Testing::LogCapture;

// Runs an inventory against a clock, item templates and an event listener that the test controls.
// Everything is wired to members of the fixture, so a test changes time or the set of known ids
// just by assigning to them.
class EngineInventory : public ::testing::Test {
protected:
    // The timer reads this on each call of its source; a test moves time forward by assigning to
    // it.
    double Now = NOW;
    std::set<int> TimedIds{9};
    std::set<int> UnknownIds{404};
    // Inventory names in the order their change events arrived, so both the number and the origin
    // of events can be checked.
    std::vector<std::string> Changes;

    void SetUp() override
    {
        Platform::LogSink::SetEchoEnabled(false);
        Harrowby::GameMaster::Initialize(std::make_shared<Harrowby::JsonSerializer>());
        Timer::Reset();
        // The source captures the fixture, so it must not be called once the fixture is gone;
        // TearDown resets the timer for that reason.
        Timer::SetClockSource([this] { return Now; });
        // The event manager comes from the game master, so this has to follow Initialize.
        Harrowby::GameMaster::EventManager()->OnInventoryStateChanged.Add(
            this, [this](const std::string& name) { Changes.push_back(name); });
    }

    void TearDown() override
    {
        Timer::Reset();
        Harrowby::GameMaster::Shutdown();
        Platform::LogSink::SetEchoEnabled(true);
    }

    // Items of any id but the unknown ones; the timed ids expire.
    Inventory::GetItemTemplateDelegate Templates()
    {
        // Captures the fixture by pointer: an inventory holding this delegate must not outlive the
        // test.
        return [this](int id, double amount, double validity) -> std::shared_ptr<IItem> {
            if (UnknownIds.contains(id))
                return nullptr;
            auto model = std::make_shared<Harrowby::ItemModel>();
            model->Id = id;
            model->Amount = amount;
            // Whether an item expires depends on its id alone; a validity passed for any other id
            // is carried in the model but does not make it timed.
            model->IsTimeValid = TimedIds.contains(id);
            model->ValiditySeconds = validity;
            return std::make_shared<Harrowby::Item>(model);
        };
    }

    // By default there is no capacity limit, no stacking and no entry in the registry. The name is
    // what the change events report.
    std::unique_ptr<Inventory> Make(std::shared_ptr<InventoryModel> model,
        Inventory::GetMaxCapacityDelegate capacity = {}, std::optional<int> stack = std::nullopt,
        bool registered = false, std::string name = "Bag")
    {
        return std::make_unique<Inventory>(name, std::move(model), Templates(), capacity, stack, registered);
    }

    static std::vector<double> Amounts(const std::vector<std::shared_ptr<IItem>>& items)
    {
        std::vector<double> amounts;
        for (const auto& item : items)
            amounts.push_back(item->Amount());
        return amounts;
    }
};

TEST_F(EngineInventory, AddsWholeAmountsAndSpendsDownToRemoval)
{
    auto model = std::make_shared<InventoryModel>();
    auto bag = Make(model);
    Lines lines;

    // Amounts are cut to whole units when added, so 2.9 is stored as 2.
    EXPECT_TRUE(bag->AddItem(7, 2.9, 0));
    EXPECT_EQ(model->ItemIdToAmount.at(7), 2);
    EXPECT_FALSE(bag->AddItem(404, 1, 0)); // no template
    EXPECT_TRUE(lines.Has(LogLevel::Warning, "Tried to add not existing item"));
    EXPECT_FALSE(bag->AddItem(7, -3, 0)); // a negative amount would spend through AddItem
    EXPECT_EQ(bag->GetAmount(7), 2);
    EXPECT_FALSE(bag->AddItem(nullptr));

    // Written straight into the model, because AddItem would cut the fraction off.
    model->ItemIdToAmount[8] = 4.75;
    EXPECT_EQ(bag->GetAmount(8), 4); // rounded down on reading...
    EXPECT_TRUE(bag->IsEnough(8, 4.5)); // ...but not when checking
    EXPECT_FALSE(bag->IsEnough(8, 4.8));
    EXPECT_EQ(bag->GetAmount(1), 0);

    // The amount spent is cut to 1, while the fraction already held survives: 4.75 - 1 = 3.75.
    bag->Spend(8, 1.9); // one whole unit
    EXPECT_DOUBLE_EQ(model->ItemIdToAmount.at(8), 3.75);
    // Only 2 are held, so spending 5 would leave -3. That is logged as an error and the entry is
    // removed, never stored as a negative amount.
    bag->Spend(7, 5);
    EXPECT_TRUE(lines.Has(LogLevel::Error, "Item amount, after removing, is now smaller than zero"));
    EXPECT_FALSE(model->ItemIdToAmount.contains(7));
    EXPECT_EQ(bag->GetAmount(7), 0);

    // The refused adds and the direct write to the model raise no event.
    EXPECT_EQ(Changes, (std::vector<std::string>{"Bag", "Bag", "Bag"})); // two spends and one add

    // An inventory without a model logs on spending instead of crashing, and reports even an
    // amount of zero as not enough.
    Inventory none("None", nullptr, Templates(), {}, std::nullopt, false);
    none.Spend(1, 1);
    EXPECT_TRUE(lines.Has(LogLevel::Error, "Cannot spend item ItemIdToAmount is null"));
    EXPECT_FALSE(none.IsEnough(1, 0));
}

TEST_F(EngineInventory, ListsStacksAndDropsEmptyAndUnknownEntries)
{
    auto model = std::make_shared<InventoryModel>();
    model->ItemIdToAmount = {{1, 25}, {2, 10}, {3, 0}, {404, 2}, {5, 3.7}};
    auto stacked = Make(model, {}, 10);
    Lines lines;

    // With stacks of 10, 25 becomes 10, 10 and 5, and exactly 10 gives one stack with no empty one
    // after it. 3.7 is listed as 3.
    EXPECT_EQ(Amounts(stacked->GetItems()), (std::vector<double>{10, 10, 5, 10, 3}));
    EXPECT_TRUE(lines.Has(LogLevel::Info, "Somehow item in inventory has got no amount"));
    EXPECT_TRUE(lines.Has(LogLevel::Warning, "Removing null item with id: 404"));
    // Listing also cleans the model: the zero entry and the id without a template are erased,
    // while 3.7 keeps its fraction.
    EXPECT_EQ(model->ItemIdToAmount, (std::map<int, double>{{1, 25}, {2, 10}, {5, 3.7}}));
    // Callers get a reference to a list that the next call refills, so they must copy it to keep
    // an earlier result.
    EXPECT_EQ(&stacked->GetItems(), &stacked->GetItems()); // one list object, rebuilt per call

    auto plain = Make(model);
    EXPECT_EQ(Amounts(plain->GetItems()), (std::vector<double>{25, 10, 3}));

    std::vector<int> visited;
    plain->ForEach([&](int id, double) { visited.push_back(id); });
    EXPECT_EQ(visited, (std::vector<int>{5, 2, 1})); // last id first
    // Progress uses the whole amount: 3 / 6 is 0.5, where 3.7 / 6 would be about 0.62.
    EXPECT_FLOAT_EQ(plain->GetProgressToAmount(5, 6), 0.5f);
    // Progress stops at 1 although 25 of 5 are held, and a target of zero counts as reached.
    EXPECT_FLOAT_EQ(plain->GetProgressToAmount(1, 5), 1.0f);
    EXPECT_FLOAT_EQ(plain->GetProgressToAmount(1, 0), 1.0f);
}

// Listing never makes more stacks than the capacity holds (nor more than a fixed ceiling without
// one), whatever amount a save or the server wrote; amounts that are not finite, or too large to
// be counted in whole units, are refused.
TEST_F(EngineInventory, ListingIsBoundedAndAbsurdAmountsAreRefused)
{
    auto model = std::make_shared<InventoryModel>();
    // A million units in stacks of 10 would need 100000 stacks; the capacity allows 4, all of them
    // taken by id 1.
    model->ItemIdToAmount = {{1, 1e6}, {2, 5}};
    auto capped = Make(
        model, [] { return 4.0; }, 10);
    Lines lines;
    ASSERT_EQ(Amounts(capped->GetItems()), (std::vector<double>{10, 10, 10, 10}));
    EXPECT_TRUE(lines.Has(LogLevel::Warning, "Bag lists only 4 of its stacks"));
    EXPECT_EQ(model->ItemIdToAmount.at(1), 1e6); // nothing is lost, only the listing is short
    // Id 2 holds only 5 of 10, but id 1 already needs more stacks than there are, so not even one
    // unit fits.
    EXPECT_FALSE(capped->IsAbleToInsertItem(2, 1));

    model->ItemIdToAmount = {{1, 1e12}, {2, std::numeric_limits<double>::infinity()}, {3, 3}};
    auto unlimited = Make(model, {}, 10);
    const auto& items = unlimited->GetItems();
    // Without a capacity the fixed ceiling applies: 1e12 units would otherwise mean 1e11 list
    // entries.
    EXPECT_EQ(items.size(), Inventory::MAX_LISTED_STACKS);
    EXPECT_TRUE(lines.Has(LogLevel::Warning, "Removing item with an amount that is not finite, id: 2"));
    // Unlike an amount that is merely too large, one that is not finite is erased from the model.
    EXPECT_FALSE(model->ItemIdToAmount.contains(2));

    auto plain = Make(std::make_shared<InventoryModel>());
    for (double amount : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300,
             Inventory::MAX_AMOUNT + 2}) {
        SCOPED_TRACE(amount);
        EXPECT_FALSE(plain->AddItem(1, amount, 0));
    }
    // One below the limit is accepted. Adding 2 more would make MAX_AMOUNT + 1, so that add is
    // refused although 2 is a valid amount, and the total stays unchanged.
    EXPECT_TRUE(plain->AddItem(1, Inventory::MAX_AMOUNT - 1, 0));
    EXPECT_FALSE(plain->AddItem(1, 2, 0)); // the total would pass the largest whole amount
    EXPECT_EQ(plain->GetAmount(1), Inventory::MAX_AMOUNT - 1);
}

// Capacity counts distinct ids without stacking and stacks with it (the capacity rounded half
// to even).
TEST_F(EngineInventory, CapacityLimitsWhatFits)
{
    // One inventory to fill: what it holds, its limits, and the item to insert. A stack of nullopt
    // means the capacity counts ids instead of stacks.
    struct Case {
        const char* name;
        std::map<int, double> held;
        double capacity;
        std::optional<int> stack;
        int id;
        double amount;
        bool fits;
    };
    // Worked rows: 5 held plus 12 makes 17, which takes two stacks of 10 and fits a capacity of 2.
    // A new id with 25 needs three and does not. Capacity 1.5 must become 2, where cutting it to 1
    // would refuse the item; 0.5 must become 0, where rounding up to 1 would accept it.
    const std::vector<Case> cases = {
        {"free id slot", {{1, 1}}, 2, std::nullopt, 2, 50, true},
        {"no id slot for a new id", {{1, 1}, {2, 1}}, 2, std::nullopt, 3, 1, false},
        {"a held id always fits", {{1, 1}, {2, 1}}, 2, std::nullopt, 2, 99, true},
        {"fills the open stack", {{1, 5}}, 1, 10, 1, 5, true},
        {"overflows the only stack", {{1, 5}}, 1, 10, 1, 6, false},
        {"overflow takes a free stack", {{1, 5}}, 2, 10, 1, 12, true},
        {"full stack, no room", {{1, 10}}, 1, 10, 1, 1, false},
        {"full stack, room for another", {{1, 10}}, 2, 10, 1, 1, true},
        {"new id in a free stack", {{1, 10}}, 2, 10, 2, 10, true},
        {"new id larger than a stack with room for two", {}, 2, 10, 2, 15, true},
        {"new id needing three stacks of two", {}, 2, 10, 2, 25, false},
        {"other ids take every stack", {{1, 25}}, 3, 10, 2, 1, false},
        {"capacity 2.5 rounds to two stacks", {{1, 10}}, 2.5, 10, 2, 5, true},
        {"capacity 1.5 rounds to two stacks", {{1, 10}}, 1.5, 10, 2, 5, true},
        {"capacity 0.5 rounds to none", {}, 0.5, 10, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto model = std::make_shared<InventoryModel>();
        model->ItemIdToAmount = c.held;
        const double capacity = c.capacity;
        auto bag = Make(
            model, [capacity] { return capacity; }, c.stack);
        // Asked before the add, which changes what is held. The two answers must agree, so a
        // caller can rely on the check.
        EXPECT_EQ(bag->IsAbleToInsertItem(c.id, c.amount), c.fits);
        EXPECT_EQ(bag->AddItem(c.id, c.amount, 0), c.fits);
    }
}

TEST_F(EngineInventory, TimedItemsExtendAndExpireAtTheirEnd)
{
    auto model = std::make_shared<InventoryModel>();
    auto bag = Make(model);

    ASSERT_TRUE(bag->AddItem(9, 1, 3600));
    ASSERT_TRUE(bag->AddItem(9, 1, 3600));
    // The second add extends the running end instead of starting again from now: NOW + 3600 +
    // 3600.
    EXPECT_DOUBLE_EQ(model->ItemIdToValidityTimestamp.at(9), NOW + 7200);
    ASSERT_TRUE(bag->AddItem(7, 1, 3600)); // not timed
    EXPECT_FALSE(model->ItemIdToValidityTimestamp.contains(7));
    EXPECT_EQ(bag->SecondsLeft(9), 7200);
    EXPECT_EQ(bag->SecondsLeft(7), 0);

    // Half a second before the end the item is still held, and the time left is rounded up to 1,
    // so a countdown does not show 0 too early.
    Now = NOW + 7199.5;
    bag->Refresh();
    EXPECT_EQ(bag->GetAmount(9), 2);
    EXPECT_EQ(bag->SecondsLeft(9), 1);
    const std::size_t changes = Changes.size();
    // The end itself already counts as expired. The whole amount goes at once, together with its
    // timestamp, whichever add it came from.
    Now = NOW + 7200;
    bag->Refresh();
    EXPECT_FALSE(model->ItemIdToAmount.contains(9));
    EXPECT_FALSE(model->ItemIdToValidityTimestamp.contains(9));
    EXPECT_EQ(bag->GetAmount(7), 1);
    EXPECT_EQ(Changes.size(), changes); // expiry raises nothing

    ASSERT_TRUE(bag->AddItem(9, 1, 60)); // an expired stack grows from now
    // Had the old end been kept and extended, the sum would be the same at this instant, since Now
    // equals that end; the timestamp entry itself was erased above and is created anew.
    EXPECT_DOUBLE_EQ(model->ItemIdToValidityTimestamp.at(9), Now + 60);
}

TEST_F(EngineInventory, RegisteredInventoriesAreRefreshedByNameAndLeaveOnDestruction)
{
    auto* registry = Harrowby::GameMaster::Inventories();
    auto model = std::make_shared<InventoryModel>();
    model->ItemIdToAmount = {{9, 1}};
    // The end lies exactly at the current time, so the first refresh expires the item.
    model->ItemIdToValidityTimestamp = {{9, NOW}};
    Lines lines;
    {
        auto first = Make(model, {}, std::nullopt, true, "Shared");
        EXPECT_EQ(registry->GetInventory("Shared"), first.get());
        {
            // A duplicate name is logged and the registry keeps the first inventory; the second
            // object still exists, only without an entry.
            auto second = Make(std::make_shared<InventoryModel>(), {}, std::nullopt, true, "Shared");
            EXPECT_TRUE(lines.Has(LogLevel::Error, "inventory with same name already registered"));
            EXPECT_EQ(registry->GetInventory("Shared"), first.get());
        } // the refused one must not take the first one's entry with it
        EXPECT_EQ(registry->GetInventory("Shared"), first.get());

        // The registry refreshes the inventories it holds, which reaches the model without a
        // direct call on the inventory.
        registry->Refresh();
        EXPECT_TRUE(model->ItemIdToAmount.empty()); // expired through the per-frame refresh

        auto unregistered = Make(std::make_shared<InventoryModel>(), {}, std::nullopt, false, "Server");
        EXPECT_EQ(registry->GetInventory("Server"), nullptr);
    }
    // The destructor removes the entry; otherwise the registry would hand out a dangling pointer.
    EXPECT_EQ(registry->GetInventory("Shared"), nullptr);
}

TEST_F(EngineInventory, ARecordRefreshPointsTheInventoryAtTheNewRecord)
{
    auto bag = Make(std::make_shared<InventoryModel>());
    auto next = std::make_shared<InventoryModel>();
    next->ItemIdToAmount = {{3, 4}};
    // This overload swaps the model, while Refresh() without an argument handles expiry. Both
    // reading and listing must follow the new record.
    bag->Refresh(next);
    EXPECT_EQ(bag->GetAmount(3), 4);
    EXPECT_EQ(Amounts(bag->GetItems()), (std::vector<double>{4}));
}

// Tests the static timer without a game master. It also changes the process's time zone, so the
// zone is saved and put back around each test.
class EngineClock : public ::testing::Test {
protected:
    double Now = NOW;
    // Empty means TZ was not set at all, and TearDown then removes the variable instead of setting
    // it to an empty text.
    std::optional<std::string> SavedZone;

    void SetUp() override
    {
        Platform::LogSink::SetEchoEnabled(false);
        if (const char* zone = std::getenv("TZ"))
            SavedZone = zone;
        Timer::Reset();
        Timer::SetClockSource([this] { return Now; });
    }
    void TearDown() override
    {
        Timer::Reset();
        if (SavedZone)
            setenv("TZ", SavedZone->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps its own zone data, which a changed TZ variable alone need not
        // update.
        tzset();
        Platform::LogSink::SetEchoEnabled(true);
    }
};

// The offset is the server clock minus the device clock: the server time adds it.
TEST_F(EngineClock, ServerTimeIsTheDeviceTimePlusTheOffset)
{
    EXPECT_DOUBLE_EQ(Timer::ServerTimestamp(), NOW);
    Timer::UpdateServerTimestamp(NOW + 100);
    EXPECT_DOUBLE_EQ(Timer::ServerDifference(), 100);
    EXPECT_DOUBLE_EQ(Timer::ServerTimestamp(), NOW + 100);
    EXPECT_DOUBLE_EQ(Timer::DayTimestamp(), 1699920000.0 + 100);
    // The server clock stands at NOW + 100, so 1.2 seconds remain, rounded up to 2.
    EXPECT_EQ(Timer::GetSecondsLeft(NOW + 101.2), 2);
    EXPECT_EQ(Timer::GetSecondsLeft(NOW + 50), 0); // already past on the server clock

    // A new server time replaces the offset instead of adding to it: the difference goes from 100
    // to -30.
    Timer::UpdateServerTimestamp(NOW - 30);
    EXPECT_DOUBLE_EQ(Timer::ServerTimestamp(), NOW - 30);
    Timer::UpdateServerTimestamp(std::numeric_limits<double>::quiet_NaN()); // ignored
    EXPECT_DOUBLE_EQ(Timer::ServerTimestamp(), NOW - 30);
}

TEST_F(EngineClock, CountdownsAndDates)
{
    EXPECT_EQ(Timer::GetSecondsLeft(NOW + 1.2), 2);
    EXPECT_EQ(Timer::GetSecondsLeft(NOW - 5), 0);
    EXPECT_EQ(Timer::GetSecondsLeft(std::numeric_limits<double>::quiet_NaN()), 0);
    // The result is capped at the largest int; converting 1e300 directly would be undefined.
    EXPECT_EQ(Timer::GetSecondsLeft(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(Timer::DailyResetSecondsLeft(), 86400 - 3601); // 3600.5 s into the day, fraction dropped

    // A zone five hours behind UTC with no daylight saving, so the local result does not depend on
    // the machine.
    setenv("TZ", "EST5", 1);
    tzset();
    const auto local = Timer::UnixTimeStampToDateTime(NOW);
    // Local dates carry the shift inside the time point itself, counted in milliseconds: five
    // hours less than the UTC value.
    EXPECT_EQ(local.time_since_epoch().count(), static_cast<long long>((NOW - 5 * 3600) * 1000));
    // The same moment given in milliseconds is recognised by its size and gives the same date.
    EXPECT_EQ(Timer::UnixTimeStampToDateTime(NOW * 1000), local); // given in milliseconds
    const auto utc = Timer::DateFromTimestamp(NOW, Harrowby::DateTimeKind::Utc);
    EXPECT_EQ(utc.time_since_epoch().count(), static_cast<long long>(NOW * 1000));
    EXPECT_EQ(Timer::DateFromTimestamp(NOW, Harrowby::DateTimeKind::Local), local);
    EXPECT_DOUBLE_EQ(Timer::TimestampFromDate(utc), NOW);

    int last = 3;
    int calls = 0;
    Timer::UpdateOnlyIfChanged(last, 3, [&] { ++calls; });
    Timer::UpdateOnlyIfChanged(last, 4, [&] { ++calls; });
    // With a changed value and no callback the new value is still stored; that is why last ends at
    // 5 while calls stays at 1.
    Timer::UpdateOnlyIfChanged(last, 5, nullptr);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(last, 5);
}

} // namespace
