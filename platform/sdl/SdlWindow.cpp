/*
 * Puts an SDL2 window, or a hidden one on the dummy driver, at both ends of the UI's frame: events
 * go in and the draw list comes out. Open builds the SDL window, SDL renderer, fonts and drawing
 * object in that order, then hooks Poll and Render into the frame host, so RunLoop only has to run
 * frames and pace them. Poll sets the quit, minimised and hidden flags that Render and RunLoop
 * read. UpdateSize sets the render size by which pointer positions are scaled. The destructor
 * unhooks everything before it frees what the hooks use.
 */
#include "platform/sdl/SdlWindow.hpp"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/device/DeviceInfo.hpp"
#include "platform/frame/Clocks.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/sdl/SdlFonts.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Platform {
namespace {

// Both sides lie above the limits in RenderSizeFor, so a default offscreen picture is rendered at
// 1080 by 1920.
constexpr int OFFSCREEN_WIDTH = 1440;
constexpr int OFFSCREEN_HEIGHT = 2560;

// Letters and digits are mapped by their distance from the first one, so Key must keep A to Z and
// Num0 to Num9 in unbroken order: SDLK_c becomes Key::A + 2. A code without a match gives none,
// and Poll then drops the key.
std::optional<Key> KeyOf(SDL_Keycode code)
{
    switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
        return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return Key::Return;
    case SDLK_BACKSPACE:
        return Key::Backspace;
    case SDLK_DELETE:
        return Key::Delete;
    case SDLK_TAB:
        return Key::Tab;
    case SDLK_SPACE:
        return Key::Space;
    case SDLK_LEFT:
        return Key::Left;
    case SDLK_RIGHT:
        return Key::Right;
    case SDLK_UP:
        return Key::Up;
    case SDLK_DOWN:
        return Key::Down;
    case SDLK_HOME:
        return Key::Home;
    case SDLK_END:
        return Key::End;
    default:
        break;
    }
    if (code >= SDLK_a && code <= SDLK_z)
        return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Num0) + (code - SDLK_0));
    return std::nullopt;
}

} // namespace

// Both sides must be above the limit: 1440 by 2560 becomes 1080 by 1920 and 721 by 1281 becomes
// 540 by 960, while 720 by 1280 or 1000 by 1200 stay as they are.
std::pair<int, int> SdlWindow::RenderSizeFor(int width, int height)
{
    if (width > 720 && height > 1280)
        return {static_cast<int>(width * 0.75), static_cast<int>(height * 0.75)};
    return {width, height};
}

// The height leads, and the width takes over only when the result is too wide. A 1920 by 1080
// display gives height 918 and width 516; a 400 by 1000 one first gives 478 by 850, which is too
// wide, and so ends at 340 by 604. Multiplying before dividing keeps the whole-number ratio from
// collapsing to 0 or 1.
std::pair<int, int> SdlWindow::FitPortrait(int displayWidth, int displayHeight)
{
    int height = static_cast<int>(displayHeight * 0.85);
    int width = height * 9 / 16;
    if (width > displayWidth) {
        width = static_cast<int>(displayWidth * 0.85);
        height = width * 16 / 9;
    }
    return {std::max(width, 90), std::max(height, 160)};
}

