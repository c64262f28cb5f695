/*
 * Keeps one process-wide record of the screen's size, safe area and pacing behind static
 * accessors. A new size or safe area is stored before the change event is raised, so listeners
 * read the new values. Setting the orientation or the pacing raises nothing.
 */
#include "platform/ui/Screen.hpp"

namespace Platform {
namespace {

struct State {
    int Width = 1080;
    int Height = 1920;
    bool SafeAreaSet = false;
    Rect SafeArea;
    int Orientation = 0;
    int FrameRate = 60;
    bool VSync = false;
    Multicast<> Changed;
};

State& Get()
{
    static State state;
    return state;
}

} // namespace

int Screen::Width()
{
    return Get().Width;
}

int Screen::Height()
{
    return Get().Height;
}

Rect Screen::SafeArea()
{
    const State& s = Get();
    // Worked out at each call, so an unset safe area follows later size changes.
    return s.SafeAreaSet ? s.SafeArea : Rect{0.0f, 0.0f, static_cast<float>(s.Width), static_cast<float>(s.Height)};
}

void Screen::SetSize(int width, int height)
{
    State& s = Get();
    // Raised to 1 before the comparison, so repeating SetSize(0, 0) raises nothing.
    width = width > 0 ? width : 1;
    height = height > 0 ? height : 1;
    if (s.Width == width && s.Height == height)
        return;
    s.Width = width;
    s.Height = height;
    s.Changed.Invoke();
}

void Screen::SetSafeArea(Rect area)
{
    State& s = Get();
    if (s.SafeAreaSet && s.SafeArea == area)
        return;
    s.SafeAreaSet = true;
    s.SafeArea = area;
    s.Changed.Invoke();
}

int Screen::Orientation()
{
    const State& s = Get();
    if (s.Orientation != 0)
        return s.Orientation;
    // Zero means unset: 1080 by 1920 gives 1, and SetOrientation(0) returns to this rule.
    return s.Height >= s.Width ? 1 : 3;
}

void Screen::SetOrientation(int orientation)
{
    Get().Orientation = orientation;
}

int Screen::TargetFrameRate()
{
    return Get().FrameRate;
}

void Screen::SetTargetFrameRate(int framesPerSecond)
{
    Get().FrameRate = framesPerSecond > 0 ? framesPerSecond : 60;
}

bool Screen::VSync()
{
    return Get().VSync;
}

void Screen::SetVSync(bool on)
{
    Get().VSync = on;
}

Multicast<>& Screen::OnChanged()
{
    return Get().Changed;
}

} // namespace Platform
