/*
 * Answers device queries from public fields or fixed values, so a test can change a field at any
 * point and the next call reports it.
 */
#pragma once
// A device whose flags and identity the test sets.
#include <string>

#include "engine/core/IDevice.hpp"

namespace Testing {

class TestDevice : public Harrowby::IDevice {
public:
    bool Editor = false;
    bool Development = false;
    std::string Id = "device-1";

    std::string PlatformString() const override { return "android"; }
    std::string GetDeviceUniqueIdentifier() override { return Id; }
    bool IsEditor() const override { return Editor; }
    bool IsDevelopment() const override { return Development; }
    // Reads the same plain field as IsDevelopment, without a lock, so set it before other threads
    // ask.
    bool IsDevelopmentThreadSafe() const override { return Development; }
    double GetAverageFps(double) override { return 60; }
    int GetKeyboardHeight(bool) override { return 0; }
    double GetKeyboardHeightRatio(bool) override { return 0; }
};

} // namespace Testing
