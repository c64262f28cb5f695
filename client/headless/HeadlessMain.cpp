// The headless game: the client's root component on a frame host without a window. It loads the
// stored save (or the clean game data), runs the logic tick at a fixed frame step for a given
// time, and saves on exit (also on SIGINT / SIGTERM).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/shell/GameMaster.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

struct Options {
    double Seconds = 5.0;
    double Step = 1.0 / 60.0;
    bool Paced = true;
    std::string DataDir;
    std::optional<double> Clock;
    std::string Script;
};

Platform::HeadlessRunner* g_runner = nullptr;

void OnSignal(int)
{
    if (g_runner)
        g_runner->RequestStop();
}

void PrintUsage()
{
    std::puts("usage: velmora_headless [--seconds N] [--step S] [--fast] [--clock T0] [--data-dir DIR]\n"
              "  --seconds N    run for N seconds of game time (default 5)\n"
              "  --step S       fixed frame step in seconds (default 1/60)\n"
              "  --fast         do not wait for the wall clock between frames\n"
              "  --clock T0     the device clock at start (seconds since the epoch); it then advances\n"
              "                 only with the frames (also the case with --fast)\n"
              "  --data-dir DIR where the device store lives (default $XDG_DATA_HOME/velmora)\n"
              "  --script FILE  run the commands of FILE ('-' for standard input) instead of --seconds;\n"
              "                 the clock then moves only with 'advance' (see client/shell/ScriptRunner.hpp)");
}

bool ParseNumber(const char* text, double& out)
{
    char* end = nullptr;
    double value = std::strtod(text, &end);
    if (end == text || *end != '\0' || !(value >= 0))
        return false;
    out = value;
    return true;
}

// Answers false (after printing why) when the arguments are not understood.
bool ParseOptions(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto next = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (arg == "--help" || arg == "-h") {
            PrintUsage();
            std::exit(0);
        } else if (arg == "--fast") {
            options.Paced = false;
        } else if (arg == "--clock") {
            const char* value = next();
            double number = 0;
            if (!value || !ParseNumber(value, number)) {
                std::fputs("--clock needs seconds since the epoch\n", stderr);
                return false;
            }
            options.Clock = number;
        } else if (arg == "--seconds" || arg == "--step") {
            const char* value = next();
            double number = 0;
            if (!value || !ParseNumber(value, number) || (arg == "--step" && number <= 0)) {
                std::fprintf(stderr, "%s needs a positive number\n", argv[i - (value ? 1 : 0)]);
                return false;
            }
            (arg == "--seconds" ? options.Seconds : options.Step) = number;
        } else if (arg == "--script") {
            const char* value = next();
            if (!value || !*value) {
                std::fputs("--script needs a file (or - for standard input)\n", stderr);
                return false;
            }
            options.Script = value;
            options.Paced = false;
        } else if (arg == "--data-dir") {
            const char* value = next();
            if (!value || !*value) {
                std::fputs("--data-dir needs a directory\n", stderr);
                return false;
            }
            options.DataDir = value;
        } else {
            std::fprintf(stderr, "unknown option: %s\n", argv[i]);
            PrintUsage();
            return false;
        }
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;

    if (!options.DataDir.empty())
        Platform::DeviceInfo::SetDataDirectory(options.DataDir);
    std::shared_ptr<Platform::KeyValueStore> store
        = Platform::SqliteKeyValueStore::Open(Platform::SqliteKeyValueStore::DefaultPath());
    if (!store) {
        std::fputs("cannot open the device store; see the log above\n", stderr);
        return 1;
    }
    Platform::DeviceStore::Install(store);

    int exitCode = 0;
    {
        // The device clock is real time while paced; otherwise it moves only with the frames.
        std::shared_ptr<Platform::ManualClock> manualClock;
        std::shared_ptr<Platform::IClock> utcClock;
        if (options.Clock || !options.Paced) {
            manualClock = std::make_shared<Platform::ManualClock>(options.Clock.value_or(Platform::UtcClock().Now()));
            utcClock = manualClock;
        }
        Platform::FrameHost host(nullptr, utcClock);
        host.MakeCurrent();

        Platform::SceneObject* root = host.CreateObject("GameMaster");
        auto* game = root->AddComponent<Velmora::GameMaster>();
        if (!game || !game->LoadSave()) {
            std::fputs("the game could not be loaded; see the log above\n", stderr);
            exitCode = 1;
        } else {
            QuorlinLogic::GameManager::EnableUpdate();
            Platform::HeadlessRunner runner(host, options.Step);
            runner.SetPaced(options.Paced);
            if (manualClock)
                runner.SetAdvancedClock(manualClock);
            g_runner = &runner;
            std::signal(SIGINT, OnSignal);
            std::signal(SIGTERM, OnSignal);

            Harrowby::Log::Info("Headless game started");
            if (!options.Script.empty()) {
                Velmora::ScriptRunner script(runner, std::cout, std::cerr);
                std::ifstream file;
                if (options.Script != "-") {
                    file.open(options.Script);
                    if (!file)
                        std::fprintf(stderr, "cannot read the script %s\n", options.Script.c_str());
                }
                int failures = options.Script == "-" ? script.Run(std::cin) : (file ? script.Run(file) : 1);
                exitCode = failures == 0 ? 0 : 1;
            } else {
                std::uint64_t frames = runner.RunSeconds(options.Seconds);
                Harrowby::Log::Info("Headless game ran " + std::to_string(frames) + " frames, stopping");
            }
            g_runner = nullptr;
            game->OnApplicationQuit();
        }
        root->DestroyImmediate();
        Harrowby::GameMaster::Shutdown();
    }
    Platform::DeviceStore::Install(nullptr);
    return exitCode;
}
