// The headless game: the client's root component on a frame host without a window. It loads the
// stored save (or the clean game data, or a given save), runs the logic tick at a fixed frame step
// for a given time, a command script or the automatic player, and saves on exit (also on SIGINT /
// SIGTERM, which end any run within a second). Options are parsed and checked by GameOptions.
// Exit status: 0 done, 1 the game failed (no load, another game on the data folder, a store that
// cannot be written, a failed save or command, a stalled automatic play), 2 the arguments are not
// understood.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "client/services/BuildSettings.hpp"
#include "client/services/KeptLinks.hpp"
#include "client/services/ServicesConfig.hpp"
#include "client/shell/AutoPlayer.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/ConsoleAlerts.hpp"
#include "client/shell/DataFolder.hpp"
#include "client/shell/GameFrontEnd.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/GameOptions.hpp"
#include "client/shell/LoadingPanelBehaviour.hpp"
#include "client/shell/SaveLoader.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "client/ui/social/FramesManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/Log.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/items/LootRandom.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"

namespace {

constexpr double DEFAULT_STEP = 1.0 / 60.0;
constexpr double DEFAULT_AUTOPLAY_STEP = 0.1;

// The automatic player's runs repeat exactly unless another seed is given.
constexpr std::uint64_t DEFAULT_AUTOPLAY_SEED = 1;

// What a signal handler may touch: lock-free flags, and the runs it asks to end.
volatile std::sig_atomic_t g_signalled = 0;
Platform::HeadlessRunner* volatile g_runner = nullptr;
Velmora::AutoPlayer* volatile g_autoPlayer = nullptr;

void OnSignal(int)
{
    g_signalled = 1;
    if (Platform::HeadlessRunner* runner = g_runner)
        runner->RequestQuit();
    if (Velmora::AutoPlayer* player = g_autoPlayer)
        player->RequestStop();
}

// SIGINT and SIGTERM end whatever runs after its frame; the game then saves and ends. Installed
// without SA_RESTART, so a wait for input returns at once.
void InstallSignalHandlers()
{
    struct sigaction action { };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

// Opens the script file before anything is stored: a missing file, a folder or a file that cannot
// be read is an argument that is not understood. Answers the descriptor (0 for standard input) or
// -1 after printing why.
int OpenScript(const std::string& path)
{
    if (path == "-")
        return STDIN_FILENO;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info { };
    if (fd < 0 || ::fstat(fd, &info) != 0 || S_ISDIR(info.st_mode)) {
        std::fprintf(
            stderr, "cannot read the script %s: %s\n", path.c_str(), fd >= 0 ? "it is a folder" : std::strerror(errno));
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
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

// The stand-ins' configuration of the data folder: the services file when there is one (a file
// that cannot be read or used leaves the defaults, after an error line).
void UseServicesFile(const std::string& named)
{
    const std::string dataDir = Platform::DeviceInfo::DataDirectory();
    Velmora::ServicesConfig services = Velmora::ServicesConfig::ForDataDirectory(dataDir);
    const std::string path = named.empty()
        ? (std::filesystem::path(dataDir) / Velmora::ServicesConfig::DEFAULT_FILE_NAME).string()
        : named;
    if (std::optional<std::string> text = Platform::Resources::ReadWholeFile(path))
        services = Velmora::ServicesConfig::Parse(*text, services, dataDir);
    else if (!named.empty())
        Platform::LogSink::Write(Platform::LogLevel::Error,
            "The services file " + named + " cannot be read; the services run with their defaults");
    Velmora::ServicesConfig::SetCurrent(std::move(services));
}

// The least real time a frame of the start-up sequence takes (see RunStartUp).
constexpr std::chrono::microseconds START_UP_FRAME_PAUSE{100};

// Runs the start-up sequence: frames of the game's step with the device clock held, until the
// loading panel finished its first load (or found that no save can be loaded safely). Answers
// whether the game was loaded; `interrupted` tells that a signal ended the sequence.
bool RunStartUp(Platform::FrameHost& host, Velmora::GameMaster& game, Velmora::GameFrontEnd& frontEnd, double step,
    bool& interrupted)
{
    interrupted = false;
    game.InitializeLoading();
    // The waits of the sequence end within about 80 s of its own time; twice that is the bound.
    const std::uint64_t limit = static_cast<std::uint64_t>(160.0 / step) + 1000;
    for (std::uint64_t frame = 0; frame < limit; ++frame) {
        const Velmora::LoadingPanelBehaviour* panel = Velmora::LoadingPanelBehaviour::Instance();
        if (!panel || panel->LoadFailed())
            return false;
        if (panel->LoadsFinished() > 0)
            return true;
        if (g_signalled) {
            interrupted = true;
            return false;
        }
        host.RunFrame(step);
        const std::vector<float>& progress = panel->ProgressLog();
        frontEnd.OnStartUpFrame(progress.empty() ? 0.0f : progress.back());
        // The services answer on their workers: let them run. The waits of the sequence count
        // frames of the held clock, so a frame that costs next to nothing would let a wait for
        // an answer (a log-in: 15 s of its own time) run out in a few milliseconds of real
        // time; a short pause per frame keeps that much real time for the answer.
        std::this_thread::sleep_for(START_UP_FRAME_PAUSE);
    }
    std::fputs("the start-up sequence did not end\n", stderr);
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    // The executable's own additions (the window's options, screens and loop; none headless).
    std::unique_ptr<Velmora::GameFrontEnd> frontEnd = Velmora::MakeFrontEnd();
    std::vector<const char*> arguments(argv + 1, argv + argc);
    if (!frontEnd->TakeOptions(arguments, std::cerr)) {
        std::fputs("(--help lists the options)\n", stderr);
        return 2;
    }
    std::optional<Velmora::GameOptions> parsed = Velmora::GameOptions::Parse(arguments, std::cerr);
    if (!parsed) {
        std::fputs("(--help lists the options)\n", stderr);
        return 2;
    }
    Velmora::GameOptions& options = *parsed;
    if (options.Help) {
        Velmora::GameOptions::PrintUsage(std::cout, frontEnd->ProgramName());
        frontEnd->PrintUsage(std::cout);
        return 0;
    }
    InstallSignalHandlers();
    int scriptFd = -1;
    if (!options.Script.empty() && (scriptFd = OpenScript(options.Script)) < 0)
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
    // Alerts are lines on standard error (and, once the shell's layer is built, on its toast).
    auto consoleAlerts = std::make_shared<Velmora::ConsoleAlerts>(std::cerr);
    QuorlinLogic::AlertManager::Register(consoleAlerts);
    // The headless game keeps links, never shows them; the window hands them to the desktop.
    QuorlinLogic::Links::Register(frontEnd->MakeLinks());
    // One game per data folder: the folder stays locked until the process ends.
    std::string folderError;
    std::unique_ptr<Velmora::DataFolder> folder = Velmora::DataFolder::Open(folderError);
    if (!folder) {
        std::fprintf(stderr, "%s\n", folderError.c_str());
        return 1;
    }
    Platform::DeviceStore::Install(folder->Store());
    UseServicesFile(options.Services);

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
        root->AddComponent<Velmora::FramesManager>();
        auto* game = root->AddComponent<Velmora::GameMaster>();
        Platform::HeadlessRunner runner(host, step);
        runner.SetPaced(options.Paced);
        if (manualClock)
            runner.SetAdvancedClock(manualClock);
        g_runner = &runner;
        if (g_signalled)
            runner.RequestQuit();
        bool frontEndStarted = false;
        bool loaded = false;
        bool interrupted = false;
        if (game) {
            if (saveText)
                game->SetGivenSave(*saveText);
            // The shell's layer: the loading panel, the popups it spawns, the alert toast, the
            // banner, the transition and the input blockers.
            Velmora::ShellScreen::BuildForStartUp(consoleAlerts);
            // The window opens first: the start-up runs behind its loading panel.
            frontEndStarted = frontEnd->Start(host, *game, runner);
            if (frontEndStarted)
                loaded = RunStartUp(host, *game, *frontEnd, step, interrupted);
        }
        if (frontEndStarted && !loaded) {
            frontEnd->Stop();
            g_runner = nullptr;
        }
        if (interrupted) {
            // A signal asked the game to end before it was loaded: nothing was played or stored.
            std::fputs("the start-up was interrupted by a signal; nothing was stored\n", stderr);
        } else if (!game || (frontEndStarted && !loaded)) {
            std::fputs("the game could not be loaded; see the log above\n", stderr);
            exitCode = 1;
        } else {
            Harrowby::Log::Info("Headless game started");
            if (!frontEndStarted) {
                exitCode = 1;
            } else if (options.AutoplayHours) {
                Velmora::AutoPlayer player(runner, std::cout, options.Autoplay);
                g_autoPlayer = &player;
                exitCode = player.Play(*options.AutoplayHours * 3600.0) ? 0 : 1;
                g_autoPlayer = nullptr;
            } else if (scriptFd >= 0) {
                Velmora::ScriptRunner script(runner, std::cout, std::cerr);
                frontEnd->ExtendScript(script);
                exitCode = script.Run(scriptFd) == 0 ? 0 : 1;
            } else if (std::optional<int> played = frontEnd->Run(options, manualClock)) {
                exitCode = *played;
            } else {
                std::uint64_t frames = runner.RunSeconds(options.Seconds);
                Harrowby::Log::Info("Headless game ran " + std::to_string(frames) + " frames, stopping");
            }
            frontEnd->Stop();
            g_runner = nullptr;
            if (g_signalled)
                Harrowby::Log::Info("Headless game stopping on a signal; saving");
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
    if (scriptFd > STDIN_FILENO)
        ::close(scriptFd);
    return exitCode;
}
