// Prices of income objects in every buying mode, the Max-mode walk and what a purchase changes.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "logic/core/Player.hpp"
#include "logic/economy/EconomyFixture.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/RefusalExpect.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Checks what income objects cost and what buying or enhancing them does to the purse, the counts
// and the events. A test adds its objects to the save, calls Load, then sets the Jules, gems,
// level or buying mode and compares the answers with prices worked out by hand. The price curve
// comes first, then the totals per mode and Buy, then MaxAll and EnhanceAll with the queries that
// foretell their refusals. The purse and the level are shared by the steps of a test, so they are
// set again before a step that depends on them.
class IncomeObjectPrices : public Testing::EconomyFixture { };

// The argument is the number already owned, so GetSingleCost(0) is the price of the first object,
// and Amount, which stays 0 here, plays no part. With a base of 10 and a growth of 1.1, five owned
// give 10 × 1.1^5 = 16.1, floored to 16.
TEST_F(IncomeObjectPrices, SingleCostFollowsTheFlooredGeometricCurve)
{
    auto object = AddObject(1, 1, 1, 0);
    Load();
    const double expected[] = {10, 11, 12, 13, 14, 16, 17, 19, 21, 23, 25, 28};
    for (int n = 0; n < 12; ++n)
        EXPECT_EQ(object->GetSingleCost(n), expected[n]) << n;
}

// Cost and count are separate answers. With 5 Jules in Max mode the count is 0 while the cost
// still reads 10, the price of the next object, so a cost above zero does not mean that something
// can be bought.
TEST_F(IncomeObjectPrices, CurrentCostInEveryMode)
{
    struct Case {
        BuyingMode Mode;
        int Owned;
        double Held;
        double ExpectedCost;
        int ExpectedCount;
    };
    // Prices are floored before they are added: ten from zero cost 10 + 11 + 12 + 13 + 14 + 16 +
    // 17 + 19 + 21 + 23 = 156. Max can stop while one more object is still within reach: 100 Jules
    // take six for 76 and leave 24, although the seventh costs 17.
    const Case cases[] = {
        {BuyingMode::Single, 0, 0, 10, 1}, {BuyingMode::Single, 4, 0, 14, 1}, {BuyingMode::Ten, 0, 0, 156, 10},
        {BuyingMode::Ten, 5, 0, 251, 10}, {BuyingMode::Hundred, 0, 0, 1377913, 100},
        // Max: the walk over the Jules held.
        {BuyingMode::Max, 0, 5, 10, 0}, // short of the next object: nothing
        {BuyingMode::Max, 0, 10, 10, 1}, // exactly its price: one
        {BuyingMode::Max, 0, 22, 10, 1}, // above it, below the next two together: still one
        {BuyingMode::Max, 0, 23, 21, 2}, {BuyingMode::Max, 0, 100, 76, 6}, {BuyingMode::Max, 0, 1000, 874, 24},
        {BuyingMode::Max, 3, 100, 79, 5},
        {BuyingMode::Max, 0, 1e30, 18990605235, IncomeObject::MAX_MODE_CAP}, // the cap
    };
    auto object = AddObject(1, 1, 1, 0);
    Load();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.Mode)) + " owned " + std::to_string(c.Owned) + " held "
            + std::to_string(c.Held));
        object->Amount = c.Owned;
        // The Single, Ten and Hundred rows hold no Jules and still expect the full price and
        // count, so in those modes neither answer depends on the purse.
        Jules().Initialize(c.Held);
        SetMode(c.Mode);
        EXPECT_EQ(object->GetCurrentCost(), c.ExpectedCost);
        EXPECT_EQ(object->GetAmountOfIncomeObjectsToBuy(), c.ExpectedCount);
    }
}

// With 12 owned and the step at 10 taken, the exponent restarts at 12 - 10 = 2, and the price
// reached at the step, 25, is added on top: 25 + 12 = 37.
TEST_F(IncomeObjectPrices, EnhanceStepsRestartTheCurveWithASurcharge)
{
    ReachLevel(4);
    auto object = AddObject(1, 1, 1, 12);
    object->EnhanceSteps = std::vector<int>{10, 25};
    object->EnhanceStep = 1;
    Load();
    // floor(10 × 1.1^10) + floor(10 × 1.1^2)
    EXPECT_EQ(object->GetSingleCost(object->Amount), 25 + 12);

    // Below level 4 enhancing is off and the plain curve applies.
    ReachLevel(3);
    // The same 12 objects with the step still recorded: the level alone switches back to floor(10
    // × 1.1^12) = 31.
    EXPECT_EQ(object->GetSingleCost(12), 31);
}

