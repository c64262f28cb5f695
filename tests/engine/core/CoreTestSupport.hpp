#pragma once
// Shared pieces of the engine core tests: a thread-safe log capture with the echo muted, and a
// fixture with a current frame host whose events are stamped with frame and phase.
#include "support/LogCapture.hpp"
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"

namespace Harrowby::Testing {

using CoreLogCapture = ::Testing::LogCapture;

// A frame host made current for the test; Mark stamps an event with the frame and phase.
class HostFixture : public ::testing::Test {
protected:
    CoreLogCapture Capture;
    std::vector<std::string> Events; // outlives the host, whose destruction may still call back
    Platform::FrameHost Host;

    HostFixture() { Host.MakeCurrent(); }

    void Frame(int count = 1)
    {
        for (int i = 0; i < count; ++i)
            Host.RunFrame(0.02);
    }
    void Mark(const std::string& label)
    {
        Events.push_back(
            label + "@" + std::to_string(Host.FrameCount()) + ":" + Platform::FramePhaseName(Host.Phase()));
    }
    std::vector<std::string> Take() { return std::exchange(Events, {}); }
};

} // namespace Harrowby::Testing
