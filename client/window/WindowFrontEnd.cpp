// The windowed game: the shared start-up of the headless game, with the first screen on the UI and
// an SDL window (or an offscreen picture) around it, and the UI's script commands. Options of its
// own: --offscreen, --screen WxH, --minimized and --loading-shot FILE.
#include <charconv>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "client/services/DesktopLinks.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameFrontEnd.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/GameOptions.hpp"
#include "client/shell/ScriptCommands.hpp"
#include "client/shell/ScriptRunner.hpp"
#include "client/shell/UiScriptCommands.hpp"
#include "client/ui/economy/TutorialOverlay.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "platform/audio/AudioDevice.hpp"
#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/frame/HeadlessRunner.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/sdl/SdlAudioDevice.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiDriver.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

bool ParseSize(std::string_view text, int& width, int& height)
{
    const std::size_t x = text.find('x');
    if (x == std::string_view::npos)
        return false;
    auto [endW, errorW] = std::from_chars(text.data(), text.data() + x, width);
    auto [endH, errorH] = std::from_chars(text.data() + x + 1, text.data() + text.size(), height);
    return errorW == std::errc() && errorH == std::errc() && endW == text.data() + x
        && endH == text.data() + text.size() && width >= 90 && width <= 8192 && height >= 160 && height <= 8192;
}

class WindowFrontEnd final : public GameFrontEnd {
public:
    const char* ProgramName() const override { return "velmora"; }

    bool TakeOptions(std::vector<const char*>& args, std::ostream& err) override
    {
        std::vector<const char*> rest;
        for (std::size_t i = 0; i < args.size(); ++i) {
            std::string_view arg = args[i];
            if (arg == "--offscreen") {
                _options.Offscreen = true;
            } else if (arg == "--minimized") {
                _minimized = true;
            } else if (arg == "--loading-shot") {
                if (i + 1 >= args.size() || std::string_view(args[i + 1]).empty()) {
                    err << "--loading-shot needs the FILE to write the picture to\n";
                    return false;
                }
                _loadingShot = args[++i];
            } else if (arg == "--screen") {
                if (i + 1 >= args.size() || !ParseSize(args[i + 1], _options.Width, _options.Height)) {
                    err << "--screen needs WIDTHxHEIGHT in pixels (90x160 to 8192x8192)\n";
                    return false;
                }
                ++i;
            } else {
                rest.push_back(args[i]);
            }
        }
        args = std::move(rest);
        return true;
    }

    // A desktop has a mail app: links go to its URL handler.
    std::shared_ptr<QuorlinLogic::ILinkService> MakeLinks() const override { return std::make_shared<DesktopLinks>(); }

    void PrintUsage(std::ostream& out) const override
    {
        out << "Window options:\n"
               "  --offscreen       draw without a window (the dummy video driver, the software renderer)\n"
               "  --screen WxH      the window's size in pixels (default: 9:16 at most 85% of the display's\n"
               "                    height; offscreen 1440x2560, which renders at 1080x1920)\n"
               "  --minimized       start minimised (as after Application::MoveToBack: nothing is drawn)\n"
               "  --loading-shot FILE\n"
               "                    write a PNG picture of the loading panel half-way through the start-up\n"
               "Script commands besides the headless game's: "
            << ScriptCommandNames(true) << " (see client/shell/ScriptCommands.cpp)\n";
    }

    bool Start(Platform::FrameHost& host, GameMaster& game, Platform::HeadlessRunner& runner) override
    {
        _runner = &runner;
        _ui = std::make_unique<Platform::UiSystem>(host);
        _window = Platform::SdlWindow::Open(_options, *_ui);
        if (!_window) {
            std::cerr << "the window cannot be opened; see the log above\n";
            return false;
        }
        // Drawings rasterised by an earlier start stay in the data folder's cache: the loading panel
        // and the first screen come without rasterising their SVG files again.
        _window->Renderer().SetRasterCache(
            (std::filesystem::path(Platform::DeviceInfo::DataDirectory()) / "cache" / "rasters").string());
        // The mixer; without an audio device the game keeps the same audio state silently.
        if (auto audio = Platform::SdlAudioDevice::Open(32))
            Platform::AudioDevice::Install(std::move(audio));
        // 60 frames a second, 30 with the low battery use setting.
        const Settings* settings = GameMaster::Settings();
        Platform::Screen::SetTargetFrameRate(settings && settings->IsLowBatteryUsageEnabled() ? 30 : 60);
        if (_minimized)
            _window->Minimize();
        Platform::Ref<GameMaster> root(&game);
        _window->OnApplicationPause().Add(this, [root](bool paused) {
            if (GameMaster* master = root.Get())
                master->OnApplicationPause(paused);
        });
        MainScreen::RegisterSprites();
        // The main screen wakes when the start-up ends (the root's OnLoadFinished), not under the
        // loading panel.
        if (Platform::SceneObject* screen = MainScreen::Build()) {
            screen->SetActive(false);
            game.SetGameScene(screen);
        }
        // The tutorial's arrows and hints over the screens and popups.
        TutorialOverlay::Build();
        _driver = std::make_unique<Platform::UiDriver>(*_ui);
        _commands = std::make_unique<UiScriptCommands>(*_driver, runner, &_window->Renderer());
        return true;
    }

    // The picture of the loading panel: the first frame drawn at half the start-up's progress or
    // more, while it still runs.
    void OnStartUpFrame(float progress) override
    {
        const Platform::SdlRenderer& renderer = _window->Renderer();
        if (!_firstFrameReported && renderer.FramesDrawn() > 0) {
            // The start-up benchmark times the start to this line.
            _firstFrameReported = true;
            Platform::LogSink::Write(Platform::LogLevel::Info,
                "First frame drawn: " + std::to_string(renderer.DrawingsRasterised()) + " drawings rasterised, "
                    + std::to_string(renderer.DrawingsFromCache()) + " from the raster cache");
        }
        if (_loadingShot.empty() || _loadingShotTaken || progress < 0.5f || progress >= 1.0f)
            return;
        _loadingShotTaken = true;
        if (!_window->Renderer().Screenshot(_loadingShot))
            std::cerr << "no picture of the loading panel was written; see the log above\n";
    }

    void ExtendScript(ScriptRunner& script) override { _commands->AttachTo(script); }

    std::optional<int> Run(const GameOptions&, std::shared_ptr<Platform::ManualClock> clock) override
    {
        if (_window->IsOffscreen())
            return std::nullopt; // as headless: --seconds of frames, each one drawn
        _window->RunLoop([this] { return !_runner->QuitRequested(); }, std::move(clock));
        return 0;
    }

    // The window and the UI's hooks go while the host lives; the screens go with the host.
    void Stop() override
    {
        _commands.reset();
        _driver.reset();
        _window.reset();
        _ui.reset();
        Platform::AudioDevice::Install(nullptr);
    }

    ~WindowFrontEnd() override { Stop(); }

private:
    Platform::SdlWindowOptions _options;
    bool _minimized = false;
    std::string _loadingShot;
    bool _loadingShotTaken = false;
    bool _firstFrameReported = false;
    Platform::HeadlessRunner* _runner = nullptr;
    std::unique_ptr<Platform::UiSystem> _ui;
    std::unique_ptr<Platform::SdlWindow> _window;
    std::unique_ptr<Platform::UiDriver> _driver;
    std::unique_ptr<UiScriptCommands> _commands;
};

} // namespace

std::unique_ptr<GameFrontEnd> MakeFrontEnd()
{
    return std::make_unique<WindowFrontEnd>();
}

} // namespace Velmora
