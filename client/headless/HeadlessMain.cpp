// The headless game: the client's root component on a frame host without a window. It loads the
// stored save (or the clean game data, or a given save), runs the logic tick at a fixed frame step
// for a given time, a command script or the automatic player, and saves on exit (also on SIGINT /
// SIGTERM). Exit status: 0 done, 1 the game failed (no load, another game on the data folder, a
// store that cannot be written, a failed save or command, a stalled automatic play), 2 the
// arguments are not understood.
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "client/services/BuildSettings.hpp"
#include "client/shell/AutoPlayer.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/ConsoleAlerts.hpp"
#include "client/shell/DataFolder.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/SaveLoader.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/items/LootRandom.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/http/HttpClient.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

constexpr double DEFAULT_STEP = 1.0 / 60.0;
constexpr double DEFAULT_AUTOPLAY_STEP = 0.1;

struct Options {
    double Seconds = 5.0;
    std::optional<double> Step;
    bool Paced = true;
    std::string DataDir;
    std::optional<double> Clock;
    std::string Script;
    std::string GameData;
    std::string Save;
    std::optional<double> AutoplayHours;
    Velmora::AutoPlayer::Parameters Autoplay;
    // The seed of loot draws and gift picks; none: the process generator's own seed.
    std::optional<std::uint64_t> Seed;
    // The backend's base address for every build kind; empty: the build's own.
    std::string Backend;
};

// The automatic player's runs repeat exactly unless another seed is given.
constexpr std::uint64_t DEFAULT_AUTOPLAY_SEED = 1;

Platform::HeadlessRunner* g_runner = nullptr;
Velmora::AutoPlayer* g_autoPlayer = nullptr;

void OnSignal(int)
{
    if (g_runner)
        g_runner->RequestStop();
    if (g_autoPlayer)
        g_autoPlayer->RequestStop();
}

void PrintUsage()
{
    std::puts("usage: velmora_headless [options]\n"
              "  --seconds N       run for N seconds of game time (default 5)\n"
              "  --dt S            fixed frame step in seconds (default 1/60; 0.1 with --autoplay);\n"
              "                    --step S is the same\n"
              "  --fast            do not wait for the wall clock between frames\n"
              "  --clock T0        the device clock at start (seconds since the epoch)\n"
              "  --data-dir DIR    where the device store lives (default $XDG_DATA_HOME/velmora)\n"
              "  --game-data FILE  clean game data to use instead of the packaged one (a fresh game\n"
              "                    and every big bang start from it)\n"
              "  --save FILE       start from this save text instead of the stored save\n"
              "  --script FILE     run the commands of FILE ('-' for standard input) instead of\n"
              "                    --seconds; the clock moves only with 'advance'\n"
              "                    (see client/shell/ScriptRunner.hpp)\n"
              "  --autoplay HOURS  play automatically for HOURS of game time, printing milestones\n"
              "                    (see client/shell/AutoPlayer.hpp)\n"
              "  --autoplay-set NAME=VALUE  set a parameter of the automatic player\n"
              "                    (TapsPerSecond, DecisionSeconds, SaveSeconds, BigBangPriceHours,\n"
              "                    BigBangNoAgeHours, StallHours)\n"
              "  --backend URL     the backend's base address (https://..., or http:// to a loopback\n"
              "                    host), instead of the build's; without any the game plays offline\n"
              "  --seed N          seed of the loot draws and gift picks, so that a run repeats exactly\n"
              "                    (default: seeded once from the device; 1 with --autoplay)\n"
              "With --clock, --fast, --script or --autoplay the device clock moves only with the frames.");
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
        } else if (arg == "--seconds" || arg == "--step" || arg == "--dt" || arg == "--autoplay") {
            const char* value = next();
            double number = 0;
            if (!value || !ParseNumber(value, number) || (arg != "--seconds" && number <= 0)) {
                std::fprintf(stderr, "%s needs a positive number\n", std::string(arg).c_str());
                return false;
            }
            if (arg == "--seconds")
                options.Seconds = number;
            else if (arg == "--autoplay")
                options.AutoplayHours = number;
            else
                options.Step = number;
        } else if (arg == "--seed") {
            const char* value = next();
            std::uint64_t seed = 0;
            const std::string_view text = value ? value : "";
            auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
            if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
                std::fputs("--seed needs a whole number of 0 or more\n", stderr);
                return false;
            }
            options.Seed = seed;
        } else if (arg == "--autoplay-set") {
            const char* value = next();
            std::string_view text = value ? value : "";
            std::size_t equals = text.find('=');
            double number = 0;
            if (equals == std::string_view::npos || !ParseNumber(std::string(text.substr(equals + 1)).c_str(), number)
                || !options.Autoplay.Set(text.substr(0, equals), number)) {
                std::fputs(
                    "--autoplay-set needs NAME=VALUE with a known parameter and a number of 0 or more\n", stderr);
                return false;
            }
        } else if (arg == "--game-data" || arg == "--save") {
            const char* value = next();
            if (!value || !*value) {
                std::fprintf(stderr, "%s needs a file\n", std::string(arg).c_str());
                return false;
            }
            (arg == "--save" ? options.Save : options.GameData) = value;
        } else if (arg == "--script") {
            const char* value = next();
            if (!value || !*value) {
                std::fputs("--script needs a file (or - for standard input)\n", stderr);
                return false;
            }
            options.Script = value;
            options.Paced = false;
        } else if (arg == "--backend") {
            const char* value = next();
            const std::string address = value ? value : "";
            Platform::Http::Exchange probe;
            probe.Url = address;
            if (address.empty() || !Platform::Http::HttpClient::Check(probe).empty()) {
                std::fputs("--backend needs an https:// address, or an http:// address of a loopback host\n", stderr);
                return false;
            }
            options.Backend = address;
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
    if (options.AutoplayHours && !options.Script.empty()) {
        std::fputs("--autoplay and --script cannot be used together\n", stderr);
        return false;
    }
    if (options.AutoplayHours)
        options.Paced = false;
    return true;
}

