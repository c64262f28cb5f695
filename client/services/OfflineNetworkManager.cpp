/*
 * Queues each request and fails it with a null response in the next Loop; a delayed send is
 * treated as an immediate one.
 */
#include "client/services/OfflineNetworkManager.hpp"

#include "logic/backend/Request.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

void OfflineNetworkManager::Send(std::shared_ptr<QuorlinLogic::Request> request)
{
    if (!request)
        return;
    // The route is read before the move below empties the pointer.
    Platform::LogSink::Write(Platform::LogLevel::Info, "Offline: request " + request->Route() + " fails");
    _pending.push_back(std::move(request));
}

void OfflineNetworkManager::SendOnceDelayed(const std::string&, int, std::shared_ptr<QuorlinLogic::Request> request)
{
    Send(std::move(request));
}

void OfflineNetworkManager::Loop()
{
    // Callbacks may send again; those wait for the next loop.
    auto due = std::move(_pending);
    // Makes the moved-from list definitely empty before callbacks add to it.
    _pending.clear();
    for (auto& request : due)
        request->CallOnFinished(nullptr);
}

} // namespace Velmora
