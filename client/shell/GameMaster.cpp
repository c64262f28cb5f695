/*
 * Holds the root of the running client: it builds the services, connects them to the engine and
 * the game logic, loads the game and drives it frame by frame. The constructor makes the services,
 * Awake registers them and creates the scene-bound managers, and LoadSave or LoadSaveText then
 * brings in the configurations, the save and the world. Update runs the logic, the network, the
 * back key and the engine in that order. The static accessors go through one global pointer, which
 * Awake sets and OnDestroy clears after taking back what the logic and engine hold of this root.
 */
#include "client/shell/GameMaster.hpp"

#include "client/services/AdsManager.hpp"
#include "client/services/Analizer.hpp"
#include "client/services/AudioManagerBehaviour.hpp"
#include "client/services/BuildSettings.hpp"
#include "client/services/CloudDatabase.hpp"
#include "client/services/CloudServices.hpp"
#include "client/services/CrashReports.hpp"
#include "client/services/Cryptography.hpp"
#include "client/services/FakeRewardedAdProvider.hpp"
#include "client/services/FakeTranslationService.hpp"
#include "client/services/GameCenter.hpp"
#include "client/services/InAppRegisterer.hpp"
#include "client/services/JsonLinesRecorder.hpp"
#include "client/services/Language.hpp"
#include "client/services/Logger.hpp"
#include "client/services/MainThreadDelivery.hpp"
#include "client/services/NetworkManager.hpp"
#include "client/services/NotificationsManager.hpp"
#include "client/services/OfflineNetworkManager.hpp"
#include "client/services/PlayerData.hpp"
#include "client/services/PushMessaging.hpp"
#include "client/services/RemoteConfig.hpp"
#include "client/services/ServicesConfig.hpp"
#include "client/services/SocialNetwork.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/ConfigAssetsManager.hpp"
#include "client/shell/LoadingPanelBehaviour.hpp"
#include "client/shell/SaveLoader.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/social/FramesManager.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/HarrowbyApplication.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/core/IapStore.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "engine/data/Timer.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/social/AutoTranslation.hpp"
#include "logic/social/ChatEmojisConfig.hpp"
#include "logic/social/IChatInterface.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/store/LocalStore.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

// Not owning: Awake points it at the component, and OnDestroy clears it only if it still points at
// that same one. Until Awake the services exist, but the static accessors answer null.
GameMaster* g_instance = nullptr;

void Info(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Info, text);
}

// A packaged configuration read into its record; none, after the error line, when it cannot be.
template <class Record> std::shared_ptr<Record> LoadPackaged(const char* resource, const char* failure)
{
    // A missing resource and a text that does not parse end the same way. The text is tested first
    // because an empty optional must not be dereferenced.
    std::optional<std::string> text = Platform::Resources::LoadText(resource);
    auto record = std::make_shared<Record>();
    if (!text || !Harrowby::JsonSerializer().TryDeserialize(*text, *record)) {
        Platform::LogSink::Write(Platform::LogLevel::Error, failure);
        return nullptr;
    }
    return record;
}

} // namespace

// Everything the root owns, in the order it is made. The delivery and the worker come first so that
// they go last: every service that answers through them is gone (and the database's own worker
// stopped) before they are.
struct GameMaster::OwnedServices {
    // Members are initialised in the order they are declared, whatever the order of this list.
    // Delivery, Worker, Settings and Events are not listed but are built in their declared places,
    // which is why Answers can already take the first two and Cloud, Push and Notifications can
    // take Settings or what is built on it.
    explicit OwnedServices(const Velmora::ServicesConfig& config)
        : Config(config)
        , Answers(Worker, Delivery)
        , CrashRecording(JsonLinesRecorder::FileIn(Config.RecordDirectory, Velmora::CrashReports::FILE_NAME))
        , EngineAnalytics(JsonLinesRecorder::FileIn(Config.RecordDirectory, Velmora::Analizer::ENGINE_FILE))
        , CloudAnalytics(JsonLinesRecorder::FileIn(Config.RecordDirectory, Velmora::Analizer::CLOUD_FILE))
        , SocialAnalytics(JsonLinesRecorder::FileIn(Config.RecordDirectory, Velmora::Analizer::SOCIAL_FILE))
        , NotificationRecording(JsonLinesRecorder::FileIn(Config.RecordDirectory, LocalNotificationService::FILE_NAME))
        , Device(Harrowby::GameMaster::Device())
        , Cloud(Config, Answers, Device)
        , Push(Settings, Answers)
        , Database(std::make_shared<Velmora::CloudDatabase>(Config, Delivery, Device))
        , Crash(Cloud, Device, CrashRecording)
        , Social(Config, Answers)
        , Popups(GameMaster::BaseSortingOrder, GameMaster::SortingOrderGap)
        , LocalNotifications(std::make_shared<LocalNotificationService>(
              NotificationRecording, [] { return QuorlinLogic::Timer::CleanTimestamp(); }))
        , Notifications(Settings, LocalNotifications)
        , InGameNotifications(Settings)
        , Log(std::make_shared<Velmora::Logger>(&Crash, &Device))
        , Analytics(std::make_shared<Velmora::Analizer>(
              Cloud, Settings, Device, Velmora::Analizer::Recorders{EngineAnalytics, CloudAnalytics, SocialAnalytics}))
        , Remote(std::make_shared<Velmora::RemoteConfig>(Cloud, Config, Answers, Device))
        , Translation(std::make_shared<FakeTranslationService>(Config.Translator, Answers))
    {
        // These links run against the order of construction or in a circle, so they can only be
        // made once all members exist. Remote, for instance, is built from Cloud, and Cloud then
        // needs Remote; Analytics and Social each get a pointer to the other.
        Settings.Bind(&Events, &InGameNotifications);
        Cloud.Bind(Remote.get(), &Push, Database.get());
        Analytics->SetSocialNetwork(&Social);
        Social.SetAnalizer(Analytics.get());
    }

