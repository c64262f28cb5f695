/*
 * Keeps a world scene or a game scene loaded and switches between them with coroutines.
 * SceneLoader holds two static stores, the factories by name and the list of loaded roots;
 * SceneManager decides what to load and awaits the loader's tasks. Big bangs and age changes enter
 * through LoadWorldScene, explicit switches through ShowGameScene. The tasks share the two
 * handles, `_worldLoadMarked` and the two current-scene optionals, and because they suspend
 * between steps, other code sees that state half way through a switch.
 */
#include "client/shell/SceneManager.hpp"

#include <algorithm>
#include <memory>
#include <utility>

#include "client/shell/Alerts.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/shops/Shop.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/json/JsonMapping.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora {
namespace {

struct LoadedScene {
    std::string Name;
    Platform::Ref<Platform::SceneObject> Root;
};

std::map<std::string, SceneLoader::Factory>& Factories()
{
    static std::map<std::string, SceneLoader::Factory> factories;
    return factories;
}

// Entries whose root is gone are erased on each call, so iterators into the list may not outlast
// another call to this function or to those built on it.
std::vector<LoadedScene>& LoadedScenes()
{
    static std::vector<LoadedScene> loaded;
    // A scene whose root went with its host is no longer loaded.
    std::erase_if(loaded, [](const LoadedScene& scene) { return scene.Root.IsGone(); });
    return loaded;
}

Platform::Ref<SceneManager> g_sceneManager;

// Also forms the world scenes' names, so a changed age name changes the scene name to register. A
// value 7 without a name gives "7".
std::string AgeName(QuorlinLogic::AgeType age)
{
    std::optional<std::string_view> name = Platform::Json::NameOf(age);
    return name ? std::string(*name) : std::to_string(static_cast<int>(age));
}

} // namespace

const char* ToString(GameSceneType type)
{
    switch (type) {
    case GameSceneType::Main:
        return "Main";
    case GameSceneType::Heaven:
        return "Heaven";
    }
    return "Unknown";
}

void SceneLoader::Register(const std::string& name, Factory factory)
{
    Factories()[name] = std::move(factory);
}

bool SceneLoader::IsRegistered(const std::string& name)
{
    return Factories().contains(name);
}

// The name is taken by value because the coroutine outlives the call, and a reference could dangle
// after the first suspension.
Platform::Task SceneLoader::LoadSceneAdditive(std::string name)
{
    co_await Platform::NextFrame{};
    auto factory = Factories().find(name);
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (factory == Factories().end() || !host) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "There is no scene " + name + " to load");
        co_return;
    }
    if (IsLoaded(name)) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "The scene " + name + " is loaded already");
        co_return;
    }
    Platform::SceneObject* root = factory->second(*host, name);
    // A factory that returns null leaves nothing recorded, so the name can be loaded again.
    if (root)
        LoadedScenes().push_back({name, root});
}

Platform::Task SceneLoader::UnloadScene(std::string name)
{
    co_await Platform::NextFrame{};
    auto& loaded = LoadedScenes();
    auto found = std::find_if(loaded.begin(), loaded.end(), [&](const LoadedScene& s) { return s.Name == name; });
    if (found == loaded.end())
        co_return;
    if (Platform::SceneObject* root = found->Root.Get())
        root->Destroy();
    loaded.erase(found);
}

bool SceneLoader::IsLoaded(const std::string& name)
{
    const auto& loaded = LoadedScenes();
    return std::any_of(loaded.begin(), loaded.end(), [&](const LoadedScene& s) { return s.Name == name; });
}

std::vector<std::string> SceneLoader::Loaded()
{
    std::vector<std::string> names;
    for (const LoadedScene& scene : LoadedScenes())
        names.push_back(scene.Name);
    return names;
}

// Drops the list alone: no root is destroyed here and the factories stay registered.
void SceneLoader::Reset()
{
    LoadedScenes().clear();
}

SceneManager::SceneManager()
    : _eonScenes(DefaultEonScenes())
    , _gameScenes(DefaultGameScenes())
    , LevelLocks{{PopAbleType::Crafts, 4}, {PopAbleType::Trophies, 6}}
{ }

SceneManager* SceneManager::Instance()
{
    return g_sceneManager.Get();
}

std::vector<SceneSetting> SceneManager::DefaultEonScenes()
{
    std::vector<SceneSetting> scenes;
    // Starts at 1, so the age of value 0 gets no world; an age added before Count gets one without
    // further change here.
    for (int age = 1; age < static_cast<int>(QuorlinLogic::AgeType::Count); ++age) {
        const auto type = static_cast<QuorlinLogic::AgeType>(age);
        scenes.push_back({type, "World" + AgeName(type)});
    }
    return scenes;
}

