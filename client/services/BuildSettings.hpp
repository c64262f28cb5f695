#pragma once
// The build's settings of the backend connection: the three base addresses (each empty unless the
// build sets it: there is no built-in host), the application's version and package id, and the
// HTTP client's time limits. Configured with the CMake cache variables VELMORA_BACKEND_LOCAL_URL,
// VELMORA_BACKEND_DEVELOPMENT_URL, VELMORA_BACKEND_PRODUCTION_URL, VELMORA_APP_VERSION and
// VELMORA_PACKAGE_ID. The production address must be https (checked when configuring).
#include <string>

#include "platform/http/HttpClient.hpp"

namespace Velmora {

struct BuildSettings {
    std::string LocalEmulatorAddress;
    std::string DevelopmentAddress;
    std::string ProductionAddress;
    std::string Version;
    std::string PackageId;
    Platform::Http::ClientSettings Http;

    // The settings the client starts with: the build's, unless changed for this process.
    static BuildSettings& Current();
    // Back to the build's own values.
    static void Reset();
    // Points every build kind at one base address (the headless game's --backend).
    void UseBackend(const std::string& address);
};

} // namespace Velmora