    // Must stay the first member: the recorders' file paths and several services below are
    // initialised from it.
    const Velmora::ServicesConfig Config;
    MainThreadDelivery Delivery;
    ServiceWorker Worker;
    // Built from the worker and the delivery, so it has to be declared after both and is destroyed
    // before them.
    ServiceAnswers Answers;
    // The recorders stand before the crash reports, the analytics and the local notifications
    // because those are handed them when they are built.
    JsonLinesRecorder CrashRecording;
    JsonLinesRecorder EngineAnalytics;
    JsonLinesRecorder CloudAnalytics;
    JsonLinesRecorder SocialAnalytics;
    JsonLinesRecorder NotificationRecording;
    // Only a reference: the engine owns the device, and this bundle must not outlive it.
    Harrowby::IDevice& Device;

    Velmora::Settings Settings;
    Velmora::CloudServices Cloud;
    Velmora::PushMessaging Push;
    // Held by shared pointer, unlike its neighbours, because the logic's registration takes shared
    // ownership. The same goes for the logger, the analytics, the remote configuration and the
    // translator.
    std::shared_ptr<Velmora::CloudDatabase> Database;
    Velmora::CrashReports Crash;
    Velmora::SocialNetwork Social;
    EventsManager Events;
    Velmora::PopupManager Popups;
    std::shared_ptr<LocalNotificationService> LocalNotifications;
    Velmora::NotificationsManager Notifications;
    InGameNotificationsManager InGameNotifications;
    // Made on first use where the root's properties are read; here, right after the others.
    std::shared_ptr<Velmora::Logger> Log;
    std::shared_ptr<Velmora::Analizer> Analytics;
    std::shared_ptr<Velmora::RemoteConfig> Remote;
    std::shared_ptr<FakeTranslationService> Translation;
};

// When true, neither a pause nor a quit writes the save; the notifications are scheduled all the
// same.
bool GameMaster::DontSaveOnAppExit = false;

// The configuration is read once, here, and copied into the services. A later change of the
// current configuration does not reach a root that is already built.
GameMaster::GameMaster()
    : _services(std::make_unique<OwnedServices>(ServicesConfig::Current()))
{ }

// Defaulted in this place because OwnedServices is defined only here, and deleting it needs the
// complete type.
GameMaster::~GameMaster() = default;

GameMaster* GameMaster::Instance()
{
    return g_instance;
}

// Each use defines one static accessor that tests the root before it evaluates the expression, so
// the expression may dereference g_instance freely. With no root the answer is null, and callers
// have to check for it.
#define VELMORA_SERVICE(Type, Name, expression)                                                                        \
    Type* GameMaster::Name()                                                                                           \
    {                                                                                                                  \
        return g_instance ? (expression) : nullptr;                                                                    \
    }

