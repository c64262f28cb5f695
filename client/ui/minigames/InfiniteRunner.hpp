#pragma once
// The infinite runner: a character runs over ground tiles that scroll endlessly, jumps on a tap,
// collects the score items that spawners on the tiles show, and the round ends on an obstacle or
// at the point limit. It talks to its host only through IMiniGame and the logic events
// OnMiniGameSceneLoaded, OnMiniGameScored and OnMiniGameFinished.
//
// One step (Step) runs, in this order:
//   1. speed     the round's clock; past every _offsetBetweenSpeedUpdate (strictly) the speed grows
//   2. spawn     the tiles scroll; a tile that leaves on the left wraps to the right end, draws a new
//                look and whether it carries an obstacle, and tells its spawner, which shows one item
//                when no spawner showed one for TimeOffset (4 / speed) seconds of game time
//   3. movers    each tap of the step makes one jump (only while running); the jump advances
//   4. triggers  the character's box against the obstacles and the shown items, firing on the
//                entering edge only, after everything moved
//   5. handlers  the contacts in the order found: an item scores (and disarms its spawner), an
//                obstacle ends the round
// Scores and finishes outside a started round are ignored, so a round's result is raised once.
//
// The units are the ground's: the character stands at x = CHARACTER_X on y = 0; a tile is TILE_WIDTH
// long. The view draws the same boxes.
#include <array>
#include <cstdint>
#include <functional>

#include "client/ui/minigames/MiniGameBasics.hpp"
#include "logic/events/MiniGameScenes.hpp"
#include "platform/core/Multicast.hpp"

namespace Velmora {

class MiniGameInfiniteRunnerBehaviour;

// The full-screen tap area of the runner: every tap reaches the subscribers of OnTap.
class MiniGameOneTapController {
public:
    static Platform::Multicast<>& OnTap();
    // The tap area's click: raises OnTap when it has subscribers.
    static void OnClick();
};

class IObstacleCallbackReceiver {
public:
    virtual ~IObstacleCallbackReceiver() = default;
    virtual void OnObstacleHit() = 0;
};

// The character: idle, running or in a jump.
class MiniGameInfiniteRunnerCharacterBehaviour : public IObstacleCallbackReceiver {
public:
    enum class State { Idle = 0, Running = 1, Jumping = 2 };

    // Scene settings.
    float _jumpMaxPosition = 2.6f;
    float _jumpTime = 1.2f; // seconds of a jump at speed 1
    // The jump's height share over its time share: up and back down.
    static float JumpCurve(float t);

    void Setup(MiniGameInfiniteRunnerBehaviour* manager);
    void StartGame();
    // Starts a jump; only while running.
    void Jump();
    void OnObstacleHit() override { Finish(); }
    void Finish();
    void Reset();
    // Advances a running jump by one step.
    void Step(float dt);

    State AnimationState() const { return _animationState; }
    // Also the animator's "State" (the view reads AnimatorState()).
    void SetAnimationState(State state);
    int AnimatorState() const { return _animatorState; }
    float Height() const { return _height; }
    bool IsJumping() const { return _tweenRunning; }
    float JumpDuration() const { return _tweenDuration; }
    MiniGameBox Box() const;

private:
    MiniGameInfiniteRunnerBehaviour* _manager = nullptr;
    State _animationState = State::Idle;
    int _animatorState = 0;
    float _height = 0.0f;
    bool _tweenRunning = false;
    float _tweenElapsed = 0.0f;
    float _tweenDuration = 0.0f;
};

// A spawner on a tile: shows at most one of its items, armed until collected.
class MiniGameScoreSpawnerBehaviour {
public:
    static constexpr int ITEM_COUNT = 2; // a low item and one only a jump reaches

    void Setup(MiniGameInfiniteRunnerBehaviour* manager) { _manager = manager; }
    void Reset();
    void OnTilePositionChanged() { CheckTheSpawn(); }
    // The character reached the shown item.
    void Collect();
    // The manager's TimeBetweenPossibleScoreItems, the largest float without a manager.
    float TimeOffset() const;

    bool IsArmed() const { return _toCollect; }
    // The shown item, -1 for none.
    int ShownItem() const { return _shown; }
    MiniGameBox ItemBox(float tileX) const;
    TriggerContact& Contact() { return _contact; }

private:
    void CheckTheSpawn();

