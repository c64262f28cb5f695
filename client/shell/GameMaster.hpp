#pragma once
// The client's root component: it makes the client services, starts the engine library, registers
// the logic's services, loads the save, and drives the logic tick, the network loop and the engine
// update every frame. Going to the background during play schedules the local notifications and
// saves; coming back cancels and clears them; quitting schedules and saves.
//
// The services' stand-ins follow ServicesConfig::Current() as it is when the root is made. Their
// answers arrive through the root's main-thread delivery; destroying the root drops the answers
// still on their way and unregisters what it registered in the logic.
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/EventsManager.hpp"
#include "client/shell/InGameNotificationsManager.hpp"
#include "client/shell/PopAbleType.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"

namespace QuorlinLogic {
class INetworkManager;
class IRewardedVideo;
} // namespace QuorlinLogic
namespace Harrowby {
class IapStore;
}

namespace Velmora {
class NetworkManager;
class OfflineNetworkManager;
class CloudServices;
class PushMessaging;
class CloudDatabase;
class CrashReports;
class SocialNetwork;
class NotificationsManager;
class LocalNotificationService;
class Logger;
class Analizer;
class RemoteConfig;
class FakeTranslationService;
class JsonLinesRecorder;
class MainThreadDelivery;
class ServiceWorker;
class AdsManager;
class SceneManager;
class ConfigAssetsManager;
class AudioManagerBehaviour;
class FramesManager;
class FakeRewardedAdProvider;
struct ServicesConfig;

class GameMaster : public Platform::Component {
public:
    // Makes the client services, in this order: settings, cloud services, push messaging, the
    // realtime database, crash reports, the social network, the client's event hub, the popup
    // manager, notifications and the in-game banner's switch; then the logger, analytics and remote configuration.
    GameMaster();
    ~GameMaster() override;

    // The root component of the running client, or none.
    static GameMaster* Instance();

    // The services of the running root; none without one.
    static Velmora::Settings* Settings();
    static EventsManager* Events();
    // The popups by kind, made with depth BaseSortingOrder and gap SortingOrderGap.
    static Velmora::PopupManager* PopupManager();
    static constexpr int BaseSortingOrder = 100;
    static constexpr int SortingOrderGap = 20;
    // Spelled so.
    static InGameNotificationsManager* InGameNotificationsManger();
    static Velmora::CloudServices* CloudServices();
    static Velmora::PushMessaging* PushMessaging();
    static Velmora::CloudDatabase* CloudDatabase();
    static Velmora::CrashReports* CrashReports();
    static Velmora::SocialNetwork* SocialNetwork();
    static Velmora::NotificationsManager* NotificationsManager();
    static Velmora::Logger* Log();
    static Velmora::Analizer* Analizer();
    static Velmora::RemoteConfig* RemoteConfig();
    // The rewarded-video ads ("Ads Manager", made during the wake-up) and the in-app purchase
    // store, started with the game's product catalogue (InAppRegisterer).
    static Velmora::AdsManager* AdsManager();
    // The scene manager, on a scene object of its own made during the wake-up.
    static Velmora::SceneManager* SceneManager();
    // The packaged configuration assets screens read; none before the root woke.
    static Velmora::ConfigAssetsManager* ConfigAssetsManager();
    // The avatar frames catalogue: the FramesManager component of the root's own object, taken
    // during the wake-up (none, with a warning, when the object carries none).
    static Velmora::FramesManager* FrameManager();
    static Harrowby::IapStore* Store();
    // The rewarded-video service of this machine that the ads manager talks to.
    static FakeRewardedAdProvider* AdsProvider();

    // The stand-ins' parts, for tests and the headless game.
    enum class Recorder { CrashReports, AnalyticsEngine, AnalyticsCloud, AnalyticsSocial, Notifications };
    static JsonLinesRecorder* Recording(Recorder recorder);
    static LocalNotificationService* LocalNotifications();
    static FakeTranslationService* Translator();
    static MainThreadDelivery* Delivery();
    static ServiceWorker* Worker();
    static const ServicesConfig* Services();

    // What the back key did.
    enum class BackKeyAction { Ignored, ClosedPopups, ShowedMainScene, AskedToQuit };
    // The back key, on the frame in which it is released (the escape key of the UI's input):
    // ignored while the offline-income popup is open (on top or beneath others); otherwise all
    // popups close, else the main game scene is shown again, else "CONFIRM_QUIT" is asked (yes
    // sends the game to the background).
    void CheckButtonBack();
    BackKeyAction HandleBackKey();

    // Makes the ads manager on a scene object of its own that survives scene changes ("Ads Manager
    // Created"); does nothing when there is one.
    void CreateAdsManager();
    // Takes the FramesManager component of the root's own object into FrameManager(); without
    // one the warning "Frame Manager not found. Frame Manager Script must be attached to Game
    // Master Object" and none.
    void SetupFrameManager();