// From the moment the window object exists, an early return destroys it, so the destructor has to
// cope with whatever members are still null at that point.
std::unique_ptr<SdlWindow> SdlWindow::Open(const SdlWindowOptions& options, UiSystem& ui)
{
    // SDL picks its video driver during initialisation, so this hint has to come before
    // SDL_InitSubSystem.
    if (options.Offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    // A phone game: the pointer is the mouse or the first finger, each once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With the button trapped, Android's back key arrives as SDLK_AC_BACK, which KeyOf turns into
    // Escape, instead of the system acting on it.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // RunLoop sleeps until each frame's time itself; waiting for the display as well would pace
    // the frames twice.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        LogSink::Write(LogLevel::Error, std::string("SDL cannot start its video: ") + SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG);
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->_ui = &ui;
    window->_offscreen = options.Offscreen;
    int width = options.Width;
    int height = options.Height;
    // One missing side discards the other too: 800 by 0 is fitted to the display, not kept 800
    // wide.
    if (width <= 0 || height <= 0) {
        if (options.Offscreen) {
            width = OFFSCREEN_WIDTH;
            height = OFFSCREEN_HEIGHT;
        } else {
            SDL_DisplayMode mode{};
            // Without a usable display mode a 1280 by 1024 display is assumed, which FitPortrait
            // turns into a window of 489 by 870.
            if (SDL_GetDesktopDisplayMode(0, &mode) != 0 || mode.w <= 0 || mode.h <= 0) {
                mode.w = 1280;
                mode.h = 1024;
            }
            std::tie(width, height) = FitPortrait(mode.w, mode.h);
            DeviceInfo::SetDisplayHeight(mode.h);
        }
    }
    // With high DPI allowed, the output in pixels can be larger than the window's own size, so
    // UpdateSize asks the renderer for the output while ToScreen divides by the window size.
    const Uint32 flags = options.Offscreen ? SDL_WINDOW_HIDDEN : (SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    window->_window
        = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window->_window) {
        LogSink::Write(LogLevel::Error, std::string("The window cannot be opened: ") + SDL_GetError());
        return nullptr;
    }
    // Offscreen skips this attempt and falls to the software renderer below, as does a window
    // whose accelerated renderer cannot be made. Both ask for target textures because SdlRenderer
    // draws its frames into one.
    if (!options.Offscreen)
        window->_sdlRenderer
            = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!window->_sdlRenderer)
        window->_sdlRenderer
            = SDL_CreateRenderer(window->_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!window->_sdlRenderer) {
        LogSink::Write(LogLevel::Error, std::string("No renderer for the window: ") + SDL_GetError());
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window->_sdlRenderer, &info);
    window->_rendererName = info.name ? info.name : "?";
    window->_fonts = SdlFonts::Open();
    if (!window->_fonts)
        return nullptr;
    // SdlRenderer keeps a reference to the fonts, so they are opened before it and must outlive
    // it.
    window->_renderer = std::make_unique<SdlRenderer>(window->_sdlRenderer, *window->_fonts);
    // The fonts measure text while the window lives (the window owns them: the metrics hold a
    // non-owning share).
    TextMetrics::Install(std::shared_ptr<ITextMetrics>(std::shared_ptr<void>(), window->_fonts.get()));
    // Needs _renderer to exist, and runs before the hooks are set so that the first frame already
    // has a screen size.
    window->UpdateSize();
    Screen::SetVSync(false);
    SDL_StartTextInput();
    // The hooks keep a plain pointer, which stays valid when the unique_ptr is moved to the
    // caller; the destructor removes them before the object goes.
    SdlWindow* raw = window.get();
    Application::SetMoveToBackHandler([raw] { raw->Minimize(); });
    FrameHost& host = ui.Host();
    host.SetHook(FramePhase::Poll, [raw](FrameHost&) { raw->Poll(); });
    host.SetHook(FramePhase::Render, [raw](FrameHost&) { raw->Render(); });
    LogSink::Write(LogLevel::Info,
        "Window " + std::to_string(width) + "x" + std::to_string(height) + ", rendering "
            + std::to_string(raw->_renderWidth) + "x" + std::to_string(raw->_renderHeight) + " with "
            + raw->_rendererName);
    return window;
}

