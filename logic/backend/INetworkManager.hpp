#pragma once
// The transport the client registers: it turns request objects into HTTP exchanges.
#include <memory>
#include <string>

namespace QuorlinLogic {

class Request;

class INetworkManager {
public:
    virtual ~INetworkManager() = default;
    // Starts sending the request now. The transport holds it until its callback has run.
    virtual void Send(std::shared_ptr<Request> request) = 0;
    // Sends the request once, `seconds` from now on the server clock; a pending send with the same
    // id is replaced.
    virtual void SendOnceDelayed(const std::string& id, int seconds, std::shared_ptr<Request> request) = 0;
    // Called once per frame; sends the delayed requests that are due.
    virtual void Loop() = 0;
};

} // namespace QuorlinLogic
