// The logic's log gate of player builds: its lines reach the log only on a development device (or
// in the editor) or while the stored logging switch is on, and the switch takes effect at once.
#include <gtest/gtest.h>

#include <memory>

#include "client/services/Logger.hpp"
#include "client/shell/ClientFixture.hpp"
#include "logic/core/LogicLog.hpp"
#include "support/LogCapture.hpp"
#include "support/TestDevice.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

class LoggingGateTest : public Testing::ClientLoadTest {
protected:
    std::shared_ptr<::Testing::TestDevice> Device = std::make_shared<::Testing::TestDevice>();

    void SetUp() override
    {
        ClientLoadTest::SetUp();
        GameManager::RegisterDevice(Device);
        Logger::SetLogEverything(false); // as in a player build
    }
    void TearDown() override
    {
#ifdef VELMORA_DEV_TOOLS
        Logger::SetLogEverything(true);
#endif
        GameManager::RegisterDevice(nullptr);
        ClientLoadTest::TearDown();
    }

    // How many of the three lines of each level reached the log.
    static int Written()
    {
        ::Testing::LogCapture log;
        QuorlinLogic::LogicLog::Info("gate info");
        QuorlinLogic::LogicLog::Warning("gate warning");
        QuorlinLogic::LogicLog::Error("gate error");
        return log.CountContaining("gate ");
    }
};

TEST_F(LoggingGateTest, TheLogicsLinesFollowTheDeviceAndTheStoredSwitch)
{
    struct Case {
        const char* Name;
        bool Development;
        bool Editor;
        const char* Stored; // the switch's stored text, none: nothing stored
        int Written;
    };
    const Case cases[] = {
        {"a player's device, nothing stored", false, false, nullptr, 0},
        {"a player's device, the switch off", false, false, "false", 0},
        {"a player's device, the switch on", false, false, "true", 3},
        {"a player's device, a switch that does not read", false, false, "{x", 0},
        {"a development device", true, false, "false", 3},
        {"the editor", false, true, nullptr, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A new root over the stored switch (which it reads at its first line).
        TearDown();
        if (c.Stored)
            Store->Set("is_IsLoggingEnabled", c.Stored);
        else
            Store->Remove("is_IsLoggingEnabled");
        SetUp();
        Device->Development = c.Development;
        Device->Editor = c.Editor;
        EXPECT_EQ(Written(), c.Written);
    }
}

TEST_F(LoggingGateTest, TurningTheSwitchOnWritesTheNextLineAndOffStopsIt)
{
    EXPECT_EQ(Written(), 0);
    GameMaster::Settings()->SetIsLoggingEnabled(true);
    EXPECT_EQ(Written(), 3);
    GameMaster::Settings()->SetIsLoggingEnabled(false);
    EXPECT_EQ(Written(), 0);
    EXPECT_EQ(Store->Read("is_IsLoggingEnabled").Value, "false");
}

} // namespace
} // namespace Velmora
