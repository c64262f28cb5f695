#pragma once
// What the mini-game screens and their game scenes know of each other through the logic event
// hub: a scene's game raises OnMiniGameSceneLoaded with its IMiniGame, the flappy scene raises
// OnFlappySceneLoaded with its FlappyManager. Both are implemented by the client's game scenes;
// the logic only carries the pointers.
namespace QuorlinLogic {

// The controller of a mini game's scene, as the hosting screen drives it.
class IMiniGame {
public:
    virtual ~IMiniGame() = default;
    virtual void RestartGame() = 0;
    virtual void StartGame() = 0;
    virtual int GetScore() const = 0;
    virtual void Scored() = 0;
    virtual void GameFinished() = 0;
    virtual float GameSpeed() const = 0;
    virtual void SetGameSpeed(float speed) = 0;
    virtual float TimeBetweenPossibleScoreItems() const = 0;
    virtual void Reset() = 0;
    virtual void SetLimit(int limit) = 0;
};

// The flappy flight scene's manager, as the event content sees it.
class FlappyManager {
public:
    virtual ~FlappyManager() = default;
    virtual bool IsGameRunning() const = 0;
    // Coins that end a round.
    virtual int GameplayLimit() const = 0;
};

} // namespace QuorlinLogic
