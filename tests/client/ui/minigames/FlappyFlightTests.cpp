// The flappy flight's scene played step by step without a screen: the speed levels in list order,
// the pooled columns and their spacing, the height band, one finish per round, and a recorded
// flight replayed.
#include <gtest/gtest.h>

#include <vector>

#include "client/ui/minigames/FlappyFlight.hpp"
#include "client/ui/minigames/MiniGameRounds.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/core/Subscriptions.hpp"

namespace Velmora {
namespace {

// A woken scene with what it raised; the round is started by the event, as the content does.
class FlappyTest : public ::testing::Test {
protected:
    FlappyManager Manager{11};
    int Finishes = 0;
    int Resets = 0;
    int Coins = 0;
    Platform::Subscriptions Subscriptions;

    void SetUp() override
    {
        QuorlinLogic::EventManager& events = QuorlinLogic::GameManager::EventManager();
        Subscriptions.Add(events.OnFlappyRoundFinished, [this] { ++Finishes; });
        Subscriptions.Add(events.OnFlappyRoundReseted, [this] { ++Resets; });
        Subscriptions.Add(events.OnFlappyScoreRegistered, [this](int coins) { Coins += coins; });
        Manager.Awake();
    }
    void Start() { QuorlinLogic::GameManager::EventManager().OnFlappyRoundStarted.Invoke(); }
    void Steps(int count, int tapsEach = 0)
    {
        for (int i = 0; i < count; ++i)
            Manager.Step(MINI_GAME_STEP, tapsEach);
    }
    static int StepsOf(double seconds) { return static_cast<int>(seconds / MINI_GAME_STEP + 0.5); }
    // The bird held in the middle of the band, every gap at its height.
    void Hover()
    {
        Manager.Bird()._gravitySpeed = 0.0f;
        Manager._stickRandomYMinRange = Manager._stickRandomYMaxRange = 8.0f;
    }
};

TEST_F(FlappyTest, TheSpeedIsTheLastLevelInListOrderWhoseTimeHasPassed)
{
    struct Case {
        std::vector<FlappyManager::TimeToSpeedValue> Levels;
        double Seconds;
        float Speed;
    };
    const std::vector<FlappyManager::TimeToSpeedValue> rising{{10.0f, 3.0f}, {20.0f, 5.0f}};
    const std::vector<FlappyManager::TimeToSpeedValue> reversed{{20.0f, 5.0f}, {10.0f, 3.0f}};
    const Case cases[] = {
        {rising, 9.9, 2.0f}, {rising, 10.1, 3.0f}, {rising, 19.9, 3.0f}, {rising, 20.2, 5.0f},
        {reversed, 20.2, 3.0f}, // the list's order decides, not the times
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Seconds);
        Manager._timeToSpeedLevels = c.Levels;
        Manager._baseSpeed = 2.0f;
        Hover();
        QuorlinLogic::GameManager::EventManager().OnFlappyRoundReseted.Invoke();
        Start();
        Steps(StepsOf(c.Seconds));
        EXPECT_TRUE(Manager.IsGameRunning());
        EXPECT_EQ(Manager.GetSpeed(), c.Speed);
    }
}

TEST_F(FlappyTest, ColumnsComeAtTheSpawnDistanceFromAPoolThatNeverGrows)
{
    Hover();
    Start();
    Steps(1);
    ASSERT_EQ(Manager.ActiveColumns(), 1) << "the first column at once";
    // 6.5 apart at 3 a second: the second after 6.5 / 3 s.
    Steps(StepsOf(6.5 / 3.0) - 3);
    EXPECT_EQ(Manager.ActiveColumns(), 1);
    Steps(4);
    EXPECT_EQ(Manager.ActiveColumns(), 2);
    // Every column on screen at once: none comes until one leaves.
    Manager._obstacleSpawnDisct = 0.1f;
    Manager._objectDestoryPosition = -1000.0f;
    Steps(60);
    EXPECT_EQ(Manager.ActiveColumns(), FlappyManager::POOL_SIZE);
    // The oldest leaves in a step's move; the next step's spawn takes it again.
    Manager._objectDestoryPosition = Manager.Columns()[0].X + 0.01f;
    Steps(1);
    EXPECT_EQ(Manager.ActiveColumns(), FlappyManager::POOL_SIZE - 1);
    Steps(1);
    EXPECT_EQ(Manager.ActiveColumns(), FlappyManager::POOL_SIZE);
    EXPECT_NEAR(Manager.Columns()[0].X, Manager._spawnPosX - 3.0f * MINI_GAME_STEP, 1e-3f);
}

TEST_F(FlappyTest, LeavingTheBandEndsTheRoundOnce)
{
    struct Case {
        const char* Name;
        int TapsEach;
    };
    // Falling from 8 at 4 a second leaves below 0; tapping every step climbs out at the top.
    const Case cases[] = {{"falls", 0}, {"climbs", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Finishes = 0;
        Manager._stickRandomYMinRange = Manager._stickRandomYMaxRange = c.TapsEach ? -30.0f : 30.0f;
        QuorlinLogic::GameManager::EventManager().OnFlappyRoundReseted.Invoke();
        Start();
        Steps(StepsOf(4.0), c.TapsEach);
        EXPECT_EQ(Finishes, 1);
        EXPECT_FALSE(Manager.IsGameRunning());
        EXPECT_FALSE(Manager.BeenRestarted());
        const float height = Manager.Bird().Height();
        EXPECT_TRUE(c.TapsEach ? height > 16.0f : height < 0.0f) << height;
    }
}

TEST_F(FlappyTest, ACoinCountsOnceAndAColumnEndsTheRound)
{
    // The gap at the bird's height: it flies through the coin, then the bird drops into the next
    // column's lower part.
    Manager.Bird()._gravitySpeed = 0.0f;
    Manager._stickRandomYMinRange = Manager._stickRandomYMaxRange = 8.0f;
    Start();
    Steps(StepsOf(4.0));
    EXPECT_EQ(Coins, 1);
    EXPECT_EQ(Finishes, 0);
    Manager._stickRandomYMinRange = Manager._stickRandomYMaxRange = 14.0f;
    Steps(StepsOf(8.0));
    EXPECT_EQ(Finishes, 1);
    EXPECT_GE(Coins, 1);
    const int coins = Coins;
    Steps(StepsOf(4.0));
    EXPECT_EQ(Coins, coins) << "nothing counts once the round ended";
    EXPECT_EQ(Finishes, 1);
}

TEST_F(FlappyTest, ARoundAfterAFinishedOneStartsFromTheStartPositions)
{
    EXPECT_EQ(Resets, 1) << "the scene's wake resets it";
    Start();
    EXPECT_EQ(Resets, 1) << "the first round after the wake does not reset again";
    Steps(StepsOf(3.0));
    ASSERT_FALSE(Manager.IsGameRunning()) << "fell out";
    Start();
    EXPECT_EQ(Resets, 2);
    EXPECT_TRUE(Manager.IsGameRunning());
    EXPECT_EQ(Manager.ActiveColumns(), 0);
    EXPECT_EQ(Manager.Bird().Height(), Manager.Bird()._startPosition);
    EXPECT_EQ(FlappyManager::Instance(), &Manager);
}

struct Flight {
    int Coins = 0;
    int Steps = 0;
    std::vector<int> Taps;
};

// A player that taps whenever the bird sinks below the next gap, recorded; or the recording.
Flight Fly(std::uint64_t seed, const std::vector<int>* replay)
{
    FlappyManager manager(seed);
    Flight flight;
    Platform::Subscriptions subscriptions;
    bool ended = false;
    QuorlinLogic::EventManager& events = QuorlinLogic::GameManager::EventManager();
    subscriptions.Add(events.OnFlappyScoreRegistered, [&](int coins) { flight.Coins += coins; });
    subscriptions.Add(events.OnFlappyRoundFinished, [&] { ended = true; });
    manager.Awake();
    events.OnFlappyRoundStarted.Invoke();
    std::size_t next = 0;
    for (int step = 0; step < 60 * 90 && !ended; ++step) {
        int taps = 0;
        if (replay) {
            taps = Testing::RecordedTaps(*replay, next, step);
        } else {
            float target = 8.0f;
            float nearest = 1e9f;
            for (const FlappyObstacleBehaviour& column : manager.Columns())
                if (column.Active && column.X + FlappyObstacleBehaviour::WIDTH > BirdBehaviour::X
                    && column.X < nearest) {
                    nearest = column.X;
                    target = column.GapY - 1.2f;
                }
            if (manager.Bird().Height() < target && step % 12 == 0) {
                taps = 1;
                flight.Taps.push_back(step);
            }
        }
        manager.Step(MINI_GAME_STEP, taps);
        flight.Steps = step + 1;
    }
    return flight;
}

TEST(FlappyReplayTest, ARecordedFlightReplaysToTheSameScoreTwice)
{
    const Flight played = Fly(5, nullptr);
    ASSERT_FALSE(played.Taps.empty());
    ASSERT_GT(played.Coins, 0) << "the recorded flight collected something";
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Flight again = Fly(5, &played.Taps);
        EXPECT_EQ(again.Coins, played.Coins);
        EXPECT_EQ(again.Steps, played.Steps);
    }
}

} // namespace
} // namespace Velmora
