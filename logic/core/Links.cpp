/*
 * Keeps the registered link service in one function-local static and forwards each link to it.
 */
#include "logic/core/Links.hpp"

#include <utility>

#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {
namespace {

// Main thread only.
std::shared_ptr<ILinkService>& RegisteredService()
{
    static std::shared_ptr<ILinkService> service;
    return service;
}

} // namespace

void Links::Register(std::shared_ptr<ILinkService> service)
{
    RegisteredService() = std::move(service);
}

ILinkService* Links::Registered()
{
    return RegisteredService().get();
}

void Links::OpenUrl(const std::string& url)
{
    // The copied pointer keeps the service alive until the call returns, even if the service
    // registers another one meanwhile.
    std::shared_ptr<ILinkService> service = RegisteredService();
    if (!service) {
        LogicLog::Error("Link service is null");
        return;
    }
    service->OpenUrl(url);
}

} // namespace QuorlinLogic
