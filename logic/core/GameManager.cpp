/*
 * Owns the logic's managers, the registered platform services and the loaded game record, and
 * reaches them through static accessors on one instance. Services are registered first, then
 * Initialize or OverridePlayer loads a record and hands it to the managers, and EnableUpdate lets
 * Update do its work. Each processed tick pays income, runs the periodic checks and may save.
 * SaveGame gathers the managers' state back into the same record and writes it out. Reload stops
 * the ticks and asks for a reload by event, while ResetState drops the record.
 */
#include "logic/core/GameManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/IAnalizer.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/core/IDevice.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/INetworkManager.hpp"
#include "logic/core/BackgroundBehaviourManager.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/ICrypto.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/ILogger.hpp"
#include "logic/core/ISettings.hpp"
#include "logic/core/ISocial.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayerStatistics.hpp"
#include "logic/core/SaveAmounts.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Autobot.hpp"
#include "logic/economy/Autoresearch.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Modifiers.hpp"
#include "logic/economy/PassiveIncomeInformation.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/economy/Species.hpp"
#include "logic/items/Crafts.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Loots.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/AppReview.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/progression/DailyTasks.hpp"
#include "logic/progression/Quests.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/NpcOffersAi.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/ShopRemoteData.hpp"
#include "logic/shops/SpecialOffers.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/social/AutoTranslation.hpp"
#include "logic/social/CloudChat.hpp"
#include "logic/social/GuildChat.hpp"