// Services held by value are passed as addresses, shared ones through get(). The ads manager and
// its provider, the scene, configuration and frame managers can be null even while a root exists,
// since they depend on a frame host or on a component of the root's object.
VELMORA_SERVICE(Velmora::Settings, Settings, &g_instance->_services->Settings)
VELMORA_SERVICE(EventsManager, Events, &g_instance->_services->Events)
VELMORA_SERVICE(Velmora::PopupManager, PopupManager, &g_instance->_services->Popups)
VELMORA_SERVICE(InGameNotificationsManager, InGameNotificationsManger, &g_instance->_services->InGameNotifications)
VELMORA_SERVICE(Velmora::CloudServices, CloudServices, &g_instance->_services->Cloud)
VELMORA_SERVICE(Velmora::PushMessaging, PushMessaging, &g_instance->_services->Push)
VELMORA_SERVICE(Velmora::CloudDatabase, CloudDatabase, g_instance->_services->Database.get())
VELMORA_SERVICE(Velmora::CrashReports, CrashReports, &g_instance->_services->Crash)
VELMORA_SERVICE(Velmora::SocialNetwork, SocialNetwork, &g_instance->_services->Social)
VELMORA_SERVICE(Velmora::NotificationsManager, NotificationsManager, &g_instance->_services->Notifications)
VELMORA_SERVICE(Velmora::Logger, Log, g_instance->_services->Log.get())
VELMORA_SERVICE(Velmora::Analizer, Analizer, g_instance->_services->Analytics.get())
VELMORA_SERVICE(Velmora::RemoteConfig, RemoteConfig, g_instance->_services->Remote.get())
VELMORA_SERVICE(LocalNotificationService, LocalNotifications, g_instance->_services->LocalNotifications.get())
VELMORA_SERVICE(FakeTranslationService, Translator, g_instance->_services->Translation.get())
VELMORA_SERVICE(MainThreadDelivery, Delivery, &g_instance->_services->Delivery)
VELMORA_SERVICE(ServiceWorker, Worker, &g_instance->_services->Worker)
VELMORA_SERVICE(const ServicesConfig, Services, &g_instance->_services->Config)
VELMORA_SERVICE(Velmora::AdsManager, AdsManager, g_instance->_adsManager.Get())
VELMORA_SERVICE(FakeRewardedAdProvider, AdsProvider, g_instance->_adsProvider.get())
VELMORA_SERVICE(Velmora::SceneManager, SceneManager, g_instance->_sceneManager.Get())
VELMORA_SERVICE(Velmora::ConfigAssetsManager, ConfigAssetsManager, g_instance->_configAssetsManager.Get())
VELMORA_SERVICE(Velmora::FramesManager, FrameManager, g_instance->_frameManager.Get())

#undef VELMORA_SERVICE

JsonLinesRecorder* GameMaster::Recording(Recorder recorder)
{
    // The recorder belongs to the root's services, so the pointer is good only as long as that
    // root lives.
    if (!g_instance)
        return nullptr;
    OwnedServices& services = *g_instance->_services;
    // Without a default branch a compiler can warn when a new recorder is left out; a value
    // outside the list falls through to the null below.
    switch (recorder) {
    case Recorder::CrashReports:
        return &services.CrashRecording;
    case Recorder::AnalyticsEngine:
        return &services.EngineAnalytics;
    case Recorder::AnalyticsCloud:
        return &services.CloudAnalytics;
    case Recorder::AnalyticsSocial:
        return &services.SocialAnalytics;
    case Recorder::Notifications:
        return &services.NotificationRecording;
    }
    return nullptr;
}