std::vector<GameScene> SceneManager::DefaultGameScenes()
{
    GameScene heaven;
    heaven.Type = GameSceneType::Heaven;
    heaven.Soundtrack = Soundtrack::Heaven;
    heaven.SceneName = "Heaven";
    return {heaven};
}

// Register would replace an existing factory, so names already registered are skipped and a
// factory put in beforehand keeps its place. The default factory makes a bare object of the
// scene's name.
void SceneManager::RegisterDefaultScenes()
{
    auto factory = [](Platform::FrameHost& host, const std::string& name) { return host.CreateObject(name); };
    for (const SceneSetting& setting : DefaultEonScenes())
        if (!SceneLoader::IsRegistered(setting.Scene))
            SceneLoader::Register(setting.Scene, factory);
    if (!SceneLoader::IsRegistered("Heaven"))
        SceneLoader::Register("Heaven", factory);
}

void SceneManager::Awake()
{
    g_sceneManager = this;
    RegisterDefaultScenes();
}

void SceneManager::OnDestroy()
{
    // A newer manager may have taken the place already; it must not be cleared by an older one
    // going away.
    if (g_sceneManager.Raw() == this)
        g_sceneManager = nullptr;
}

void SceneManager::OnEnable()
{
    auto& events = QuorlinLogic::GameManager::EventManager();
    // The handlers capture `this`, so OnDisable has to remove them under the same owner key.
    events.OnBigBangDone.Add(this, [this] { LoadWorldScene(); });
    events.OnAgeStateChanged.Add(this, [this](auto&&...) { LoadWorldScene(); });
}

void SceneManager::OnDisable()
{
    auto& events = QuorlinLogic::GameManager::EventManager();
    events.OnBigBangDone.Remove(this);
    events.OnAgeStateChanged.Remove(this);
}

bool SceneManager::IsVisible(GameSceneType type) const
{
    if (_currentGameScene)
        return _currentGameScene->Type == type;
    return type == GameSceneType::Main;
}

// The pointer leads into `_eonScenes` and lasts until that vector changes.
const SceneSetting* SceneManager::GetCorrectSetting() const
{
    const QuorlinLogic::AgeType age = QuorlinLogic::GameManager::Ages().CurrentAge();
    for (const SceneSetting& setting : _eonScenes)
        if (setting.AgeType == age)
            return &setting;
    return nullptr;
}

void SceneManager::LoadWorldScene()
{
    if (_worldLoadMarked) {
        // A world load runs (or was stopped by a game scene): ask again next frame.
        Platform::Ref<SceneManager> self = this;
        // The Ref lets the retry end quietly if the manager is gone by then. The request repeats
        // each frame while the mark is set.
        Harrowby::CoroutineInvoker::RunNextFrame([self] {
            if (SceneManager* manager = self.Get())
                manager->LoadWorldScene();
        });
        return;
    }
    // Set before the task starts: the task clears the mark, and one that ended at once would
    // otherwise leave it set behind it.
    _worldLoadMarked = true;
    _loadingCoroutine = StartTask(LoadCorrectWorldScene());
}

// Each way out clears `_worldLoadMarked`; without that LoadWorldScene would go on asking again
// frame after frame. UnloadGameSceneAndLoadWorldScene awaits this task too, which also clears a
// mark left by a stopped world load.
Platform::Task SceneManager::LoadCorrectWorldScene()
{
    const SceneSetting* chosen = GetCorrectSetting();
    if (!chosen) {
        Platform::LogSink::Write(Platform::LogLevel::Error,
            "Can't load correct scene for this eon: " + AgeName(QuorlinLogic::GameManager::Ages().CurrentAge()));
        _worldLoadMarked = false;
        co_return;
    }
    // Copied because the pointer into `_eonScenes` may not survive the waits below.
    const SceneSetting setting = *chosen;
    if (_currentGameScene) {
        co_await SceneLoader::UnloadScene(_currentGameScene->SceneName);
        _currentGameScene.reset();
    }
    if (_currentEonScene && _currentEonScene->AgeType == setting.AgeType) {
        _worldLoadMarked = false;
        co_return;
    }
    if (_currentEonScene)
        co_await SceneLoader::UnloadScene(_currentEonScene->Scene);
    _currentEonScene = setting;
    co_await SceneLoader::LoadSceneAdditive(setting.Scene);
    _worldLoadMarked = false;
    co_await Platform::NextFrame{};
}

