#pragma once
// The game's window over SDL2, or an offscreen picture of the same kind (the dummy video driver
// and the software renderer) for tests and screenshots without a display.
//
//   size        portrait: unless told, 9:16 at most 85 % of the display's height; resizable. Above
//               720 by 1280 on both sides the picture is rendered at 0.75 of each side (cut to
//               whole pixels) and the UI sees that size; a resize updates the screen and its
//               safe area.
//   renderer    accelerated, else software (always software offscreen); vertical sync off; the
//               loop paces frames to the screen's target frame rate.
//   events      the poll hook turns SDL events into the UI's input: the mouse (or the first
//               finger) as one pointer with the origin at the lower left, the wheel, keys (Escape
//               and the Android back key are the back key) and typed text; minimising, hiding and
//               the SDL_APP_* events pause the application, restoring resumes it; SDL_QUIT raises
//               OnApplicationQuit and ends the loop. Application::MoveToBack minimises.
//   drawing     the render hook draws the UI's draw list, except while minimised or hidden, when
//               nothing is drawn and the loop sleeps until the next logic step or event.
#include <SDL2/SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/core/Multicast.hpp"

namespace Platform {

class FrameHost;
class ManualClock;
class SdlFonts;
class SdlRenderer;
class UiSystem;

struct SdlWindowOptions {
    bool Offscreen = false;
    // The window's (or the offscreen screen's) size; 0 fits the display (offscreen: 1440 by 2560).
    int Width = 0;
    int Height = 0;
    std::string Title = "Velmora";
};

class SdlWindow {
public:
    // Opens the window, its renderer and fonts, installs the fonts as the text metrics and the
    // poll and render hooks on the UI's host. Answers none (after a log line) when it cannot.
    static std::unique_ptr<SdlWindow> Open(const SdlWindowOptions& options, UiSystem& ui);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SdlRenderer& Renderer() { return *_renderer; }
    SdlFonts& Fonts() { return *_fonts; }
    const std::string& RendererName() const { return _rendererName; }
    bool IsOffscreen() const { return _offscreen; }

    // Runs frames with the wall clock's time paced to the target frame rate until a quit (or
    // until keepGoing answers false); a manual clock given is moved with the frames.
    void RunLoop(const std::function<bool()>& keepGoing, std::shared_ptr<ManualClock> clock = nullptr);
    bool QuitRequested() const { return _quit; }
    void RequestQuit() { _quit = true; }
    // Minimised (or hidden): nothing is drawn.
    bool IsMinimized() const { return _minimized || _hidden; }
    void Minimize();

    // The application goes to the background (true) or comes back (false).
    Multicast<bool>& OnApplicationPause() { return _onPause; }
    // The window was closed; the loop ends after it.
    Multicast<>& OnApplicationQuit() { return _onQuit; }

    // The render size for an output size (the 0.75 rule above 720 by 1280).
    static std::pair<int, int> RenderSizeFor(int width, int height);
    // A portrait 9:16 window at most 85 % of the display's height.
    static std::pair<int, int> FitPortrait(int displayWidth, int displayHeight);

private:
    SdlWindow() = default;
    void Poll();
    void Render();
    void UpdateSize();
    void Pause(bool paused);
    bool ToScreen(float x, float y, float& sx, float& sy) const;

    UiSystem* _ui = nullptr;
    SDL_Window* _window = nullptr;
    SDL_Renderer* _sdlRenderer = nullptr;
    std::unique_ptr<SdlFonts> _fonts;
    std::unique_ptr<SdlRenderer> _renderer;
    std::string _rendererName;
    bool _offscreen = false;
    bool _quit = false;
    bool _minimized = false;
    bool _hidden = false;
    bool _paused = false;
    SDL_FingerID _finger = 0;
    bool _fingerDown = false;
    int _renderWidth = 0;
    int _renderHeight = 0;
    Multicast<bool> _onPause;
    Multicast<> _onQuit;
};

} // namespace Platform
