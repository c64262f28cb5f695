#pragma once
// What the machine tells about itself: a stable identifier, the build flavour, the display and
// the on-screen keyboard (desktops have none).
#include <cstdint>
#include <functional>
#include <string>

namespace Platform {

class DeviceInfo {
public:
    // A random identifier made on first use and kept in the user's data directory, so it stays
    // the same across runs without exposing anything about the machine.
    static std::string UniqueIdentifier();
    static bool IsDevelopmentBuild();
    // The machine's host name, its hardware name ("x86_64") and its memory in megabytes; empty
    // (or 0) when the system does not tell. They fill the device lines of the support mail.
    static std::string HostName();
    static std::string Model();
    static std::uint64_t MemoryMegabytes();

    // Display height in pixels; 0 until a window reports it.
    static int DisplayHeight();
    static void SetDisplayHeight(int pixels);
    // Height of an on-screen keyboard; desktops have none.
    static int KeyboardHeight(bool includeInput);

    // The user's data directory for this game ($XDG_DATA_HOME/velmora or ~/.local/share/velmora),
    // created when missing. SetDataDirectory overrides it (the headless game's --data-dir).
    static std::string DataDirectory();
    static void SetDataDirectory(std::string directory);
};

// Application-level requests the host fulfils (a window moves to the back, resources unload).
class Application {
public:
    // Sends the game to the background. The windowed client installs a handler; headless, it logs.
    static void MoveToBack();
    static void SetMoveToBackHandler(std::function<void()> handler);

    // Asks the resource layer to drop what nothing references any more.
    static void UnloadUnusedResources();
    static void SetUnloadUnusedResourcesHandler(std::function<void()> handler);
    // Hands freed heap memory back to the system.
    static void ReclaimMemory();
};

} // namespace Platform
