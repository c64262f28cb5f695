#pragma once
// The one entry point of the game logic: a process-wide singleton, created on first use, that owns
// every logic manager, holds the services the client registers and the current save record, and
// runs the logic tick. Every logic class reaches its neighbours through the static accessors below.
//
// Managers exist for the life of the process and are handed out by reference. Services are none
// (null) until the client registers them. The current save's Player, Config and IterationData are
// none until the first load.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Harrowby {
class IAnalizer;
class IConfigManager;
class IDevice;
class IJsonSerializer;
} // namespace Harrowby

namespace QuorlinLogic {

// Managers.
class Species;
class Quests;
class Pocket;
class Backend;
class Researches;
class IncomeObjects;
class IncomeModyfiers;
class Ages;
class Items;
class Settings;
class EventManager;
class SpecialOffers;
class NpcOffersAi;
class BackgroundBehaviourManager;
class GiftsManager;
class TutorialManager;
class AchievementsManager;
class Shop;
class SkillTree;
class SpecialOffersManager;
class Modifiers;
class Crafts;
class Loots;
class DailyTasks;
class PlayerStatistics;
class AppReview;
class GameShops;
class Autobot;
class Autoresearch;
class DailyLoginCalendar;
class IChatInterface;
class AutoTranslation;

// Services.
class ILanguage;
class ILogger;
class ISettings;
class INetworkManager;
class ISocial;
class ICrypto;

// State of the current save.
class Player;
struct Config;
struct IterationData;
struct GameSave;
class CloudChat;
class GuildChat;
struct ShopRemoteData;

class GameManager {
public:
    using SaveDelegate = std::function<void(const std::string&)>;
    // Answers the clean game data as text, or none when it is missing.
    using LoadConfigFunc = std::function<std::optional<std::string>()>;

    static constexpr double SECONDS_BETWEEN_SAVES = 30.0;
    // The single-precision values the tick compares against.
    static constexpr double TIME_BETWEEN_UPDATE = static_cast<double>(0.1f);
    static constexpr double TIME_BETWEEN_ACHIEVEMENTS_UPDATE = static_cast<double>(0.2f);
    static constexpr double TIME_BETWEEN_RESEARCH_EVALUATION = 1.0;
    static constexpr double TIME_BETWEEN_SPECIAL_OFFER_UPDATES = static_cast<double>(0.05f);
    static constexpr double TIME_BETWEEN_INCOME_OBJECTS_UPDATE = static_cast<double>(0.05f);

    // The singleton, created with every manager on first use.
    static GameManager& Instance()
    {
        // Here, not in the source file: every manager accessor of the tick inlines this check.
        static GameManager instance;
        return instance;
    }

    // Managers, in the order the constructor creates them.
    static QuorlinLogic::Species& Species();
    static QuorlinLogic::Quests& Quests();
    static QuorlinLogic::Pocket& Pocket();
    static QuorlinLogic::Backend& Backend();
    static QuorlinLogic::Researches& Researches();
    static QuorlinLogic::IncomeObjects& IncomeObjects();
    static QuorlinLogic::IncomeModyfiers& IncomeModyfiers();
    static QuorlinLogic::Ages& Ages();
    static QuorlinLogic::Items& Items();
    static QuorlinLogic::Settings& Settings();
    static QuorlinLogic::EventManager& EventManager();
    static QuorlinLogic::SpecialOffers& SpecialOffers();
    // The watch that lets a non-player character offer a deal (ticked by Update).
    static QuorlinLogic::NpcOffersAi& NpcOffersAi();
    static QuorlinLogic::BackgroundBehaviourManager& BackgroundBehaviour();
    static QuorlinLogic::GiftsManager& Gifts();
    static QuorlinLogic::TutorialManager& TutorialManager();
    static QuorlinLogic::AchievementsManager& Achievements();
    static QuorlinLogic::Shop& Shop();
    static QuorlinLogic::SkillTree& Skills();
    static QuorlinLogic::SpecialOffersManager& SpecialOffersManager();
    static QuorlinLogic::Modifiers& Modifiers();
    static QuorlinLogic::Crafts& Crafts();
    static QuorlinLogic::Loots& Loots();
    static QuorlinLogic::DailyTasks& DailyTasks();
    static QuorlinLogic::PlayerStatistics& Statistics();
    static QuorlinLogic::AppReview& AppReview();
    static QuorlinLogic::GameShops& Shops();
    static QuorlinLogic::Autobot& Autobot();
    static QuorlinLogic::Autoresearch& Autoresearch();
    static QuorlinLogic::DailyLoginCalendar& DailyLoginCalendar();
    static QuorlinLogic::IChatInterface& GlobalChat();
    static QuorlinLogic::IChatInterface& GuildChat();
    // None until InitializeAutoTranslation.
    static QuorlinLogic::AutoTranslation* Translator();

    // Registered services; none until registered.
    static Harrowby::IAnalizer* Analizer();
    static Harrowby::IConfigManager* ConfigManager();
    static QuorlinLogic::ILanguage* Language();
    static Harrowby::IJsonSerializer* Serializer();
    static QuorlinLogic::ILogger* Log();
    static QuorlinLogic::ISettings* PlayerData();
    static Harrowby::IDevice* Device();
    static QuorlinLogic::INetworkManager* NetworkManager();
    static QuorlinLogic::ISocial* Social();
    static QuorlinLogic::ICrypto* Crypto();

