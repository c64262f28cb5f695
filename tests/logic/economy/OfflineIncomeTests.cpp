// The offline income paid at load: capped, piecewise over the multipliers, and claimed again.
#include <gtest/gtest.h>

#include "logic/economy/EconomyFixture.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic {
namespace {

// Checks the income credited for the time between a saved moment and now. The fixture loads one
// object that earns 10 Jules a second, ends the tutorial and empties the purse, so expected sums
// are plain multiples of 10. Calculate pays into the purse at once and returns the record, whose
// Claim then adds a further grant. A test that moves Now also has to advance Frame, because the
// logic clock reads once a frame.
class OfflineIncome : public Testing::EconomyFixture {
protected:
    void SetUp() override
    {
        EconomyFixture::SetUp();
        AddObject(1, 10, 1, 1); // 10 Jules per 1 s cycle
        Load();
        ThePlayer().IsTutorialFinished = true;
        Jules().Initialize(0);
    }
};

TEST_F(OfflineIncome, IsPaidPiecewiseWithTheMultipliersThatStillRan)
{
    const double saved = Now;
    ClaimMultiplier(1, 0.5f, 100);
    ClaimMultiplier(2, 1.0f, 300);
    Now = saved + 1000;
    ++Frame;

    // The multipliers were claimed at the saved moment, so they end 100 s and 300 s into the
    // absence: 2500 + 4000 + 7000 = 13500.
    auto info = PassiveIncomeInformation::Calculate(saved);
    // 100 s with both (10 + ceil(15) = 25 a cycle), 200 s with the second (20), 700 s with none.
    EXPECT_EQ(info->BasicCurrency, 100 * 25 + 200 * 20 + 700 * 10);
    EXPECT_EQ(Jules().Amount(), info->BasicCurrency);
    EXPECT_TRUE(info->IsAbleToShow);
    EXPECT_EQ(info->SecondsInBackground, 1000);
}

TEST_F(OfflineIncome, IsCappedAndNeedsMoreThanASecondWithoutMultipliers)
{
    struct Case {
        double Absence;
        double Expected;
    };
    // Ten hours away pay 36000, which is 3600 cycles of 10, so the cap is one hour. An absence of
    // 1.5 s pays its one whole cycle.
    const Case cases[] = {{36000, 36000}, {0.5, 0}, {1.5, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Absence);
        Jules().Initialize(0);
        auto info = PassiveIncomeInformation::Calculate(Now - c.Absence);
        EXPECT_EQ(info->BasicCurrency, c.Expected);
        EXPECT_EQ(info->IsAbleToShow, c.Expected > 0.01);
    }
}

TEST_F(OfflineIncome, AnEndingPieceStopsTheWalk)
{
    // A multiplier that outlasts the absence pays the whole absence with it.
    ClaimMultiplier(1, 1.0f, 5000);
    Now += 0.5;
    ++Frame;
    auto info = PassiveIncomeInformation::Calculate(Now - 0.5);
    EXPECT_EQ(info->BasicCurrency, 0); // half a cycle completes nothing
    Now += 2;
    ++Frame;
    // The multiplier of 1.0 adds the base once more, so a cycle pays 20 and two seconds pay 40.
    info = PassiveIncomeInformation::Calculate(Now - 2);
    EXPECT_EQ(info->BasicCurrency, 2 * 20);
}

TEST_F(OfflineIncome, NothingBeforeTheTutorialEnds)
{
    ThePlayer().IsTutorialFinished = false;
    auto info = PassiveIncomeInformation::Calculate(Now - 500);
    EXPECT_EQ(info->BasicCurrency, 0);
    EXPECT_FALSE(info->IsAbleToShow);
    EXPECT_EQ(Jules().Amount(), 0);
}

// Calculate has already paid the 1000, so the totals after claiming are 2000 without the video and
// 5000 with it. The second Claim neither pays nor raises the event.
TEST_F(OfflineIncome, ClaimGrantsOnceOrFourTimesAndOnlyOnce)
{
    for (bool video : {false, true}) {
        Jules().Initialize(0);
        auto info = PassiveIncomeInformation::Calculate(Now - 100);
        ASSERT_EQ(info->BasicCurrency, 1000);
        int claimed = 0;
        GameManager::EventManager().OnPassiveIncomeClaimed.Add(this, [&] { ++claimed; });
        info->Claim(video);
        info->Claim(video);
        GameManager::EventManager().OnPassiveIncomeClaimed.Remove(this);
        EXPECT_EQ(Jules().Amount(), 1000 + (video ? 4000 : 1000));
        EXPECT_EQ(claimed, 1);
    }
}

} // namespace
} // namespace QuorlinLogic
