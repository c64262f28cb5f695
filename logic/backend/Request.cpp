#include "logic/backend/Request.hpp"

#include "engine/core/IDevice.hpp"
#include "logic/backend/INetworkManager.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILogger.hpp"
#include "logic/items/BackendReward.hpp"

namespace QuorlinLogic {
namespace {

void LogError(const std::string& text)
{
    if (ILogger* logger = GameManager::Log())
        logger->Error(text);
}

} // namespace

Request::Request(Callback onFinish)
    : _onFinish(std::move(onFinish))
{ }

std::map<std::string, std::string> Request::GetHeaders() const
{
    std::map<std::string, std::string> headers;
    headers[HEADER_DEVICE_ID] = DeviceId();
    if (Harrowby::IDevice* device = GameManager::Device())
        headers[HEADER_PLATFORM] = device->PlatformString();
    return headers;
}

std::string Request::DeviceId() const
{
    Harrowby::IDevice* device = GameManager::Device();
    return device ? device->GetDeviceUniqueIdentifier() : std::string();
}

void Request::Send()
{
    std::shared_ptr<Request> self = weak_from_this().lock();
    if (!self) {
        LogError("Request to " + Route() + " was not made with make_shared and cannot be sent");
        CallOnFinished(nullptr);
        return;
    }
    INetworkManager* network = GameManager::NetworkManager();
    if (!network) {
        // Nothing can carry the request: it fails, and the caller hears so.
        LogError("No network manager registered; request to " + Route() + " failed");
        CallOnFinished(nullptr);
        return;
    }
    network->Send(std::move(self));
}

void Request::SendOnceDelayed(const std::string& id, int seconds)
{
    std::shared_ptr<Request> self = weak_from_this().lock();
    INetworkManager* network = GameManager::NetworkManager();
    if (!self || !network) {
        LogError("Delayed request " + id + " to " + Route() + " cannot be sent");
        CallOnFinished(nullptr);
        return;
    }
    network->SendOnceDelayed(id, seconds, std::move(self));
}

void Request::CallOnFinished(const RequestResponse* response)
{
    if (_callbackWasCalled) {
        LogError("Callback wast tried to be called 2 times!");
        return;
    }
    _callbackWasCalled = true;
    if (response)
        UpdateBeforeFinish(*response);
    if (_onFinish)
        _onFinish(response);
}

void Request::UpdateBeforeFinish(const RequestResponse& response)
{
    // A reward the server granted with the answer is claimed once, not silently.
    if (response.Reward)
        BackendReward(response.Reward).Claim(1);
}

} // namespace QuorlinLogic