// The order matters: the root pointer and the serializers come first, the network and clocks are
// set up before the store and ads, and the store is ready before the buy delegate is registered.
// OnDestroy is the counterpart, so a registration added here that refers to this root needs its
// removal there.
void GameMaster::Awake()
{
    using QuorlinLogic::GameManager;
    OwnedServices& services = *_services;
    // Set before the rest because the accessors used by the callbacks registered below answer null
    // until then.
    g_instance = this;
    // The engine and the logic share one serializer object.
    auto serializer = std::make_shared<Harrowby::JsonSerializer>();
    Harrowby::GameMaster::Initialize(serializer);
    GameManager::RegisterSerializer(serializer);
    services.Cloud.CheckDependencies();
    GameManager::RegisterAnalizer(services.Analytics);
    GameManager::RegisterConfigManager(services.Remote);
    RegisterServices();
    Harrowby::LanguageDictionary::Initialize();
    InitializeStore();
    services.Notifications.Initialize();
    CreateAdsManager();
    SetupFrameManager();
    // Without a frame host none of these objects is made and their handles stay empty, so the
    // users of _audio, _sceneManager and _configAssetsManager test them first. The objects are
    // marked to survive scene changes because they serve the whole life of the root.
    if (Platform::FrameHost* host = Platform::FrameHost::Current()) {
        Platform::SceneObject* audio = host->CreateObject("Audio");
        audio->SetSurvivesSceneChange(true);
        _audio = audio->AddComponent<AudioManagerBehaviour>();
        services.Settings.SetAudioSettingsHook([] { AudioManagerBehaviour::LoadFromSettings(); });
        Platform::SceneObject* scenes = host->CreateObject("SceneManager");
        scenes->SetSurvivesSceneChange(true);
        _sceneManager = scenes->AddComponent<Velmora::SceneManager>();
        Platform::SceneObject* assets = host->CreateObject("ConfigAssetsManager");
        assets->SetSurvivesSceneChange(true);
        _configAssetsManager = assets->AddComponent<Velmora::ConfigAssetsManager>();
    }
    services.Analytics->Initialize();
    RegisterBuyDelegate();
    // What the logic asks of the popups: whether any is open, and the yes/no question.
    QuorlinLogic::OpenPopups::Register([] {
        // The popups are looked up at every call instead of being captured, so the question is
        // answered with false when no root exists.
        Velmora::PopupManager* popups = GameMaster::PopupManager();
        return popups && popups->IsAnythingOpened();
    });
    QuorlinLogic::ConfirmPopup::Register(std::make_shared<ConfirmPopupService>());
    // GameCenter is one object for the whole process but is given plain pointers into this root's
    // services. OnDestroy has to unbind it before those services are destroyed.
    GameCenter::Instance().Bind(services.Config.SignIn, &services.Answers, services.Analytics.get(), &services.Device);
    // A shared pointer with an empty owner: it points at the GameCenter object without counting
    // references and does not delete it when released.
    GameManager::SetSocial(std::shared_ptr<QuorlinLogic::ISocial>(std::shared_ptr<void>(), &GameCenter::Instance()));
    // The translation service is registered before InitializeAutoTranslation is called, so that
    // the logic already has one at that point.
    QuorlinLogic::CloudDatabase::Register(services.Database);
    QuorlinLogic::AutoTranslation::RegisterService(services.Translation);
    GameManager::InitializeAutoTranslation();
}

void GameMaster::SetupFrameManager()
{
    // The frames manager is not created here but expected on the same scene object. If it is
    // absent the start goes on with a warning, and FrameManager() answers null.
    _frameManager = GetSceneObject()->GetComponent<Velmora::FramesManager>();
    if (!_frameManager.Get())
        Platform::LogSink::Write(Platform::LogLevel::Warning,
            "Frame Manager not found. Frame Manager Script must be attached to Game Master Object");
}

void GameMaster::RegisterServices()
{
    using QuorlinLogic::GameManager;
    // The engine owns the device object for the process; the logic shares it.
    GameManager::RegisterDevice(
        std::shared_ptr<Harrowby::IDevice>(std::shared_ptr<void>(), &Harrowby::GameMaster::Device()));
    GameManager::RegisterCrypto(std::make_shared<Cryptography>());
    RegisterNetwork();
    _services->Log->Initialize();
    // The sink writes inside the save's WriteTogether (see GameManager::SaveGame), which answers
    // for the write.
    GameManager::RegisterSaveDelegate([](const std::string& text) { Velmora::Settings::SaveGame(text); });
    GameManager::RegisterLoadConfigFunc([] { return Velmora::Settings::LoadClearGameConfig(); });
    GameManager::RegisterLogger(_services->Log);
    GameManager::RegisterSettings(std::make_shared<PlayerData>());
    GameManager::RegisterLanguage(std::make_shared<Language>());

    // One device clock for both layers: the engine clock reads the host's UTC clock and the logic
    // clock follows the engine clock (reading it once per frame of the host).
    Platform::FrameHost* host = Platform::FrameHost::Current();
    // The lambdas keep the plain host pointer, which is why OnDestroy replaces all these sources
    // with empty ones. Without a host the sources are left as they were.
    if (host) {
        Harrowby::Timer::SetClockSource([host] { return host->UtcNow(); });
        QuorlinLogic::Timer::SetClockSource({});
        QuorlinLogic::Timer::SetFrameCounterSource([host] { return static_cast<long long>(host->FrameCount()); });
    }
    QuorlinLogic::StringFormat::SetNotationSource([] { return GameManager::Settings().GetCurrencyNotation(); });
    QuorlinLogic::StringFormat::SetLanguageSource(
        [](const std::string& key, const std::vector<std::string>& parameters) {
            // With no language registered the key itself is shown, so "CONFIRM_QUIT" would appear
            // as that text.
            QuorlinLogic::ILanguage* language = GameManager::Language();
            return language ? language->Get(key, parameters) : key;
        });
}

