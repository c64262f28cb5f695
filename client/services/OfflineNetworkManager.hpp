#pragma once
// The transport while the game has no backend connection: every request fails. Its callback runs
// with no response at the next Loop, which the client calls once per frame after the logic tick
// (never inside Send, so callers finish setting up first): what an unreachable server looks like
// to the features.
#include <memory>
#include <string>
#include <vector>

#include "logic/backend/INetworkManager.hpp"

namespace Velmora {

class OfflineNetworkManager : public QuorlinLogic::INetworkManager {
public:
    void Send(std::shared_ptr<QuorlinLogic::Request> request) override;
    void SendOnceDelayed(const std::string& id, int seconds, std::shared_ptr<QuorlinLogic::Request> request) override;
    // Fails the requests sent since the last call.
    void Loop() override;

    std::size_t PendingCount() const { return _pending.size(); }

private:
    std::vector<std::shared_ptr<QuorlinLogic::Request>> _pending;
};

} // namespace Velmora
