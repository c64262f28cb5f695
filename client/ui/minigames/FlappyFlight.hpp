#pragma once
// The flappy flight: a bird falls at a constant rate and each tap lifts it along the bump curve;
// columns with a gap (and maybe a coin in it) come from the right at a speed that rises in levels
// with the round's age; the round ends when the bird leaves the height band or touches a column,
// or when the content counted the coin limit. The scene talks to its content only through the
// logic events OnFlappySceneLoaded, OnFlappyRoundStarted, OnFlappyRoundFinished,
// OnFlappyRoundReseted, OnFlappyScoreRegistered and OnFlappyUiUpdated.
//
// One step (FlappyManager::Step) runs, while a round runs, in this order:
//   1. speed     the base speed, replaced by each level in list order whose time is strictly below
//                the round's age (the last such entry in the list wins)
//   2. spawn     the first free column of the pool comes at the spawn X, at a random gap height,
//                once the last one travelled the spawn distance (the first column of a round at once)
//   3. movers    columns and background pieces move left; a column past the removal X goes back to
//                the pool, a background piece past the end of the map jumps to its teleport X
//   4. bird      the step's taps note the time of the last tap; the bird rises by the bump curve at
//                the time since that tap times the force, falls by its gravity, and a bird out of
//                the band ends the round
//   5. triggers  the bird's box against the coins and the column parts, on the entering edge only
//   6. handlers  a coin registers one point and goes; a column part ends the round
// Every movement is per second of steps (times MINI_GAME_STEP), so the tuning reads in seconds.
// A round ends once: the scene raises OnFlappyRoundFinished only while it runs.
#include <array>
#include <cstdint>
#include <vector>

#include "client/ui/minigames/MiniGameBasics.hpp"
#include "logic/events/MiniGameScenes.hpp"
#include "platform/core/Subscriptions.hpp"

namespace Velmora {

class FlappyManager;

class BirdBehaviour {
public:
    static constexpr float X = 3.0f;
    static constexpr float SIZE = 0.9f;

    // Scene settings.
    float _startPosition = 8.0f;
    float _gravitySpeed = 4.0f; // fall per second
    float _upperMapRange = 16.0f;
    float _downMapRange = 0.0f;
    float _forceMultiplier = 12.0f;
    float _bumpTime = 0.4f; // the bump curve's length
    // The lift's share by the seconds since the last tap: all of it at the tap, none after _bumpTime.
    float BumpCurve(float seconds) const;

    // The same as a tap: the last tap is now.
    void Bump(double now) { _lastBumpTimestamp = now; }
    void Restart();
    // Moves the bird one step; answers whether it left the band.
    bool Step(float dt, double now, int taps);

    float Height() const { return _height; }
    MiniGameBox Box() const { return {X, _height, SIZE, SIZE}; }

private:
    float _height = 8.0f;
    // Never tapped: no lift until the first tap.
    double _lastBumpTimestamp = -1.0e9;
};

// One column of the pool: a lower and an upper part around a gap, and maybe a coin in the gap.
class FlappyObstacleBehaviour {
public:
    static constexpr float WIDTH = 1.6f;
    static constexpr float GAP = 5.5f;
    static constexpr float COIN_SIZE = 0.8f;

    bool _hasCoin = true;
    bool Active = false;
    bool CoinActive = false;
    float X = 0.0f;
    float GapY = 8.0f; // the gap's centre
    TriggerContact LowerContact;
    TriggerContact UpperContact;
    TriggerContact CoinContact;

    void TryToSpawnCoin() { CoinActive = _hasCoin; }
    void Restart();
    MiniGameBox LowerBox(float bottom) const { return {X, bottom, WIDTH, GapY - GAP * 0.5f - bottom}; }
    MiniGameBox UpperBox(float top) const { return {X, GapY + GAP * 0.5f, WIDTH, top - (GapY + GAP * 0.5f)}; }
    MiniGameBox CoinBox() const
    {
        return {X + WIDTH * 0.5f - COIN_SIZE * 0.5f, GapY - COIN_SIZE * 0.5f, COIN_SIZE, COIN_SIZE};
    }
};

// A scrolling background piece.
class FlappyTiledObjectBehaviour {
public:
    float _startPosition = 0.0f;
    float _teleportPosition = 14.0f;
    float _endOfMapPos = -2.0f;
    float _speedModifier = 0.3f;
    float Y = 10.0f;
    float X = 0.0f;
    int Look = 0;

