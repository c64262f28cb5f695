#pragma once
// Text resources packaged with the build (the client copies its resources/ folder next to the
// executables). A resource is named by a relative path with '/' separators, without or with its
// extension: "player/dlcal" finds player/dlcal, player/dlcal.json or player/dlcal.txt, in that order.
//
// Paths stay inside the resource root: empty paths, absolute paths, "." and ".." segments, empty
// segments, backslashes and control characters are refused, and a file that resolves (through a
// symbolic link) outside the root is not read.
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

class Resources {
public:
    // The root to use before every other source; an empty text clears it.
    static void SetRoot(std::string root);
    // The resource root: the explicit setting, else $VELMORA_RESOURCES, else <executable dir>/resources,
    // else <executable dir>/../resources; the first that names an existing directory. None when no
    // source names one.
    static std::optional<std::string> Root();

    // The whole text of the resource, or none (after a log line) when the path is refused or no
    // such resource exists.
    static std::optional<std::string> LoadText(std::string_view path);
    // The same for a resource that may be left out of the package: a missing one is no warning.
    static std::optional<std::string> LoadOptionalText(std::string_view path);
    // True when the path is one that LoadText accepts (whether or not the resource exists).
    static bool IsAllowedPath(std::string_view path);
    // The whole content of a file the user named (any path, no resource rules), or none when it
    // cannot be opened or read.
    static std::optional<std::string> ReadWholeFile(const std::string& path);

    static constexpr const char* ENVIRONMENT_VARIABLE = "VELMORA_RESOURCES";

private:
    static std::optional<std::string> Load(std::string_view path, bool warnWhenMissing);
};

} // namespace Platform
