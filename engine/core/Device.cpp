/*
 * Answers device queries by asking the platform layer on each call, and keeps the frame-rate mean
 * in the object itself.
 */
#include "engine/core/Device.hpp"

#include <algorithm>
#include <cmath>

#include "platform/device/DeviceInfo.hpp"

namespace Harrowby {

Device::Device(bool isDebug)
    : _isDebug(isDebug)
{ }

std::string Device::PlatformString() const
{
    // The backend knows the game by this platform name.
    return "android";
}

std::string Device::GetDeviceUniqueIdentifier()
{
    return Platform::DeviceInfo::UniqueIdentifier();
}

bool Device::IsEditor() const
{
    return false;
}

bool Device::IsDevelopment() const
{
    return Platform::DeviceInfo::IsDevelopmentBuild();
}

double Device::GetAverageFps(double deltaTime)
{
    _currentCalculation += 1;
    double sample = deltaTime > 0 ? 1.0 / deltaTime : 0.0;
    // Updates the mean without storing samples: deltas of 0.02 and 0.04 give samples 50 and 25, so
    // it goes from 50 to 50 + (25 - 50) / 2 = 37.5. A delta of zero or less counts as a sample of
    // 0.
    _avgFPS += (sample - _avgFPS) / _currentCalculation;
    return _avgFPS;
}

int Device::GetKeyboardHeight(bool includeInput)
{
    return std::max(0, Platform::DeviceInfo::KeyboardHeight(includeInput));
}

double Device::GetKeyboardHeightRatio(bool includeInput)
{
    int display = Platform::DeviceInfo::DisplayHeight();
    if (display <= 0)
        return 0;
    return std::clamp(static_cast<double>(GetKeyboardHeight(includeInput)) / display, 0.0, 1.0);
}

} // namespace Harrowby