    // Each registration replaces the previous service; none unregisters it.
    static void RegisterAnalizer(std::shared_ptr<Harrowby::IAnalizer> analizer);
    static void RegisterConfigManager(std::shared_ptr<Harrowby::IConfigManager> configManager);
    static void RegisterDevice(std::shared_ptr<Harrowby::IDevice> device);
    static void RegisterNetworkManager(std::shared_ptr<QuorlinLogic::INetworkManager> networkManager);
    static void RegisterLanguage(std::shared_ptr<QuorlinLogic::ILanguage> language);
    static void RegisterSettings(std::shared_ptr<QuorlinLogic::ISettings> settings);
    static void RegisterSerializer(std::shared_ptr<Harrowby::IJsonSerializer> serializer);
    static void RegisterLogger(std::shared_ptr<QuorlinLogic::ILogger> logger);
    static void SetSocial(std::shared_ptr<QuorlinLogic::ISocial> social);
    static void RegisterCrypto(std::shared_ptr<QuorlinLogic::ICrypto> crypto);
    static void RegisterSaveDelegate(SaveDelegate saveDelegate);
    static void RegisterLoadConfigFunc(LoadConfigFunc loadConfigFunc);

    static void InitializeAutoTranslation();

    // The current save's records; none before the first load.
    static QuorlinLogic::Player* Player();
    static QuorlinLogic::Config* Config();
    static QuorlinLogic::IterationData* IterationData();
    static const GameSave* CurrentSave();

    // Loads a save from JSON and initialises every manager from it. Answers false when the text
    // does not read as a save: nothing is initialised and no save is held, so nothing can be
    // written over the stored text until the caller loads another one. Without a registered
    // serializer it answers false with an error line and leaves the loaded game as it is.
    static bool Initialize(const std::string& saveText);
    // Initialises every manager from the record (nothing for none). Amounts below 0 read as 0, with
    // a warning each.
    static void ReInitialize(std::shared_ptr<GameSave> save);
    // The sections of the save last initialised from (named as in the save, each once, in the order
    // met) of which a manager could not take every record: the next save writes them without the
    // records refused, so the client keeps the loaded text aside before it saves.
    static const std::vector<std::string>& RefusedSaveSections();
    // Called by a manager that skips a record of the save it initialises from (it logs which).
    static void RefuseSaveSection(const std::string& section);

    static void EnableUpdate();
    static bool IsPlaying();
    static void SetMiniGameState(bool enabled);
    // Whether a mini game is shown (the tick does nothing meanwhile).
    static bool IsMiniGameShown();
    // The tick; called by the client once per frame.
    static void Update();
    // Pays the income up to `now` between ticks (the income screen keeps its cycles current every
    // frame). It moves the pocket's advanced-to mark, which the tick pays from too, so a span of
    // time is credited once whoever advances over it.
    static void UpdatePocket(double now);
    // Switches the tick off and asks the client to reload.
    static void Reload();

    // Saves when forced, or when SECONDS_BETWEEN_SAVES passed since the last save on the save
    // cadence's clock (game time unless SetSaveCadenceClock gave another).
    static void TrySaveGame(bool forceSave);
    // The clock the automatic save's 30 s are counted on, in seconds: the automatic player, which
    // runs days of game time in minutes, saves on real time; none (the default, and after
    // ResetState) counts game time. Counting starts at the call.
    static void SetSaveCadenceClock(std::function<double()> clock);
    // The save text, or none when nothing was written. The player's separate copy and the save are
    // written in one transaction of the local store (ISettings::WriteTogether): both or neither.
    static std::optional<std::string> SaveGame(bool forceSave);
    // How many saves the local store refused since the start (or the last ResetState); each is
    // logged as an error, and the next automatic save tries again.
    static int FailedSaves();

    // A fresh record made from the clean game data, or none.
    static std::shared_ptr<GameSave> GetCleanConfig();
    static bool IsNeedToBeUpdated(const GameSave* gameData);
    static void UpdateModels(const GameSave& gameData);
    static void UpdateConfig(std::shared_ptr<QuorlinLogic::Config> config);
    static void UpdateRemoteShop(std::shared_ptr<ShopRemoteData> remoteData);
    // Starts a fresh game from the clean game data with the given player; `save` writes the result
    // at once (otherwise the next save writes it).
    static void OverridePlayer(std::shared_ptr<QuorlinLogic::Player> player, bool reloadAndCheckTutorial, bool save);

    // Replaces the save record, re-initialises from it and saves at once (unless `saveNow` is false).
    void OverrideSave(std::shared_ptr<GameSave> save, bool saveNow = true);

    // Drops the held save and starts the tick bookkeeping afresh, as in a new process (the
    // managers and services stay; the backend forgets its user and configurations). For hosts that run several games in
    // one process, and tests.
    static void ResetState();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;
    ~GameManager();

private:
    GameManager();
    struct Managers;
    struct Services;
    struct TickState;

    std::unique_ptr<Managers> _managers;
    std::unique_ptr<Services> _services;
    std::unique_ptr<TickState> _tick;
    std::unique_ptr<QuorlinLogic::AutoTranslation> _translator;

    std::shared_ptr<GameSave> _save;
    std::shared_ptr<QuorlinLogic::Player> _player;
    std::shared_ptr<QuorlinLogic::Config> _config;
    std::shared_ptr<QuorlinLogic::IterationData> _iterationData;
};

} // namespace QuorlinLogic
