#pragma once
// Runs one of the game's executables for a benchmark that times a whole process (the start-up,
// a day of automatic play): its standard output is dropped, its standard error read line by line.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VelmoraBench {

struct ChildRun {
    bool Started = false;
    int ExitStatus = -1; // the exit code, or -1 when it ended on a signal
    double Seconds = 0; // wall time from the start to the end
    // Wall time from the start to the first standard-error line containing the mark; none when
    // no line did.
    std::optional<double> MarkSeconds;
    std::string LastLines; // the last few lines of standard error, for a failure's message
};

// Runs `program` with `arguments`; when `mark` is given and `stopAtMark`, the process is sent
// SIGTERM as soon as the mark is seen (the game then saves and ends). Ends it with SIGKILL after
// `timeoutSeconds`.
ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments, std::string_view mark = {},
    bool stopAtMark = false, double timeoutSeconds = 600);

// A new empty folder under the temporary folder; removed by RemoveFolder.
std::string MakeTemporaryFolder(const char* prefix);
void RemoveFolder(const std::string& path);

} // namespace VelmoraBench