// The order matters. Hooks, handler and text metrics lead into this object, so they are cleared
// first; then the drawing object goes before the fonts and the SDL renderer it uses, and the SDL
// window goes last.
SdlWindow::~SdlWindow()
{
    if (_ui) {
        _ui->Host().SetHook(FramePhase::Poll, {});
        _ui->Host().SetHook(FramePhase::Render, {});
    }
    Application::SetMoveToBackHandler({});
    TextMetrics::Install(nullptr);
    _renderer.reset();
    _fonts.reset();
    if (_sdlRenderer)
        SDL_DestroyRenderer(_sdlRenderer);
    if (_window)
        SDL_DestroyWindow(_window);
    // Balances the SDL_InitSubSystem in Open, since SDL counts the starts of each subsystem.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Screen and drawing object get the same size, so the UI's coordinates are the picture's pixels.
// An output side of 0 counts as 1, which keeps the render size from becoming zero.
void SdlWindow::UpdateSize()
{
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(_sdlRenderer, &outputWidth, &outputHeight);
    std::tie(_renderWidth, _renderHeight) = RenderSizeFor(std::max(1, outputWidth), std::max(1, outputHeight));
    Screen::SetSize(_renderWidth, _renderHeight);
    Screen::SetSafeArea({0.0f, 0.0f, static_cast<float>(_renderWidth), static_cast<float>(_renderHeight)});
    _renderer->SetSize(_renderWidth, _renderHeight);
}

// Scales from window units to the render size and turns y to count from the bottom. In a 720 by
// 1280 window rendered at 1080 by 1920, the point (360, 320) becomes (540, 1440). False means the
// window has no area to divide by, and Poll then drops the event.
bool SdlWindow::ToScreen(float x, float y, float& sx, float& sy) const
{
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(_window, &width, &height);
    if (width <= 0 || height <= 0)
        return false;
    sx = x * static_cast<float>(_renderWidth) / static_cast<float>(width);
    sy = static_cast<float>(_renderHeight) - y * static_cast<float>(_renderHeight) / static_cast<float>(height);
    return true;
}

// Listeners hear only changes: entering the background sends two SDL events but one call. The flag
// is set before the call, so a listener that asks for the same state again causes no second round.
void SdlWindow::Pause(bool paused)
{
    if (_paused == paused)
        return;
    _paused = paused;
    _onPause.Invoke(paused);
}

void SdlWindow::Minimize()
{
    if (_window)
        SDL_MinimizeWindow(_window);
    // A window manager may not report it back (and there is none offscreen).
    _minimized = true;
    Pause(true);
}

// Empties the whole event queue each frame, so input is with the UI in the frame that found it.
void SdlWindow::Poll()
{
    Input& input = _ui->Input();
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        float x = 0.0f;
        float y = 0.0f;
        switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            // SDL_QUIT and SDL_APP_TERMINATING may both come, but the listeners are called once.
            // RequestQuit sets the same flag without calling them.
            if (!_quit) {
                _quit = true;
                _onQuit.Invoke();
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            Pause(true);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            Pause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
            case SDL_WINDOWEVENT_RESIZED:
                // A resize by the user sends both events; the second only sets the same size
                // again.
                UpdateSize();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
                _minimized = true;
                Pause(true);
                break;
            case SDL_WINDOWEVENT_HIDDEN:
                _hidden = true;
                Pause(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
                _minimized = false;
                // Minimised and hidden are tracked apart, so a restored window that is still
                // hidden stays paused, and a shown one that is still minimised does too.
                Pause(_hidden);
                // The window's content may be lost while the draw list is unchanged, and an
                // unchanged list would otherwise not be drawn again.
                _renderer->Invalidate();
                break;
            case SDL_WINDOWEVENT_SHOWN:
                _hidden = false;
                Pause(_minimized);
                _renderer->Invalidate();
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                _renderer->Invalidate();
                break;
            default:
                break;
            }
            break;
        case SDL_MOUSEMOTION:
            if (ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y), x, y))
                input.Push(InputEvent::Move({x, y}));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT
                && ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y), x, y))
                input.Push(event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Down({x, y}) : InputEvent::Up({x, y}));
            break;
        case SDL_MOUSEWHEEL:
            input.Push(InputEvent::Scroll({static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only the first finger down is the pointer.
            if (event.type == SDL_FINGERDOWN && !_fingerDown) {
                _fingerDown = true;
                // This id stays the pointer until its finger lifts. A second finger is ignored all
                // that time, and also afterwards if it is still down; only a new touch can become
                // the pointer.
                _finger = event.tfinger.fingerId;
            } else if (!_fingerDown || event.tfinger.fingerId != _finger) {
                break;
            }
            // SDL gives finger positions as fractions of the window, so the render size alone
            // scales them: y 0.25 at a height of 1920 becomes 1440 from the bottom.
            const Vector2 at{event.tfinger.x * static_cast<float>(_renderWidth),
                static_cast<float>(_renderHeight) * (1.0f - event.tfinger.y)};
            if (event.type == SDL_FINGERDOWN)
                input.Push(InputEvent::Down(at));
            else if (event.type == SDL_FINGERMOTION)
                input.Push(InputEvent::Move(at));
            else {
                input.Push(InputEvent::Up(at));
                _fingerDown = false;
            }
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // A held key repeats as further SDL_KEYDOWN events, and each is passed on as another
            // press.
            if (std::optional<Key> key = KeyOf(event.key.keysym.sym))
                input.Push(InputEvent::KeyPress(*key, event.type == SDL_KEYDOWN));
            break;
        // A printable key can give both a key press and this text, so the two must not both be
        // taken as typing.
        case SDL_TEXTINPUT:
            input.Push(InputEvent::Typed(event.text.text));
            break;
        default:
            break;
        }
    }
}

void SdlWindow::Render()
{
    if (_minimized || _hidden)
        return;
    _renderer->Render(_ui->GetDrawList());
}

// The next frame's time is a running sum of periods, so a sleep that ends 1 ms late shortens the
// following wait instead of shifting all later frames.
void SdlWindow::RunLoop(const std::function<bool()>& keepGoing, std::shared_ptr<ManualClock> clock)
{
    using Clock = std::chrono::steady_clock;
    FrameHost& host = _ui->Host();
    Clock::time_point last = Clock::now();
    Clock::time_point next = last;
    // While minimised the loop wakes for the logic's step (a tenth of a second) or an event.
    constexpr int MINIMIZED_WAIT_MS = 100;
    while (!_quit && (!keepGoing || keepGoing())) {
        const Clock::time_point now = Clock::now();
        const double delta = std::chrono::duration<double>(now - last).count();
        last = now;
        // The clock moves before the frame, so code run in the frame reads this frame's time.
        if (clock)
            clock->Advance(delta);
        host.RunFrame(delta);
        if (_quit)
            break;
        if (_minimized || _hidden) {
            // Waits on the event queue itself (waiting without an event to fill polls instead);
            // an event that came is put back for the next frame's poll.
            SDL_Event event;
            if (SDL_WaitEventTimeout(&event, MINIMIZED_WAIT_MS) == 1)
                SDL_PushEvent(&event);
            // Starts the pacing afresh, so the time spent waiting here is not counted against the
            // first visible frame.
            next = Clock::now();
            continue;
        }
        // The rate is read every frame, so a change takes effect at once: 60 gives about 16.7 ms,
        // and zero or a negative rate counts as 1 frame a second.
        const auto period = std::chrono::duration_cast<Clock::duration>(
            std::chrono::duration<double>(1.0 / static_cast<double>(std::max(1, Screen::TargetFrameRate()))));
        next += period;
        const Clock::time_point after = Clock::now();
        if (next < after)
            next = after; // a slow frame does not make the next ones hurry
        std::this_thread::sleep_until(next);
    }
}

} // namespace Platform
