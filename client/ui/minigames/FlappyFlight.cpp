/*
 * Simulates the flight as plain numbers, with no drawing: the manager owns the bird, a fixed pool
 * of columns and the background pieces, and moves them in steps. Round control runs through logic
 * events: Awake subscribes StartRound, EndRound and Restart, and the code here raises the events
 * instead of calling those methods, so other listeners hear the same changes. Step collects the
 * contacts first and handles them afterwards, because a handler can end the round or change a
 * column. _clock runs on across rounds and is the time base for taps and the round's age.
 */
#include "client/ui/minigames/FlappyFlight.hpp"

#include <algorithm>
#include <cmath>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {
namespace {

QuorlinLogic::EventManager& Events()
{
    return QuorlinLogic::GameManager::EventManager();
}

FlappyManager*& CurrentInstance()
{
    static FlappyManager* instance = nullptr;
    return instance;
}

void LogInfo(const char* text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

} // namespace

// The bird.

float BirdBehaviour::BumpCurve(float seconds) const
{
    if (seconds < 0.0f || seconds >= _bumpTime || _bumpTime <= 0.0f)
        return 0.0f;
    // Straight fade from 1 to 0: with _bumpTime 0.4, a tap 0.1 s ago gives 1 - 0.25 = 0.75.
    return 1.0f - seconds / _bumpTime;
}

void BirdBehaviour::Restart()
{
    _height = _startPosition;
    // The manager's clock isn't set back between rounds, so without this a tap from the last round
    // could still lift the bird.
    _lastBumpTimestamp = -1.0e9;
}

bool BirdBehaviour::Step(float dt, double now, int taps)
{
    // Several taps in one step act as one. With force 12 and gravity 4 the bird climbs at 8 per
    // second right after a tap and sinks again once the curve is below 1/3, about 0.27 s later.
    if (taps > 0)
        Bump(now);
    _height += BumpCurve(static_cast<float>(now - _lastBumpTimestamp)) * _forceMultiplier * dt;
    _height -= _gravitySpeed * dt;
    return _height > _upperMapRange || _height < _downMapRange;
}

// The columns and the background.

void FlappyObstacleBehaviour::Restart()
{
    Active = false;
    CoinActive = false;
    LowerContact.Clear();
    UpperContact.Clear();
    CoinContact.Clear();
}

void FlappyTiledObjectBehaviour::Step(float distance)
{
    X -= distance * _speedModifier;
    if (X < _endOfMapPos)
        X = _teleportPosition;
}

// The manager.

FlappyManager::FlappyManager(std::uint64_t seed)
    : _random(seed)
{
    for (int i = 0; i < BACKGROUND_PIECES; ++i) {
        FlappyTiledObjectBehaviour& piece = _background[static_cast<std::size_t>(i)];
        piece._startPosition = static_cast<float>(i) * 4.0f;
        piece._teleportPosition = 14.0f;
        piece.Y = 3.0f + static_cast<float>((i * 7) % 11);
        piece.Look = i % 2;
        piece._speedModifier = i % 2 == 0 ? 0.3f : 0.5f;
        piece.Restart();
    }
    _bird.Restart();
}

FlappyManager::~FlappyManager()
{
    _subscriptions.Reset();
    // A newer manager may have woken before this one goes; its entry must stay.
    if (CurrentInstance() == this)
        CurrentInstance() = nullptr;
}

FlappyManager* FlappyManager::Instance()
{
    return CurrentInstance();
}

void FlappyManager::Awake()
{
    CurrentInstance() = this;
    Events().OnFlappySceneLoaded.Invoke(this);
    _subscriptions.Reset();
    _subscriptions.Add(Events().OnFlappyRoundStarted, [this] { StartRound(); });
    _subscriptions.Add(Events().OnFlappyRoundFinished, [this] { EndRound(); });
    _subscriptions.Add(Events().OnFlappyRoundReseted, [this] { Restart(); });
    // Raised after subscribing, so this manager's own Restart runs too and sets _speed, which is 0
    // until then.
    Events().OnFlappyRoundReseted.Invoke();
}

void FlappyManager::StartRound()
{
    // A round that ended since its scene was last reset starts from the start positions.
    if (!_beenRestarted)
        Events().OnFlappyRoundReseted.Invoke();
    _lastSpawnedObstacle = -1;
    LogInfo("Round Started");
    // Set after the reset above, whose Restart handler clears this flag.
    _isRunning = true;
    _roundStartTimestamp = _clock;
    _pendingTaps = 0;
}

void FlappyManager::EndRound()
{
    LogInfo("Round Ended");
    _isRunning = false;
    _beenRestarted = false;
}

void FlappyManager::Restart()
{
    LogInfo("Restart");
    _isRunning = false;
    _beenRestarted = true;
    _speed = _baseSpeed;
    for (FlappyObstacleBehaviour& column : _flappyObstacles)
        column.Restart();
    for (FlappyTiledObjectBehaviour& piece : _background)
        piece.Restart();
    _bird.Restart();
}

void FlappyManager::FinishRound()
{
    // _isRunning is cleared by EndRound, which this event reaches through the subscription from
    // Awake; a second call in the same step then does nothing.
    if (_isRunning)
        Events().OnFlappyRoundFinished.Invoke();
}

int FlappyManager::ActiveColumns() const
{
    return static_cast<int>(std::count_if(
        _flappyObstacles.begin(), _flappyObstacles.end(), [](const FlappyObstacleBehaviour& c) { return c.Active; }));
}

void FlappyManager::Spawn()
{
    if (_lastSpawnedObstacle >= 0) {
        // Distance travelled since the spawn: from 13 a column must reach 6.5 before the next one
        // comes, about 2.2 s at speed 3. Restart leaves X alone, so this also holds when the last
        // column is back in the pool.
        const FlappyObstacleBehaviour& last = _flappyObstacles[static_cast<std::size_t>(_lastSpawnedObstacle)];
        if (std::abs(last.X - _spawnedObstacleSpawnPosition) < _obstacleSpawnDisct)
            return;
    }
    for (int i = 0; i < POOL_SIZE; ++i) {
        FlappyObstacleBehaviour& column = _flappyObstacles[static_cast<std::size_t>(i)];
        if (column.Active)
            continue;
        column.Restart();
        column.Active = true;
        column.X = _spawnPosX;
        // With centres from 5 to 11 and a gap of 5.5, the opening stays between 2.25 and 13.75,
        // inside the band of 0 to 16.
        column.GapY = _random.Range(_stickRandomYMinRange, _stickRandomYMaxRange);
        column.TryToSpawnCoin();
        _lastSpawnedObstacle = i;
        _spawnedObstacleSpawnPosition = column.X;
        return;
    }
}

void FlappyManager::StepWithQueuedTaps(float dt)
{
    const int taps = _pendingTaps;
    _pendingTaps = 0;
    Step(dt, taps);
}

void FlappyManager::Step(float dt, int taps)
{
    _clock += static_cast<double>(dt);
    if (!_isRunning)
        return;
    // 1. Speed.
    const double age = _clock - _roundStartTimestamp;
    // At age 35 the levels for 15 and 30 apply in turn, leaving 5; at exactly 15 the base speed of
    // 3 still holds.
    _speed = _baseSpeed;
    for (const TimeToSpeedValue& level : _timeToSpeedLevels)
        if (static_cast<double>(level.Time) < age)
            _speed = level.Speed;
    // 2. Spawn.
    Spawn();
    // 3. Movers.
    const float distance = _speed * dt;
    for (FlappyObstacleBehaviour& column : _flappyObstacles) {
        if (!column.Active)
            continue;
        column.X -= distance;
        if (column.X < _objectDestoryPosition)
            column.Restart();
    }
    for (FlappyTiledObjectBehaviour& piece : _background)
        piece.Step(distance);
    // 4. The bird.
    const bool outOfBand = _bird.Step(dt, _clock, taps);
    // 5. Triggers, on the entering edge.
    _foundCount = 0;
    const MiniGameBox bird = _bird.Box();
    for (int i = 0; i < POOL_SIZE; ++i) {
        FlappyObstacleBehaviour& column = _flappyObstacles[static_cast<std::size_t>(i)];
        const bool active = column.Active;
        if (column.CoinContact.Enter(active && column.CoinActive && Overlaps(bird, column.CoinBox())))
            _found[static_cast<std::size_t>(_foundCount++)] = {Contact::Coin, i};
        const bool lower = active && Overlaps(bird, column.LowerBox(_bird._downMapRange - 4.0f));
        const bool upper = active && Overlaps(bird, column.UpperBox(_bird._upperMapRange + 4.0f));
        // Both calls are made before the test: inside the || below, an entered lower part would
        // skip the upper part's update.
        const bool enteredLower = column.LowerContact.Enter(lower);
        const bool enteredUpper = column.UpperContact.Enter(upper);
        if (enteredLower || enteredUpper)
            _found[static_cast<std::size_t>(_foundCount++)] = {Contact::Obstacle, i};
    }
    // 6. Handlers: the band first (the bird moved before anything touched it), then the contacts.
    if (outOfBand)
        FinishRound();
    // A column's coin is listed before its obstacle, so a step that touches both scores the coin
    // first. The check of _isRunning drops the rest once a handler has ended the round, for
    // example at the coin limit.
    for (int i = 0; i < _foundCount && _isRunning; ++i) {
        const Found& found = _found[static_cast<std::size_t>(i)];
        if (found.Kind == Contact::Coin) {
            _flappyObstacles[static_cast<std::size_t>(found.Column)].CoinActive = false;
            Events().OnFlappyScoreRegistered.Invoke(1);
        } else {
            FinishRound();
        }
    }
}

} // namespace Velmora
