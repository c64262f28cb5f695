// The one modifier chain every income passes, with its rounding rules, and the taps that use it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "logic/economy/EconomyFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Feeds plain amounts through the modifier chain and compares the results with hand-computed
// values, then checks taps and the cached income figures built on it. Timed multipliers come from
// claims made in the test, while the guild skill and the blessings come from replaceable source
// functions that the economy fixture puts back afterwards. Steps run in a fixed order and round
// differently, so the small amounts are picked to land on halves and fractions where another order
// or rounding would show.
class IncomeChain : public Testing::EconomyFixture {
protected:
    // AddModifiers changes its argument in place, so the by-value parameter serves as the working
    // copy that is returned. The null list means that the multipliers running now are used.
    double Chain(CurrencyType type, double amount, bool withoutDynamic = false)
    {
        ThePocket().GetCurrencyByType(type)->AddModifiers(amount, nullptr, withoutDynamic);
        return amount;
    }
};

TEST_F(IncomeChain, TimedMultipliersAreSummedAndAddedRoundedUp)
{
    Load();
    ClaimMultiplier(10, 0.5f, 600);
    ClaimMultiplier(11, 1.0f, 600);
    EXPECT_FLOAT_EQ(GameManager::IncomeModyfiers().GetCurrentModifier(CurrencyType::Basic, nullptr), 1.5f);
    // The shares add up to 1.5 and give 100 + 150; compounding them as 1.5 × 2 would give 300
    // instead.
    EXPECT_EQ(Chain(CurrencyType::Basic, 100), 250);
    EXPECT_EQ(Chain(CurrencyType::Basic, 3), 3 + 5); // ceil(4.5)
    EXPECT_EQ(Chain(CurrencyType::Basic, 3, true), 3); // the timed step is skipped
    EXPECT_EQ(Chain(CurrencyType::Watts, 3), 3); // multipliers belong to one currency

    // A forced list stands in for the running multipliers.
    IncomeModyfierList forced{std::make_shared<IncomeModyfier>(
        std::make_shared<IncomeModyfierModel>(IncomeModyfierModel{CurrencyType::Basic, 0.25f, 10, Now, 1}))};
    double amount = 3;
    // Only the forced 0.25 counts here; the running 1.5 would have turned 3 into 8.
    Jules().AddModifiers(amount, &forced, false);
    EXPECT_EQ(amount, 3 + 1); // ceil(0.75)
}

TEST_F(IncomeChain, GuildSkillIsAddedRoundedHalfToEvenAfterTheTimedStep)
{
    Load();
    SocialIncomeBonuses::SetGuildSkillSource([](CurrencyType) { return 0.5; });
    EXPECT_EQ(Chain(CurrencyType::Basic, 5), 5 + 2); // 2.5 to even
    EXPECT_EQ(Chain(CurrencyType::Basic, 7), 7 + 4); // 3.5 to even
    EXPECT_EQ(Chain(CurrencyType::Watts, 5), 5 + 2);
    // The source answers 0.5 whatever currency it is asked about, so the unchanged amount shows
    // that the chain itself leaves premium currency out.
    EXPECT_EQ(Chain(CurrencyType::Premium, 5), 5);

    // Order: 3 → 3 + ceil(1.5) = 5 → 5 + round(2.5) = 7 (the other order would give 8).
    ClaimMultiplier(10, 0.5f, 600);
    EXPECT_EQ(Chain(CurrencyType::Basic, 3), 7);
}

TEST_F(IncomeChain, BlessingsRaiseWattsUnroundedAboveTheThreshold)
{
    Load();
    double bonus = 0.25;
    // Captures by reference, so changing the variable below changes the next answer without
    // setting a new source.
    SocialIncomeBonuses::SetBlessingsSource([&] { return bonus; });
    EXPECT_EQ(Chain(CurrencyType::Watts, 10), 12.5);
    EXPECT_EQ(Chain(CurrencyType::Basic, 10), 10);
    bonus = 0.01;
    // A share of 0.01 would give 10.1 if it were applied; it is too small to count, and the amount
    // stays at 10.
    EXPECT_EQ(Chain(CurrencyType::Watts, 10), 10);
}

TEST_F(IncomeChain, NegativeOrBrokenAmountsAddNothing)
{
    Load();
    Testing::LogCapture log;
    EXPECT_EQ(Chain(CurrencyType::Basic, -4), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "To add is smaller then zero in AddModifiers"));
    EXPECT_EQ(Chain(CurrencyType::Basic, std::nan("")), 0);
    // A multiplier of −3 takes 10 to 10 − 30 = −20, which is caught after the timed step and
    // turned into 0, with a different message from the one for a negative input.
    ClaimMultiplier(10, -3.0f, 600);
    EXPECT_EQ(Chain(CurrencyType::Basic, 10), 0);
    EXPECT_TRUE(log.Has(LogLevel::Error, "to Add is smaller then zero after adding dynamic modyfiers"));
}

TEST_F(IncomeChain, TapValueAndTapRounding)
{
    Load();
    EXPECT_EQ(ThePocket().JulesPerClickIncome(), 1); // nothing bought: at least 1
    ClaimMultiplier(10, 0.5f, 600);
    Jules().Initialize(0);
    EXPECT_EQ(ThePocket().Click(false), 2); // 1 + ceil(0.5)
    EXPECT_EQ(Jules().Amount(), 2);
    EXPECT_EQ(ThePlayer().NumberOfClicks, 1u);
    ThePocket().Click(true);
    EXPECT_EQ(ThePlayer().NumberOfClicks, 1u); // the auto-clicker does not count
}

TEST_F(IncomeChain, TapOfTwoAndAHalfAddsTwoAndShowsTwoAndAHalf)
{
    AddObject(1, 125, 1, 1);
    Load();
    // A tap is worth 2% of the income per second: 125 gives 2.5. The return value and the shown
    // text keep the half, but the wallet is credited with whole Jules.
    EXPECT_EQ(ThePocket().JulesPerClickIncome(), 2.5);
    Jules().Initialize(0);
    EXPECT_EQ(ThePocket().Click(false), 2.5);
    EXPECT_EQ(Jules().Amount(), 2);
    ASSERT_NE(ThePocket().StringRepresentation(), nullptr);
    EXPECT_EQ(ThePocket().StringRepresentation()->Value(), 2.5);
}

TEST_F(IncomeChain, IncomeCachesAreRightFromTheStartWithoutATap)
{
    auto object = AddObject(1, 1000, 1, 1, 10);
    Load();
    EXPECT_EQ(ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false), 1000);
    EXPECT_EQ(ThePocket().JulesPerClickIncome(), 20);
    Jules().Initialize(100);
    // The purchase has to refresh both caches: two objects pay 2000 per second, and a tap rises
    // from 20 to 40.
    ASSERT_TRUE(object->Buy());
    EXPECT_EQ(ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false), 2000);
    EXPECT_EQ(ThePocket().JulesPerClickIncome(), 40);

    // A multiplier reaches the "with" cache and leaves the "without" one.
    ClaimMultiplier(10, 1.0f, 600);
    EXPECT_EQ(ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, false), 4000);
    EXPECT_EQ(ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Basic, true), 2000);
    EXPECT_EQ(ThePocket().GetIncomePerSecondForCurrencyType(CurrencyType::Unknown, false), 0);
}

} // namespace
} // namespace QuorlinLogic
