/*
 * Plays runner rounds as a chain of fixed steps. The runner owns the tiles, their spawners and the
 * character, and these hold a plain pointer back to it, wired in Awake. Contacts are gathered
 * first and acted on afterwards, and reach the score or the end of the round through that pointer.
 * Game speed is the shared control: it scales the scroll, the jump time and the item interval, and
 * zero stands for a stopped game.
 */
#include "client/ui/minigames/InfiniteRunner.hpp"

#include <algorithm>
#include <limits>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"

namespace Velmora {
namespace {

QuorlinLogic::EventManager& Events()
{
    return QuorlinLogic::GameManager::EventManager();
}

} // namespace

// The tap area.

Platform::Multicast<>& MiniGameOneTapController::OnTap()
{
    static Platform::Multicast<> onTap;
    return onTap;
}

void MiniGameOneTapController::OnClick()
{
    if (OnTap().Count() > 0)
        OnTap().Invoke();
}

// The character.

float MiniGameInfiniteRunnerCharacterBehaviour::JumpCurve(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    // A parabola with its top in the middle: 0.25 gives 0.75, 0.5 gives 1, and both ends give 0,
    // so takeoff and landing meet the ground.
    return 4.0f * t * (1.0f - t);
}

void MiniGameInfiniteRunnerCharacterBehaviour::Setup(MiniGameInfiniteRunnerBehaviour* manager)
{
    _manager = manager;
    Reset();
}

void MiniGameInfiniteRunnerCharacterBehaviour::StartGame()
{
    Reset();
    SetAnimationState(State::Running);
}

void MiniGameInfiniteRunnerCharacterBehaviour::SetAnimationState(State state)
{
    _animationState = state;
    _animatorState = static_cast<int>(state);
}

void MiniGameInfiniteRunnerCharacterBehaviour::Jump()
{
    if (_animationState != State::Running)
        return;
    SetAnimationState(State::Jumping);
    // The speed is read once, at takeoff: at speed 2 the jump lasts 1.2 / 2 = 0.6 seconds, and a
    // speed-up in mid-air does not shorten it.
    const float speed = _manager ? _manager->GameSpeed() : 1.0f;
    // A stopped ground would make the jump endless: it takes its time at speed 1 then.
    _tweenDuration = speed > 0.0f ? _jumpTime / speed : _jumpTime;
    _tweenElapsed = 0.0f;
    _tweenRunning = true;
}

void MiniGameInfiniteRunnerCharacterBehaviour::Step(float dt)
{
    if (!_tweenRunning)
        return;
    _tweenElapsed += dt;
    // The last step of a jump lands it, whatever rounding left of its time.
    constexpr float EPSILON = 1e-4f;
    // At 60 steps a second a 0.6 second jump takes 36 steps; without the tolerance a sum just
    // under 0.6 would cost a 37th. The zero test also guards the division below.
    if (_tweenDuration <= 0.0f || _tweenElapsed >= _tweenDuration - EPSILON) {
        _tweenRunning = false;
        _height = 0.0f;
        SetAnimationState(State::Running);
        return;
    }
    _height = _jumpMaxPosition * JumpCurve(_tweenElapsed / _tweenDuration);
}

void MiniGameInfiniteRunnerCharacterBehaviour::Finish()
{
    if (_manager)
        _manager->GameFinished();
    Reset();
}

void MiniGameInfiniteRunnerCharacterBehaviour::Reset()
{
    SetAnimationState(State::Idle);
    // A running jump stops without landing through its end.
    _tweenRunning = false;
    _tweenElapsed = 0.0f;
    _height = 0.0f;
}

MiniGameBox MiniGameInfiniteRunnerCharacterBehaviour::Box() const
{
    return {MiniGameInfiniteRunnerBehaviour::CHARACTER_X, _height, MiniGameInfiniteRunnerBehaviour::CHARACTER_WIDTH,
        MiniGameInfiniteRunnerBehaviour::CHARACTER_HEIGHT};
}

// The spawners.

float MiniGameScoreSpawnerBehaviour::TimeOffset() const
{
    return _manager ? _manager->TimeBetweenPossibleScoreItems() : std::numeric_limits<float>::max();
}

void MiniGameScoreSpawnerBehaviour::CheckTheSpawn()
{
    if (!_manager)
        return;
    double& last = _manager->LastSpawnTime();
    const double now = _manager->Now();
    // All spawners compare against the manager's one spawn time, so an item on one tile holds back
    // the others: at speed 2 for 4 / 2 = 2 seconds. Returning here leaves an item the tile already
    // carries in place.
    if (now - last < static_cast<double>(TimeOffset()))
        return;
    last = now;
    _shown = _manager->Random().Index(ITEM_COUNT);
    _toCollect = true;
    _contact.Clear();
}

void MiniGameScoreSpawnerBehaviour::Collect()
{
    if (!_toCollect)
        return;
    // Disarmed as its item goes, so the empty place never scores again.
    _toCollect = false;
    _shown = -1;
    if (_manager)
        _manager->Scored();
}

void MiniGameScoreSpawnerBehaviour::Reset()
{
    // Counts the interval from now, so a new round waits a full interval before its first item;
    // the clock itself runs on across rounds.
    if (_manager)
        _manager->LastSpawnTime() = _manager->Now();
    _toCollect = false;
    _shown = -1;
    _contact.Clear();
}

MiniGameBox MiniGameScoreSpawnerBehaviour::ItemBox(float tileX) const
{
    // The standing character reaches up to 1.3, so it touches the item at 0.3 but needs a height
    // above 1.1 for the one at 2.4.
    const float y = _shown == 1 ? 2.4f : 0.3f;
    return {
        tileX + MiniGameInfiniteRunnerBehaviour::TILE_WIDTH * 0.5f - MiniGameInfiniteRunnerBehaviour::ITEM_SIZE * 0.5f,
        y, MiniGameInfiniteRunnerBehaviour::ITEM_SIZE, MiniGameInfiniteRunnerBehaviour::ITEM_SIZE};
}

// The runner.

MiniGameInfiniteRunnerBehaviour::MiniGameInfiniteRunnerBehaviour(std::uint64_t seed)
    : _random(seed)
{ }

void MiniGameInfiniteRunnerBehaviour::Awake()
{
    for (RunnerTile& tile : _tiles)
        tile.Spawner.Setup(this);
    Reset();
    Events().OnMiniGameSceneLoaded.Invoke(this);
    _player.Setup(this);
}

float MiniGameInfiniteRunnerBehaviour::TimeBetweenPossibleScoreItems() const
{
    if (!(_gameSpeed > 0.0f))
        return std::numeric_limits<float>::max();
    return _timeBetweenScoreItems / _gameSpeed;
}

void MiniGameInfiniteRunnerBehaviour::Reset()
{
    // The speed goes to zero first: the item interval is then the largest float, so the draws in
    // ResetTiles show no new item.
    SetGameSpeed(0.0f);
    _score = 0;
    _time = 0.0f;
    _isGameStarted = false;
    _pendingTaps = 0;
    ResetTiles();
    for (RunnerTile& tile : _tiles)
        tile.Spawner.Reset();
}

void MiniGameInfiniteRunnerBehaviour::ResetTiles()
{
    for (int i = 0; i < TILE_COUNT; ++i) {
        RunnerTile& tile = _tiles[static_cast<std::size_t>(i)];
        tile.X = static_cast<float>(i) * TILE_WIDTH;
        // Tiles start at 0, 3, 6 and so on to 18. Those at 0 to 12 are safe; the ones at 15 and 18
        // may carry an obstacle.
        Reroll(tile, tile.X < SAFE_START);
    }
}

void MiniGameInfiniteRunnerBehaviour::Reroll(RunnerTile& tile, bool safe)
{
    tile.Look = _random.Index(LOOK_COUNT);
    // One of the tile's optional objects: an obstacle, or the three empty places.
    const bool obstacle = _random.Index(4) == 0;
    // The obstacle is drawn for safe tiles too, so the flag does not shift the random sequence
    // that a seed must reproduce.
    tile.Obstacle = obstacle && !safe;
    tile.ObstacleContact.Clear();
    tile.Spawner.OnTilePositionChanged();
}

void MiniGameInfiniteRunnerBehaviour::StartGame()
{
    _player.StartGame();
    _isGameStarted = true;
    SetGameSpeed(StartingSpeed);
    Events().OnMiniGameScored.Invoke(0);
}

void MiniGameInfiniteRunnerBehaviour::RestartGame()
{
    Reset();
    StartGame();
}

void MiniGameInfiniteRunnerBehaviour::Scored()
{
    if (!_isGameStarted)
        return;
    ++_score;
    Events().OnMiniGameScored.Invoke(_score);
    // A limit of 0 means an endless round. With a limit of 3, the third item raises the score
    // event first and then the finish.
    if (_score >= _scoreLimit && _scoreLimit > 0)
        GameFinished();
}

void MiniGameInfiniteRunnerBehaviour::GameFinished()
{
    if (!_isGameStarted)
        return;
    // Cleared before the event goes out, so a handler that calls back in, or an obstacle found in
    // the same step, cannot raise a second result.
    _isGameStarted = false;
    SetGameSpeed(0.0f);
    _pendingTaps = 0;
    Events().OnMiniGameFinished.Invoke(_score);
}

void MiniGameInfiniteRunnerBehaviour::StepWithQueuedTaps(float dt)
{
    const int taps = _pendingTaps;
    _pendingTaps = 0;
    Step(dt, taps);
}

MiniGameBox MiniGameInfiniteRunnerBehaviour::ObstacleBox(float tileX)
{
    return {tileX + TILE_WIDTH * 0.5f - OBSTACLE_WIDTH * 0.5f, 0.0f, OBSTACLE_WIDTH, OBSTACLE_HEIGHT};
}

void MiniGameInfiniteRunnerBehaviour::Step(float dt, int taps)
{
    _clock += static_cast<double>(dt);
    // 1. Speed.
    if (_isGameStarted) {
        _time += dt;
        if (_time > _offsetBetweenSpeedUpdate) {
            _time -= _offsetBetweenSpeedUpdate;
            SetGameSpeed(_gameSpeed + _speedIncrement);
        }
    }
    // 2. Spawn: the ground scrolls; a tile gone past the left end wraps behind the last one.
    const float move = GROUND_SPEED * _gameSpeed * dt;
    if (move > 0.0f) {
        for (RunnerTile& tile : _tiles)
            tile.X -= move;
        // A tile wraps once X is -6 or less, one tile length after it passed the left end. Adding
        // 7 * 3 = 21 keeps the overshoot, so -6.1 becomes 14.9 and the row stays without gaps.
        for (RunnerTile& tile : _tiles)
            if (tile.X + TILE_WIDTH <= 0.0f - TILE_WIDTH) {
                tile.X += TILE_WIDTH * TILE_COUNT;
                Reroll(tile, false);
            }
    }
    // 3. Movers: one jump per tap (a tap during a jump is lost), then the jump advances.
    if (_isGameStarted)
        for (int i = 0; i < taps; ++i)
            _player.Jump();
    // Runs outside a round as well, so a jump still in the air when the point limit ends it comes
    // down.
    _player.Step(dt);
    // 4. Triggers, on the entering edge, after everything moved.
    _foundCount = 0;
    const MiniGameBox body = _player.Box();
    for (int i = 0; i < TILE_COUNT; ++i) {
        RunnerTile& tile = _tiles[static_cast<std::size_t>(i)];
        MiniGameScoreSpawnerBehaviour& spawner = tile.Spawner;
        const bool onItem = spawner.ShownItem() >= 0 && Overlaps(body, spawner.ItemBox(tile.X));
        if (spawner.Contact().Enter(onItem))
            _found[static_cast<std::size_t>(_foundCount++)] = {Contact::Item, i};
        const bool onObstacle = tile.Obstacle && Overlaps(body, ObstacleBox(tile.X));
        if (tile.ObstacleContact.Enter(onObstacle))
            _found[static_cast<std::size_t>(_foundCount++)] = {Contact::Obstacle, i};
    }
    // 5. Handlers.
    for (int i = 0; i < _foundCount; ++i) {
        // Handling can change tiles, by a collected item or a restart from an event, so it waits
        // until the tests are done. On one tile the item comes before the obstacle and still
        // scores.
        const Found& found = _found[static_cast<std::size_t>(i)];
        if (found.Kind == Contact::Item)
            _tiles[static_cast<std::size_t>(found.Tile)].Spawner.Collect();
        else
            _player.OnObstacleHit();
    }
}

} // namespace Velmora