Harrowby::IapStore* GameMaster::Store()
{
    // The engine's store can exist without a root; asking through here hides it then, and the buy
    // delegate refuses the purchase.
    return g_instance ? Harrowby::IapStore::Istance() : nullptr;
}

void GameMaster::InitializeStore()
{
    Harrowby::IapStore* store = Harrowby::IapStore::Istance();
    // A store that is already initialised, for example by an earlier root in the same process, is
    // kept with its service and products.
    if (!store || store->IsInitialized())
        return;
    InAppRegisterer registerer(_services->Config.StoreIdPrefix);
    // The desktop store, with the packaged price table and scripted outcomes.
    store->SetStoreService(StoreFront::MakeLocalStore(_services->Config.StoreIdPrefix));
    store->Initialize(registerer);
}

void GameMaster::RegisterBuyDelegate()
{
    // The game data names store products by their suffix; the store knows them under the prefix.
    QuorlinLogic::GameManager::Shop().RegisterBuyDelegate(
        [prefix = _services->Config.StoreIdPrefix](
            const std::string& productId, QuorlinLogic::Shop::PurchaseCallback result, const std::string& payload) {
            // The prefix was copied when the delegate was made, while the store is looked up at
            // each purchase. With a prefix "shop." the product "gems" is bought as "shop.gems".
            Harrowby::IapStore* store = GameMaster::Store();
            if (!store) {
                Platform::LogSink::Write(
                    Platform::LogLevel::Error, "No store is running; purchase refused: " + productId);
                // The callback must be answered here too, or whoever asked for the purchase would
                // go on waiting.
                result(false, std::string());
                return;
            }
            store->BuyProductWithTransaction(prefix + productId, std::move(result), payload);
        });
}

namespace {

// The logic's rewarded videos (game shop slots, NPC offers) played by the root's ads manager.
class RewardedVideoBinding final : public QuorlinLogic::IRewardedVideo {
public:
    // Keeps no pointer to the ads manager but asks the root each time, so it still gives an answer
    // after the manager or the root has gone: no video is ready.
    bool IsRewardedVideoReady() override
    {
        Velmora::AdsManager* ads = GameMaster::AdsManager();
        return ads && ads->IsRewardedVideoReady();
    }
    void ShowRewardedVideo(std::function<void(bool)> result, const std::string& placement) override
    {
        Velmora::AdsManager* ads = GameMaster::AdsManager();
        if (!ads) {
            // Without a manager the request counts as not watched, and the caller hears it before
            // this returns.
            result(false);
            return;
        }
        ads->ShowRewardedVideo(std::move(result), placement);
    }
};

} // namespace

void GameMaster::CreateAdsManager()
{
    // A second call keeps the manager that exists, so there is one holder object and one
    // registration.
    if (_adsManager.Get())
        return;
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return;
    Platform::SceneObject* holder = host->CreateObject("Ads Manager");
    holder->SetSurvivesSceneChange(true);
    auto* ads = holder->AddComponent<Velmora::AdsManager>();
    // The provider and the manager read the same unscaled host clock, so times taken by one can be
    // compared with times taken by the other.
    _adsProvider
        = std::make_shared<FakeRewardedAdProvider>(_services->Config.Ads, [host] { return host->UnscaledTime(); });
    ads->SetProvider(_adsProvider);
    ads->SetMonotonicClock([host] { return host->UnscaledTime(); });
    _adsManager = ads;
    // Kept as a member so that OnDestroy can tell whether the registered binding is still this
    // one.
    _rewardedVideo = std::make_shared<RewardedVideoBinding>();
    QuorlinLogic::RewardedVideo::Register(_rewardedVideo);
    Info("Ads Manager Created");
}

