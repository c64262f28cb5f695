#pragma once
// The headless game as a whole process over a data folder of its own: runs to the end with given
// standard input, or started and driven while it runs (ChildGame), as a second game would be.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "client/shell/GameState.hpp"
#include "engine/core/JsonSerializer.hpp"

namespace Velmora::Testing {

namespace fs = std::filesystem;

struct RunResult {
    int Status = -1;
    std::string Out;
    std::string Err;

    // The "state" lines of the output, in order.
    std::vector<Velmora::GameState> States() const
    {
        std::vector<Velmora::GameState> states;
        std::istringstream lines(Out);
        for (std::string line; std::getline(lines, line);) {
            if (!line.starts_with('{'))
                continue;
            Velmora::GameState state;
            EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(line, state)) << line;
            states.push_back(state);
        }
        return states;
    }
};

// The whole file, or nothing when it cannot be read.
inline std::string ReadFile(const fs::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// A headless game started with a pipe on its standard input and its output in files, driven while
// it runs; killed if the test ends first.
class ChildGame {
public:
    ChildGame(const std::vector<std::string>& args, const fs::path& outputBase)
        : _out(outputBase.string() + ".out")
        , _err(outputBase.string() + ".err")
    {
        // A game that ended must not take the test with it when the test writes to its input.
        ::signal(SIGPIPE, SIG_IGN);
        int pipeEnds[2];
        if (::pipe2(pipeEnds, O_CLOEXEC) != 0)
            return;
        std::vector<std::string> all = {VELMORA_HEADLESS_PATH};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        // The output files are emptied here, before the child exists: a wait that starts at once
        // must never read what an earlier game left in them.
        const int out = ::open(_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        const int err = ::open(_err.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        _pid = out >= 0 && err >= 0 ? ::fork() : -1;
        if (_pid == 0) {
            if (::dup2(pipeEnds[0], 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0)
                ::_exit(127);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        for (int fd : {out, err})
            if (fd >= 0)
                ::close(fd);
        ::close(pipeEnds[0]);
        _input = pipeEnds[1];
    }
    ~ChildGame()
    {
        if (_pid > 0 && !_ended) {
            ::kill(_pid, SIGKILL);
            ::waitpid(_pid, nullptr, 0);
        }
        CloseInput();
    }
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    bool Started() const { return _pid > 0 && _input >= 0; }

    void Send(const std::string& text)
    {
        for (std::size_t sent = 0; _input >= 0 && sent < text.size();) {
            ssize_t written = ::write(_input, text.data() + sent, text.size() - sent);
            if (written <= 0)
                return;
            sent += static_cast<std::size_t>(written);
        }
    }
    void CloseInput()
    {
        if (_input >= 0)
            ::close(_input);
        _input = -1;
    }

    // Waits (at most `timeout`) until the standard output, or the error output, holds `fragment`.
    bool WaitFor(const std::string& fragment, bool errorOutput = false,
        std::chrono::milliseconds timeout = std::chrono::seconds(30)) const
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < deadline) {
            if (ReadFile(errorOutput ? _err : _out).find(fragment) != std::string::npos)
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return false;
    }

    void Signal(int signal) const
    {
        if (_pid > 0 && !_ended)
            ::kill(_pid, signal);
    }

    // Closes the input and waits for the end, at most `timeout`; none when the game did not end in
    // time (it is killed when the test ends).
    std::optional<RunResult> FinishWithin(std::chrono::milliseconds timeout)
    {
        CloseInput();
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        int status = 0;
        while (_pid > 0 && ::waitpid(_pid, &status, WNOHANG) != _pid) {
            if (std::chrono::steady_clock::now() >= deadline)
                return std::nullopt;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return Collect(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }

    // Closes the input and waits for the end.
    RunResult Finish()
    {
        CloseInput();
        int status = 0;
        const bool waited = _pid > 0 && ::waitpid(_pid, &status, 0) == _pid;
        return Collect(waited && WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    }

private:
    RunResult Collect(int exitStatus)
    {
        _ended = true;
        RunResult result;
        result.Status = exitStatus;
        result.Out = ReadFile(_out);
        result.Err = ReadFile(_err);
        return result;
    }

    std::string _out;
    std::string _err;
    pid_t _pid = -1;
    int _input = -1;
    bool _ended = false;
};

class HeadlessProcessTest : public ::testing::Test {
public:
    static std::string Read(const fs::path& path) { return ReadFile(path); }

protected:
    fs::path Dir;
    // Put before the executable by Run (for example to run it as another user).
    std::vector<std::string> CommandPrefix;

    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        Dir = fs::temp_directory_path() / ("velmora_headless_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(Dir);
        fs::create_directories(Dir);
    }

    void TearDown() override { fs::remove_all(Dir); }

    std::string DataDir() const { return (Dir / "data").string(); }

    std::string Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(Dir / name, std::ios::binary) << text;
        return (Dir / name).string();
    }

    static std::string Quote(const std::string& text)
    {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    // Runs the executable with the arguments and `input` on its standard input.
    RunResult Run(const std::vector<std::string>& args, const std::string& input = "") const
    {
        const std::string in = Write("stdin", input);
        std::string command;
        for (const std::string& word : CommandPrefix)
            command += Quote(word) + " ";
        command += Quote(VELMORA_HEADLESS_PATH);
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        command
            += " < " + Quote(in) + " > " + Quote((Dir / "stdout").string()) + " 2> " + Quote((Dir / "stderr").string());
        RunResult result;
        const int status = std::system(command.c_str());
        result.Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.Out = Read(Dir / "stdout");
        result.Err = Read(Dir / "stderr");
        return result;
    }

    // The options of a script run on the manual clock in the data folder.
    static std::vector<std::string> ScriptOptions(const std::string& dataDir, std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = {"--data-dir", dataDir, "--clock", "1800000000", "--script", "-"};
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    }

    // A script run on the manual clock in this test's data folder.
    RunResult RunScript(const std::string& script, std::vector<std::string> extra = {}) const
    {
        return Run(ScriptOptions(DataDir(), std::move(extra)), script);
    }

    // A game started on the data folder, reading its script from the test while it runs.
    std::unique_ptr<ChildGame> Start(const std::string& dataDir, const std::string& name) const
    {
        return std::make_unique<ChildGame>(ScriptOptions(dataDir), Dir / name);
    }
};

} // namespace Velmora::Testing
