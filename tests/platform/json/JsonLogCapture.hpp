#pragma once
// Collects the log lines written while it lives, with the standard-error echo muted.
#include <string>
#include <utility>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace Platform::Testing {

class JsonLogCapture {
public:
    JsonLogCapture()
    {
        LogSink::SetEchoEnabled(false);
        _id = LogSink::AddObserver(
            [this](LogLevel level, std::string_view message) { _lines.emplace_back(level, std::string(message)); });
    }
    ~JsonLogCapture()
    {
        LogSink::RemoveObserver(_id);
        LogSink::SetEchoEnabled(true);
    }
    JsonLogCapture(const JsonLogCapture&) = delete;
    JsonLogCapture& operator=(const JsonLogCapture&) = delete;

    std::vector<std::string> Lines(LogLevel level) const
    {
        std::vector<std::string> lines;
        for (const auto& [lineLevel, text] : _lines)
            if (lineLevel == level)
                lines.push_back(text);
        return lines;
    }
    std::size_t Count() const { return _lines.size(); }
    void Clear() { _lines.clear(); }

private:
    std::vector<std::pair<LogLevel, std::string>> _lines;
    int _id = 0;
};

} // namespace Platform::Testing