// Reads a save or game data file and checks that it is a save, before anything is stored.
std::optional<std::string> ReadSaveFile(const std::string& path, const char* what)
{
    std::optional<std::string> text = Platform::Resources::ReadWholeFile(path);
    if (!text) {
        std::fprintf(stderr, "cannot read the %s %s\n", what, path.c_str());
        return std::nullopt;
    }
    Velmora::SaveText save = Velmora::SaveText::Read(*text);
    if (!save.IsCompleteSave()) {
        std::fprintf(stderr, "the %s %s does not read as a save: %s\n", what, path.c_str(), save.Problem.c_str());
        return std::nullopt;
    }
    return text;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
        return 2;

    // Both files are checked before the device store is touched, so a bad one stores nothing.
    std::optional<std::string> saveText;
    if (!options.Save.empty() && !(saveText = ReadSaveFile(options.Save, "save")))
        return 1;
    if (!options.GameData.empty()) {
        std::optional<std::string> gameData = ReadSaveFile(options.GameData, "game data");
        if (!gameData)
            return 1;
        Velmora::Settings::SetCleanGameData(std::move(gameData));
    }
    const double step = options.Step.value_or(options.AutoplayHours ? DEFAULT_AUTOPLAY_STEP : DEFAULT_STEP);
    if (!options.Seed && options.AutoplayHours)
        options.Seed = DEFAULT_AUTOPLAY_SEED;
    if (options.Seed)
        QuorlinLogic::LootRandom::Seed(*options.Seed);

    if (!options.DataDir.empty())
        Platform::DeviceInfo::SetDataDirectory(options.DataDir);
    if (!options.Backend.empty())
        Velmora::BuildSettings::Current().UseBackend(options.Backend);
    // Alerts are lines on standard error.
    QuorlinLogic::AlertManager::Register(std::make_shared<Velmora::ConsoleAlerts>(std::cerr));
    // One game per data folder: the folder stays locked until the process ends.
    std::string folderError;
    std::unique_ptr<Velmora::DataFolder> folder = Velmora::DataFolder::Open(folderError);
    if (!folder) {
        std::fprintf(stderr, "%s\n", folderError.c_str());
        return 1;
    }
    Platform::DeviceStore::Install(folder->Store());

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
        if (!game || !(saveText ? game->LoadSaveText(*saveText) : game->LoadSave())) {
            std::fputs("the game could not be loaded; see the log above\n", stderr);
            exitCode = 1;
        } else {
            QuorlinLogic::GameManager::EnableUpdate();
            Platform::HeadlessRunner runner(host, step);
            runner.SetPaced(options.Paced);
            if (manualClock)
                runner.SetAdvancedClock(manualClock);
            g_runner = &runner;
            std::signal(SIGINT, OnSignal);
            std::signal(SIGTERM, OnSignal);

            Harrowby::Log::Info("Headless game started");
            if (options.AutoplayHours) {
                Velmora::AutoPlayer player(runner, std::cout, options.Autoplay);
                g_autoPlayer = &player;
                exitCode = player.Play(*options.AutoplayHours * 3600.0) ? 0 : 1;
                g_autoPlayer = nullptr;
            } else if (!options.Script.empty()) {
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
            if (QuorlinLogic::GameManager::FailedSaves() > 0) {
                std::fprintf(stderr, "the game could not be saved %d times; see the log above\n",
                    QuorlinLogic::GameManager::FailedSaves());
                exitCode = 1;
            }
        }
        root->DestroyImmediate();
        Harrowby::GameMaster::Shutdown();
    }
    Platform::DeviceStore::Install(nullptr);
    return exitCode;
}