// A purchase raises the state event first and then one watts event for the whole batch, 30 for ten
// objects at 3 each. A refused purchase raises neither, which is why six rows leave only three
// pairs in the list.
TEST_F(IncomeObjectPrices, BuyChargesExactlyForWhatItAddsAndPaysWatts)
{
    auto object = AddObject(1, 1, 1, 0, 10, 1.1f, 3);
    Load();
    std::vector<std::string> order;
    GameManager::EventManager().OnIncomeStateChanged.Add(this, [&] { order.push_back("state"); });
    object->AddListenerOnWattsAdded([&](double watts) { order.push_back("watts " + std::to_string(int(watts))); });

    struct Case {
        BuyingMode Mode;
        double Held;
        bool Bought;
        int Added;
        double Spent;
    };
    // The rows build on each other, because the owned count is not reset: 0, 1, 1, 11, 11 and
    // finally 13. Ten is all or nothing, so 100 Jules buy none of the ten that cost 171 together.
    const Case cases[] = {
        {BuyingMode::Single, 9, false, 0, 0}, {BuyingMode::Single, 10, true, 1, 10},
        {BuyingMode::Ten, 100, false, 0, 0}, {BuyingMode::Ten, 1000, true, 10, 171}, // objects 1 to 10
        {BuyingMode::Max, 0, false, 0, 0}, // nothing affordable: nothing spent
        {BuyingMode::Max, 100, true, 2, 59}, // objects 11 and 12 (28 + 31), the next two cost 34 + 37
    };
    int owned = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Mode));
        SetMode(c.Mode);
        Jules().Initialize(c.Held);
        const double watts = ThePocket().Watts().Amount();
        EXPECT_EQ(object->Buy(), c.Bought);
        owned += c.Added;
        EXPECT_EQ(object->Amount, owned);
        EXPECT_EQ(Jules().Amount(), c.Held - c.Spent);
        EXPECT_EQ(ThePocket().Watts().Amount(), watts + 3.0 * c.Added);
    }
    // The handler holds a reference to the local list, so it has to go before the test returns.
    GameManager::EventManager().OnIncomeStateChanged.Remove(this);
    EXPECT_EQ(ThePlayer().BoughtIncomeObjects, 13u);
    EXPECT_EQ(order, (std::vector<std::string>{"state", "watts 3", "state", "watts 30", "state", "watts 6"}));
}

// Ten objects from one owned would cost 171, so taking two with 30 Jules shows that MaxAll buys by
// the Max walk whatever mode is selected, and the selected mode is still Ten afterwards. The 7
// Jules left cannot pay the 11 that the smaller earner asks.
TEST_F(IncomeObjectPrices, MaxAllBuysTheMostProductiveFirstAndChargesGemsOnlyOnSuccess)
{
    ReachLevel(5);
    auto small = AddObject(1, 1, 1, 1, 10);
    auto big = AddObject(2, 50, 1, 1, 10);
    Load();
    SetMode(BuyingMode::Ten);

    ThePocket().Premium().Initialize(2);
    Jules().Initialize(30);
    GameManager::IncomeObjects().MaxAll();
    // The bigger earner buys first: with 30 Jules it takes objects 1 and 2 (11 + 12), leaving 7.
    EXPECT_EQ(big->Amount, 3);
    EXPECT_EQ(small->Amount, 1);
    EXPECT_EQ(Jules().Amount(), 7);
    EXPECT_EQ(ThePocket().Premium().Amount(), 0);
    EXPECT_EQ(GameManager::Settings().CurrentBuyingMode(), BuyingMode::Ten);

    // The gems suffice here but no object is affordable, so the operation ends in an alert and the
    // 2 gems stay.
    ThePocket().Premium().Initialize(2);
    Jules().Initialize(0);
    GameManager::IncomeObjects().MaxAll();
    EXPECT_EQ(ThePocket().Premium().Amount(), 2);
    EXPECT_EQ(Alerts->Shown.back(), "NOTHING_TO_CREATE_MAX_ALL_BUTTON");

    // There are still no Jules, yet the alert names the level: the level is tested before the
    // search for something to buy.
    ReachLevel(4);
    GameManager::IncomeObjects().MaxAll();
    EXPECT_EQ(Alerts->Shown.back(), "REQUAIRED_LEVEL:5");
}

// Progress is the owned count measured against the next step, 10 of 10 and 9 of 10, and only an
// object that has reached its step is enhanced.
TEST_F(IncomeObjectPrices, EnhanceAndEnhanceAll)
{
    ReachLevel(10);
    auto ready = AddObject(1, 1, 5, 10);
    ready->EnhanceSteps = std::vector<int>{10, 25};
    auto notYet = AddObject(2, 1, 5, 9);
    notYet->EnhanceSteps = std::vector<int>{10};
    Load();
    EXPECT_FLOAT_EQ(ready->GetEnhanceProgress(), 1.0f);
    EXPECT_FLOAT_EQ(notYet->GetEnhanceProgress(), 0.9f);

    ThePocket().Premium().Initialize(10);
    GameManager::IncomeObjects().EnhanceAll();
    EXPECT_EQ(ready->EnhanceStep, 1);
    EXPECT_EQ(notYet->EnhanceStep, 0);
    EXPECT_EQ(ThePocket().Premium().Amount(), 0);
    EXPECT_EQ(ThePlayer().NumberOfEnhances, 1u);
    // One step of 5 % off a 5 s cycle.
    EXPECT_FLOAT_EQ(ready->GetTimeForIncome(), 4.75f);
    // With the first step taken the next milestone is 25, and the value counts from the step just
    // passed: 10 - 10 = 0.
    EXPECT_EQ(ready->GetEnhanceMilestone(), 25);
    EXPECT_EQ(ready->GetEnhanceValue(), 0);

    // The object now waits for 25 and the other still has 9 of 10, so nothing is ready and the
    // refilled gems are not charged.
    ThePocket().Premium().Initialize(10);
    GameManager::IncomeObjects().EnhanceAll();
    EXPECT_EQ(ThePocket().Premium().Amount(), 10);
    EXPECT_EQ(Alerts->Shown.back(), "NOTHING_TO_ENHANCE");
}

