#pragma once
// Collects the platform log's lines while alive, with the standard-error echo muted.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace QuorlinLogic::Testing {

class LogCapture {
public:
    LogCapture()
    {
        Platform::LogSink::SetEchoEnabled(false);
        _id = Platform::LogSink::AddObserver(
            [this](Platform::LogLevel level, std::string_view line) { Lines.emplace_back(level, std::string(line)); });
    }
    ~LogCapture()
    {
        Platform::LogSink::RemoveObserver(_id);
        Platform::LogSink::SetEchoEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Whether a line of the level contains the text.
    bool Has(Platform::LogLevel level, std::string_view text) const
    {
        return std::any_of(Lines.begin(), Lines.end(),
            [&](const auto& line) { return line.first == level && line.second.find(text) != std::string::npos; });
    }
    int Count(Platform::LogLevel level) const
    {
        return static_cast<int>(
            std::count_if(Lines.begin(), Lines.end(), [&](const auto& line) { return line.first == level; }));
    }

    std::vector<std::pair<Platform::LogLevel, std::string>> Lines;

private:
    int _id = 0;
};

} // namespace QuorlinLogic::Testing
