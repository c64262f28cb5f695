#pragma once
// Where the stand-ins of analytics, crash reports and notifications put what a real service would
// have received: one JSON object per line, appended to a file (rotated once it would pass its size
// limit: the full file becomes FILE.1, replacing an older one) and kept in memory (the newest
// lines). Safe from any thread. It never logs, so that the crash reports, which observe the log,
// can use it too; failed file writes are counted instead.
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace Velmora {

class JsonLinesRecorder {
public:
    static constexpr std::size_t DEFAULT_ROTATE_BYTES = 1024 * 1024;
    static constexpr std::size_t MEMORY_LINES = 1000;

    // An empty file name keeps the lines in memory only.
    explicit JsonLinesRecorder(std::string file = {}, std::size_t rotateBytes = DEFAULT_ROTATE_BYTES);

    // Appends one line (a JSON object without line breaks).
    void Record(const std::string& line);

    // The newest lines, oldest first.
    std::vector<std::string> Lines() const;
    void Clear();
    const std::string& File() const { return _file; }
    std::size_t WriteFailures() const;

    // The file of `name` in the directory, or "" (memory only) when the directory is "".
    static std::string FileIn(const std::string& directory, const std::string& name);

private:
    mutable std::mutex _mutex;
    std::string _file;
    std::size_t _rotateBytes;
    std::deque<std::string> _lines;
    std::size_t _failures = 0;
};

} // namespace Velmora
