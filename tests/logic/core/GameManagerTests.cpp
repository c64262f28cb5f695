// The facade's lifecycle: load, the tick's gates, saving through the sink, reload requests and
// the model and configuration updates.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicClockFixture.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/support/InMemoryLogicSettings.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

// Serves both as the stored save that tests load and as the clean data that an override starts
// from. Its numbers differ from the defaults on purpose: MaxSecondsOffPassiveIncome is 1800 here
// against a default of 3600, so a test can tell a value that was read from one that was filled in.
// Save version 3 and config version 2 are the baselines for the update tests.
constexpr const char* CLEAN_DATA = R"({"Version":3,"Player":{},"Config":{"Version":2,"MaxSecondsOffPassiveIncome":1800},
    "IterationData":{"JulesNew":0,"WattsNew":0,"CurrentAgeType":1}})";

// GameManager keeps its state statically, so this fixture wires it to in-memory collaborators
// before each test and unhooks them afterwards. Tests drive it by moving the clock through Frame
// and then read the counters, the saved texts and the log.
class GameManagerTest : public LogicClockFixture {
protected:
    // Shared with GameManager, so a test can change the store's behaviour and inspect its contents
    // after registration.
    std::shared_ptr<InMemoryLogicSettings> Store = std::make_shared<InMemoryLogicSettings>();
    std::vector<std::string> Saved;
    int Loops = 0;
    int Started = 0;
    int ReloadRequests = 0;
    LogCapture Log;

    void SetUp() override
    {
        LogicClockFixture::SetUp();
        GameManager::ResetState();
        GameManager::RegisterSerializer(std::make_shared<Harrowby::JsonSerializer>());
        GameManager::RegisterSettings(Store);
        GameManager::Settings().SetPlayerSave(nullptr); // forget the copy cached by an earlier test
        // The delegate and the listeners below capture this fixture, so TearDown has to detach
        // them before the object goes away.
        GameManager::RegisterSaveDelegate([this](const std::string& text) { Saved.push_back(text); });
        GameManager::RegisterLoadConfigFunc([] { return std::optional<std::string>(CLEAN_DATA); });
        auto& events = GameManager::EventManager();
        events.Loop.Add(this, [this] { ++Loops; });
        events.OnGameStarted.Add(this, [this] { ++Started; });
        events.OnNeedToBeReloaded.Add(this, [this] { ++ReloadRequests; });
    }

    void TearDown() override
    {
        // ResetState does not drop event listeners: the gate test resets in mid-test and its Loop
        // counter still works. They must therefore be removed by key here, or later tests would
        // call into a destroyed fixture.
        auto& events = GameManager::EventManager();
        events.Loop.Remove(this);
        events.OnGameStarted.Remove(this);
        events.OnNeedToBeReloaded.Remove(this);
        GameManager::ResetState();
        GameManager::RegisterSaveDelegate(nullptr);
        GameManager::RegisterLoadConfigFunc(nullptr);
        GameManager::RegisterSettings(nullptr);
        LogicClockFixture::TearDown();
    }

    // Moves the device clock and starts a new frame, as the host does.
    void Frame(double seconds)
    {
        // The clock and the frame number must change before Update, which then sees the whole gap.
        // A negative value moves the clock backwards. The frame counter needs its qualified name
        // because this method hides it.
        Now += seconds;
        ++LogicClockFixture::Frame;
        GameManager::Update();
    }

    void LoadAndPlay(const std::string& text = CLEAN_DATA)
    {
        // A failed ASSERT leaves only this helper, not the calling test. The tick then stays off
        // and the test's later expectations fail as well.
        ASSERT_TRUE(GameManager::Initialize(text));
        GameManager::EnableUpdate();
    }
};

TEST_F(GameManagerTest, TheFirstProcessedTickSavesAndThenEveryThirtySeconds)
{
    LoadAndPlay();
    Frame(0.2);
    EXPECT_EQ(Loops, 1);
    ASSERT_EQ(Saved.size(), 1u);
    // Each step is slightly over 0.1 s because a gap of exactly 0.1 s would not be processed.
    for (int i = 0; i < 290; ++i)
        Frame(0.1 + 1e-6); // 29.0003 s of ticks after the first save
    EXPECT_EQ(Saved.size(), 1u);
    // 29.0003 s plus 1 s gives 30.0003 s since the first save, just past the interval.
    Frame(1.0);
    EXPECT_EQ(Saved.size(), 2u);
}