namespace QuorlinLogic {

// Every manager, created in this order and owned for the life of the process.
struct GameManager::Managers {
    // The types are qualified because a member may bear the name of its own type, and C++ does not
    // let a name change its meaning within a class.
    QuorlinLogic::Species Species;
    QuorlinLogic::Quests Quests;
    QuorlinLogic::Pocket Pocket;
    QuorlinLogic::Backend Backend;
    QuorlinLogic::Researches Researches;
    QuorlinLogic::IncomeObjects IncomeObjects;
    QuorlinLogic::IncomeModyfiers IncomeModyfiers;
    QuorlinLogic::Ages Ages;
    QuorlinLogic::Items Items;
    QuorlinLogic::Settings Settings;
    QuorlinLogic::EventManager EventManager;
    QuorlinLogic::SpecialOffers SpecialOffers;
    QuorlinLogic::NpcOffersAi NpcOffersAi;
    QuorlinLogic::BackgroundBehaviourManager BackgroundBehaviour;
    QuorlinLogic::GiftsManager Gifts;
    QuorlinLogic::TutorialManager TutorialManager;
    QuorlinLogic::AchievementsManager Achievements;
    QuorlinLogic::Shop Shop;
    QuorlinLogic::SkillTree Skills;
    QuorlinLogic::SpecialOffersManager SpecialOffersManager;
    QuorlinLogic::Modifiers Modifiers;
    QuorlinLogic::Crafts Crafts;
    QuorlinLogic::Loots Loots;
    QuorlinLogic::DailyTasks DailyTasks;
    QuorlinLogic::PlayerStatistics Statistics;
    QuorlinLogic::AppReview AppReview;
    QuorlinLogic::GameShops Shops;
    QuorlinLogic::Autobot Autobot;
    QuorlinLogic::Autoresearch Autoresearch;
    QuorlinLogic::DailyLoginCalendar DailyLoginCalendar;
    CloudChat GlobalChat{"Global", 25};
    QuorlinLogic::GuildChat GuildChat;
};

// Each service is empty until its Register or Set function runs, so code that uses one has to test
// for null first.
struct GameManager::Services {
    std::shared_ptr<Harrowby::IAnalizer> Analizer;
    std::shared_ptr<Harrowby::IConfigManager> ConfigManager;
    std::shared_ptr<ILanguage> Language;
    std::shared_ptr<Harrowby::IJsonSerializer> Serializer;
    std::shared_ptr<ILogger> Logger;
    std::shared_ptr<ISettings> Settings;
    std::shared_ptr<Harrowby::IDevice> Device;
    std::shared_ptr<INetworkManager> NetworkManager;
    std::shared_ptr<ISocial> Social;
    std::shared_ptr<ICrypto> Crypto;
    // Receives the serialized record from within SaveGame's write step; saving also works without
    // it.
    SaveDelegate SaveSink;
    // Supplies the text of the clean game data that GetCleanConfig parses.
    LoadConfigFunc LoadConfig;
};

// The times start at 0, so against a current UTC timestamp every periodic check is due on the
// first processed tick.
struct GameManager::TickState {
    // Time of the last processed tick. While ReInitialize runs it briefly holds the record's save
    // time instead.
    double LastUpdateTime = 0;
    bool MiniGame = false;
    double LastSaveTime = 0;
    // When the cadence has a clock of its own: that clock and its reading at the last save.
    std::function<double()> SaveCadenceClock;
    double LastSaveOnCadenceClock = 0;
    double LastResearchEvaluation = 0;
    double LastSpecialOffersUpdate = 0;
    double LastAchievementsUpdate = 0;
    double LastIncomeObjectsUpdate = 0;
    // Master switch of the ticks: EnableUpdate sets it, Reload and ResetState clear it.
    bool UpdateEnabled = false;
    // Grows with each transaction the settings store reports as not stored; a later successful
    // save does not lower it.
    int FailedSaves = 0;
    std::vector<std::string> RefusedSaveSections;
};

GameManager::GameManager()
    : _managers(std::make_unique<Managers>())
    , _services(std::make_unique<Services>())
    , _tick(std::make_unique<TickState>())
{ }

// Defined here because the unique pointers need the complete Managers, Services and TickState
// types to destroy them.
GameManager::~GameManager() = default;

// Managers.
Species& GameManager::Species()
{
    // The managers are held by value and reused for each record, so a reference from these
    // accessors stays valid when another save is loaded. What the manager holds changes with
    // ReInitialize.
    return Instance()._managers->Species;
}
Quests& GameManager::Quests()
{
    return Instance()._managers->Quests;
}
Pocket& GameManager::Pocket()
{
    return Instance()._managers->Pocket;
}
Backend& GameManager::Backend()
{
    return Instance()._managers->Backend;
}
Researches& GameManager::Researches()
{
    return Instance()._managers->Researches;
}
IncomeObjects& GameManager::IncomeObjects()
{
    return Instance()._managers->IncomeObjects;
}
IncomeModyfiers& GameManager::IncomeModyfiers()
{
    return Instance()._managers->IncomeModyfiers;
}
Ages& GameManager::Ages()
{
    return Instance()._managers->Ages;
}
Items& GameManager::Items()
{
    return Instance()._managers->Items;
}
Settings& GameManager::Settings()
{
    return Instance()._managers->Settings;
}
EventManager& GameManager::EventManager()
{
    return Instance()._managers->EventManager;
}
SpecialOffers& GameManager::SpecialOffers()
{
    return Instance()._managers->SpecialOffers;
}
BackgroundBehaviourManager& GameManager::BackgroundBehaviour()
{
    return Instance()._managers->BackgroundBehaviour;
}
GiftsManager& GameManager::Gifts()
{
    return Instance()._managers->Gifts;
}
TutorialManager& GameManager::TutorialManager()
{
    return Instance()._managers->TutorialManager;
}
AchievementsManager& GameManager::Achievements()
{
    return Instance()._managers->Achievements;
}
Shop& GameManager::Shop()
{
    return Instance()._managers->Shop;
}
SkillTree& GameManager::Skills()
{
    return Instance()._managers->Skills;
}
NpcOffersAi& GameManager::NpcOffersAi()
{
    return Instance()._managers->NpcOffersAi;
}

SpecialOffersManager& GameManager::SpecialOffersManager()
{
    return Instance()._managers->SpecialOffersManager;
}
Modifiers& GameManager::Modifiers()
{
    return Instance()._managers->Modifiers;
}
Crafts& GameManager::Crafts()
{
    return Instance()._managers->Crafts;
}
Loots& GameManager::Loots()
{
    return Instance()._managers->Loots;
}
DailyTasks& GameManager::DailyTasks()
{
    return Instance()._managers->DailyTasks;
}
PlayerStatistics& GameManager::Statistics()
{
    return Instance()._managers->Statistics;
}
AppReview& GameManager::AppReview()
{
    return Instance()._managers->AppReview;
}
GameShops& GameManager::Shops()
{
    return Instance()._managers->Shops;
}
Autobot& GameManager::Autobot()
{
    return Instance()._managers->Autobot;
}
Autoresearch& GameManager::Autoresearch()
{
    return Instance()._managers->Autoresearch;
}
DailyLoginCalendar& GameManager::DailyLoginCalendar()
{
    return Instance()._managers->DailyLoginCalendar;
}
IChatInterface& GameManager::GlobalChat()
{
    return Instance()._managers->GlobalChat;
}
IChatInterface& GameManager::GuildChat()
{
    return Instance()._managers->GuildChat;
}
// Null until InitializeAutoTranslation has run.
AutoTranslation* GameManager::Translator()
{
    return Instance()._translator.get();
}

// Services.
Harrowby::IAnalizer* GameManager::Analizer()
{
    // The service accessors hand out a plain pointer without ownership: null before registration,
    // and possibly dangling once another object is registered in its place. Fetch it anew instead
    // of keeping it.
    return Instance()._services->Analizer.get();
}
Harrowby::IConfigManager* GameManager::ConfigManager()
{
    return Instance()._services->ConfigManager.get();
}
ILanguage* GameManager::Language()
{
    return Instance()._services->Language.get();
}
Harrowby::IJsonSerializer* GameManager::Serializer()
{
    return Instance()._services->Serializer.get();
}
ILogger* GameManager::Log()
{
    return Instance()._services->Logger.get();
}
ISettings* GameManager::PlayerData()
{
    return Instance()._services->Settings.get();
}
Harrowby::IDevice* GameManager::Device()
{
    return Instance()._services->Device.get();
}
INetworkManager* GameManager::NetworkManager()
{
    return Instance()._services->NetworkManager.get();
}
ISocial* GameManager::Social()
{
    return Instance()._services->Social.get();
}
ICrypto* GameManager::Crypto()
{
    return Instance()._services->Crypto.get();
}

// This and the following registrations replace the earlier object, and passing null unregisters
// it.
void GameManager::RegisterAnalizer(std::shared_ptr<Harrowby::IAnalizer> analizer)
{
    Instance()._services->Analizer = std::move(analizer);
}
void GameManager::RegisterConfigManager(std::shared_ptr<Harrowby::IConfigManager> configManager)
{
    Instance()._services->ConfigManager = std::move(configManager);
}
void GameManager::RegisterDevice(std::shared_ptr<Harrowby::IDevice> device)
{
    Instance()._services->Device = std::move(device);
}
void GameManager::RegisterNetworkManager(std::shared_ptr<INetworkManager> networkManager)
{
    Instance()._services->NetworkManager = std::move(networkManager);
}
void GameManager::RegisterLanguage(std::shared_ptr<ILanguage> language)
{
    Instance()._services->Language = std::move(language);
}
void GameManager::RegisterSettings(std::shared_ptr<ISettings> settings)
{
    Instance()._services->Settings = std::move(settings);
}
void GameManager::RegisterSerializer(std::shared_ptr<Harrowby::IJsonSerializer> serializer)
{
    Instance()._services->Serializer = std::move(serializer);
}
void GameManager::SetSocial(std::shared_ptr<ISocial> social)
{
    Instance()._services->Social = std::move(social);
}
void GameManager::RegisterCrypto(std::shared_ptr<ICrypto> crypto)
{
    Instance()._services->Crypto = std::move(crypto);
}
void GameManager::RegisterSaveDelegate(SaveDelegate saveDelegate)
{
    Instance()._services->SaveSink = std::move(saveDelegate);
}
void GameManager::RegisterLoadConfigFunc(LoadConfigFunc loadConfigFunc)
{
    Instance()._services->LoadConfig = std::move(loadConfigFunc);
}

void GameManager::RegisterLogger(std::shared_ptr<ILogger> logger)
{
    // The pointer is copied here first and moved only on the next line; in the reverse order the
    // moved-from pointer would leave this slot empty.
    Instance()._services->Logger = logger;
    LogicLog::SetLogger(std::move(logger));
}

// A second call builds a new translator and destroys the old one, so a pointer taken from
// Translator() before it becomes invalid.
void GameManager::InitializeAutoTranslation()
{
    Instance()._translator = std::make_unique<AutoTranslation>();
}

// Null until a record is loaded and again after ResetState. ReInitialize swaps the object, so a
// pointer kept across a load may no longer be valid. The same holds for the three accessors that
// follow.
Player* GameManager::Player()
{
    return Instance()._player.get();
}
Config* GameManager::Config()
{
    return Instance()._config.get();
}
IterationData* GameManager::IterationData()
{
    return Instance()._iterationData.get();
}
const GameSave* GameManager::CurrentSave()
{
    return Instance()._save.get();
}
bool GameManager::IsPlaying()
{
    return Instance()._tick->UpdateEnabled;
}

// Loads a game from its text. True means that the record was parsed and handed to the managers;
// the ticks still wait for EnableUpdate.
bool GameManager::Initialize(const std::string& saveText)
{
    GameManager& self = Instance();
    Harrowby::IJsonSerializer* serializer = Serializer();
    if (!serializer) {
        // Nothing can read the text: the game loaded before (if any) is left as it is.
        LogicLog::Error("The save cannot be read: no serializer is registered");
        return false;
    }
    // Parsing goes into a fresh record, so a text that breaks off halfway cannot leave a
    // half-filled one in use.
    auto save = std::make_shared<GameSave>();
    if (!serializer->TryDeserialize(saveText, *save)) {
        // The text is kept by its owner; holding no record means nothing is saved over it.
        LogicLog::Error("The given save cannot be read; nothing was loaded");
        // Only the record is dropped: the player and configuration of an earlier load stay
        // reachable, but SaveGame refuses to write without a record.
        self._save.reset();
        return false;
    }
    self._save = std::move(save);
    LogicLog::Info("Deserializing given save");
    ReInitialize(self._save);
    return true;
}

// Makes the given record the current one and initialises the managers from it. It also serves a
// running process, since OverrideSave comes through here, so it has to replace what an earlier
// record left behind.
void GameManager::ReInitialize(std::shared_ptr<GameSave> save)
{
    if (!save)
        return;
    GameManager& self = Instance();
    Managers& m = *self._managers;
    TickState& tick = *self._tick;

    self._save = save;
    // Cleared before the managers start, so that sections refused while this record loads are the
    // ones listed afterwards.
    tick.RefusedSaveSections.clear();
    // Missing parts are created in the record itself, because the code below dereferences all
    // three without a test and the next save should contain them.
    if (!save->IterationData)
        save->IterationData = std::make_shared<QuorlinLogic::IterationData>();
    if (!save->Config) {
        LogicLog::Warning("The save has no configuration; using the default one");
        save->Config = std::make_shared<QuorlinLogic::Config>();
    }
    if (!save->Player)
        save->Player = std::make_shared<QuorlinLogic::Player>();
    // Has to come before the currencies are initialised, as they take their starting amounts from
    // this record.
    ClampNegativeAmounts(*save);
    // Keeps the time of the record's last save for the offline income further down; 0 marks a
    // record that was never saved.
    tick.LastUpdateTime = save->IterationData->SaveTimeStamp;

    // Set before the managers initialise, so that one that asks for Player() or Config() meanwhile
    // gets the new objects. They are shared with the record, not copied, so changes to them are
    // part of the next save.
    self._player = save->Player;
    self._config = save->Config;
    self._iterationData = save->IterationData;

    m.Loots.Initialize(*save);
    self._player->Initialize();
    m.Pocket.Jules().Initialize(self._iterationData->JulesNew);
    m.Pocket.Watts().Initialize(self._iterationData->WattsNew);
    m.Pocket.Premium().Initialize(static_cast<double>(self._player->Premium));
    m.Skills.Initialize(*save);
    m.Species.Initialize(*save);
    m.Quests.Initialize(*save);
    m.Researches.Initialize(*save);
    m.IncomeObjects.Initialize(*save);
    m.IncomeModyfiers.Initialize(*save);
    m.Ages.Initialize(*save);
    m.SpecialOffers.Initialize(*save);
    m.Gifts.Initialize(*save);
    m.Achievements.Initialize(*save);
    m.TutorialManager.Initialize(*save);
    m.Shop.Initialize(*save);
    m.Modifiers.Set(*save);
    m.Crafts.Initialize(*save);
    m.DailyTasks.InitializeDailyTasks(*save);
    m.AppReview.Initialize();
    self._player->RegisterEvents();
    m.Statistics.RegisterEvents();
    m.Autobot.Initialize();
    m.Autoresearch.Initialize();

    LogicLog::Info("Initialized GameManager with correct save");
    // The old time has to be used before it is overwritten below, as it marks where the absence
    // began. A record saved at 1000 and loaded at 4600 has been away for 3600 seconds.
    if (tick.LastUpdateTime > 0) {
        m.BackgroundBehaviour.CalculatePassiveIncome(tick.LastUpdateTime);
    } else {
        // A record never saved (the clean game data a big bang or a player override starts from)
        // has no absence to pay for; counting from the epoch would pay the whole cap. An offer left
        // from the previous record belongs to the run that was replaced.
        std::shared_ptr<PassiveIncomeInformation> dropped;
        m.BackgroundBehaviour.TryGetPasivIncomeInformation(dropped);
    }
    // From here the tick interval counts from now, so the first Update does not treat the absence
    // as elapsed play time.
    tick.LastUpdateTime = Timer::Timestamp();
    // Income is paid up to now (the offline income covered the absence); the caches start empty.
    m.Pocket.Initialize(tick.LastUpdateTime);
    LogicLog::Info("Set last update timestamp to current utc timestamp(" + std::to_string(tick.LastUpdateTime) + ")");
}

// Starts the ticks, or resumes them after Reload. The event is raised only on the change from off
// to on, so repeated calls do not announce the start twice; the flag is already set when handlers
// run, so IsPlaying() tells them true.
void GameManager::EnableUpdate()
{
    TickState& tick = *Instance()._tick;
    bool wasOn = tick.UpdateEnabled;
    tick.UpdateEnabled = true;
    if (!wasOn)
        EventManager().OnGameStarted.Invoke();
}

// While the flag is set, Update skips its tick and UpdatePocket does nothing. The pocket's mark
// stays where it was, so the first tick afterwards pays for the whole span.
void GameManager::SetMiniGameState(bool enabled)
{
    Instance()._tick->MiniGame = enabled;
}

bool GameManager::IsMiniGameShown()
{
    return Instance()._tick->MiniGame;
}

// Meant to be called often: most of the work is skipped until TIME_BETWEEN_UPDATE has passed since
// the last processed tick.
void GameManager::Update()
{
    GameManager& self = Instance();
    Managers& m = *self._managers;
    TickState& tick = *self._tick;
    if (!tick.UpdateEnabled)
        return;

    double now = Timer::Timestamp();
    // Comes before the mini game test, so a long stay in the background leads to a reload even
    // during a mini game.
    if (m.BackgroundBehaviour.IsGameTooLongInBackground(now)) {
        Reload();
        return;
    }
    // The absolute difference keeps the ticks going when the clock is set back. From 5000 to 4000
    // it gives 1000, where a signed difference would be negative until the clock caught up.
    if (tick.MiniGame || std::abs(now - tick.LastUpdateTime) < TIME_BETWEEN_UPDATE)
        return;

    // Handlers run before this tick's income is paid and before the periodic checks, so they see
    // the state those have not yet changed.
    m.EventManager.Loop.Invoke();
    // Pays from the pocket's advanced-to mark, which every caller that advances the pocket moves.
    m.Pocket.AdvanceTo(now);

    // Research and offers compare absolute differences, so a clock that moved back lets them run;
    // achievements and automatic creation wait until the clock passes their stored times again.
    if (std::abs(now - tick.LastResearchEvaluation) >= TIME_BETWEEN_RESEARCH_EVALUATION) {
        tick.LastResearchEvaluation = now;
        m.Researches.EvaluateFinished();
        m.Ages.EvaluateAges();
    }
    if (std::abs(now - tick.LastSpecialOffersUpdate) >= TIME_BETWEEN_SPECIAL_OFFER_UPDATES) {
        tick.LastSpecialOffersUpdate = now;
        m.NpcOffersAi.Update();
    }
    // Has no interval of its own and runs on each processed tick, as does the hell mine update
    // below.
    m.Gifts.Update();
    // The difference is signed here, unlike above: a stored time of 5000 against a clock at 4000
    // gives -1000, which is not due.
    if (now - tick.LastAchievementsUpdate >= TIME_BETWEEN_ACHIEVEMENTS_UPDATE) {
        tick.LastAchievementsUpdate = now;
        m.Achievements.Update();
    }
    if (now - tick.LastIncomeObjectsUpdate >= TIME_BETWEEN_INCOME_OBJECTS_UPDATE) {
        tick.LastIncomeObjectsUpdate = now;
        m.IncomeObjects.TickAutomatickCreation();
    }
    m.Backend.HellMine().Update();

    // Moved only when a tick ran to its end; the early returns above leave it alone.
    tick.LastUpdateTime = now;
    // Comes last so that a save made now includes what this tick changed.
    TrySaveGame(false);
}

// Brings the income up to the given time between ticks. It leaves LastUpdateTime alone, so the
// tick rhythm is unaffected, and the next Update pays only for the time after this call.
void GameManager::UpdatePocket(double now)
{
    GameManager& self = Instance();
    if (!self._tick->UpdateEnabled || self._tick->MiniGame)
        return;
    self._managers->Pocket.AdvanceTo(now);
}

// Loads nothing itself: it stops the ticks and tells the subscribers. The flag is cleared first,
// so a handler that asks for an unforced save is turned away, while a forced one still works.
void GameManager::Reload()
{
    Instance()._tick->UpdateEnabled = false;
    EventManager().OnNeedToBeReloaded.Invoke();
}

// A forced save ignores both the interval and the play state. SaveGame's result is dropped, so a
// caller that needs the text or the outcome has to call SaveGame itself.
void GameManager::TrySaveGame(bool forceSave)
{
    if (forceSave) {
        SaveGame(true);
        return;
    }
    const TickState& tick = *Instance()._tick;
    // The two readings come from different clocks and must not be mixed, hence a stored time for
    // each. With a cadence clock set, changes to the system time do not shift the automatic saves.
    const bool due = tick.SaveCadenceClock
        ? tick.SaveCadenceClock() - tick.LastSaveOnCadenceClock >= SECONDS_BETWEEN_SAVES
        : Timer::Timestamp() - tick.LastSaveTime >= SECONDS_BETWEEN_SAVES;
    if (due)
        SaveGame(false);
}

void GameManager::SetSaveCadenceClock(std::function<double()> clock)
{
    TickState& tick = *Instance()._tick;
    tick.SaveCadenceClock = std::move(clock);
    // The current reading becomes the starting point, so the next automatic save is a full
    // interval away. Passing an empty function returns to the Timer clock.
    tick.LastSaveOnCadenceClock = tick.SaveCadenceClock ? tick.SaveCadenceClock() : 0;
}

// Gathers the state into the current record and writes it, returning the text that was written.
// None means that nothing was stored.
std::optional<std::string> GameManager::SaveGame(bool forceSave)
{
    GameManager& self = Instance();
    Managers& m = *self._managers;
    TickState& tick = *self._tick;

    // Forced saves pass because they are also needed while the ticks are off, for example from
    // OverridePlayer before the game is started.
    if (!tick.UpdateEnabled && !forceSave) {
        LogicLog::Error("Tried to save the game while not playing!");
        return std::nullopt;
    }
    // Before a save was loaded there is nothing of the player's to write, and writing an empty
    // record would replace the stored save with a new game.
    if (!self._save) {
        LogicLog::Warning("No save has been loaded yet; the game is not saved");
        return std::nullopt;
    }
    // Both times are set before the write, so a failed save also waits a full interval instead of
    // being tried again on each tick.
    tick.LastSaveTime = Timer::Timestamp();
    if (tick.SaveCadenceClock)
        tick.LastSaveOnCadenceClock = tick.SaveCadenceClock();

    GameSave& save = *self._save;
    if (!self._iterationData) {
        LogicLog::Warning("Iteration data was null restarting the game");
        self._iterationData = std::make_shared<QuorlinLogic::IterationData>();
    }
    save.IterationData = self._iterationData;
    self._iterationData->GetSave();
    // This time is what ReInitialize later takes as the start of the absence.
    self._iterationData->SaveTimeStamp = tick.LastSaveTime;

    // Collects the state that these managers keep themselves. Parts not assigned here, such as
    // Config, Skills and Crafts, are written as the record already holds them.
    save.IncomeObjects = m.IncomeObjects.GetSave();
    save.CurrModifiers = m.IncomeModyfiers.GetSave();
    save.Quests = m.Quests.GetSave();
    save.Researches = m.Researches.GetSave();
    save.Species = m.Species.GetSave();
    save.Ages = m.Ages.GetSave();
    save.Achievements = m.Achievements.GetSave();

    Harrowby::IJsonSerializer* serializer = Serializer();
    if (!serializer) {
        LogicLog::Error("No serializer registered; the game is not saved");
        return std::nullopt;
    }
    // The player's separate copy and the save describe the same moment: both are stored in one
    // transaction, so that a crash between the two writes cannot leave them apart.
    std::string text;
    // The step captures local variables by reference, so the store has to run it before
    // WriteTogether returns and must not keep it. The text it builds is SaveGame's result.
    auto write = [&] {
        self._player->Save();
        save.Player = self._player;
        text = serializer->Serialize(save, false);
        if (self._services->SaveSink)
            self._services->SaveSink(text);
    };
    ISettings* store = PlayerData();
    bool stored = true;
    // Without a settings store there is no transaction; the step runs directly and counts as
    // stored.
    if (store)
        stored = store->WriteTogether(write);
    else
        write();
    // The text may already exist at this point, but it is not returned, so a caller cannot take a
    // failed save for a stored one.
    if (!stored) {
        ++tick.FailedSaves;
        LogicLog::Error("The game could not be stored; the next automatic save tries again");
        return std::nullopt;
    }
    LogicLog::Info("LOGIC: SAVING GAME");
    return text;
}

int GameManager::FailedSaves()
{
    return Instance()._tick->FailedSaves;
}

// Refers to the live list, which the next load clears; copy it to keep it longer.
const std::vector<std::string>& GameManager::RefusedSaveSections()
{
    return Instance()._tick->RefusedSaveSections;
}

// A section reported repeatedly is listed once, at the place of its first report.
void GameManager::RefuseSaveSection(const std::string& section)
{
    std::vector<std::string>& sections = Instance()._tick->RefusedSaveSections;
    if (std::find(sections.begin(), sections.end(), section) == sections.end())
        sections.push_back(section);
}

// Parses the clean game data into a new record on each call, so the caller may change it freely.
// Nothing current is touched, and each failure is logged and answered with null.
std::shared_ptr<GameSave> GameManager::GetCleanConfig()
{
    Services& services = *Instance()._services;
    if (!services.LoadConfig) {
        LogicLog::Error("_loadConfigFunc is not set, it is required for game to work correctly");
        return nullptr;
    }
    std::optional<std::string> text = services.LoadConfig();
    if (!text || text->empty()) {
        LogicLog::Error("_loadConfigFunc returned empty string");
        return nullptr;
    }
    Harrowby::IJsonSerializer* serializer = Serializer();
    auto save = std::make_shared<GameSave>();
    if (!serializer || !serializer->TryDeserialize(*text, *save)) {
        LogicLog::Error("Couldn't deserialize json file: the clean game data does not read as a save");
        return nullptr;
    }
    return save;
}

// Compares the versions of the records, not those of their configurations. The newer one has to be
// strictly higher: 12 against 13 is true, 12 against 12 false.
bool GameManager::IsNeedToBeUpdated(const GameSave* gameData)
{
    const GameSave* current = CurrentSave();
    if (!current) {
        LogicLog::Error("Save is null");
        return false;
    }
    if (!gameData) {
        LogicLog::Error("Given Save is null");
        return false;
    }
    return current->Version < gameData->Version;
}

// Brings newer game data into the running game without loading a new record. The Player and
// IterationData of the given data are not taken over, so the current ones stay in place.
void GameManager::UpdateModels(const GameSave& gameData)
{
    GameManager& self = Instance();
    Managers& m = *self._managers;
    if (!self._save) {
        LogicLog::Error("Save is null so there is nothing to update");
        return;
    }
    if (gameData.Config) {
        // A rejected configuration is skipped on its own; the current one stays and the rest of
        // the data is still applied.
        if (auto invalid = gameData.Config->FindInvalidMember()) {
            LogicLog::Error("The configuration of the newer game data is rejected: " + *invalid);
        } else {
            // The record and the Config() accessor have to share one object, otherwise the next
            // save would write a different configuration from the one in use.
            self._save->Config = gameData.Config;
            self._config = gameData.Config;
        }
    }
    // SaveGame does not collect these two from their managers, so without the assignment the next
    // save would still carry the old data.
    self._save->Skills = gameData.Skills;
    self._save->Crafts = gameData.Crafts;

    m.Crafts.Initialize(gameData);
    m.Skills.Initialize(gameData);
    m.Quests.UpdateModels(gameData.Quests);
    m.Researches.UpdateModels(gameData.Researches);
    m.IncomeObjects.UpdateModels(gameData.IncomeObjects);
    m.Ages.UpdateModels(gameData.Ages);
    m.Species.UpdateModels(gameData.Species);
    m.SpecialOffers.UpdateModels(gameData.SpecialOffers);
    m.Gifts.UpdateModels(gameData.GiftTemplates);
    m.Achievements.UpdateModels(gameData.Achievements);
    m.Shop.Update(gameData.ShopProducts);
    m.Modifiers.Set(gameData);
    m.Loots.Initialize(gameData);
    m.DailyTasks.InitializeDailyTasks(gameData);
    LogicLog::Info("LOGIC: UPDATING MODELS");
}

// Takes a configuration that arrives apart from the game data. Validity is tested before the
// version, so a faulty one is logged even if it is too old to be used. With version 5 in use,
// another 5 is ignored and a 6 replaces it.
void GameManager::UpdateConfig(std::shared_ptr<QuorlinLogic::Config> config)
{
    GameManager& self = Instance();
    if (!config) {
        LogicLog::Error("Cannot update config with null");
        return;
    }
    if (auto invalid = config->FindInvalidMember()) {
        LogicLog::Error("The given configuration is rejected: " + *invalid);
        return;
    }
    if (!self._config || self._config->Version < config->Version) {
        // Before a record is loaded, the configuration is held here alone, and the next
        // ReInitialize replaces it with the record's own. The copy into the record has to precede
        // the move below.
        if (self._save)
            self._save->Config = config;
        self._config = std::move(config);
    }
}

void GameManager::UpdateRemoteShop(std::shared_ptr<ShopRemoteData> remoteData)
{
    Shop().AddRemoteData(std::move(remoteData));
}

// The optional save is forced because the ticks may be off at this point.
void GameManager::OverrideSave(std::shared_ptr<GameSave> save, bool saveNow)
{
    _save = save;
    ReInitialize(std::move(save));
    if (saveNow)
        TrySaveGame(true);
}

// Drops the loaded game but keeps the registered services and the translator. The tick state is
// replaced as a whole, including the cadence clock, which has to be set again if wanted. Managers
// not reset here keep their contents until the next ReInitialize.
void GameManager::ResetState()
{
    GameManager& self = Instance();
    *self._tick = TickState{};
    self._managers->BackgroundBehaviour = BackgroundBehaviourManager{};
    self._managers->NpcOffersAi.Reset();
    self._save.reset();
    self._player.reset();
    self._config.reset();
    self._iterationData.reset();
    Backend().ResetState();
}

// Puts the given player on top of clean game data, so progress kept elsewhere in the old record is
// replaced. The clean record is fetched before anything changes, so a failure leaves the current
// game as it was.
void GameManager::OverridePlayer(std::shared_ptr<QuorlinLogic::Player> player, bool reloadAndCheckTutorial, bool save)
{
    if (!player) {
        LogicLog::Error("Tried to override player with null");
        return;
    }
    std::shared_ptr<GameSave> clean = GetCleanConfig();
    if (!clean) {
        LogicLog::Error("Can't override player because clear config is null");
        return;
    }
    clean->Player = player;
    Instance().OverrideSave(clean, save);

    QuorlinLogic::Backend& backend = Backend();
    // For a logged-in user, the name and pictures known to the backend are copied into the local
    // settings. An avatar or frame id of 0 is not copied, so the stored choice remains.
    if (backend.IsLoggedIn()) {
        const auto& user = backend.LoggedInUser();
        Settings().SetCurrentNickname(user->NickName());
        if (user->Avatar() != 0)
            Settings().SetCurrentAvatarId(user->Avatar());
        if (user->GetFrame() != 0)
            Settings().SetCurrentFrameId(user->GetFrame());
    }
    if (reloadAndCheckTutorial) {
        // Raised before Reload, so these handlers run before the ticks are stopped, with the new
        // player already in place.
        EventManager().OnTutorialStepChanged.Invoke(player->TutorialStep);
        Reload();
    }
}

} // namespace QuorlinLogic
