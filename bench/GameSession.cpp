/*
 * Boots a complete game inside the benchmark process, drives it by hand and takes it down again.
 * The logic reads its time and frame number from two variables here, which the constructor resets,
 * Advance moves and Play follows with a tick. The constructor clears old state, installs an empty
 * store, builds the host and replaces the clock sources before it loads the data. A failure on the
 * way leaves a text in _error, and BuildMidGame then refuses to run.
 */
#include "GameSession.hpp"

#include <algorithm>
#include <mutex>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/GameMaster.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/economy/IncomeModyfiers.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Researches.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"

#ifndef VELMORA_BENCH_RESOURCE_DIR
#error "VELMORA_BENCH_RESOURCE_DIR must name the packaged resources of the build"
#endif

namespace VelmoraBench {
namespace {

using QuorlinLogic::GameManager;

// Kept outside the class because Advance and Now are static and the clock sources capture no
// session. Two sessions at once would move the same clock.
double g_now = GameSession::START;
long long g_frame = 1;

// How many objects of each of the first Jules-paying kinds the mid-game owns.
constexpr int MID_GAME_OBJECTS[] = {60, 40, 25, 15, 10};
// An upper bound: the loop ends early when no research is available or one cannot be started or
// finished.
constexpr int MID_GAME_RESEARCHES = 3;
// About five minutes of play after the purchases, so that caches, saves and offers settle.
constexpr int MID_GAME_SETTLE_TICKS = 3000;

} // namespace

void UsePackagedResources()
{
    static std::once_flag once;
    std::call_once(once, [] { Platform::Resources::SetRoot(VELMORA_BENCH_RESOURCE_DIR); });
}

std::optional<std::string> PackagedGameData()
{
    // The root has to be set before the read, so this works without a session too.
    UsePackagedResources();
    return Velmora::Settings::LoadClearGameConfig();
}

GameSession::GameSession()
{
    UsePackagedResources();
    Platform::LogSink::SetEchoEnabled(false);
    // Clears what an earlier user of the logic left behind, before the store and the host of this
    // session exist.
    GameManager::ResetState();
    _store = std::make_shared<Platform::InMemoryKeyValueStore>();
    Platform::DeviceStore::Install(_store);
    g_now = START;
    g_frame = 1;

    // The host's own clock starts at the same moment, but Advance does not move it; only the
    // logic's time follows g_now.
    _host = std::make_unique<Platform::FrameHost>(nullptr, std::make_shared<Platform::ManualClock>(START));
    _host->MakeCurrent();
    auto* game = _host->CreateObject("GameMaster")->AddComponent<Velmora::GameMaster>();
    // The root component points the logic's clock at its host; the session moves its own instead.
    QuorlinLogic::Timer::SetClockSource([] { return g_now; });
    QuorlinLogic::Timer::SetFrameCounterSource([] { return g_frame; });
    GameManager::Settings().SetPlayerSave(nullptr);

    std::optional<std::string> text = PackagedGameData();
    // The first failure found is the one reported. Updates are enabled only after a successful
    // load, and Loaded() relies on _error staying empty in that case.
    if (!game) {
        _error = "the client's root component could not be made";
    } else if (!text) {
        _error = "the packaged game data is missing (" + std::string(VELMORA_BENCH_RESOURCE_DIR) + ")";
    } else if (!game->LoadSaveText(*text)) {
        _error = "the packaged game data does not load";
    } else {
        GameManager::EnableUpdate();
    }
}

GameSession::~GameSession()
{
    // The host goes first, taking the scene and the root component down while the engine and the
    // logic they use are still there.
    _host.reset();
    Harrowby::GameMaster::Shutdown();
    // Empty functions replace the lambdas of the session, so the logic no longer reads g_now.
    QuorlinLogic::Timer::SetClockSource({});
    QuorlinLogic::Timer::SetFrameCounterSource({});
    GameManager::ResetState();
    GameManager::Settings().SetPlayerSave(nullptr);
    Platform::DeviceStore::Install(nullptr);
    Platform::LogSink::SetEchoEnabled(true);
}

void GameSession::Advance(double seconds)
{
    g_now += seconds;
    ++g_frame;
}

double GameSession::Now()
{
    return g_now;
}

// The clock moves before each update, so the tick sees the new time. Play(10) at the default step
// advances the logic by 1.1 s; the frame host runs no frames here.
void GameSession::Play(int count, double step)
{
    for (int i = 0; i < count; ++i) {
        Advance(step);
        GameManager::Update();
    }
}

std::shared_ptr<QuorlinLogic::IncomeObject> GameSession::FirstJulesObject()
{
    for (const auto& object : GameManager::IncomeObjects().GetAll()) {
        if (object && object->IncomeCurrencyType == QuorlinLogic::CurrencyType::Basic)
            return object;
    }
    return nullptr;
}

// Returns false before changing anything if the data did not load. A false after the purchase loop
// leaves the changes made so far in place.
bool GameSession::BuildMidGame(double multiplierSeconds)
{
    using namespace QuorlinLogic;
    if (!Loaded())
        return false;
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->IsTutorialFinished = true;
    Pocket& pocket = GameManager::Pocket();
    Currency& jules = pocket.Jules();
    // Gems for finishing the researches at once.
    pocket.Premium().Initialize(1e6);
    GameManager::Settings().SetCurrentBuyingMode(BuyingMode::Single);

    std::vector<std::shared_ptr<IncomeObject>> objects;
    for (const auto& object : GameManager::IncomeObjects().GetAll()) {
        if (object && object->IncomeCurrencyType == CurrencyType::Basic)
            objects.push_back(object);
    }
    // Limited by both lists, so neither is read past its end. With five kinds or more the goal is
    // 60 + 40 + 25 + 15 + 10 = 150 purchases.
    const std::size_t kinds = std::min(objects.size(), std::size(MID_GAME_OBJECTS));
    for (std::size_t i = 0; i < kinds; ++i) {
        for (int k = 0; k < MID_GAME_OBJECTS[i]; ++k) {
            // The present amount is added because Initialize sets the whole balance: with 50 in
            // the wallet and a cost of 20 it becomes 70. The cost is asked for again before every
            // purchase, as it can change with the last one.
            jules.Initialize(jules.Amount() + objects[i]->GetCurrentCost());
            // A refused purchase ends this kind only; the next kind is still tried.
            if (!objects[i]->Buy())
                break;
            ++_objectsBought;
        }
        Play(10);
    }
    if (_objectsBought == 0) {
        _error = "the packaged game data has no income object that can be bought";
        return false;
    }

    for (int i = 0; i < MID_GAME_RESEARCHES; ++i) {
        std::shared_ptr<Research> next;
        // Asked anew in each round, since finishing one research can change which are available.
        // The first entry that is not null is taken.
        for (const auto& research : GameManager::Researches().GetAbleToBeInvented()) {
            if (research) {
                next = research;
                break;
            }
        }
        if (!next)
            break;
        jules.Initialize(jules.Amount() + next->GetInventionCost());
        // Accelerate is reached only if Start succeeded. A failure of either ends the researches
        // without making the whole build fail.
        if (!next->Start() || !next->Accelerate())
            break;
        ++_researchesDone;
        Play(10);
    }

    // A Jules multiplier (as the Jules multiplier item grants) and a Watts one.
    IncomeModyfierModel julesBoost{CurrencyType::Basic, 1.0f, multiplierSeconds, 0, 80};
    IncomeModyfierModel wattsBoost{CurrencyType::Watts, 0.5f, multiplierSeconds, 0, 81};
    GameManager::IncomeModyfiers().ModifierClaimed(&julesBoost, julesBoost.Id, 1);
    GameManager::IncomeModyfiers().ModifierClaimed(&wattsBoost, wattsBoost.Id, 1);

    // Runs after the multipliers are claimed, so they already apply: 3000 ticks of 0.11 s are 330
    // s of play.
    Play(MID_GAME_SETTLE_TICKS);
    return true;
}

} // namespace VelmoraBench