TEST_F(GameManagerTest, TicksCloserThanTheStepOrDuringAMiniGameOnlyWatchTheBackground)
{
    struct Case {
        double Gap;
        bool Processed;
    };
    // The step compares against the single-precision 0.1, so exactly 0.1 s is still too short.
    const Case cases[] = {{0.05, false}, {0.1, false}, {0.1000001, true}, {-0.2, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Gap);
        GameManager::ResetState();
        LoadAndPlay();
        // The counter carries over from the previous case, since ResetState only touches
        // GameManager.
        Loops = 0;
        // The gap counts from the load, so even the first frame is gated: 0.05 s after it nothing
        // is processed. A clock that jumped back by 0.2 s still ticks, so a corrected device clock
        // cannot stall the game.
        Frame(c.Gap);
        EXPECT_EQ(Loops, c.Processed ? 1 : 0);
    }

    Loops = 0;
    GameManager::SetMiniGameState(true);
    Frame(5);
    EXPECT_EQ(Loops, 0);
    GameManager::SetMiniGameState(false);
    // 0.01 s alone is below the step. It is processed because skipped frames do not move the time
    // of the last tick, which now lies 5.01 s back.
    Frame(0.01);
    EXPECT_EQ(Loops, 1) << "the time spent in the mini game reaches the next tick at once";
}

TEST_F(GameManagerTest, NothingTicksUntilTheUpdateIsEnabledAndItStartsOnce)
{
    ASSERT_TRUE(GameManager::Initialize(CLEAN_DATA));
    Frame(1);
    EXPECT_EQ(Loops, 0);
    GameManager::EnableUpdate();
    // A second call while the tick is already on must not raise OnGameStarted again.
    GameManager::EnableUpdate();
    EXPECT_EQ(Started, 1);
    Frame(1);
    EXPECT_EQ(Loops, 1);
}

TEST_F(GameManagerTest, AGapOfNineHundredSecondsRequestsAReload)
{
    LoadAndPlay();
    Frame(0.2);
    // 899 s is still an ordinary tick, the second after the one at 0.2 s. The limit itself, 900 s,
    // already counts as too long.
    Frame(899);
    EXPECT_EQ(ReloadRequests, 0);
    EXPECT_EQ(Loops, 2);

    Frame(900);
    EXPECT_EQ(ReloadRequests, 1);
    EXPECT_EQ(Loops, 2) << "nothing else happens in that frame";
    EXPECT_FALSE(GameManager::IsPlaying());

    // The client reloads: load again and switch the tick on, which starts the game again.
    LoadAndPlay();
    EXPECT_EQ(Started, 2);
    Frame(0.2);
    EXPECT_EQ(Loops, 3);
}

TEST_F(GameManagerTest, SavesAreRefusedWhileNotPlayingAndBeforeAnythingWasLoaded)
{
    EXPECT_FALSE(GameManager::SaveGame(true)) << "a forced save before the load would replace the stored game";
    EXPECT_TRUE(Saved.empty());

    ASSERT_TRUE(GameManager::Initialize(CLEAN_DATA));
    EXPECT_FALSE(GameManager::SaveGame(false));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Tried to save the game while not playing!"));
    // Forcing skips the check for playing but not the one for a loaded save, as the first call in
    // this test shows.
    EXPECT_TRUE(GameManager::SaveGame(true)) << "pause and quit save while the tick is off";
    EXPECT_EQ(Saved.size(), 1u);
}

TEST_F(GameManagerTest, ATextThatIsNoSaveLoadsNothingAndIsNeverWrittenOver)
{
    LoadAndPlay();
    // An unreadable text also drops the game that was loaded before, unlike a missing serializer,
    // which leaves it in place.
    EXPECT_FALSE(GameManager::Initialize("{ not json"));
    EXPECT_EQ(GameManager::CurrentSave(), nullptr);
    EXPECT_FALSE(GameManager::SaveGame(true));
    // This would have been the first processed tick, the one that normally saves.
    Frame(1);
    EXPECT_TRUE(Saved.empty());
}

