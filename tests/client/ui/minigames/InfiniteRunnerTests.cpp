// The infinite runner played step by step without a screen: the speed steps, the spawners' shared
// offset, the collect rule, one result per round, the jump, and a recorded round replayed.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "client/ui/minigames/InfiniteRunner.hpp"
#include "client/ui/minigames/MiniGameRounds.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/core/Subscriptions.hpp"

namespace Velmora {
namespace {

using Runner = MiniGameInfiniteRunnerBehaviour;
using State = MiniGameInfiniteRunnerCharacterBehaviour::State;

// A runner woken as its scene wakes, with the results it raised.
class RunnerTest : public ::testing::Test {
protected:
    Runner Game{7};
    std::vector<int> Scored;
    std::vector<int> Finished;
    Platform::Subscriptions Subscriptions;

    void SetUp() override
    {
        QuorlinLogic::EventManager& events = QuorlinLogic::GameManager::EventManager();
        Subscriptions.Add(events.OnMiniGameScored, [this](int score) { Scored.push_back(score); });
        Subscriptions.Add(events.OnMiniGameFinished, [this](int score) { Finished.push_back(score); });
        Game.Awake();
    }

    // Steps on a ground cleared of obstacles, so that a long run only tests what it means to.
    void Steps(int count, int tapsEach = 0)
    {
        for (int i = 0; i < count; ++i) {
            ClearObstacles();
            Game.Step(MINI_GAME_STEP, tapsEach);
        }
    }
    static int StepsOf(double seconds) { return static_cast<int>(seconds / MINI_GAME_STEP + 0.5); }
    void ClearObstacles()
    {
        for (RunnerTile& tile : Game.Tiles())
            tile.Obstacle = false;
    }
};

TEST_F(RunnerTest, TheSpeedGrowsEveryTwoSecondsStrictlyPast)
{
    struct Case {
        double Seconds;
        float Speed;
    };
    // 2 + 0.05 per whole step past 2, 4 and 6 s; at 7.3 s three steps: 2.15.
    const Case cases[] = {{1.0, 2.0f}, {119.0 / 60.0, 2.0f}, {121.0 / 60.0, 2.05f}, {4.1, 2.1f}, {7.3, 2.15f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seconds);
        Game.RestartGame();
        Steps(StepsOf(c.Seconds));
        EXPECT_NEAR(Game.GameSpeed(), c.Speed, 1e-4f);
        EXPECT_TRUE(Game.IsGameStarted());
    }
}

TEST_F(RunnerTest, NothingSpawnsOrMovesBeforeTheStartAndTheFirstItemWaitsForTheOffset)
{
    const float before = Game.Tiles()[0].X;
    Steps(StepsOf(30.0));
    EXPECT_EQ(Game.GameSpeed(), 0.0f);
    EXPECT_EQ(Game.TimeBetweenPossibleScoreItems(), std::numeric_limits<float>::max());
    EXPECT_EQ(Game.Tiles()[0].X, before) << "a stopped ground";
    // A tile wrapping at speed 0 (as a reset makes them all) shows nothing.
    for (RunnerTile& tile : Game.Tiles()) {
        tile.Spawner.OnTilePositionChanged();
        EXPECT_FALSE(tile.Spawner.IsArmed());
    }
    // 4 / speed 2: the tiles wrap every half second from the first second, and none shows an
    // item within 2 s of the reset; the wrap at 2.5 s does.
    const auto armed = [this] {
        int count = 0;
        for (RunnerTile& tile : Game.Tiles())
            count += tile.Spawner.IsArmed() ? 1 : 0;
        return count;
    };
    Game.Reset();
    Game.StartGame();
    Steps(StepsOf(1.9));
    EXPECT_EQ(armed(), 0);
    Steps(StepsOf(0.7));
    EXPECT_EQ(armed(), 1);
}

TEST_F(RunnerTest, TwoSpawnersWithinTheSharedOffsetShowOneItem)
{
    Game.StartGame();
    // The last item came long ago.
    Game.LastSpawnTime() = Game.Now() - 100.0;
    MiniGameScoreSpawnerBehaviour& first = Game.Tiles()[4].Spawner;
    MiniGameScoreSpawnerBehaviour& second = Game.Tiles()[5].Spawner;
    first.OnTilePositionChanged();
    Steps(StepsOf(1.0));
    second.OnTilePositionChanged();
    EXPECT_TRUE(first.IsArmed());
    EXPECT_FALSE(second.IsArmed()) << "within 4 / 2 s of the first";
    EXPECT_EQ(second.ShownItem(), -1);
}

TEST_F(RunnerTest, ACollectedSpawnerIsDisarmedAndScoresOnce)
{
    Game.StartGame();
    Game.LastSpawnTime() = Game.Now() - 100.0;
    MiniGameScoreSpawnerBehaviour& spawner = Game.Tiles()[4].Spawner;
    spawner.OnTilePositionChanged();
    ASSERT_TRUE(spawner.IsArmed());
    spawner.Collect();
    spawner.Collect();
    EXPECT_EQ(Game.GetScore(), 1) << "the empty place scores nothing";
    EXPECT_FALSE(spawner.IsArmed());
    EXPECT_EQ(spawner.ShownItem(), -1);
    EXPECT_EQ(Scored, (std::vector<int>{0, 1}));
}

TEST_F(RunnerTest, TheLimitEndsTheRoundOnceAndLaterResultsAreIgnored)
{
    Game.SetLimit(10);
    Game.StartGame();
    for (int i = 0; i < 10; ++i)
        Game.Scored();
    EXPECT_EQ(Finished, std::vector<int>{10}) << "the tenth item ends it at once";
    EXPECT_FALSE(Game.IsGameStarted());
    EXPECT_EQ(Game.GameSpeed(), 0.0f);
    // An obstacle hit after the end, another item, another finish: the result stays one.
    Game.Character().OnObstacleHit();
    Game.Scored();
    Game.GameFinished();
    EXPECT_EQ(Finished, std::vector<int>{10});
    EXPECT_EQ(Game.GetScore(), 10);
    // A new round reports again.
    Game.RestartGame();
    Game.Character().OnObstacleHit();
    EXPECT_EQ(Finished, (std::vector<int>{10, 0}));
    EXPECT_EQ(Game.Character().AnimationState(), State::Idle);
}

TEST_F(RunnerTest, AnObstacleOnTheCharactersWayEndsTheRound)
{
    Game.StartGame();
    // The next tile carries an obstacle: it reaches the character within the tile's length.
    for (RunnerTile& tile : Game.Tiles())
        tile.Obstacle = false;
    Game.Tiles()[2].Obstacle = true;
    for (int i = 0; i < StepsOf(2.0) && Finished.empty(); ++i)
        Game.Step(MINI_GAME_STEP, 0);
    EXPECT_EQ(Finished, std::vector<int>{0});
    EXPECT_EQ(Game.Character().AnimationState(), State::Idle) << "the character is reset";
}

TEST_F(RunnerTest, AJumpTakesItsTimeOverTheSpeedAndIgnoresTapsUntilItLands)
{
    MiniGameInfiniteRunnerCharacterBehaviour& character = Game.Character();
    character._jumpTime = 1.0f;
    Steps(1, 1);
    EXPECT_EQ(character.AnimationState(), State::Idle) << "a tap before the start does nothing";
    Game.StartGame();
    ClearObstacles();
    Game.SetGameSpeed(2.5f);
    Game.Step(MINI_GAME_STEP, 1);
    EXPECT_EQ(character.AnimationState(), State::Jumping);
    EXPECT_EQ(character.AnimatorState(), 2);
    EXPECT_NEAR(character.JumpDuration(), 0.4f, 1e-6f);
    // 0.4 s is 24 steps: the tap's own step, 22 more in the air (with taps that do nothing), the
    // 24th lands.
    for (int i = 0; i < 22; ++i) {
        ClearObstacles();
        Game.Step(MINI_GAME_STEP, 1);
    }
    EXPECT_TRUE(character.IsJumping());
    EXPECT_GT(character.Height(), 0.0f);
    Game.Step(MINI_GAME_STEP, 0);
    EXPECT_EQ(character.AnimationState(), State::Running);
    EXPECT_EQ(character.Height(), 0.0f);
    EXPECT_EQ(character.AnimatorState(), 1);
}

// A player that taps when an obstacle comes close, recorded; the recording replayed on the same
// seed makes the same round, twice.
TEST(RunnerReplayTest, ARecordedRoundReplaysToTheSameScoreTwice)
{
    const Testing::RunnerRound played = Testing::PlayRunnerRound(42, 0);
    ASSERT_GT(played.Score, 0) << "the recorded round collected something";
    ASSERT_FALSE(played.Taps.empty());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Testing::RunnerRound again = Testing::PlayRunnerRound(42, 0, &played.Taps);
        EXPECT_EQ(again.Score, played.Score);
        EXPECT_EQ(again.Steps, played.Steps);
    }
}

} // namespace
} // namespace Velmora