void SceneManager::ShowGameScene(GameSceneType type, std::function<void()> onFinish)
{
    if (type == GameSceneType::Main) {
        _loadingCoroutine.Stop();
        _loadingSceneCoroutine.Stop();
        _loadingSceneCoroutine = StartTask(UnloadGameSceneAndLoadWorldScene(std::move(onFinish)));
        return;
    }
    auto found = std::find_if(
        _gameScenes.begin(), _gameScenes.end(), [type](const GameScene& scene) { return scene.Type == type; });
    if (found == _gameScenes.end()) {
        Platform::LogSink::Write(
            Platform::LogLevel::Error, std::string("didn't found scene of type: ") + ToString(type));
        return;
    }
    _currentGameScene = *found;
    // A world load stopped here leaves its mark set, so later world requests wait until the return
    // to Main clears it and do not bring a world up over the game scene.
    _loadingCoroutine.Stop();
    _loadingSceneCoroutine.Stop();
    _loadingSceneCoroutine = StartTask(LoadGameScene(*found, std::move(onFinish)));
}

Platform::Task SceneManager::LoadGameScene(GameScene scene, std::function<void()> onFinish)
{
    co_await TransitionPanel::Show();
    if (_currentEonScene) {
        co_await SceneLoader::UnloadScene(_currentEonScene->Scene);
        _currentEonScene.reset();
    }
    co_await SceneLoader::LoadSceneAdditive(scene.SceneName);
    _currentGameScene = scene;
    // The address is that of the stored scene, not of the coroutine's own copy, so the pointer
    // given to subscribers does not end with this task.
    RaiseSceneChanged(&*_currentGameScene);
    co_await TransitionPanel::Hide();
    if (onFinish)
        onFinish();
    _loadingSceneCoroutine = {};
}

Platform::Task SceneManager::UnloadGameSceneAndLoadWorldScene(std::function<void()> onFinish)
{
    co_await TransitionPanel::Show();
    if (_currentGameScene) {
        const std::string name = _currentGameScene->SceneName;
        co_await SceneLoader::UnloadScene(name);
        _currentGameScene.reset();
    }
    // The game scene is reset by now, so this deals with the world alone: LoadGameScene cleared
    // `_currentEonScene`, and the current age's scene is made anew. If Main was asked for with the
    // right world already up, nothing is loaded but the change is still raised.
    co_await LoadCorrectWorldScene();
    RaiseSceneChanged(nullptr);
    co_await TransitionPanel::Hide();
    if (onFinish)
        onFinish();
    _loadingSceneCoroutine = {};
}

void SceneManager::RaiseSceneChanged(const GameScene* scene)
{
    EventsManager* events = GameMaster::Events();
    if (events && events->OnGameSceneChanged.HasSubscribers())
        events->OnGameSceneChanged.Invoke(scene);
}

bool SceneManager::IsAnythingOpened() const
{
    return std::any_of(
        _openableObjects.begin(), _openableObjects.end(), [](const ObjectsToOpen& entry) { return entry.IsVisible; });
}

SceneManager::ObjectsToOpen* SceneManager::GetByType(PopAbleType type)
{
    for (ObjectsToOpen& entry : _openableObjects)
        if (entry.Type == type)
            return &entry;
    return nullptr;
}

void SceneManager::ShowShop()
{
    using QuorlinLogic::GameManager;
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    // Limited offers take precedence and raise no OnShopOpened, even when the shop is open.
    if (GameManager::Shop().IsAnyFeaturedProductAvailable()) {
        popups->Show(PopAbleType::LimitedOffers);
        return;
    }
    if (popups->IsOpened(PopAbleType::Shop))
        return;
    popups->Show(PopAbleType::Shop);
    GameManager::EventManager().OnShopOpened.Invoke();
}

// Kinds without an entry have level 0, which IsLocked reads as no lock.
int SceneManager::GetRequiredLevel(PopAbleType type) const
{
    auto found = LevelLocks.find(type);
    return found == LevelLocks.end() ? 0 : found->second;
}

bool SceneManager::IsLocked(PopAbleType type) const
{
    const int required = GetRequiredLevel(type);
    if (required <= 0)
        return false;
    // With the lock at 4 a player of level 4 passes; level 3, or no player loaded, shows the alert
    // with "4" and counts as locked. Asking therefore has a visible effect.
    const QuorlinLogic::Player* player = QuorlinLogic::GameManager::Player();
    if (player && player->GetCurrentLevel() >= required)
        return false;
    QuorlinLogic::AlertManager::Show("REQUAIRED_LEVEL", {std::to_string(required)});
    return true;
}

} // namespace Velmora
