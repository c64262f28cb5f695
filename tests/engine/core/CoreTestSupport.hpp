#pragma once
// Shared pieces of the engine core tests: a thread-safe log capture with the echo muted, and a
// fixture with a current frame host whose events are stamped with frame and phase.
#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"

namespace Harrowby::Testing {

class CoreLogCapture {
public:
    CoreLogCapture()
    {
        Platform::LogSink::SetEchoEnabled(false);
        _id = Platform::LogSink::AddObserver([this](Platform::LogLevel level, std::string_view message) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(level, std::string(message));
        });
    }
    ~CoreLogCapture()
    {
        Platform::LogSink::RemoveObserver(_id);
        Platform::LogSink::SetEchoEnabled(true);
    }
    CoreLogCapture(const CoreLogCapture&) = delete;
    CoreLogCapture& operator=(const CoreLogCapture&) = delete;

    std::vector<std::string> Lines(Platform::LogLevel level) const
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : _lines)
            if (lineLevel == level)
                lines.push_back(text);
        return lines;
    }
    bool Contains(Platform::LogLevel level, std::string_view fragment) const
    {
        for (const auto& line : Lines(level))
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<Platform::LogLevel, std::string>> _lines;
    int _id = 0;
};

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
