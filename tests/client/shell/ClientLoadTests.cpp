// The client's load step and its saving on pause and quit, over an in-memory device store.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

using QuorlinLogic::GameManager;

constexpr double START = 1800000000.0;

class ClientLoadTest : public ::testing::Test {
protected:
    std::shared_ptr<Platform::InMemoryKeyValueStore> Store = std::make_shared<Platform::InMemoryKeyValueStore>();
    std::shared_ptr<Platform::ManualClock> Clock = std::make_shared<Platform::ManualClock>(START);
    std::unique_ptr<Platform::FrameHost> Host;
    Velmora::GameMaster* Game = nullptr;

    void SetUp() override
    {
        Platform::LogSink::SetEchoEnabled(false);
        GameManager::ResetState();
        Platform::DeviceStore::Install(Store);
        Host = std::make_unique<Platform::FrameHost>(nullptr, Clock);
        Host->MakeCurrent();
        Game = Host->CreateObject("GameMaster")->AddComponent<Velmora::GameMaster>();
        GameManager::Settings().SetPlayerSave(nullptr);
    }

    void TearDown() override
    {
        Host.reset();
        Harrowby::GameMaster::Shutdown();
        GameManager::ResetState();
        Platform::DeviceStore::Install(nullptr);
        Platform::LogSink::SetEchoEnabled(true);
    }

    void RunFrames(int count, double step = 0.25)
    {
        for (int i = 0; i < count; ++i) {
            Clock->Advance(step);
            Host->RunFrame(step);
        }
    }

    std::string StoredSave() const { return Store->Get(Velmora::Settings::GAME_SAVE_KEY).value_or(""); }
};

TEST_F(ClientLoadTest, AFirstStartPlaysFromTheCleanDataAndSavesOnTheFirstTick)
{
    ASSERT_TRUE(Game->LoadSave());
    EXPECT_FALSE(StoredSave().empty()) << "the clean data is stored as the first save";
    GameManager::EnableUpdate();
    RunFrames(2);

    QuorlinLogic::GameSave saved;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
    ASSERT_TRUE(saved.IterationData);
    EXPECT_GT(saved.IterationData->SaveTimeStamp, START);
}

TEST_F(ClientLoadTest, ACorruptStoredSaveIsKeptAndThePlayerComesBackFromItsCopy)
{
    const std::string corrupt = R"({"Version":1,"Player":{"Experience":)";
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, corrupt);
    Store->Set("gs_player_save", R"({"Experience":250.5,"Premium":17})");

    ASSERT_TRUE(Game->LoadSave());
    const std::string keptKey = std::string(Velmora::Settings::CORRUPT_SAVE_KEY_PREFIX) + "1800000000";
    EXPECT_EQ(Store->Get(keptKey).value_or(""), corrupt);
    ASSERT_NE(GameManager::Player(), nullptr);
    EXPECT_EQ(GameManager::Player()->Experience, 250.5);
    EXPECT_EQ(GameManager::Player()->Premium, 17);

    // The fresh game is what is stored now; the unreadable text stays beside it.
    QuorlinLogic::GameSave saved;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
    EXPECT_EQ(saved.Player->Experience, 250.5);
    EXPECT_EQ(Store->Get(keptKey).value_or(""), corrupt);
}

TEST_F(ClientLoadTest, ACorruptSaveWithoutAReadablePlayerCopyStartsANewGame)
{
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, "garbage");
    Store->Set("gs_player_save", "also garbage");
    ASSERT_TRUE(Game->LoadSave());
    EXPECT_EQ(GameManager::Player()->Experience, 0);
    EXPECT_EQ(Store->Get("gs_player_save").value_or(""), "also garbage") << "nothing has saved over it yet";
    EXPECT_EQ(
        Store->Get(std::string(Velmora::Settings::CORRUPT_SAVE_KEY_PREFIX) + "1800000000").value_or(""), "garbage");
}

TEST_F(ClientLoadTest, PausingOrQuittingBeforeTheLoadWritesNothing)
{
    Store->Set(Velmora::Settings::GAME_SAVE_KEY, R"({"Version":1,"Player":{"Experience":99}})");
    Game->OnApplicationPause(true);
    Game->OnApplicationQuit();
    EXPECT_EQ(StoredSave(), R"({"Version":1,"Player":{"Experience":99}})");

    ASSERT_TRUE(Game->LoadSave());
    Game->OnApplicationQuit();
    QuorlinLogic::GameSave saved;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), saved));
    EXPECT_EQ(saved.Player->Experience, 99);
    EXPECT_TRUE(saved.Config) << "written in full after the load";
}

TEST_F(ClientLoadTest, OfflineRequestsFailThroughTheirCallbackOnTheNextFrame)
{
    ASSERT_TRUE(Game->LoadSave());
    int answers = 0;
    bool gotResponse = true;
    GameManager::Backend().SendSetVipStatus([&](const QuorlinLogic::RequestResponse* response) {
        ++answers;
        gotResponse = response != nullptr;
    });
    RunFrames(1);
    EXPECT_EQ(answers, 1);
    EXPECT_FALSE(gotResponse);
}

} // namespace
