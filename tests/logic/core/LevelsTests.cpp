// Levels from the configured thresholds, the cached level, experience and the extra levels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "logic/core/BigBangFixture.hpp"
#include "logic/core/ExtraLevelInformation.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayersMath.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Checks how experience turns into levels, first through the pure PlayersMath functions, then
// through a live Player, then for the extra levels on their own curve. The thresholds are costs
// per level, not running totals, so with 100 and 200 the top level 3 starts at 300. The Player
// tests need a save loaded and played first, because the level is read through GameManager and its
// configuration.
TEST(PlayersMathTest, LevelsFollowTheThresholdsInTurn)
{
    const PlayersMath::Thresholds thresholds = std::vector<std::uint64_t>{100, 200};
    struct Case {
        double Experience;
        int Level;
        double OnLevel;
        std::uint64_t Needed;
        float Progress;
        bool Top;
    };
    // For 299, the first 100 is used up by level 1, which leaves 199 of 200, or 0.995. At the top,
    // surplus experience is not reported: 5000 gives zeros like 300.
    const Case cases[] = {
        {0, 1, 0, 100, 0.0f, false},
        {99, 1, 99, 100, 0.99f, false},
        {100, 2, 0, 200, 0.0f, false},
        {299, 2, 199, 200, 0.995f, false},
        {300, 3, 0, 0, 0.0f, true},
        {5000, 3, 0, 0, 0.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Experience);
        EXPECT_EQ(PlayersMath::GetCurrentLevel(c.Experience, thresholds), c.Level);
        EXPECT_EQ(PlayersMath::GetExpOnCurrentLevel(c.Experience, thresholds), c.OnLevel);
        EXPECT_EQ(PlayersMath::GetExpNeededForNextLevel(c.Experience, thresholds), c.Needed);
        EXPECT_FLOAT_EQ(PlayersMath::GetCurrentProgress(c.Experience, thresholds), c.Progress);
        EXPECT_EQ(PlayersMath::IsMaxLevelReached(c.Experience, thresholds), c.Top);
    }
    EXPECT_EQ(PlayersMath::GetExpOnCurrentLevel(150.75, thresholds), 50) << "rounded down";

    // An absent list and an empty one must behave alike: level 1, already the maximum.
    for (const PlayersMath::Thresholds& none :
        {PlayersMath::Thresholds{}, PlayersMath::Thresholds{std::vector<std::uint64_t>{}}}) {
        EXPECT_EQ(PlayersMath::GetCurrentLevel(1000, none), 1);
        EXPECT_EQ(PlayersMath::GetCurrentProgress(1000, none), 0.0f);
        EXPECT_TRUE(PlayersMath::IsMaxLevelReached(0, none));
    }
}

using PlayerLevelTest = BigBangFixture;

TEST_F(PlayerLevelTest, TheCachedLevelFollowsAddedExperience)
{
    LoadAndPlay(RunSave(0, 99));
    Player& player = *GameManager::Player();
    EXPECT_EQ(player.GetMaximalLevel(), 2);
    EXPECT_EQ(player.GetCurrentLevel(), 1);
    player.AddExperience(1);
    EXPECT_EQ(player.GetCurrentLevel(), 2);
    EXPECT_EQ(player.GetExpNeededForNextLevel(), 200u);

    player.AddExperience(-5);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Warning, "Experience to add is smaller than 0"));
    EXPECT_EQ(player.Experience, 100);

    // The cached level has to notice this write although no Player method announces it.
    player.Experience = 300; // written directly, as a loaded record does
    EXPECT_EQ(player.GetCurrentLevel(), 3);
    EXPECT_TRUE(player.IsMaxLevelReached());
}

TEST_F(PlayerLevelTest, ExtraLevelsClimbTheDefaultCurve)
{
    // Each step costs 5 percent more: 1050000 * 1.05 = 1102500.
    EXPECT_DOUBLE_EQ(ExtraLevelInformation::GetRequiredExpForExtraLevel(1), 1050000);
    EXPECT_DOUBLE_EQ(ExtraLevelInformation::GetRequiredExpForExtraLevel(2), 1102500);

    const ExtraLevelInformation below(525000);
    EXPECT_EQ(below.Level, 0);
    EXPECT_FLOAT_EQ(below.Progress, 0.5f);

    // Taking 1050000 and then 1102500 off the total leaves 10, so two levels are complete.
    const ExtraLevelInformation two(1050000 + 1102500 + 10);
    EXPECT_EQ(two.Level, 2);
    EXPECT_NEAR(two.ExpOnCurrentLevel, 10, 1e-6);
    EXPECT_DOUBLE_EQ(two.ExpNeededForNextLevel, ExtraLevelInformation::GetRequiredExpForExtraLevel(3));
    EXPECT_DOUBLE_EQ(two.ExtraExperience, 1050000 + 1102500 + 10);

    EXPECT_NEAR(Player::GetExtraExperienceBoostValue(&two), 0.1, 1e-9) << "5 percent per extra level";
}

} // namespace
} // namespace QuorlinLogic::Testing