    // When true, going to the background and quitting do not save (the debug option that clears
    // the device store sets it).
    static bool DontSaveOnAppExit;

    // Loads the stored save (or the clean game data on a first start) into the logic, by the rules
    // of SaveLoader: a save that cannot be read from the store stops the load and nothing is
    // written; a stored text that is not a save is kept under a new key, never overwritten, and the
    // game starts from the clean game data with the player restored from its separate copy when
    // that reads. Answers false when no save could be loaded safely: the game must then stop
    // (headless: exit 1) without saving.
    bool LoadSave();
    // Loads the given save text as if it were the stored save. A text that is not a complete save
    // loads nothing and stores nothing (the error is logged); answers false then.
    bool LoadSaveText(const std::string& text);

    // The application goes to the background (true) or comes back (false). Both act only while
    // the logic's tick is on.
    void OnApplicationPause(bool paused);
    // Schedules the notifications and saves, whether the tick is on or not.
    void OnApplicationQuit();

    // The registered transport: the backend's when the build kind has a base address
    // (BuildSettings), otherwise the offline one.
    QuorlinLogic::INetworkManager& Network() const { return *_network; }
    // The backend transport; none while offline.
    NetworkManager* OnlineNetwork() const { return _online; }
    // Requests handed to the transport whose callbacks have not run yet, and delayed sends waiting.
    std::size_t NetworkInFlight() const;
    std::size_t NetworkDelayed() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

public:
    // The loading steps the start-up sequence (LoadingPanelBehaviour) runs.
    // The loading step that fills the logic's item catalogue from the item configuration; without
    // a readable configuration the catalogue stays empty (an error line), and items are not granted.
    void LoadItemConfiguration();
    // The loading step that registers the events configuration in the logic's configuration store;
    // without a readable configuration none is registered (an error line) and no event is known.
    void LoadEventsConfiguration();
    // Registers the packaged chat emoji list (none, with an error line, when it does not read).
    void LoadChatEmojis();
    // The loading step that hands the packaged daily login calendar ("player/dlcal") to the logic
    // (at every load); without the resource no calendar is shown.
    void LoadDailyLoginCalendar();
    // The step after all others: rebuilds the events registry from the configuration (at every
    // load), as a one-step task on the engine's task runner.
    void RefreshEvents();
    // Asks the scene manager for the world scene of the current age.
    void LoadWorld();
    // Checks the tutorial's version and starts it while it is not finished (at every load).
    void StartTutorial();
    // The save the next load takes instead of the stored one (the headless game's --save).
    void SetGivenSave(std::optional<std::string> text) { _givenSave = std::move(text); }
    const std::optional<std::string>& GivenSave() const { return _givenSave; }
    // The game screens' object, activated when a load finished (the windowed game's screens).
    void SetGameScene(Platform::SceneObject* scene) { _gameScene = scene; }
    // Activates the loading object: its panel runs the start-up sequence.
    void SetLoading(Platform::SceneObject* loading) { _loading = loading; }
    void InitializeLoading();
    // The end of every load: activates the game screens.
    void OnLoadFinished();

private:
    void RegisterServices();
    // The configurations, then the save (false: nothing more), then the steps that follow a load.
    bool LoadWith(const std::function<bool()>& loadSave);
    // Starts the purchase store with the game's catalogue and hands the logic's shop its buy
    // operation.
    void InitializeStore();
    void RegisterBuyDelegate();

    std::optional<std::string> _givenSave;
    Platform::Ref<Platform::SceneObject> _gameScene;
    Platform::Ref<Platform::SceneObject> _loading;

    struct OwnedServices;
    std::unique_ptr<OwnedServices> _services;
    // Picks the transport by the build kind's base address and hands the logic the build's values.
    void RegisterNetwork();

    std::shared_ptr<QuorlinLogic::INetworkManager> _network;
    OfflineNetworkManager* _offline = nullptr;
    NetworkManager* _online = nullptr;
    Platform::Ref<Velmora::AdsManager> _adsManager;
    Platform::Ref<Velmora::SceneManager> _sceneManager;
    Platform::Ref<Velmora::ConfigAssetsManager> _configAssetsManager;
    Platform::Ref<Velmora::FramesManager> _frameManager;
    Platform::Ref<AudioManagerBehaviour> _audio;
    std::shared_ptr<FakeRewardedAdProvider> _adsProvider;
    // The logic's rewarded videos, bound to the ads manager while this root lives.
    std::shared_ptr<QuorlinLogic::IRewardedVideo> _rewardedVideo;
};

} // namespace Velmora
