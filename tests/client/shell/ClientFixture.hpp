/*
 * Gives each test a fresh client and clears it away afterwards. SetUp resets the shared game state
 * and installs the in-memory store before it creates the frame host and the root object's
 * components; TearDown destroys the host first and takes the store out near the end. SetUp doesn't
 * load a save, so a test calls LoadSave itself and can also check what happens before it. Time
 * moves through RunFrames, and StoredSave shows what the client wrote.
 */
#pragma once
// The client's root component on a frame host with a manual device clock, over an in-memory
// device store, with the packaged resources.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/ui/social/FramesManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Settings.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/InMemoryKeyValueStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"

namespace Velmora::Testing {

using QuorlinLogic::GameManager;

// The device clock's first second. A corrupt save kept before a frame has run carries it in its
// key, as "1800000000".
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
        Platform::SceneObject* root = Host->CreateObject("GameMaster");
        root->AddComponent<Velmora::FramesManager>();
        Game = root->AddComponent<Velmora::GameMaster>();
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
        // The clock moves before the frame runs, by the same step the frame is given, so the two
        // agree on the time passed.
        for (int i = 0; i < count; ++i) {
            Clock->Advance(step);
            Host->RunFrame(step);
        }
    }

    // A missing entry reads as empty text.
    std::string StoredSave() const { return Store->Get(Velmora::Settings::GAME_SAVE_KEY).value_or(""); }
};

} // namespace Velmora::Testing
