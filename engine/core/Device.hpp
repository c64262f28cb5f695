/*
 * Keeps the flag given at construction and the state of the running frame-rate mean between calls.
 */
#pragma once
// The device information service of this machine.
#include <string>

#include "engine/core/IDevice.hpp"

namespace Harrowby {

class Device : public IDevice {
public:
    explicit Device(bool isDebug);

    std::string PlatformString() const override;
    std::string GetDeviceUniqueIdentifier() override;
    bool IsEditor() const override;
    bool IsDevelopment() const override;
    bool IsDevelopmentThreadSafe() const override { return _isDebug; }
    double GetAverageFps(double deltaTime) override;
    int GetKeyboardHeight(bool includeInput) override;
    double GetKeyboardHeightRatio(bool includeInput) override;

private:
    bool _isDebug;
    // Number of samples so far; GetAverageFps raises it before dividing, so the divisor starts at
    // 1.
    double _currentCalculation = 0;
    double _avgFPS = 0;
};

} // namespace Harrowby
