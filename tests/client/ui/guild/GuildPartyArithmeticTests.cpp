// The guild party screens' arithmetic: the points-per-item text, the insert slider's range, the
// party timer's colour rule, the cooldown an amount starts, the button's finish bar and closed
// window, the log's time of day and the ranking rewards' places.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "client/ui/guild/GuildPartyButton.hpp"
#include "client/ui/guild/GuildPartyPopup.hpp"
#include "client/ui/guild/GuildRankingPopups.hpp"
#include "logic/social/GuildParty.hpp"

namespace Velmora {
namespace {

TEST(GuildPartyArithmeticTest, PointsPerItemAreScaledToAWholePointAndNonPositivePointsPayNothing)
{
    // The points are multiplied by ten until they come to about one: 0.25 becomes 2.5 for 10
    // items, and 0.05 passes 0.5 to reach 5 for 100. 0.999 is near enough to a point to stay
    // unscaled. Zero, negative and NaN points give no value.
    const struct {
        double PointsPerItem;
        bool Pays;
        double Points;
        std::int32_t Items;
    } cases[] = {
        {0.25, true, 2.5, 10},
        {0.05, true, 5, 100},
        {3, true, 3, 1},
        {0.999, true, 0.999, 1},
        {1e-3, true, 1, 1000},
        {0, false, 0, 0},
        {-2, false, 0, 0},
        {std::nan(""), false, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PointsPerItem);
        const auto scaled = ScalePointsPerItem(c.PointsPerItem);
        ASSERT_EQ(scaled.has_value(), c.Pays);
        // Rows that pay nothing have no value to read, so the loop moves on before the optional is
        // dereferenced.
        if (!scaled)
            continue;
        // Repeated multiplication by ten is not exact in binary, hence the small tolerance for the
        // points; the item count is compared exactly.
        EXPECT_NEAR(scaled->Points, c.Points, 1e-9);
        EXPECT_EQ(scaled->Items, c.Items);
    }
    // A vanishing payment stops scaling before the item count leaves 32 bits.
    const auto tiny = ScalePointsPerItem(1e-300);
    ASSERT_TRUE(tiny);
    // One more step would make 10000000000, beyond the 2147483647 a 32-bit count can hold.
    EXPECT_EQ(tiny->Items, 1000000000);
    EXPECT_GT(tiny->Points, 0);
}

TEST(GuildPartyArithmeticTest, TheSliderStartsAtTheFirstAmountWorthAPointAndInsertNeedsTheMaximumToReachIt)
{
    // Below one point an item, the minimum is 1 / points + 1: a quarter point gives 5. From one
    // point up, and for zero or negative points, it is 1. The maximum is the smaller of owned and
    // possible, so 80 owned with a limit of 50 gives 50. With 3 owned the minimum of 5 is out of
    // reach and nothing can be inserted. A missing item or ingredient gives 1 to 1 and still
    // refuses.
    const struct {
        const char* Name;
        bool Ingredient, Item;
        double Points, Owned, Possible;
        float Min, Max;
        bool CanInsert;
    } cases[] = {
        {"a quarter point", true, true, 0.25, 20, 50, 5, 20, true},
        {"two points, the limit below the owned", true, true, 2, 80, 50, 1, 50, true},
        {"two points, fewer owned than the limit", true, true, 2, 7, 50, 1, 7, true},
        {"no points", true, true, 0, 9, 50, 1, 9, true},
        {"negative points", true, true, -4, 9, 50, 1, 9, true},
        {"too few owned for a point", true, true, 0.25, 3, 50, 5, 3, false},
        {"none owned", true, true, 1, 0, 50, 1, 0, false},
        {"no item in the catalogue", true, false, 1, 5, 50, 1, 1, false},
        {"no ingredient", false, false, 0.5, 5, 50, 1, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const PartyInsertRange range = InsertRange(c.Ingredient, c.Item, c.Points, c.Owned, c.Possible);
        EXPECT_FLOAT_EQ(range.Min, c.Min);
        EXPECT_FLOAT_EQ(range.Max, c.Max);
        EXPECT_EQ(range.CanInsert, c.CanInsert);
    }
    // 1 / 1e-300 is far beyond the range of a float, so the minimum has to be limited before it
    // becomes one.
    const PartyInsertRange tiny = InsertRange(true, true, 1e-300, 5, 50);
    EXPECT_TRUE(std::isfinite(tiny.Min)) << "a vanishing payment keeps a finite minimum";
    EXPECT_FALSE(tiny.CanInsert);
}

TEST(GuildPartyArithmeticTest, TheTimerCountsToTheEndOrTheResetAndWarnsInItsColours)
{
    // An active party counts TillFinish and turns to colour 1 below 120 seconds. Otherwise
    // ToNextDay counts and colour 2 starts below 1800. Each limit has a row on both of its sides:
    // 120 and 119, 1800 and 1799. The last row shows that a negative TillFinish has no effect on a
    // party that isn't active.
    const struct {
        bool Active;
        int TillFinish, ToNextDay;
        int Seconds, Colour;
        std::string Title;
    } cases[] = {
        {true, 3600, 50000, 3600, 0, "GUILD_PARTY_TIME_LEFT"},
        {true, 120, 50000, 120, 0, "GUILD_PARTY_TIME_LEFT"},
        {true, 119, 50000, 119, 1, "GUILD_PARTY_TIME_LEFT"},
        {false, 0, 1800, 1800, 0, "GUILD_PARTY_CLOSING_IN"},
        {false, 0, 1799, 1799, 2, "GUILD_PARTY_CLOSING_IN"},
        {false, -5, 40000, 40000, 0, "GUILD_PARTY_CLOSING_IN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.TillFinish) + " " + std::to_string(c.ToNextDay));
        const PartyTimer timer = PartyTimerFor(c.Active, c.TillFinish, c.ToNextDay);
        EXPECT_EQ(timer.Seconds, c.Seconds);
        EXPECT_EQ(timer.ColorIndex, c.Colour);
        EXPECT_EQ(timer.TitleKey, c.Title);
    }
}

TEST(GuildPartyArithmeticTest, CooldownsFinishBarsAndTheClosedWindow)
{
    // The amount rounded half to even before it is multiplied.
    EXPECT_EQ(CooldownForAmount(30.0f, 2.5f), 60);
    // 3.5 rounds to 4 and gives 120, while 2.5 above rounds to 2 and gives 60: a half goes to the
    // even neighbour.
    EXPECT_EQ(CooldownForAmount(30.0f, 3.5f), 120);
    // The product of 4.5 comes back as the whole number 4.
    EXPECT_EQ(CooldownForAmount(1.5f, 3.0f), 4);
    // A product too large for an int stops at the largest int, and a negative one, as in the next
    // line, becomes 0.
    EXPECT_EQ(CooldownForAmount(1e30f, 1e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(CooldownForAmount(-3.0f, 2.0f), 0);

    // The bar shows the share already passed: 1 - 900 / 3600 = 0.75. With the full length still to
    // go it is 0.
    EXPECT_FLOAT_EQ(PartyFinishProgress(900, 3600), 0.75f);
    EXPECT_FLOAT_EQ(PartyFinishProgress(3600, 3600), 0.0f);
    EXPECT_FLOAT_EQ(PartyFinishProgress(900, 0), 0.0f) << "no party length: the bar stays at 0";
    EXPECT_FLOAT_EQ(PartyFinishProgress(900, -60), 0.0f);

    EXPECT_FALSE(IsPartyWindowClosed(1584835300, 1584835200, 1584835200)) << "equal bounds: never closed";
    // The window is closed strictly between its bounds, so 150 is closed while 100 and 200
    // themselves, checked below, are not.
    EXPECT_TRUE(IsPartyWindowClosed(150, 100, 200));
    EXPECT_FALSE(IsPartyWindowClosed(100, 100, 200));
    EXPECT_FALSE(IsPartyWindowClosed(200, 100, 200));
}

TEST(GuildPartyArithmeticTest, LogTimesAndRewardPlaces)
{
    // The remainder of 1800000000 by the 86400 seconds of a day is 28800, which is eight hours.
    EXPECT_EQ(GuildPartyLogLineBehaviour::TimeOfDay(1800000000), "08:00:00 UTC");
    // A value this large is read as milliseconds, and the odd 123 are dropped.
    EXPECT_EQ(GuildPartyLogLineBehaviour::TimeOfDay(1800000000123.0), "08:00:00 UTC") << "milliseconds";
    // 3723 seconds more are one hour, two minutes and three seconds.
    EXPECT_EQ(GuildPartyLogLineBehaviour::TimeOfDay(1800003723), "09:02:03 UTC");
    EXPECT_EQ(GuildPartyLogLineBehaviour::TimeOfDay(std::nan("")), "00:00:00 UTC");

    // Wraps a fresh model with the given places, so that the text can be tested without a
    // configuration.
    auto reward = [](int first, int last) {
        auto model = std::make_shared<QuorlinLogic::RankingRewardModel>();
        model->FirstPlace = first;
        model->LastPlace = last;
        return QuorlinLogic::RankingReward(model);
    };
    const QuorlinLogic::RankingReward single = reward(3, 3);
    const QuorlinLogic::RankingReward several = reward(4, 10);
    // Equal first and last places give a single number and not a range such as "#3-3".
    EXPECT_EQ(RankingRewardSlotBehaviour::PlacesText(&single), "#3");
    EXPECT_EQ(RankingRewardSlotBehaviour::PlacesText(&several), "#4-10");
    EXPECT_EQ(RankingRewardSlotBehaviour::PlacesText(nullptr), "");
}

} // namespace
} // namespace Velmora
