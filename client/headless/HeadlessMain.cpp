// The headless host: starts the engine library on a frame host without a window, runs frames at
// a fixed step for a given time and exits cleanly (also on SIGINT / SIGTERM).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/kv/SqliteKeyValueStore.hpp"

namespace {

struct Options {
    double Seconds = 5.0;
    double Step = 1.0 / 60.0;
    bool Paced = true;
    std::string DataDir;
};

Platform::HeadlessRunner* g_runner = nullptr;

void OnSignal(int)
{
    if (g_runner)
        g_runner->RequestStop();
}

void PrintUsage()
{
    std::puts("usage: velmora_headless [--seconds N] [--step S] [--fast] [--data-dir DIR]\n"
              "  --seconds N    run for N seconds of game time (default 5)\n"
              "  --step S       fixed frame step in seconds (default 1/60)\n"
              "  --fast         do not wait for the wall clock between frames\n"
              "  --data-dir DIR where the device store lives (default $XDG_DATA_HOME/velmora)");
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
        } else if (arg == "--seconds" || arg == "--step") {
            const char* value = next();
            double number = 0;
            if (!value || !ParseNumber(value, number) || (arg == "--step" && number <= 0)) {
                std::fprintf(stderr, "%s needs a positive number\n", argv[i - (value ? 1 : 0)]);
                return false;
            }
            (arg == "--seconds" ? options.Seconds : options.Step) = number;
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
        Platform::FrameHost host;
        host.MakeCurrent();
        Harrowby::GameMaster::Initialize(std::make_shared<Harrowby::JsonSerializer>());

        Platform::HeadlessRunner runner(host, options.Step);
        runner.SetPaced(options.Paced);
        g_runner = &runner;
        std::signal(SIGINT, OnSignal);
        std::signal(SIGTERM, OnSignal);

        Harrowby::Log::Info("Headless host started");
        std::uint64_t frames = runner.RunSeconds(options.Seconds);
        Harrowby::Log::Info("Headless host ran " + std::to_string(frames) + " frames, stopping");

        g_runner = nullptr;
        Harrowby::GameMaster::Shutdown();
    }
    Platform::DeviceStore::Install(nullptr);
    return exitCode;
}