    void Restart() { X = _startPosition; }
    void Step(float distance);
};

class FlappyManager final : public QuorlinLogic::FlappyManager {
public:
    static constexpr int POOL_SIZE = 4;
    static constexpr int BACKGROUND_PIECES = 4;

    struct TimeToSpeedValue {
        float Time = 0.0f; // seconds since the round started
        float Speed = 0.0f;
    };

    // Scene settings (the scene's tuning).
    std::vector<TimeToSpeedValue> _timeToSpeedLevels{{15.0f, 4.0f}, {30.0f, 5.0f}, {60.0f, 6.0f}};
    float _spawnPosX = 13.0f;
    float _baseSpeed = 3.0f;
    float _stickRandomYMinRange = 5.0f;
    float _stickRandomYMaxRange = 11.0f;
    float _objectDestoryPosition = -2.0f;
    float _obstacleSpawnDisct = 6.5f;
    int _gameplayLimit = 50;

    explicit FlappyManager(std::uint64_t seed = 1);
    ~FlappyManager() override;
    FlappyManager(const FlappyManager&) = delete;
    FlappyManager& operator=(const FlappyManager&) = delete;

    // The last woken manager, none once it is gone.
    static FlappyManager* Instance();
    // The scene woke: becomes the instance, raises OnFlappySceneLoaded, listens to the round's
    // events and raises OnFlappyRoundReseted.
    void Awake();

    bool IsGameRunning() const override { return _isRunning; }
    int GameplayLimit() const override { return _gameplayLimit; }
    float GetSpeed() const { return _speed; }
    float GetObjectDestroyPosition() const { return _objectDestoryPosition; }
    bool BeenRestarted() const { return _beenRestarted; }
    double Now() const { return _clock; }
    MiniGameRandom& Random() { return _random; }

    // One fixed step; `taps` came in since the last one (ignored unless the round runs).
    void Step(float dt, int taps);
    void QueueTap() { ++_pendingTaps; }
    void StepWithQueuedTaps(float dt);

    BirdBehaviour& Bird() { return _bird; }
    const BirdBehaviour& Bird() const { return _bird; }
    std::array<FlappyObstacleBehaviour, POOL_SIZE>& Columns() { return _flappyObstacles; }
    const std::array<FlappyObstacleBehaviour, POOL_SIZE>& Columns() const { return _flappyObstacles; }
    const std::array<FlappyTiledObjectBehaviour, BACKGROUND_PIECES>& Background() const { return _background; }
    int ActiveColumns() const;

private:
    void StartRound();
    void EndRound();
    void Restart();
    // Raises OnFlappyRoundFinished while the round runs (a round finishes once).
    void FinishRound();
    void Spawn();

    Platform::Subscriptions _subscriptions;
    MiniGameRandom _random;
    BirdBehaviour _bird;
    std::array<FlappyObstacleBehaviour, POOL_SIZE> _flappyObstacles;
    std::array<FlappyTiledObjectBehaviour, BACKGROUND_PIECES> _background;
    bool _isRunning = false;
    bool _beenRestarted = true;
    double _clock = 0.0;
    double _roundStartTimestamp = 0.0;
    float _speed = 0.0f;
    int _pendingTaps = 0;
    int _lastSpawnedObstacle = -1;
    float _spawnedObstacleSpawnPosition = 0.0f;
    enum class Contact : std::uint8_t { Coin, Obstacle };
    struct Found {
        Contact Kind;
        int Column;
    };
    std::array<Found, 3 * POOL_SIZE> _found{};
    int _foundCount = 0;
};

} // namespace Velmora
