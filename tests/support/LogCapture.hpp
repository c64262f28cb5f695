#pragma once
// Collects every log line written while it lives (from any thread), with the standard-error echo
// muted. The one log capture of every test suite.
#include <algorithm>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace Testing {

class LogCapture {
public:
    using Line = std::pair<Platform::LogLevel, std::string>;

    LogCapture()
    {
        Platform::LogSink::SetEchoEnabled(false);
        _id = Platform::LogSink::AddObserver([this](Platform::LogLevel level, std::string_view message) {
            std::lock_guard lock(_mutex);
            _lines.emplace_back(level, std::string(message));
        });
    }
    ~LogCapture()
    {
        Platform::LogSink::RemoveObserver(_id);
        Platform::LogSink::SetEchoEnabled(true);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Every line so far, in order.
    std::vector<Line> All() const
    {
        std::lock_guard lock(_mutex);
        return _lines;
    }
    // The texts of the lines of one level.
    std::vector<std::string> Lines(Platform::LogLevel level) const
    {
        std::vector<std::string> texts;
        for (const auto& [lineLevel, text] : All())
            if (lineLevel == level)
                texts.push_back(text);
        return texts;
    }
    // Whether a line of the level contains the fragment.
    bool Has(Platform::LogLevel level, std::string_view fragment) const { return Contains(level, fragment); }
    bool Contains(Platform::LogLevel level, std::string_view fragment) const
    {
        auto lines = Lines(level);
        return std::any_of(
            lines.begin(), lines.end(), [&](const auto& t) { return t.find(fragment) != std::string::npos; });
    }
    // Whether any line contains the fragment.
    bool Contains(std::string_view fragment) const { return CountContaining(fragment) > 0; }
    int Count() const { return static_cast<int>(All().size()); }
    int Count(Platform::LogLevel level) const { return static_cast<int>(Lines(level).size()); }
    int CountContaining(std::string_view fragment) const
    {
        auto lines = All();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const Line& l) { return l.second.find(fragment) != std::string::npos; }));
    }
    bool Empty() const { return Count() == 0; }
    void Clear()
    {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _id = 0;
};

} // namespace Testing
