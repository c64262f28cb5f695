#pragma once
// Shared pieces of the frame, task and scene tests: a thread-safe log capture with the echo
// muted, and a recorder of "what happened when" (frame number and phase).
#include "support/LogCapture.hpp"
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"

namespace Platform::Testing {

using FrameLogCapture = ::Testing::LogCapture;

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
