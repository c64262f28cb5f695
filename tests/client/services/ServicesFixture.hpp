#pragma once
// The client's root with its platform stand-ins configured by the test: the services record is set
// before the root is made. Settle lets the stand-ins answer: it waits for the workers and runs
// frames, so that every answer reaches the main thread.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "client/services/CloudDatabase.hpp"
#include "client/services/JsonLinesRecorder.hpp"
#include "client/services/MainThreadDelivery.hpp"
#include "client/services/ServicesConfig.hpp"
#include "client/shell/ClientFixture.hpp"
#include "client/shell/GameMaster.hpp"
#include "platform/json/JsonDocument.hpp"

namespace Velmora::Testing {

class ServicesTest : public ClientLoadTest {
protected:
    // The services record of the test; change it in the test's constructor or call Restart.
    ServicesConfig Services;

    void SetUp() override
    {
        ServicesConfig::SetCurrent(Services);
        ClientLoadTest::SetUp();
    }

    void TearDown() override
    {
        ClientLoadTest::TearDown();
        ServicesConfig::SetCurrent(ServicesConfig());
    }

    // A new root over the same device store, with the current Services.
    void Restart()
    {
        Host.reset();
        Harrowby::GameMaster::Shutdown();
        GameManager::ResetState();
        ServicesConfig::SetCurrent(Services);
        Host = std::make_unique<Platform::FrameHost>(nullptr, Clock);
        Host->MakeCurrent();
        Game = Host->CreateObject("GameMaster")->AddComponent<Velmora::GameMaster>();
    }

    // Waits for the workers and runs frames until the answers have arrived.
    void Settle(int frames = 3, double step = 0.1)
    {
        for (int i = 0; i < frames; ++i) {
            if (auto* worker = GameMaster::Worker())
                worker->Flush();
            if (auto* database = GameMaster::CloudDatabase(); database && database->Database())
                database->Database()->Flush();
            RunFrames(1, step);
        }
    }

    static std::vector<std::string> Lines(GameMaster::Recorder recorder)
    {
        return GameMaster::Recording(recorder)->Lines();
    }

    // Every line is one JSON object.
    static void ExpectParses(const std::vector<std::string>& lines)
    {
        for (const auto& line : lines) {
            auto document = Platform::JsonDocument::Parse(line);
            EXPECT_TRUE(document.IsValid() && document.Root().IsObject()) << line;
        }
    }
};

} // namespace Velmora::Testing
