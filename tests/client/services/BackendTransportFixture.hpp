#pragma once
// The logic facade over the client transport to a loopback server on this machine: requests go
// out through Velmora::NetworkManager and its HTTP client, their answers complete on the test
// thread. The backend starts as in a new process (no user, no configurations), the store is
// empty and input blocking is recorded.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/services/NetworkManager.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/Request.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/support/LogicFacadeFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/MainThreadQueue.hpp"
#include "support/TestDevice.hpp"

namespace Velmora::Testing {

class CountingBlocker : public QuorlinLogic::IInputBlocker {
public:
    int Blocks = 0;
    int Unblocks = 0;
    bool Blocked = false;
    void SetPlainBlocking(bool blocking) override
    {
        ++(blocking ? Blocks : Unblocks);
        Blocked = blocking;
    }
    void SetCountedBlocking(bool) override { }
};

class BackendTransportFixture : public QuorlinLogic::Testing::LogicFacadeFixture {
protected:
    ::Testing::MainThreadQueue MainThread;
    ::Testing::LoopbackServer Server;
    std::shared_ptr<::Testing::TestDevice> Device = std::make_shared<::Testing::TestDevice>();
    std::shared_ptr<CountingBlocker> Blocker = std::make_shared<CountingBlocker>();
    std::shared_ptr<NetworkManager> Network;

    void SetUp() override
    {
        LogicFacadeFixture::SetUp();
        QuorlinLogic::GameManager::Backend().ResetState();
        QuorlinLogic::GameManager::Settings().SetUserId("");
        QuorlinLogic::GameManager::RegisterDevice(Device);
        QuorlinLogic::InputBlocker::Register(Blocker);
        UseBase(Server.BaseUrl() + "/api");
        Platform::Http::ClientSettings http;
        http.ExchangeTimeoutSeconds = 2;
        Network = std::make_shared<NetworkManager>(
            std::make_shared<Platform::Http::HttpClient>(http, MainThread.Poster()), MainThread.Poster(), false);
        QuorlinLogic::GameManager::RegisterNetworkManager(Network);
        QuorlinLogic::GameManager::EnableUpdate();
    }

    void TearDown() override
    {
        QuorlinLogic::GameManager::RegisterNetworkManager(nullptr);
        Network.reset();
        Server.ReleaseHeld();
        QuorlinLogic::GameManager::Backend().ResetState();
        QuorlinLogic::GameManager::Settings().SetUserId("");
        QuorlinLogic::InputBlocker::Register(nullptr);
        QuorlinLogic::BackendSettings::Set({});
        QuorlinLogic::GameManager::RegisterDevice(nullptr);
        LogicFacadeFixture::TearDown();
    }

    static void UseBase(const std::string& base)
    {
        QuorlinLogic::BackendSettings settings;
        settings.ProductionAddress = base;
        settings.Version = "1.0.0";
        settings.PackageId = "org.velmora.game";
        QuorlinLogic::BackendSettings::Set(settings);
    }

    // Runs the main thread until nothing is in flight.
    void Settle()
    {
        ASSERT_TRUE(MainThread.RunUntil([&] { return Network->InFlightCount() == 0; }));
    }

    // Sends the request, waits for its answer and hands back what the server saw of it.
    ::Testing::RecordedRequest SendAndRecord(const std::shared_ptr<QuorlinLogic::Request>& request)
    {
        Server.ClearRequests();
        request->Send();
        Settle();
        std::vector<::Testing::RecordedRequest> requests = Server.Requests();
        EXPECT_EQ(requests.size(), 1u);
        return requests.empty() ? ::Testing::RecordedRequest{} : requests.front();
    }
};

} // namespace Velmora::Testing
