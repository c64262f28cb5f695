#pragma once
// The screen as the UI sees it: its size in pixels (the render size, which can be below the
// window's), the safe area (the part not covered by notches or system bars, pixels from the lower
// left), and the frame pacing the window follows: the target frame rate and vertical sync. The
// window sets the size and safe area; the game sets the pacing. One screen per process.
#include <functional>

#include "platform/core/Multicast.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Geometry.hpp"

namespace Platform {

class Screen {
public:
    static int Width();
    static int Height();
    static Vector2 Size() { return {static_cast<float>(Width()), static_cast<float>(Height())}; }
    // The whole screen unless set otherwise.
    static Rect SafeArea();
    // Sets the size (and the safe area, the whole screen when none is given); raises OnChanged
    // when either changed.
    static void SetSize(int width, int height);
    static void SetSafeArea(Rect area);

    // The orientation, as the engine numbers them (1 portrait, 2 upside down, 3 landscape left, 4
    // landscape right); unless set, 1 when the screen is at least as high as wide, else 3.
    static int Orientation();
    static void SetOrientation(int orientation);

    // Frames per second the window paces to (60 unless set; values of 0 or less mean 60).
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool VSync();
    static void SetVSync(bool on);

    // Raised after the size or the safe area changed.
    static Multicast<>& OnChanged();
};

} // namespace Platform
