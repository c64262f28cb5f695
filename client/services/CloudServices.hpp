#pragma once
// The glue to the cloud platform: its start (a dependency check answered on a worker thread, then
// the application and the three services that need it), whether it may be used, and the services
// themselves (remote configuration, push messaging, crash reports and the realtime database, each
// in its own header).
//
// On this machine the platform is a stand-in configured by the services file: the dependency check
// succeeds when "CloudAvailable" is true (the default). When it fails, the services stay unusable
// for the process: no application, no crash reports, no database, no remote values beyond the
// built-in defaults.
#include <atomic>
#include <optional>
#include <string>

#include "client/services/MainThreadDelivery.hpp"

namespace Harrowby {
class IDevice;
}

namespace Velmora {

struct ServicesConfig;
class RemoteConfig;
class PushMessaging;
class CloudDatabase;

class CloudServices {
public:
    // The SDK's status values; the first is the only good one.
    enum class DependencyStatus { Available = 0, UnavailableDisabled, UnavailableMissing, UnavailableOther };

    struct Application {
        // "development" in development builds, else the default application.
        std::string Name;
    };

    CloudServices(const ServicesConfig& config, ServiceAnswers answers, Harrowby::IDevice& device);

    // The services Initialize starts, in this order: remote configuration, push messaging, database.
    void Bind(RemoteConfig* remoteConfig, PushMessaging* pushMessaging, CloudDatabase* database);

    // Starts the asynchronous check; its answer arrives on the main thread in a later frame.
    void CheckDependencies();
    void Initialize();

    // True once the application exists; safe from any thread (the log hook asks it).
    bool IsSafeToUse() const { return _isSafeToUse.load(); }
    const std::optional<Application>& GetApplication() const { return _application; }

private:
    void OnDependenciesChecked(DependencyStatus status);

    const ServicesConfig& _config;
    ServiceAnswers _answers;
    Harrowby::IDevice& _device;
    RemoteConfig* _remoteConfig = nullptr;
    PushMessaging* _pushMessaging = nullptr;
    CloudDatabase* _database = nullptr;
    std::optional<Application> _application;
    std::atomic<bool> _isSafeToUse{false};
};

const char* DependencyStatusName(CloudServices::DependencyStatus status);

} // namespace Velmora
