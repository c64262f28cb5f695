#include "client/shell/GameMaster.hpp"

#include "client/services/BuildSettings.hpp"
#include "client/services/Cryptography.hpp"
#include "client/services/Language.hpp"
#include "client/services/Logger.hpp"
#include "client/services/NetworkManager.hpp"
#include "client/services/OfflineNetworkManager.hpp"
#include "client/services/PlayerData.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/SaveLoader.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/core/MainThreadDispatcher.hpp"
#include "engine/data/Timer.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/items/ItemTemplates.hpp"
#include "logic/items/Items.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace Velmora {
namespace {

GameMaster* g_instance = nullptr;

} // namespace

GameMaster::GameMaster()
{
    _settings.Bind(&_events, &_inGameNotifications);
}

GameMaster::~GameMaster() = default;

GameMaster* GameMaster::Instance()
{
    return g_instance;
}

Velmora::Settings* GameMaster::Settings()
{
    return g_instance ? &g_instance->_settings : nullptr;
}

EventsManager* GameMaster::Events()
{
    return g_instance ? &g_instance->_events : nullptr;
}

InGameNotificationsManager* GameMaster::InGameNotificationsManger()
{
    return g_instance ? &g_instance->_inGameNotifications : nullptr;
}

void GameMaster::Awake()
{
    g_instance = this;
    auto serializer = std::make_shared<Harrowby::JsonSerializer>();
    Harrowby::GameMaster::Initialize(serializer);
    QuorlinLogic::GameManager::RegisterSerializer(serializer);
    RegisterServices();
    Harrowby::LanguageDictionary::Initialize();
}

void GameMaster::RegisterServices()
{
    using QuorlinLogic::GameManager;
    auto logger = std::make_shared<Logger>();
    logger->Initialize();
    GameManager::RegisterLogger(logger);
    GameManager::RegisterSettings(std::make_shared<PlayerData>());
    GameManager::RegisterCrypto(std::make_shared<Cryptography>());
    GameManager::RegisterLanguage(std::make_shared<Language>());
    // The engine owns the device object for the process; the logic shares it.
    GameManager::RegisterDevice(
        std::shared_ptr<Harrowby::IDevice>(std::shared_ptr<void>(), &Harrowby::GameMaster::Device()));
    RegisterNetwork();
    // The sink writes inside the save's WriteTogether (see GameManager::SaveGame), which answers
    // for the write.
    GameManager::RegisterSaveDelegate([](const std::string& text) { Velmora::Settings::SaveGame(text); });
    GameManager::RegisterLoadConfigFunc([] { return Velmora::Settings::LoadClearGameConfig(); });

    // One device clock for both layers: the engine clock reads the host's UTC clock and the logic
    // clock follows the engine clock (reading it once per frame of the host).
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (host) {
        Harrowby::Timer::SetClockSource([host] { return host->UtcNow(); });
        QuorlinLogic::Timer::SetClockSource({});
        QuorlinLogic::Timer::SetFrameCounterSource([host] { return static_cast<long long>(host->FrameCount()); });
    }
    QuorlinLogic::StringFormat::SetNotationSource([] { return GameManager::Settings().GetCurrencyNotation(); });
    QuorlinLogic::StringFormat::SetLanguageSource(
        [](const std::string& key, const std::vector<std::string>& parameters) {
            QuorlinLogic::ILanguage* language = GameManager::Language();
            return language ? language->Get(key, parameters) : key;
        });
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
        Velmora::Settings* settings = GameMaster::Settings();
        return settings ? settings->MessagingToken() : std::optional<std::string>();
    };
    QuorlinLogic::BackendSettings::Set(std::move(backend));

    const bool forceRemote = Harrowby::GameMaster::Device().IsEditor();
    if (QuorlinLogic::Request::BaseAddress(forceRemote).empty()) {
        auto offline = std::make_shared<OfflineNetworkManager>();
        _offline = offline.get();
        _network = std::move(offline);
    } else {
        auto post = [](std::function<void()> work) { Harrowby::MainThreadDispatcher::Dispatch(std::move(work)); };
        auto http = std::make_shared<Platform::Http::HttpClient>(build.Http, post);
        auto online = std::make_shared<NetworkManager>(std::move(http), post, forceRemote);
        _online = online.get();
        _network = std::move(online);
        Platform::LogSink::Write(
            Platform::LogLevel::Info, "Backend: " + QuorlinLogic::Request::BaseAddress(forceRemote));
    }
    QuorlinLogic::GameManager::RegisterNetworkManager(_network);
}

std::size_t GameMaster::NetworkInFlight() const
{
    if (_online)
        return _online->InFlightCount();
    return _offline ? _offline->PendingCount() : 0;
}

std::size_t GameMaster::NetworkDelayed() const
{
    return _online ? _online->NetworkDelays().size() : 0;
}

bool GameMaster::LoadSave()
{
    LoadItemConfiguration();
    if (!SaveLoader::LoadStored())
        return false;
    StartTutorial();
    return true;
}

bool GameMaster::LoadSaveText(const std::string& text)
{
    LoadItemConfiguration();
    if (!SaveLoader::LoadGiven(text))
        return false;
    StartTutorial();
    return true;
}

void GameMaster::LoadItemConfiguration()
{
    using QuorlinLogic::GameManager;
    std::optional<std::string> text = Platform::Resources::LoadText(Velmora::Settings::ITEM_CONFIGURATION_RESOURCE);
    auto templates = std::make_shared<QuorlinLogic::ItemTemplates>();
    if (!text || !Harrowby::JsonSerializer().TryDeserialize(*text, *templates)) {
        Platform::LogSink::Write(
            Platform::LogLevel::Error, "The item configuration cannot be read; the item catalogue stays empty");
        GameManager::Items().Refresh(nullptr);
        return;
    }
    GameManager::Items().Refresh(std::move(templates));
}

void GameMaster::StartTutorial()
{
    auto& tutorial = QuorlinLogic::GameManager::TutorialManager();
    tutorial.ValidateVersion();
    if (!QuorlinLogic::TutorialManager::IsFinished())
        tutorial.TryStartTutorial();
}

void GameMaster::Update()
{
    QuorlinLogic::GameManager::Update();
    if (_network)
        _network->Loop();
    Platform::FrameHost* host = Platform::FrameHost::Current();
    Harrowby::GameMaster::Update(host ? static_cast<float>(host->DeltaTime()) : 0.0f);
}

void GameMaster::OnApplicationPause(bool paused)
{
    if (paused)
        QuorlinLogic::GameManager::TrySaveGame(true);
}

void GameMaster::OnApplicationQuit()
{
    QuorlinLogic::GameManager::TrySaveGame(true);
}

void GameMaster::OnDestroy()
{
    // The clock sources read the host this component lives on; it goes away with it.
    Harrowby::Timer::SetClockSource({});
    QuorlinLogic::Timer::SetClockSource({});
    QuorlinLogic::Timer::SetFrameCounterSource({});
    // The transport (and its HTTP worker) goes with the component: later requests fail at once.
    if (QuorlinLogic::GameManager::NetworkManager() == _network.get())
        QuorlinLogic::GameManager::RegisterNetworkManager(nullptr);
    _network.reset();
    _online = nullptr;
    _offline = nullptr;
    if (g_instance == this)
        g_instance = nullptr;
}

} // namespace Velmora