void GameMaster::RegisterNetwork()
{
    const BuildSettings& build = BuildSettings::Current();
    QuorlinLogic::BackendSettings backend;
    backend.LocalEmulatorAddress = build.LocalEmulatorAddress;
    backend.DevelopmentAddress = build.DevelopmentAddress;
    backend.ProductionAddress = build.ProductionAddress;
    backend.Version = build.Version;
    backend.PackageId = build.PackageId;
    // The stored push-messaging token of the running client, none without one.
    backend.MessagingToken = [] {
        // A function, not a value: the token is read when the backend asks for it, so one stored
        // after this call is seen as well.
        Velmora::Settings* settings = GameMaster::Settings();
        return settings ? settings->MessagingToken() : std::optional<std::string>();
    };
    // Has to come before BaseAddress is asked below, since the address is chosen from these
    // settings.
    QuorlinLogic::BackendSettings::Set(std::move(backend));

    const bool forceRemote = Harrowby::GameMaster::Device().IsEditor();
    // An empty address means there is no backend to talk to, and the offline manager takes its
    // place. Exactly one of _offline and _online is set; both only point into the object that
    // _network owns, and give access to counts that the common interface is not asked for.
    if (QuorlinLogic::Request::BaseAddress(forceRemote).empty()) {
        auto offline = std::make_shared<OfflineNetworkManager>();
        _offline = offline.get();
        _network = std::move(offline);
    } else {
        // Work passed to post runs through the main thread dispatcher. The HTTP client and the
        // network manager each get a copy.
        auto post = [](std::function<void()> work) { Harrowby::MainThreadDispatcher::Dispatch(std::move(work)); };
        auto http = std::make_shared<Platform::Http::HttpClient>(build.Http, post);
        // Gets the same forceRemote as the test above, so that both choose the address in the same
        // way.
        auto online = std::make_shared<NetworkManager>(std::move(http), post, forceRemote);
        _online = online.get();
        _network = std::move(online);
        Platform::LogSink::Write(
            Platform::LogLevel::Info, "Backend: " + QuorlinLogic::Request::BaseAddress(forceRemote));
    }
    QuorlinLogic::GameManager::RegisterNetworkManager(_network);
}

// Counts requests under way online, or those pending in the offline manager. With no network, as
// after OnDestroy, the answer is 0.
std::size_t GameMaster::NetworkInFlight() const
{
    if (_online)
        return _online->InFlightCount();
    return _offline ? _offline->PendingCount() : 0;
}

std::size_t GameMaster::NetworkDelayed() const
{
    // Only the online manager records delays, so offline this is 0.
    return _online ? _online->NetworkDelays().size() : 0;
}

bool GameMaster::LoadSave()
{
    return LoadWith([] { return SaveLoader::LoadStored(); });
}

bool GameMaster::LoadSaveText(const std::string& text)
{
    // Capturing the text by reference is enough because LoadWith calls the function before it
    // returns.
    return LoadWith([&text] { return SaveLoader::LoadGiven(text); });
}

// The shared path of both loads; only the source of the save differs. The configurations are
// loaded before the save and stay loaded if it fails. A false answer means that the calendar, the
// tutorial, the events and the world were not started.
bool GameMaster::LoadWith(const std::function<bool()>& loadSave)
{
    LoadItemConfiguration();
    LoadEventsConfiguration();
    LoadChatEmojis();
    StoreFront::LoadConfigurations(_configAssetsManager.Get());
    // The handle is empty when Awake found no frame host, and the mine configurations are then
    // skipped.
    if (_configAssetsManager)
        _configAssetsManager->LoadMineConfigs();
    if (!loadSave())
        return false;
    LoadDailyLoginCalendar();
    StartTutorial();
    RefreshEvents();
    LoadWorld();
    return true;
}

void GameMaster::LoadItemConfiguration()
{
    // On failure templates is null, and null is what both the assets manager and the item
    // catalogue receive.
    auto templates = LoadPackaged<QuorlinLogic::ItemTemplates>(Velmora::Settings::ITEM_CONFIGURATION_RESOURCE,
        "The item configuration cannot be read; the item catalogue stays empty");
    if (Velmora::ConfigAssetsManager* assets = _configAssetsManager.Get())
        assets->Items = templates;
    // The pointer is moved last, after the assets manager has taken its copy; the other way round
    // it would be given null.
    QuorlinLogic::GameManager::Items().Refresh(std::move(templates));
}

void GameMaster::LoadEventsConfiguration()
{
    auto config = LoadPackaged<QuorlinLogic::EventsMainConfig>(
        Velmora::Settings::EVENTS_CONFIGURATION_RESOURCE, "The events configuration cannot be read; no event is known");
    // The assets manager and the configuration store share one record, so a change made through
    // either is seen by both.
    if (Velmora::ConfigAssetsManager* assets = _configAssetsManager.Get())
        assets->EventsConfig = config;
    QuorlinLogic::ConfigurationStore::SetEventsConfig(std::move(config));
}

void GameMaster::LoadChatEmojis()
{
    auto config = LoadPackaged<QuorlinLogic::ChatEmojisConfig>(
        Velmora::Settings::CHAT_EMOJIS_RESOURCE, "The chat emojis cannot be read; chat shows no emoji");
    // The assets manager is optional: without it the configuration store still receives the
    // emojis.
    if (Velmora::ConfigAssetsManager* assets = _configAssetsManager.Get())
        assets->Emojis = config;
    QuorlinLogic::ConfigurationStore::SetChatEmojisConfig(std::move(config));
}

