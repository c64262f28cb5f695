#pragma once
// The infinite runner's screen (popup kind RunnerMiniGame, shown with the event id): the host
// content MiniGameContentBehaviour with its score bar, start button and result popup, and the
// runner's scene drawn in the play field.
//
// The host loads the scene when it is set up with its event (the logic tick pauses while it is
// shown) and unloads it when it is disabled, however the screen closed (its close button or the
// back key), so an opening always has exactly one scene. The scene's view advances the runner by
// fixed steps and takes taps from the field ("Field/Scene/Tap": mouse and touch) and the space key.
#include <cstdint>
#include <memory>

#include "client/ui/main/PopupBases.hpp"
#include "client/ui/minigames/InfiniteRunner.hpp"
#include "client/ui/minigames/MiniGameHost.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class RectTransform;
class SceneObject;
} // namespace Platform

namespace Velmora {

// The runner's scene: the model, its drawing and its input.
class RunnerSceneView : public MiniGameSceneView {
public:
    // Makes the scene under the field (its objects and the tap area) and wakes the runner, which
    // tells the host (OnMiniGameSceneLoaded).
    static RunnerSceneView* Load(Platform::SceneObject& field, std::uint64_t seed);

    MiniGameInfiniteRunnerBehaviour& Runner() { return *_runner; }
    void Draw() override;

protected:
    bool HasGame() const override { return _runner != nullptr; }
    // The space key taps as the tap area does.
    void QueueTap() override { MiniGameOneTapController::OnClick(); }
    void StepGame() override { _runner->StepWithQueuedTaps(MINI_GAME_STEP); }
    // The game stops listening as soon as its scene is unloaded, not at the end of the frame.
    void OnObjectDestroying() override;

private:
    struct TileView {
        Platform::RectTransform* Ground = nullptr;
        Platform::Image* GroundImage = nullptr;
        Platform::RectTransform* Obstacle = nullptr;
        Platform::RectTransform* Items[MiniGameScoreSpawnerBehaviour::ITEM_COUNT] = {};
    };

    void Build(Platform::SceneObject& field);

    std::unique_ptr<MiniGameInfiniteRunnerBehaviour> _runner;
    Platform::Subscriptions _subscriptions;
    TileView _tiles[MiniGameInfiniteRunnerBehaviour::TILE_COUNT];
    Platform::RectTransform* _character = nullptr;
};

class MiniGameContentBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _field;
    Platform::Ref<MinigameScoreTopBarBehaviour> _minigameScore;
    Platform::Ref<MinigameScorePopupBehaviour> _resultPopupBehaviour;
    Platform::Ref<StartMiniGameButtonBehaviour> _startMiniGame;
    int EventId = 0;

    void Setup(int eventId);
    QuorlinLogic::IMiniGame* Game() const { return _miniGame; }
    RunnerSceneView* Scene() const { return _scene.Get(); }

protected:
    void OnDisable() override;

private:
    void LoadScene();
    void UnloadScene();
    void OnMiniGameSceneLoaded(QuorlinLogic::IMiniGame* game);
    void OnMiniGameFinished(int score);
    void OnRestart();
    void OnMinigameResultClosed();
    void ShowScoreBar(bool shown);

    QuorlinLogic::IMiniGame* _miniGame = nullptr;
    Platform::Ref<RunnerSceneView> _scene;
    Platform::Subscriptions _subscriptions;
};

class RunnerMiniGamePopup : public PopableObject {
public:
    Platform::Ref<MiniGameContentBehaviour> Content;
    void Setup(const Harrowby::PopupParameter& parameter) override;
};

} // namespace Velmora