    MiniGameInfiniteRunnerBehaviour* _manager = nullptr;
    int _shown = -1;
    bool _toCollect = false;
    TriggerContact _contact;
};

// One ground tile with its look, its optional obstacle and its spawner.
struct RunnerTile {
    float X = 0.0f;
    int Look = 0; // which of the ground's pictures
    bool Obstacle = false;
    TriggerContact ObstacleContact;
    MiniGameScoreSpawnerBehaviour Spawner;
};

class MiniGameInfiniteRunnerBehaviour final : public QuorlinLogic::IMiniGame {
public:
    static constexpr int TILE_COUNT = 7;
    static constexpr float TILE_WIDTH = 3.0f;
    static constexpr float CHARACTER_X = 2.0f;
    static constexpr float CHARACTER_WIDTH = 0.9f;
    static constexpr float CHARACTER_HEIGHT = 1.3f;
    static constexpr float OBSTACLE_WIDTH = 0.8f;
    static constexpr float OBSTACLE_HEIGHT = 1.1f;
    static constexpr float ITEM_SIZE = 0.8f;
    // Ground scrolled per second at speed 1.
    static constexpr float GROUND_SPEED = 3.0f;
    static constexpr int LOOK_COUNT = 3;
    // Tiles starting this close to the character carry no obstacle after a reset.
    static constexpr float SAFE_START = 15.0f;

    // Scene settings (the construction defaults).
    int _scoreLimit = 0;
    float _offsetBetweenSpeedUpdate = 2.0f;
    float _speedIncrement = 0.05f;
    float _timeBetweenScoreItems = 4.0f;
    float StartingSpeed = 2.0f;

    explicit MiniGameInfiniteRunnerBehaviour(std::uint64_t seed = 1);

    // The scene woke: wires its parts, resets and raises OnMiniGameSceneLoaded.
    void Awake();
    // The shared generator of the spawners and tiles.
    MiniGameRandom& Random() { return _random; }
    // The game time: seconds of steps since the scene woke.
    double Now() const { return _clock; }
    double& LastSpawnTime() { return _lastSpawnTime; }

    // IMiniGame.
    void RestartGame() override;
    void StartGame() override;
    int GetScore() const override { return _score; }
    void Scored() override;
    void GameFinished() override;
    float GameSpeed() const override { return _gameSpeed; }
    void SetGameSpeed(float speed) override { _gameSpeed = speed; }
    float TimeBetweenPossibleScoreItems() const override;
    void Reset() override;
    void SetLimit(int limit) override { _scoreLimit = limit; }

    bool IsGameStarted() const { return _isGameStarted; }
    // One fixed step; `taps` came in since the last one.
    void Step(float dt, int taps);
    // A tap of the tap area, kept for the next step.
    void QueueTap() { ++_pendingTaps; }
    // Runs the step with the taps queued since the last one.
    void StepWithQueuedTaps(float dt);

    MiniGameInfiniteRunnerCharacterBehaviour& Character() { return _player; }
    const MiniGameInfiniteRunnerCharacterBehaviour& Character() const { return _player; }
    std::array<RunnerTile, TILE_COUNT>& Tiles() { return _tiles; }
    const std::array<RunnerTile, TILE_COUNT>& Tiles() const { return _tiles; }
    static MiniGameBox ObstacleBox(float tileX);

private:
    void ResetTiles();
    void Reroll(RunnerTile& tile, bool safe);

    int _score = 0;
    float _time = 0.0f;
    float _gameSpeed = 0.0f;
    bool _isGameStarted = false;
    double _clock = 0.0;
    double _lastSpawnTime = 0.0;
    int _pendingTaps = 0;
    MiniGameRandom _random;
    MiniGameInfiniteRunnerCharacterBehaviour _player;
    std::array<RunnerTile, TILE_COUNT> _tiles;
    // The contacts found in a step, handled after all of them were found.
    enum class Contact : std::uint8_t { Item, Obstacle };
    struct Found {
        Contact Kind;
        int Tile;
    };
    std::array<Found, 2 * TILE_COUNT> _found{};
    int _foundCount = 0;
};

} // namespace Velmora