void GameMaster::LoadDailyLoginCalendar()
{
    std::optional<std::string> text = Velmora::Settings::FreshCalendar();
    if (!text)
        Platform::LogSink::Write(
            Platform::LogLevel::Warning, "The daily login calendar is not packaged; none is shown");
    // Initialize is called in either case, so a missing calendar is reported but does not stop the
    // load.
    QuorlinLogic::GameManager::DailyLoginCalendar().Initialize(text.value_or(std::string()));
}

void GameMaster::RefreshEvents()
{
    QuorlinLogic::NewEvents& events = QuorlinLogic::GameManager::Backend().NewEvents();
    // With a coroutine invoker the refresh may still be running when this returns, so LoadWith can
    // go on to the world before it is done. Without one nothing would drive the coroutine, and the
    // registry is rebuilt on the spot.
    if (Harrowby::CoroutineInvoker::Instance())
        Harrowby::CoroutineInvoker::Run(events.RefreshEvents());
    else
        events.RebuildRegistry();
}

void GameMaster::InitializeLoading()
{
    if (Platform::SceneObject* loading = _loading.Get())
        loading->SetActive(true);
}

// Called through the loading panel's event, to which OnEnable subscribes. The game screens stay as
// they are if no scene object was assigned.
void GameMaster::OnLoadFinished()
{
    if (Platform::SceneObject* scene = _gameScene.Get())
        scene->SetActive(true);
}

void GameMaster::LoadWorld()
{
    if (Velmora::SceneManager* scenes = _sceneManager.Get())
        scenes->LoadWorldScene();
}

void GameMaster::StartTutorial()
{
    auto& tutorial = QuorlinLogic::GameManager::TutorialManager();
    // The version is validated before the finished state is read, so the decision to start rests
    // on the validated tutorial.
    tutorial.ValidateVersion();
    if (!QuorlinLogic::TutorialManager::IsFinished())
        tutorial.TryStartTutorial();
}

void GameMaster::Update()
{
    // The logic is updated before the network loop, and the engine comes last with the frame's
    // time. Without a host the engine is still updated, with a step of 0 seconds.
    QuorlinLogic::GameManager::Update();
    if (_network)
        _network->Loop();
    CheckButtonBack();
    Platform::FrameHost* host = Platform::FrameHost::Current();
    Harrowby::GameMaster::Update(host ? static_cast<float>(host->DeltaTime()) : 0.0f);
}

void GameMaster::CheckButtonBack()
{
    // Reacts to the release of the key, not to its being held, so one press leads to one action.
    Platform::UiSystem* ui = Platform::UiSystem::Current();
    if (ui && ui->Input().BackReleased())
        HandleBackKey();
}

// Does one step per press, the most pressing first. With a popup open over another scene, the
// first press closes the popups, the second returns to the main scene and the third asks about
// quitting.
GameMaster::BackKeyAction GameMaster::HandleBackKey()
{
    Velmora::PopupManager& popups = _services->Popups;
    // Tested before the general popup check: while this popup is open the key does nothing, even
    // if others are open too.
    if (popups.IsOpened(PopAbleType::PassiveIncomePopup))
        return BackKeyAction::Ignored;
    if (popups.IsAnythingOpened()) {
        popups.HideAll(nullptr);
        return BackKeyAction::ClosedPopups;
    }
    Velmora::SceneManager* scenes = _sceneManager.Get();
    const Velmora::GameScene* shown = scenes ? scenes->GetCurrentGameScene() : nullptr;
    // A scene can only be known here if scenes is not null, so the call below needs no test of its
    // own. With no known scene the key goes on to the question about quitting.
    if (shown && shown->Type != GameSceneType::Main) {
        scenes->ShowGameScene(GameSceneType::Main);
        return BackKeyAction::ShowedMainScene;
    }
    // The returned action says only that the question was put. The quit itself happens later, in
    // the callback, and only on a yes.
    QuorlinLogic::ConfirmPopup::SetupConfig(
        [](bool yes) {
            if (yes)
                Harrowby::HarrowbyApplication::Quit();
        },
        "CONFIRM_QUIT");
    return BackKeyAction::AskedToQuit;
}

void GameMaster::OnApplicationPause(bool paused)
{
    using QuorlinLogic::GameManager;
    // During the start-up sequence neither direction does anything.
    if (!GameManager::IsPlaying())
        return;
    if (paused) {
        Info("Game is going to be paused");
        // The notifications are scheduled whether or not the save is written; DontSaveOnAppExit
        // holds back the save alone.
        _services->Notifications.SheduleAll();
        if (!DontSaveOnAppExit)
            GameManager::TrySaveGame(true);
        return;
    }
    Info("Game unpaused from background, cancelling notification");
    // The counterpart of the scheduling on pause: once the player is back, the notifications meant
    // for the time away are withdrawn.
    _services->Notifications.CancelAllNotifications();
    _services->Notifications.ClearAllReceivedNotifications();
}

