#pragma once
// The flappy flight's screen (popup kind FlappyMiniGame, shown with the event id): the event
// content FlappyEventContent, which counts the round's coins, shows the start button with the try
// price, the owned gems and tokens between rounds and the shared result popup at the end, and the
// flight's scene drawn in the play field.
//
// The content loads the scene when it is set up with its event (the logic tick pauses while it is
// shown) and unloads it when it is disabled, whichever way the screen closed (its close button or
// the back key's hide-all), so the next opening holds one scene and one bird. Coins count and a
// round finishes only while a round runs, and a round finishes once.
#include <cstdint>
#include <memory>

#include "client/ui/main/PopupBases.hpp"
#include "client/ui/minigames/FlappyFlight.hpp"
#include "client/ui/minigames/MiniGameHost.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class RectTransform;
class SceneObject;
} // namespace Platform

namespace Velmora {

// The flight's scene: the manager, its drawing and its input.
class FlappySceneView : public MiniGameSceneView {
public:
    // Makes the scene under the field and wakes the manager (OnFlappySceneLoaded, then a reset).
    static FlappySceneView* Load(Platform::SceneObject& field, std::uint64_t seed);

    FlappyManager& Manager() { return *_manager; }
    void Draw() override;

protected:
    bool HasGame() const override { return _manager != nullptr; }
    void QueueTap() override { _manager->QueueTap(); }
    void StepGame() override { _manager->StepWithQueuedTaps(MINI_GAME_STEP); }
    // The game stops listening as soon as its scene is unloaded, not at the end of the frame.
    void OnObjectDestroying() override;

private:
    struct ColumnView {
        Platform::RectTransform* Lower = nullptr;
        Platform::RectTransform* Upper = nullptr;
        Platform::RectTransform* Coin = nullptr;
    };

    void Build(Platform::SceneObject& scene);
    Platform::Vector2 ToPixels(float x, float y) const;

    std::unique_ptr<FlappyManager> _manager;
    ColumnView _columns[FlappyManager::POOL_SIZE];
    Platform::RectTransform* _background[FlappyManager::BACKGROUND_PIECES] = {};
    Platform::RectTransform* _bird = nullptr;
};

class FlappyEventContent : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _field;
    ScreenButton _button;
    Platform::Ref<Platform::Text> _scoreText;
    Platform::Ref<Platform::Text> _counters; // the owned gems and tokens
    Platform::Ref<MinigameScorePopupBehaviour> _minigameScorePopupPopup;
    int EventId = 0;

    void Setup(int eventId);
    void OnClickBeginButton();
    bool IsRunning() const { return _managerInstance && _managerInstance->IsGameRunning(); }
    int GameplayCoinsLimit() const { return _managerInstance ? _managerInstance->GameplayLimit() : 0; }
    int GameplayScore() const { return _gameplayScore; }
    FlappySceneView* Scene() const { return _scene.Get(); }
    int GetEventId() const { return EventId; }

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void LoadScene();
    void UnloadScene();
    void OnSceneLoaded(QuorlinLogic::FlappyManager* manager);
    void RegisterGameplayScore(int coins);
    void OnRoundStarted();
    void OnRoundFinished();
    void OnRestart();
    void OnScorePopupClosed();
    void SetupUi();

    QuorlinLogic::FlappyManager* _managerInstance = nullptr;
    Platform::Ref<FlappySceneView> _scene;
    Platform::Subscriptions _subscriptions;
    Platform::RefreshOnce _ui;
    int _gameplayScore = 0;
    // Between a round's start and its one finish.
    bool _roundOpen = false;
};

class FlappyMiniGamePopup : public PopableObject {
public:
    Platform::Ref<FlappyEventContent> Content;
    void Setup(const Harrowby::PopupParameter& parameter) override;
};

} // namespace Velmora
