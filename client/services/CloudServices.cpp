/*
 * Brings up the cloud application and the services that depend on it, once a dependency check has
 * been answered. CheckDependencies asks the question, and OnDependenciesChecked takes the answer:
 * it either runs the full Initialize or starts remote configuration alone. Bind belongs before the
 * answer arrives, because a service pointer that is still null is skipped silently and Initialize
 * does not come back to it.
 */
#include "client/services/CloudServices.hpp"

#include "client/services/CloudDatabase.hpp"
#include "client/services/PushMessaging.hpp"
#include "client/services/RemoteConfig.hpp"
#include "client/services/ServicesConfig.hpp"
#include "engine/core/IDevice.hpp"
#include "platform/log/LogSink.hpp"

namespace Velmora {

const char* DependencyStatusName(CloudServices::DependencyStatus status)
{
    switch (status) {
    case CloudServices::DependencyStatus::Available:
        return "Available";
    case CloudServices::DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case CloudServices::DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case CloudServices::DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

CloudServices::CloudServices(const ServicesConfig& config, ServiceAnswers answers, Harrowby::IDevice& device)
    : _config(config)
    , _answers(answers)
    , _device(device)
{ }

void CloudServices::Bind(RemoteConfig* remoteConfig, PushMessaging* pushMessaging, CloudDatabase* database)
{
    _remoteConfig = remoteConfig;
    _pushMessaging = pushMessaging;
    _database = database;
}

void CloudServices::CheckDependencies()
{
    // Copied into a local so that the first lambda, the one run on the worker, captures a plain
    // bool and does not touch this object.
    const bool available = _config.CloudAvailable;
    _answers.Ask<DependencyStatus>(
        [available] { return available ? DependencyStatus::Available : DependencyStatus::UnavailableMissing; },
        [this](DependencyStatus status) { OnDependenciesChecked(status); });
}

void CloudServices::OnDependenciesChecked(DependencyStatus status)
{
    Platform::LogSink::Write(
        Platform::LogLevel::Info, std::string("Cloud services dependency status: ") + DependencyStatusName(status));
    if (status == DependencyStatus::Available) {
        Initialize();
        return;
    }
    Platform::LogSink::Write(Platform::LogLevel::Warning,
        "Cloud services are not safe to use; their start is skipped (only the remote defaults are installed)");
    // Initialize is bypassed on this path, so _application stays empty and IsSafeToUse keeps
    // answering false.
    if (_remoteConfig)
        _remoteConfig->Initialize();
}

void CloudServices::Initialize()
{
    // The application doubles as the started mark: a second call returns here and starts no
    // service twice.
    if (_application)
        return;
    // Development builds use the development application; its options are settings of the
    // platform, none of them is in the code.
    const bool development = _device.IsEditor() || _device.IsDevelopmentThreadSafe();
    _application = Application{development ? "development" : "default"};
    // Set after the application exists and before the services start, so IsSafeToUse already
    // answers true while their own Initialize runs.
    _isSafeToUse = true;
    Platform::LogSink::Write(Platform::LogLevel::Info, "Cloud application started: " + _application->Name);
    if (_remoteConfig)
        _remoteConfig->Initialize();
    if (_pushMessaging)
        _pushMessaging->Initialize();
    if (_database)
        _database->Initialize();
}

} // namespace Velmora
