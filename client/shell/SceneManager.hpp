#pragma once
// Scenes of the client. One world scene is loaded for the current age (eon); one other game scene,
// Heaven, can be shown instead of it. Every switch is additive and runs behind the transition fade:
//
//   ShowGameScene(Heaven): the scene counts as shown at once (IsVisible), then the fade comes up,
//     the world scene is unloaded, Heaven is loaded, OnGameSceneChanged(Heaven) is raised and the
//     fade goes away; ShowGameScene(Main) does the reverse and raises OnGameSceneChanged(none).
//   A new switch stops the one running. A world-load request while one runs waits for it frame by
//   frame and then runs once more (ending at once when the right world is loaded already).
//
// Scenes are made by factories registered by name (SceneLoader); a load or an unload finishes on a
// later frame than the one it was asked in. The scene manager also holds the level locks of two
// popup kinds (Crafts 4, Trophies 6).
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/services/AudioSnapshots.hpp"
#include "client/shell/PopAbleType.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"

namespace Platform {
class FrameHost;
class SceneObject;
} // namespace Platform

namespace Velmora {

enum class GameSceneType : std::int32_t { Main = 0, Heaven = 1 };

const char* ToString(GameSceneType type);

struct SceneSetting {
    QuorlinLogic::AgeType AgeType = QuorlinLogic::AgeType::Unknown;
    std::string Scene;
};

// A game scene shown instead of the world.
struct GameScene {
    GameSceneType Type = GameSceneType::Heaven;
    Velmora::Soundtrack Soundtrack = Velmora::Soundtrack::Heaven;
    std::string SceneName;
    bool IsBottomMenuVisible = true;
    bool IsTopMenuVisible = true;
    bool DontSwitchAges = true;
    bool AreBottomMenuButtonsVisible = false;
};

// Scenes made by factories registered under their names. A scene is one root object (and what
// its factory puts under it) that survives nothing: unloading destroys it.
class SceneLoader {
public:
    using Factory = std::function<Platform::SceneObject*(Platform::FrameHost& host, const std::string& name)>;

    static void Register(const std::string& name, Factory factory);
    static bool IsRegistered(const std::string& name);
    // Loads the scene additively: the task ends on a later frame with the scene's root made (an
    // unknown name or a scene already loaded logs an error and loads nothing).
    static Platform::Task LoadSceneAdditive(std::string name);
    // Unloads the scene: the task ends on a later frame with its root destroyed.
    static Platform::Task UnloadScene(std::string name);
    static bool IsLoaded(const std::string& name);
    // The loaded scenes in load order.
    static std::vector<std::string> Loaded();
    // Forgets every loaded scene (their roots go with their host).
    static void Reset();
};

class SceneManager : public Platform::Component {
public:
    using GameScene = Velmora::GameScene;

    // An object of the scene that a kind of popup shows, and whether it is shown now.
    struct ObjectsToOpen {
        PopAbleType Type{};
        Platform::Ref<Platform::SceneObject> PopAble;
        bool IsVisible = false;
    };

    SceneManager();

    // The world scene of each age, and the game scenes (settings of the scene).
    std::vector<SceneSetting> _eonScenes;
    std::vector<GameScene> _gameScenes;
    // Level needed to open a popup kind.
    std::map<PopAbleType, int> LevelLocks;
    // The objects popups show (none are made by this client yet).
    std::vector<ObjectsToOpen> _openableObjects;

    static SceneManager* Instance();

    void ShowGameScene(GameSceneType type, std::function<void()> onFinish = nullptr);
    bool IsVisible(GameSceneType type) const;
    const GameScene* GetCurrentGameScene() const { return _currentGameScene ? &*_currentGameScene : nullptr; }
    const SceneSetting* GetCurrentEonScene() const { return _currentEonScene ? &*_currentEonScene : nullptr; }
    // Asks for the world scene of the current age (after a running world load, when one runs).
    void LoadWorldScene();
    // The world load, as a step of the start-up sequence.
    Platform::Task LoadCorrectWorldScene();
    bool IsLoadingWorld() const { return _loadingCoroutine.IsRunning() || _worldLoadMarked; }
    bool IsSwitching() const { return _loadingSceneCoroutine.IsRunning(); }

    // Whether any of the openable objects is shown (read every frame by the world's clickables).
    bool IsAnythingOpened() const;
    // The first openable object of that kind, or none.
    ObjectsToOpen* GetByType(PopAbleType type);
    // The limited offers while a featured product can be bought, else the shop (unless it is
    // open already), which raises the logic's OnShopOpened.
    void ShowShop();

    int GetRequiredLevel(PopAbleType type) const;
    // True (after the alert "REQUAIRED_LEVEL" with the level) while the player is below the lock.
    bool IsLocked(PopAbleType type) const;

    // The default scenes of the game: a world scene per age ("World" + the age's name) and Heaven.
    static std::vector<SceneSetting> DefaultEonScenes();
    static std::vector<GameScene> DefaultGameScenes();
    // Registers the factories of the default scenes (idempotent).
    static void RegisterDefaultScenes();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    const SceneSetting* GetCorrectSetting() const;
    Platform::Task LoadGameScene(GameScene scene, std::function<void()> onFinish);
    Platform::Task UnloadGameSceneAndLoadWorldScene(std::function<void()> onFinish);
    void RaiseSceneChanged(const GameScene* scene);

    Platform::TaskHandle _loadingSceneCoroutine;
    Platform::TaskHandle _loadingCoroutine;
    bool _worldLoadMarked = false;
    std::optional<SceneSetting> _currentEonScene;
    std::optional<GameScene> _currentGameScene;
};

} // namespace Velmora