// The query must give the same answer as the operation without showing it, so each row asks first,
// checks that no alert appeared, and only then runs the operation.
TEST_F(IncomeObjectPrices, TheBuyMaxAllAndEnhanceAllQueriesAnswerTheRefusalTheOperationShows)
{
    auto object = AddObject(1, 10, 5, 10);
    object->EnhanceSteps = std::vector<int>{20};
    Load();
    SetMode(BuyingMode::Single);
    IncomeObjects& objects = GameManager::IncomeObjects();
    struct Case {
        const char* Name;
        int Level;
        double Gems;
        double Jules;
        bool Enhance; // else MaxAll
        std::vector<std::string> Alert;
    };
    // The object has 10 of the 20 it needs, so it is not ready in any enhance row. The answers
    // therefore fix the order of the tests: level, then gems, then readiness. They also show that
    // the 10 gems are asked for even with nothing to enhance.
    const Case cases[] = {
        {"max all below its level", 4, 2, 100, false, {"REQUAIRED_LEVEL:5"}},
        {"max all without the gems", 5, 1, 100, false, {"NOT_ENOUGH_GEMS_ALERT:2"}},
        {"enhance all below its level", 9, 10, 0, true, {"REQUAIRED_LEVEL:10"}},
        {"enhance all without the gems", 10, 9, 0, true, {"NOT_ENOUGH_GEMS_ALERT:10"}},
        {"enhance all with nothing ready", 10, 10, 0, true, {"NOTHING_TO_ENHANCE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ReachLevel(c.Level);
        ThePocket().Premium().Initialize(c.Gems);
        Jules().Initialize(c.Jules);
        Alerts->Shown.clear();
        const Refused refusal = c.Enhance ? objects.EnhanceAllRefusal() : objects.MaxAllRefusal();
        ASSERT_TRUE(refusal);
        EXPECT_TRUE(Alerts->Shown.empty()) << "asking shows nothing";
        EXPECT_EQ(Testing::AsShown(refusal), c.Alert);
        c.Enhance ? objects.EnhanceAll() : objects.MaxAll();
        EXPECT_EQ(Alerts->Shown, c.Alert);
        EXPECT_EQ(ThePocket().Premium().Amount(), c.Gems);
        EXPECT_EQ(object->Amount, 10);
    }

    // A single buy refuses silently while the Jules fall short, and the query says so first.
    Jules().Initialize(object->BuyCost() - 1);
    Alerts->Shown.clear();
    ASSERT_TRUE(object->BuyRefusal());
    EXPECT_EQ(*object->BuyRefusal(), Refusal::Silent());
    EXPECT_FALSE(object->Buy());
    EXPECT_TRUE(Alerts->Shown.empty());
    Jules().Initialize(object->BuyCost());
    EXPECT_FALSE(object->BuyRefusal());
    EXPECT_TRUE(object->Buy());
    // The last row left level 10 and 10 gems, which covers the level 5 and 2 gems of MaxAll. The
    // Jules just spent do not make this query refuse.
    EXPECT_FALSE(objects.MaxAllRefusal());
}

// The count is already the largest int, so one more would overflow it, and the growth of 1e30
// drives the price beyond what a double can hold. Each mode has to refuse and leave the purse and
// the count as they were.
TEST_F(IncomeObjectPrices, HugeCountsAndPricesStayDefined)
{
    auto object = AddObject(1, std::numeric_limits<std::int64_t>::max(), 1, std::numeric_limits<int>::max(),
        std::numeric_limits<std::int64_t>::max(), 1e30f, std::numeric_limits<std::int64_t>::max());
    Load();
    Jules().Initialize(1e300);
    for (BuyingMode mode : {BuyingMode::Single, BuyingMode::Ten, BuyingMode::Hundred, BuyingMode::Max}) {
        SetMode(mode);
        EXPECT_FALSE(object->Buy());
    }
    EXPECT_EQ(Jules().Amount(), 1e300);
    EXPECT_EQ(object->Amount, std::numeric_limits<int>::max());
    // The largest int times the largest 64-bit integer is about 2 × 10^28, far outside 64 bits, so
    // a wrapped product could come out negative or zero.
    EXPECT_GT(object->TotalWatts(), 0);
    Testing::LogCapture log;
    ThePocket().Update(1e6);
    EXPECT_TRUE(std::isfinite(Jules().Amount()));
}

} // namespace
} // namespace QuorlinLogic
