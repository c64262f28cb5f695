#include "client/shell/GameMaster.hpp"

#include "client/services/Cryptography.hpp"
#include "client/services/Language.hpp"
#include "client/services/Logger.hpp"
#include "client/services/OfflineNetworkManager.hpp"
#include "client/services/PlayerData.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/SaveLoader.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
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
    _network = std::make_shared<OfflineNetworkManager>();
    GameManager::RegisterNetworkManager(_network);
    // The sink writes inside the save's WriteTogether (see GameManager::SaveGame), which answers
    // for the write.
    GameManager::RegisterSaveDelegate([](const std::string& text) { Velmora::Settings::SaveGame(text); });
    GameManager::RegisterLoadConfigFunc([] { return Velmora::Settings::LoadClearGameConfig(); });

    // The logic reads the device clock once per frame of the host it runs on.
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (host) {
        QuorlinLogic::Timer::SetClockSource([host] { return host->UtcNow(); });
        QuorlinLogic::Timer::SetFrameCounterSource([host] { return static_cast<long long>(host->FrameCount()); });
    }
    QuorlinLogic::StringFormat::SetNotationSource([] { return GameManager::Settings().GetCurrencyNotation(); });
    QuorlinLogic::StringFormat::SetLanguageSource(
        [](const std::string& key, const std::vector<std::string>& parameters) {
            QuorlinLogic::ILanguage* language = GameManager::Language();
            return language ? language->Get(key, parameters) : key;
        });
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
    QuorlinLogic::Timer::SetClockSource({});
    QuorlinLogic::Timer::SetFrameCounterSource({});
    if (g_instance == this)
        g_instance = nullptr;
}

} // namespace Velmora
