/*
 * Runs a server inside the test process, points the client at it, logs a player in and offers
 * helpers that read and work the screens by scene path. A test clicks, calls Settle so that
 * requests, their queued answers and the fades finish, and then checks the scene or the server's
 * own records. The order in SetUp matters: the clock and the seed are in place before the login,
 * and so are the address and the network manager the login goes through. TearDown takes the
 * client's network manager away first and then puts the shared settings back, since those outlive
 * the fixture.
 */
#pragma once
// The shell's screens logged in to the stateful backend on a loopback port, seeded as the
// development backend seeds every new player (four friends, a mailbox with a message of each kind,
// full rankings): requests go out through the client's network manager, their answers run on the
// test thread between frames.
#include <memory>
#include <string>

#include "client/services/NetworkManager.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "platform/http/HttpClient.hpp"
#include "support/DevelopmentSeed.hpp"
#include "support/LoopbackServer.hpp"
#include "support/MainThreadQueue.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"
#include "support/TestDevice.hpp"

namespace Velmora::Testing {

class SocialScreensTest : public ControlsTest {
protected:
    // The moment the seed is laid out around and the server's clock is set to, so ages such as "1m
    // ago" come out the same on each run.
    static constexpr double SERVER_NOW = 1800000000;
    // The id under which the tests look the logged-in player up in the server's records.
    static constexpr const char* PLAYER = "user-1";

    ::Testing::MainThreadQueue MainThread;
    ::Testing::LoopbackServer Server;
    ::Testing::StatefulBackend Stateful{Server};
    ::Testing::StatefulGuilds ServerGuilds{Stateful};
    ::Testing::StatefulSocial ServerSocial{Stateful, ServerGuilds};
    std::shared_ptr<::Testing::TestDevice> Device = std::make_shared<::Testing::TestDevice>();
    // Shared with GameManager, so TearDown unregisters it there before giving up this reference.
    std::shared_ptr<NetworkManager> Network;

    void SetUp() override
    {
        ControlsTest::SetUp();
        Stateful.SetClock(SERVER_NOW);
        Stateful.SetConfig("NetworkConfig", "{}");
        ::Testing::SeedDevelopmentSocial(Stateful, ServerGuilds, ServerSocial, SERVER_NOW);
        QuorlinLogic::BackendSettings settings;
        settings.ProductionAddress = Stateful.BaseUrl();
        settings.Version = "1.0.0";
        settings.PackageId = "org.velmora.game";
        QuorlinLogic::BackendSettings::Set(settings);
        GameManager::RegisterDevice(Device);
        Platform::Http::ClientSettings http;
        http.ExchangeTimeoutSeconds = 2;
        // The HTTP client and the manager both post to MainThread. Answers wait in that queue
        // until Settle runs it, so callbacks touch the screens on the test thread and not in the
        // middle of a frame.
        Network = std::make_shared<NetworkManager>(
            std::make_shared<Platform::Http::HttpClient>(http, MainThread.Poster()), MainThread.Poster(), false);
        GameManager::RegisterNetworkManager(Network);
        GameManager::Settings().SetIsAutoGuildInviteEnabled(false);
        GameManager::Backend().ResetState();
        GameManager::Settings().SetUserId("");
        Resources::RegisterTemplates();
        GameManager::Player()->IsTutorialFinished = true;
        ShellScreen::Build();
        QuorlinLogic::AlertManager::Register(Alerts);
        Frames(2);
        bool loggedIn = false;
        // The callback writes to a local by reference; Settle has to bring the answer in before
        // the check reads it.
        GameManager::Backend().LogIn([&](bool result) { loggedIn = result; });
        Settle();
        ASSERT_TRUE(loggedIn);
        // Drops alerts raised during login, so a test sees those of its own actions.
        Alerts->Shown.clear();
    }

    void TearDown() override
    {
        GameManager::RegisterNetworkManager(nullptr);
        Network.reset();
        Server.ReleaseHeld();
        GameManager::Backend().ResetState();
        GameManager::Settings().SetIsAutoGuildInviteEnabled(true);
        QuorlinLogic::BackendSettings::Set({});
        GameManager::RegisterDevice(nullptr);
        ControlsTest::TearDown();
    }

    // Frames and answers until nothing is in flight, then the fades of half a second.
    void Settle()
    {
        // An answer may start another request in the next frame. The loop therefore ends when,
        // after two frames, nothing is in flight and the queue had nothing left to run; 40 rounds
        // keep an endless exchange from hanging the test. A failed ASSERT leaves Settle, not the
        // calling test.
        for (int round = 0; round < 40; ++round) {
            ASSERT_TRUE(MainThread.RunUntil([&] { return Network->InFlightCount() == 0; }));
            Frames(2);
            if (Network->InFlightCount() == 0 && MainThread.RunPending() == 0)
                break;
        }
        Run(0.5);
    }

    Velmora::PopupManager& Popups() { return *GameMaster::PopupManager(); }
    static double Gems() { return GameManager::Pocket().Premium().Amount(); }
    static void SetGems(double gems) { GameManager::Pocket().Premium().Initialize(gems); }
    std::string Text(const std::string& path) const { return Driver->PlainText(path).value_or("<none>"); }

    // The index of the list's cell whose child `label` reads `text`, -1 when none does.
    int CellOf(const std::string& list, const std::string& label, const std::string& text, int cells = 20) const
    {
        // Counts scene cells, not rows of data: after a scroll the same message can sit in another
        // cell. Inactive cells are skipped because they may still hold old text. Callers check for
        // -1 before building a path from the result.
        for (int i = 0; i < cells; ++i) {
            const std::string path = list + "Cell[" + std::to_string(i) + "]";
            if (Driver->IsActive(path) && Driver->PlainText(path + "/" + label) == text)
                return i;
        }
        return -1;
    }
};

} // namespace Velmora::Testing
