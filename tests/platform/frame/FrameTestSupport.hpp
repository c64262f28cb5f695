#pragma once
// Shared pieces of the frame, task and scene tests: a thread-safe log capture with the echo
// muted, and a recorder of "what happened when" (frame number and phase).
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform::Testing {

class FrameLogCapture {
public:
    FrameLogCapture()
    {
        LogSink::SetEchoEnabled(false);
        _id = LogSink::AddObserver([this](LogLevel level, std::string_view message) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(level, std::string(message));
        });
    }
    ~FrameLogCapture()
    {
        LogSink::RemoveObserver(_id);
        LogSink::SetEchoEnabled(true);
    }
    FrameLogCapture(const FrameLogCapture&) = delete;
    FrameLogCapture& operator=(const FrameLogCapture&) = delete;

    std::vector<std::string> Lines(LogLevel level) const
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : _lines)
            if (lineLevel == level)
                lines.push_back(text);
        return lines;
    }
    bool Contains(LogLevel level, std::string_view fragment) const
    {
        for (const auto& line : Lines(level))
            if (line.find(fragment) != std::string::npos)
                return true;
        return false;
    }

private:
    mutable std::mutex _mutex;
    std::vector<std::pair<LogLevel, std::string>> _lines;
    int _id = 0;
};

// Records events as "label@frame:phase" against one host.
class Timeline {
public:
    explicit Timeline(const FrameHost& host)
        : _host(host)
    { }
    void Mark(const std::string& label)
    {
        _events.push_back(
            label + "@" + std::to_string(_host.FrameCount()) + ":" + Platform::FramePhaseName(_host.Phase()));
    }
    const std::vector<std::string>& Events() const { return _events; }
    void Clear() { _events.clear(); }

private:
    const FrameHost& _host;
    std::vector<std::string> _events;
};

} // namespace Platform::Testing