// Without a serializer no text can be read: the call fails with an error line and the loaded game
// is left as it was (not re-initialised).
TEST_F(GameManagerTest, WithoutASerializerInitializeFailsAndLeavesTheLoadedGame)
{
    LoadAndPlay();
    const GameSave* loaded = GameManager::CurrentSave();
    // A marker value: the clean data holds 0 Jules, so a second initialisation would wipe the 123.
    GameManager::Pocket().Jules().Initialize(123);
    GameManager::RegisterSerializer(nullptr);
    EXPECT_FALSE(GameManager::Initialize(CLEAN_DATA));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "no serializer"));
    EXPECT_EQ(GameManager::CurrentSave(), loaded);
    EXPECT_EQ(GameManager::Pocket().Jules().Amount(), 123) << "nothing was re-initialised";
    GameManager::RegisterSerializer(std::make_shared<Harrowby::JsonSerializer>());
}

TEST_F(GameManagerTest, TheSavedTextCarriesTheWalletsAndTheSaveTimeAndReadsBack)
{
    LoadAndPlay();
    // The wallets are changed after the load, so the saved numbers can only come from the wallets
    // and not from the loaded text.
    GameManager::Pocket().Jules().Initialize(1234.5);
    GameManager::Pocket().Watts().Initialize(0.1);
    Frame(0.2);
    ASSERT_EQ(Saved.size(), 1u);

    GameSave read;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(Saved.back(), read));
    ASSERT_TRUE(read.IterationData && read.Config && read.Player);
    EXPECT_EQ(read.IterationData->JulesNew, 1234.5);
    // Exact equality is intended: 0.1 has to survive the trip through text without losing digits.
    EXPECT_EQ(read.IterationData->WattsNew, 0.1);
    EXPECT_EQ(read.IterationData->SaveTimeStamp, Now);
    EXPECT_EQ(read.Player->Timestamp, Now);
    EXPECT_EQ(read.Config->MaxSecondsOffPassiveIncome, 1800) << "the game data's value";
    EXPECT_EQ(read.Config->ResearchWatchAdSecondsValue, 1800) << "the default for a member the data lacks";
    EXPECT_NE(Store->Texts.find("gs_player_save"), Store->Texts.end()) << "the player's separate copy";
}

// The save and the player's copy go to the store in one transaction; one the store refuses is an
// error, counted, and the next automatic save (30 s later) tries again.
TEST_F(GameManagerTest, ASaveTheStoreRefusesIsAnErrorAndTheNextAutosaveTriesAgain)
{
    LoadAndPlay();
    // The store counts refused transactions too, which is why the total reaches 3 below: the first
    // autosave, the forced save and the retry.
    Store->RefuseTransactions = true;
    Frame(0.2);
    EXPECT_EQ(Store->Transactions, 1);
    EXPECT_TRUE(Saved.empty());
    EXPECT_EQ(Store->Texts.count("gs_player_save"), 0u) << "neither the save nor the copy";
    EXPECT_EQ(GameManager::FailedSaves(), 1);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "could not be stored"));
    EXPECT_FALSE(GameManager::SaveGame(true));
    EXPECT_EQ(GameManager::FailedSaves(), 2);

    Store->RefuseTransactions = false;
    Frame(10);
    EXPECT_TRUE(Saved.empty()) << "no save before the interval";
    // 10 s plus 20.1 s is 30.1 s after the failed attempts. The interval runs from the last
    // attempt and not from the last success, so a refusing store is not retried on each tick.
    Frame(20.1);
    ASSERT_EQ(Saved.size(), 1u);
    EXPECT_EQ(Store->Texts.count("gs_player_save"), 1u);
    EXPECT_EQ(Store->Transactions, 3) << "the copy and the save in one transaction";
    // A successful save does not reset the failure count.
    EXPECT_EQ(GameManager::FailedSaves(), 2);
}

TEST_F(GameManagerTest, ASaveWithoutConfigurationOrRunStateGetsDefaults)
{
    LoadAndPlay(R"({"Version":1})");
    ASSERT_NE(GameManager::Config(), nullptr);
    ASSERT_NE(GameManager::IterationData(), nullptr);
    // 3600 is the default. The clean data would have given 1800, so it is not used to fill the
    // gap.
    EXPECT_EQ(GameManager::Config()->MaxSecondsOffPassiveIncome, 3600);
    EXPECT_NE(GameManager::Player(), nullptr);
}

