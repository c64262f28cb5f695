#pragma once
// Queries about the device the game runs on.
#include <string>

namespace Harrowby {

class IDevice {
public:
    virtual ~IDevice() = default;

    // The platform's name as the backend expects it.
    virtual std::string PlatformString() const = 0;
    virtual std::string GetDeviceUniqueIdentifier() = 0;
    virtual bool IsEditor() const = 0;
    // The development-build flag, read at call time.
    virtual bool IsDevelopment() const = 0;
    // The same flag as stored when the device object was created; safe from any thread.
    virtual bool IsDevelopmentThreadSafe() const = 0;
    // Adds one sample of 1 / deltaTime to a running mean and answers the mean.
    virtual double GetAverageFps(double deltaTime) = 0;
    // Height in pixels of the on-screen keyboard (0 when there is none).
    virtual int GetKeyboardHeight(bool includeInput) = 0;
    // That height over the display height, clamped to 0..1.
    virtual double GetKeyboardHeightRatio(bool includeInput) = 0;
};

} // namespace Harrowby