void GameMaster::OnApplicationQuit()
{
    // Does the same two steps as a pause but does not ask IsPlaying first.
    _services->Notifications.SheduleAll();
    if (!DontSaveOnAppExit)
        QuorlinLogic::GameManager::TrySaveGame(true);
}

void GameMaster::OnEnable()
{
    // The root is the load-finished event's only listener: it activates the game screens.
    Harrowby::Multicast<>& finished = LoadingPanelBehaviour::OnLoadFinished();
    // Clearing first means that enabling the component again does not leave two subscriptions. The
    // root is the key under which OnDestroy removes the handler.
    finished.Clear();
    finished.Add(this, [this] { OnLoadFinished(); });
}

// Takes apart what Awake and OnEnable set up. Where a registration is compared first, it is
// removed only if it is still this root's, so one made since by another owner stays. The services
// themselves live on until the destructor, so they can still be used throughout.
void GameMaster::OnDestroy()
{
    using QuorlinLogic::GameManager;
    LoadingPanelBehaviour::OnLoadFinished().Remove(this);
    GameManager::GlobalChat().Disconnect();
    QuorlinLogic::OpenPopups::Register({});
    QuorlinLogic::ConfirmPopup::Register(nullptr);
    // The shop's buy operation reads this root's store; it goes with it.
    GameManager::Shop().RegisterBuyDelegate({});
    StoreFront::Forget();
    // The comparison needs the pointer, so it comes before the reset; otherwise the binding would
    // stay registered.
    if (QuorlinLogic::RewardedVideo::Registered() == _rewardedVideo.get())
        QuorlinLogic::RewardedVideo::Register(nullptr);
    _rewardedVideo.reset();
    // The managers sit on objects of their own that survive scene changes, so they have to be
    // destroyed by hand. Each handle is emptied afterwards.
    if (Velmora::AdsManager* ads = _adsManager.Get())
        ads->GetSceneObject()->Destroy();
    _adsManager = nullptr;
    if (Velmora::SceneManager* scenes = _sceneManager.Get())
        scenes->GetSceneObject()->Destroy();
    _sceneManager = nullptr;
    if (Velmora::ConfigAssetsManager* assets = _configAssetsManager.Get())
        assets->GetSceneObject()->Destroy();
    _configAssetsManager = nullptr;
    if (AudioManagerBehaviour* audio = _audio.Get())
        audio->GetSceneObject()->Destroy();
    _audio = nullptr;
    // The hook calls into the audio component destroyed just above, so it goes with it.
    _services->Settings.SetAudioSettingsHook({});
    // What the logic holds of this root's services goes with it.
    if (GameManager::Analizer() == _services->Analytics.get())
        GameManager::RegisterAnalizer(nullptr);
    if (GameManager::ConfigManager() == _services->Remote.get())
        GameManager::RegisterConfigManager(nullptr);
    if (GameManager::Social() == &GameCenter::Instance())
        GameManager::SetSocial(nullptr);
    // Drops the plain pointers given in Awake, since GameCenter stays on after the services are
    // gone.
    GameCenter::Instance().Unbind();
    if (QuorlinLogic::CloudDatabase::Registered() == _services->Database.get())
        QuorlinLogic::CloudDatabase::Register(nullptr);
    QuorlinLogic::AutoTranslation::RegisterService(nullptr);
    _services->Translation->Detach();
    _services->Log->Shutdown();
    // The clock sources read the host this component lives on; it goes away with it.
    Harrowby::Timer::SetClockSource({});
    QuorlinLogic::Timer::SetClockSource({});
    QuorlinLogic::Timer::SetFrameCounterSource({});
    // The transport (and its HTTP worker) goes with the component: later requests fail at once.
    if (QuorlinLogic::GameManager::NetworkManager() == _network.get())
        QuorlinLogic::GameManager::RegisterNetworkManager(nullptr);
    // Comes after the comparison above, which needs the pointer. The two plain pointers referred
    // into this object and are cleared with it, so the network counts fall to 0.
    _network.reset();
    _online = nullptr;
    _offline = nullptr;
    // Last, so that the accessors still answer during the steps above. If another root has taken
    // over in the meantime, its pointer is left alone.
    if (g_instance == this)
        g_instance = nullptr;
}

} // namespace Velmora
