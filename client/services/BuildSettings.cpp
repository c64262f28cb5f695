/*
 * Supplies one process-wide set of connection settings, seeded from compile-time macros that fall
 * back to empty text. Current builds the set on first use and returns the same object afterwards,
 * so changes made through it, UseBackend's included, are what later readers see until Reset.
 */
#include "client/services/BuildSettings.hpp"

// The values come from the build (client/CMakeLists.txt).
#ifndef VELMORA_BACKEND_LOCAL_URL
#define VELMORA_BACKEND_LOCAL_URL ""
#endif
#ifndef VELMORA_BACKEND_DEVELOPMENT_URL
#define VELMORA_BACKEND_DEVELOPMENT_URL ""
#endif
#ifndef VELMORA_BACKEND_PRODUCTION_URL
#define VELMORA_BACKEND_PRODUCTION_URL ""
#endif
#ifndef VELMORA_APP_VERSION
#define VELMORA_APP_VERSION ""
#endif
#ifndef VELMORA_PACKAGE_ID
#define VELMORA_PACKAGE_ID ""
#endif

namespace Velmora {
namespace {

BuildSettings BuildValues()
{
    BuildSettings settings;
    settings.LocalEmulatorAddress = VELMORA_BACKEND_LOCAL_URL;
    settings.DevelopmentAddress = VELMORA_BACKEND_DEVELOPMENT_URL;
    settings.ProductionAddress = VELMORA_BACKEND_PRODUCTION_URL;
    settings.Version = VELMORA_APP_VERSION;
    settings.PackageId = VELMORA_PACKAGE_ID;
    return settings;
}

} // namespace

BuildSettings& BuildSettings::Current()
{
    static BuildSettings settings = BuildValues();
    return settings;
}

void BuildSettings::Reset()
{
    // Assigns into the existing object, so references taken from Current earlier stay valid and
    // see the restored values; Http returns to its defaults too.
    Current() = BuildValues();
}

void BuildSettings::UseBackend(const std::string& address)
{
    LocalEmulatorAddress = address;
    DevelopmentAddress = address;
    ProductionAddress = address;
}

} // namespace Velmora