TEST_F(GameManagerTest, ConfigurationsAreTakenOnlyWhenNewerAndSound)
{
    LoadAndPlay();
    Config* loaded = GameManager::Config();
    ASSERT_EQ(loaded->Version, 2);

    auto same = std::make_shared<Config>();
    same->Version = 2;
    // A differing member under an equal version: the version alone decides, so the content is not
    // taken.
    same->MaxAllButtonCost = 99;
    GameManager::UpdateConfig(same);
    EXPECT_EQ(GameManager::Config(), loaded);

    auto broken = std::make_shared<Config>();
    // Version 5 would be new enough, so only the negative duration can cause the refusal.
    broken->Version = 5;
    broken->MaxSecondsOffPassiveIncome = -1;
    GameManager::UpdateConfig(broken);
    EXPECT_EQ(GameManager::Config(), loaded);

    auto newer = std::make_shared<Config>();
    newer->Version = 3;
    GameManager::UpdateConfig(newer);
    // The manager adopts the very object it was handed and shares it with the current save, so no
    // copy protects it from later changes by the caller.
    EXPECT_EQ(GameManager::Config(), newer.get());
    EXPECT_EQ(GameManager::CurrentSave()->Config.get(), newer.get());

    GameManager::UpdateConfig(nullptr);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Cannot update config with null"));
}

TEST_F(GameManagerTest, VersionCheckAndModelUpdateNeedALoadedSave)
{
    GameSave newer;
    newer.Version = 9;
    EXPECT_FALSE(GameManager::IsNeedToBeUpdated(&newer));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Save is null"));
    GameManager::UpdateModels(newer);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Save is null so there is nothing to update"));

    LoadAndPlay();
    EXPECT_TRUE(GameManager::IsNeedToBeUpdated(&newer));
    EXPECT_FALSE(GameManager::IsNeedToBeUpdated(nullptr));
    newer.Config = std::make_shared<Config>();
    // Config version 7 beats the loaded 2, so the configuration is replaced, while the save keeps
    // its own version 3 although the incoming one has 9.
    newer.Config->Version = 7;
    GameManager::UpdateModels(newer);
    EXPECT_EQ(GameManager::Config()->Version, 7);
    EXPECT_EQ(GameManager::CurrentSave()->Version, 3) << "the save's version stays";
}

TEST_F(GameManagerTest, OverridingThePlayerStartsFromCleanDataAndSavesAtOnceWhenAsked)
{
    LoadAndPlay();
    Frame(0.2);
    // Drops the first tick's autosave, so the single text counted below is the override's own.
    Saved.clear();
    auto player = std::make_shared<Player>();
    player->Experience = 500;
    player->Premium = 42;
    GameManager::OverridePlayer(player, false, true);

    EXPECT_EQ(GameManager::Player(), player.get());
    // The wallet is filled from the new player during the override, with no tick in between.
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 42);
    EXPECT_EQ(Saved.size(), 1u);
    EXPECT_TRUE(GameManager::IsPlaying()) << "the tick flag is not changed";
    EXPECT_EQ(ReloadRequests, 0);

    // Without `save` the override re-initialises and leaves the writing to the next save.
    auto other = std::make_shared<Player>();
    other->Premium = 7;
    GameManager::OverridePlayer(other, false, false);
    EXPECT_EQ(GameManager::Player(), other.get());
    EXPECT_EQ(GameManager::Pocket().Premium().Amount(), 7);
    EXPECT_EQ(Saved.size(), 1u);

    // The second argument asks for a reload through OnNeedToBeReloaded, and the third one for an
    // immediate save.
    GameManager::OverridePlayer(player, true, false);
    EXPECT_EQ(ReloadRequests, 1);
    GameManager::OverridePlayer(nullptr, false, false);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Tried to override player with null"));
}

TEST_F(GameManagerTest, WithoutCleanDataThereIsNothingToOverrideWith)
{
    LoadAndPlay();
    GameManager::RegisterLoadConfigFunc(nullptr);
    EXPECT_EQ(GameManager::GetCleanConfig(), nullptr);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "_loadConfigFunc is not set"));
    GameManager::RegisterLoadConfigFunc([] { return std::optional<std::string>(""); });
    // The override builds on the clean data, so failing to get it stops the override and logs two
    // errors: one for the source and one for the override itself.
    GameManager::OverridePlayer(std::make_shared<Player>(), false, false);
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "_loadConfigFunc returned empty string"));
    EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "Can't override player because clear config is null"));
}

} // namespace
} // namespace QuorlinLogic::Testing
