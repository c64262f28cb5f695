/*
 * Keeps JSON lines in a bounded memory list and, when a file is named, appends them to it. One
 * mutex covers both, so lines from several threads stay whole and in the same order in each.
 */
#include "client/services/JsonLinesRecorder.hpp"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <utility>

namespace Velmora {

JsonLinesRecorder::JsonLinesRecorder(std::string file, std::size_t rotateBytes)
    : _file(std::move(file))
    , _rotateBytes(rotateBytes)
{ }

void JsonLinesRecorder::Record(const std::string& line)
{
    std::lock_guard lock(_mutex);
    _lines.push_back(line);
    if (_lines.size() > MEMORY_LINES)
        _lines.pop_front();
    if (_file.empty())
        return;
    std::error_code error;
    const auto size = std::filesystem::file_size(_file, error);
    // With a limit of 100 and a file of 90 bytes, a line of 9 plus its break fits, while a line of
    // 10 rotates first. An empty file is not rotated, however long the line; a missing one sets
    // the error and is created below.
    if (!error && size + line.size() + 1 > _rotateBytes && size > 0) {
        std::filesystem::rename(_file, _file + ".1", error);
        if (error)
            ++_failures;
    }
    std::ofstream out(_file, std::ios::app | std::ios::binary);
    out << line << '\n';
    // Flushed before the test, so that a failed write shows in the stream's state.
    out.flush();
    if (!out)
        ++_failures;
}

std::vector<std::string> JsonLinesRecorder::Lines() const
{
    std::lock_guard lock(_mutex);
    return {_lines.begin(), _lines.end()};
}

void JsonLinesRecorder::Clear()
{
    std::lock_guard lock(_mutex);
    _lines.clear();
}

std::size_t JsonLinesRecorder::WriteFailures() const
{
    std::lock_guard lock(_mutex);
    return _failures;
}

std::string JsonLinesRecorder::FileIn(const std::string& directory, const std::string& name)
{
    if (directory.empty())
        return {};
    return (std::filesystem::path(directory) / name).string();
}

} // namespace Velmora
