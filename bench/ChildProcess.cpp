/*
 * Starts a program in a child process, times it and follows its standard error through a pipe
 * until that closes or the time runs out, then collects the exit status. The folder helpers stand
 * apart from this and create and delete a scratch directory.
 */
#include "ChildProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace VelmoraBench {

ChildRun RunChild(const std::string& program, const std::vector<std::string>& arguments, std::string_view mark,
    bool stopAtMark, double timeoutSeconds)
{
    ChildRun run;
    int errPipe[2];
    if (::pipe2(errPipe, O_CLOEXEC) != 0)
        return run;
    // Built before the fork so that the child needs no allocation before execv; the pointers
    // borrow from the caller's strings.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = ::fork();
    if (pid < 0) {
        ::close(errPipe[0]);
        ::close(errPipe[1]);
        return run;
    }
    if (pid == 0) {
        // If execv fails the child exits with 127, so the caller sees Started true and ExitStatus
        // 127.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(errPipe[1], STDERR_FILENO);
        ::execv(program.c_str(), argv.data());
        ::_exit(127);
    }
    // The parent must close its own write end, or read would never report the end of the output.
    run.Started = true;
    ::close(errPipe[1]);
    auto elapsed = [&start] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
    std::string pending;
    std::string tail;
    bool stopped = false;
    for (;;) {
        const double left = timeoutSeconds - elapsed();
        if (left <= 0) {
            ::kill(pid, SIGKILL);
            break;
        }
        pollfd fd{errPipe[0], POLLIN, 0};
        // The added millisecond keeps a remainder such as 0.0004 s from becoming a wait of 0. A
        // timeout or an interrupted poll returns to the time check.
        if (::poll(&fd, 1, static_cast<int>(std::min(left, 1.0) * 1000) + 1) <= 0)
            continue;
        char buffer[4096];
        const ssize_t read = ::read(errPipe[0], buffer, sizeof buffer);
        if (read <= 0)
            break; // the process closed its standard error: it ends
        // A read can end inside a line, so the rest waits here for its newline.
        pending.append(buffer, static_cast<std::size_t>(read));
        for (std::size_t newline; (newline = pending.find('\n')) != std::string::npos;) {
            const std::string line = pending.substr(0, newline);
            pending.erase(0, newline + 1);
            tail += line + "\n";
            if (tail.size() > 2000)
                tail.erase(0, tail.size() - 2000);
            if (!mark.empty() && !run.MarkSeconds && line.find(mark) != std::string::npos) {
                run.MarkSeconds = elapsed();
                if (stopAtMark && !stopped) {
                    // Reading goes on after the signal, so the closing lines are kept and the
                    // timeout still holds.
                    stopped = true;
                    ::kill(pid, SIGTERM);
                }
            }
        }
    }
    ::close(errPipe[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    run.Seconds = elapsed();
    run.ExitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.LastLines = tail;
    return run;
}

std::string MakeTemporaryFolder(const char* prefix)
{
    // mkdtemp writes the final name over the six X in place, hence the mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "XXXXXX")).string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

void RemoveFolder(const std::string& path)
{
    std::error_code error;
    if (!path.empty())
        std::filesystem::remove_all(path, error);
}

} // namespace VelmoraBench
