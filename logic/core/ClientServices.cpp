#include "logic/core/ClientServices.hpp"

#include <utility>

#include "engine/core/Log.hpp"

namespace QuorlinLogic {
namespace {

// Main thread only, like every caller of the alerts.
std::shared_ptr<IAlerts>& RegisteredAlerts()
{
    static std::shared_ptr<IAlerts> alerts;
    return alerts;
}

} // namespace

void AlertManager::Register(std::shared_ptr<IAlerts> alerts)
{
    RegisteredAlerts() = std::move(alerts);
}

IAlerts* AlertManager::Registered()
{
    return RegisteredAlerts().get();
}

void AlertManager::Show(const std::string& key, const std::vector<std::string>& args)
{
    // Holding a reference keeps the implementation alive should it unregister itself while showing.
    std::shared_ptr<IAlerts> alerts = RegisteredAlerts();
    if (!alerts) {
        Harrowby::Log::Error("Alert manager is null");
        return;
    }
    alerts->Show(key, args);
}

void AlertManager::ShowUntranslated(const std::string& text)
{
    std::shared_ptr<IAlerts> alerts = RegisteredAlerts();
    if (!alerts) {
        Harrowby::Log::Error("Alert manager is null");
        return;
    }
    alerts->ShowUntranslated(text);
}

} // namespace QuorlinLogic
