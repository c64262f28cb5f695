// Timed income multipliers: claiming, extending, stacking, expiry at the strict end and the save.
#include <gtest/gtest.h>

#include <vector>

#include "logic/economy/EconomyFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Claims timed multipliers and watches the list for one currency, its summed value and the change
// event. A claim either lengthens a matching entry or appends a new one, and entries past their
// end leave the list. The tests move the clock by hand and look at the front of the list, which
// stays the first one claimed as long as it runs. Saving and loading go through the same save
// object, so a second Load starts from the records stored there.
class IncomeMultipliers : public Testing::EconomyFixture {
protected:
    // Fetches the list anew at each call, so the tests do not hold on to one from before a reload
    // or an expiry.
    IncomeModyfierList& Basic()
    {
        return *GameManager::IncomeModyfiers().GetIncomeModyfiersForCurrencyType(CurrencyType::Basic, false);
    }
};

TEST_F(IncomeMultipliers, TheSameBoostExtendsAndADifferentOneStacks)
{
    Load();
    struct Case {
        int ItemId;
        float Mul;
        double D;
        double Amount;
        std::size_t ExpectedCount;
        double ExpectedFirstDuration;
    };
    // The rows build on each other and cannot be reordered: the first entry grows from 3600 to
    // 7200 and then by 1.5 × 3600 to 12600, after which the stacked claims leave it alone.
    const Case cases[] = {
        {7, 0.5f, 3600, 1, 1, 3600}, {7, 0.5f, 3600, 1, 1, 7200}, // the same item and size: lengthened
        {7, 0.5f, 3600, 1.5, 1, 12600}, {7, 1.0f, 3600, 1, 2, 12600}, // another size: stacked
        {8, 0.5f, 3600, 1, 3, 12600}, // another item: stacked
    };
    int changes = 0;
    GameManager::EventManager().OnIncomeModifiersChanged.Add(this, [&] { ++changes; });
    for (const Case& c : cases) {
        IncomeModyfierModel boost{CurrencyType::Basic, c.Mul, c.D, 0, c.ItemId};
        GameManager::IncomeModyfiers().ModifierClaimed(&boost, c.ItemId, c.Amount);
        EXPECT_EQ(Basic().size(), c.ExpectedCount);
        EXPECT_EQ(Basic().front()->Duration(), c.ExpectedFirstDuration);
    }
    GameManager::EventManager().OnIncomeModifiersChanged.Remove(this);
    // Every claim raises the event once, whether it lengthened an entry or added one.
    EXPECT_EQ(changes, 5);
    // Three entries are left, 0.5 + 1.0 + 0.5; lengthening added time but no strength.
    EXPECT_FLOAT_EQ(GameManager::IncomeModyfiers().GetCurrentModifier(CurrencyType::Basic, nullptr), 2.0f);
    EXPECT_EQ(Basic().front()->ClaimTimestamp(), Now);
}

TEST_F(IncomeMultipliers, ClaimedSecondsAreRoundedHalfToEven)
{
    Load();
    IncomeModyfierModel boost{CurrencyType::Basic, 0.5f, 0.5, 0, 3};
    // 5 × 0.5 s makes 2.5 s, kept as 2; rounding halves up would give 3.
    GameManager::IncomeModyfiers().ModifierClaimed(&boost, 3, 5); // 2.5 s
    EXPECT_EQ(Basic().front()->Duration(), 2);
}

TEST_F(IncomeMultipliers, AMultiplierCountsAtItsExactEndAndGoesAMomentLater)
{
    Load();
    ClaimMultiplier(1, 0.5f, 100);
    const double end = Now + 100;
    int changes = 0;
    GameManager::EventManager().OnIncomeModifiersChanged.Add(this, [&] { ++changes; });

    Now = end;
    ++Frame;
    EXPECT_FLOAT_EQ(GameManager::IncomeModyfiers().GetCurrentModifier(CurrencyType::Basic, nullptr), 0.5f);
    // Zero seconds left still counts as running, so an entry goes only when the clock is strictly
    // past its end.
    EXPECT_EQ(Basic().front()->SecondsLeft(), 0);
    EXPECT_EQ(changes, 0);

    Now = end + 0.001;
    ++Frame;
    // No tick runs in this test, so reading the multipliers is what drops the expired one and
    // raises the event.
    EXPECT_FLOAT_EQ(GameManager::IncomeModyfiers().GetCurrentModifier(CurrencyType::Basic, nullptr), 0.0f);
    EXPECT_TRUE(Basic().empty());
    EXPECT_EQ(changes, 1);
    GameManager::EventManager().OnIncomeModifiersChanged.Remove(this);
}

TEST_F(IncomeMultipliers, SaveAndLoadKeepOnlyTheRunningOnes)
{
    Load();
    ClaimMultiplier(1, 0.5f, 100);
    ClaimMultiplier(2, 0.25f, 10);
    ClaimMultiplier(3, 1.0f, 100, CurrencyType::Watts);
    Save->CurrModifiers = GameManager::IncomeModyfiers().GetSave();
    ASSERT_TRUE(Save->CurrModifiers);
    EXPECT_EQ(Save->CurrModifiers->at(CurrencyType::Basic).size(), 2u);

    // 50 s is past the 10 s multiplier and inside the two of 100 s, so the load has to drop
    // exactly one of the saved records.
    Now += 50;
    ++Frame;
    Load();
    ASSERT_EQ(Basic().size(), 1u);
    EXPECT_EQ(Basic().front()->ItemId(), 1);
    // The records are the save's own.
    EXPECT_EQ(Basic().front()->Data(), Save->CurrModifiers->at(CurrencyType::Basic).front());
    EXPECT_TRUE(GameManager::IncomeModyfiers().IsAnyIncomeModifierActive());
    // One for Jules and one for Watts, as the active list covers all currencies.
    EXPECT_EQ(GameManager::IncomeModyfiers().GetActiveModyfiers().size(), 2u);
}

TEST_F(IncomeMultipliers, ZeroSecondsAreRefusedWhenExtending)
{
    Load();
    ClaimMultiplier(1, 0.5f, 100);
    Testing::LogCapture log;
    // The same item and size as the running boost, so the claim takes the lengthening path; with
    // nothing to add it logs an error and leaves the 100 s as they were.
    IncomeModyfierModel boost{CurrencyType::Basic, 0.5f, 0, 0, 1};
    GameManager::IncomeModyfiers().ModifierClaimed(&boost, 1, 1);
    EXPECT_EQ(Basic().front()->Duration(), 100);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't add negative seconds to modifier duration"));
}

} // namespace
} // namespace QuorlinLogic
