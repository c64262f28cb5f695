/*
 * Tracks where a read currently is and records the paths of values that did not fit or were
 * saturated. The active reports of a thread form a chain through _outer, and notes go to the
 * innermost.
 */
#include "platform/json/JsonReadReport.hpp"

#include <cstdio>

#include "platform/log/LogSink.hpp"

namespace Platform::Json {

ReadReport::ReadReport(UnfitElements elements)
    : _outer(_active)
    , _elements(elements)
{
    _path.reserve(16);
    _active = this;
}

ReadReport::~ReadReport()
{
    // Correct only when reports end in reverse order of creation, on the thread that made them.
    _active = _outer;
}

void ReadReport::Enter(std::string_view name)
{
    _path.emplace_back(name);
}

void ReadReport::Leave()
{
    if (!_path.empty())
        _path.pop_back();
}

void ReadReport::NoteUnfit()
{
    // The path is copied to a string now because the entered names are only views. With 40
    // misfits, 32 paths are kept and the count is 40.
    if (_unfit.size() < MAX_PATHS)
        _unfit.push_back(CurrentPath());
    ++_unfitCount;
}

void ReadReport::NoteSaturated()
{
    if (_saturated.size() < MAX_PATHS)
        _saturated.push_back(CurrentPath());
    ++_saturatedCount;
}

std::string ReadReport::CurrentPath() const
{
    // Names come from the text: control characters are shown as '?' and long names are cut, so
    // that a path cannot forge or flood the log lines it appears in.
    static constexpr std::size_t MAX_NAME = 64;
    std::string path;
    for (std::string_view name : _path) {
        if (!path.empty())
            path += '.';
        for (std::size_t i = 0; i < name.size() && i < MAX_NAME; ++i) {
            // Without the unsigned cast, UTF-8 bytes from 0x80 up could be negative and would show
            // as '?'.
            auto c = static_cast<unsigned char>(name[i]);
            path.push_back(c < 0x20 || c == 0x7F ? '?' : name[i]);
        }
        if (name.size() > MAX_NAME)
            path += "...";
    }
    return path;
}

namespace Detail {

void ReportSaturated(double number, std::string_view limit)
{
    char shown[32];
    std::snprintf(shown, sizeof shown, "%.17g", number);
    std::string line = "JSON reader: the number ";
    line += shown;
    line += " is beyond the range of its field";
    // The log line is written even without a report.
    if (ReadReport* report = ReadReport::Active()) {
        report->NoteSaturated();
        std::string path = report->CurrentPath();
        if (!path.empty())
            line += " " + path;
    }
    line += "; it reads as ";
    line += limit;
    LogSink::Write(LogLevel::Warning, line);
}

} // namespace Detail

} // namespace Platform::Json
