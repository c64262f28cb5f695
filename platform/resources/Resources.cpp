/*
 * Turns a resource name into file text in three stages: the name is vetted as text, a root
 * directory is chosen, and candidate files are tried under it. The text check alone cannot see
 * symbolic links, so the file found is resolved and compared with the resolved root before it is
 * read. Both public loaders share Load and differ only in whether a miss is logged. The root is
 * looked up again on each load, so a new explicit root applies from the next one. That explicit
 * root is the only shared state here.
 */
#include "platform/resources/Resources.hpp"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <vector>

#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

namespace fs = std::filesystem;

// Guards g_explicitRoot. It is held just long enough to copy or replace the string, so no disk
// access or logging happens under it.
std::mutex g_mutex;
std::string g_explicitRoot;

// The path as it may appear in a log line: control characters become '?'.
std::string PathForLog(std::string_view path)
{
    std::string shown;
    // Counts bytes: a 250-byte name shows its first 200 and then "...". Bytes from 0x80 up pass
    // unchanged, so UTF-8 text stays readable unless the cut splits a character.
    for (std::size_t i = 0; i < path.size() && i < 200; ++i) {
        auto c = static_cast<unsigned char>(path[i]);
        shown.push_back(c < 0x20 || c == 0x7F ? '?' : path[i]);
    }
    if (path.size() > 200)
        shown += "...";
    return shown;
}

// Null means the path is accepted. Works on the text alone and never touches the disk; the reasons
// are string literals, so the pointer stays valid.
const char* RefusalReason(std::string_view path)
{
    if (path.empty())
        return "empty path";
    for (char ch : path) {
        auto c = static_cast<unsigned char>(ch);
        if (c < 0x20 || c == 0x7F)
            return "control character";
        if (ch == '\\')
            return "backslash";
    }
    if (path.front() == '/')
        return "absolute path";
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string_view segment
            = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        // Catches doubled and trailing slashes. For "a/b/" the last slash is at 3, so start
        // becomes 4, the length of the path; substr still accepts that and yields an empty
        // segment.
        if (segment.empty())
            return "empty segment";
        // Compares whole segments, so a name such as "..data" is accepted.
        if (segment == "." || segment == "..")
            return "relative segment";
        if (end == std::string_view::npos)
            return nullptr;
        start = end + 1;
    }
}

std::optional<fs::path> ExecutableDirectory()
{
    std::error_code error;
    // Linux exposes the running executable as this link. Where it cannot be read, the two
    // executable-relative roots are skipped.
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    if (error || exe.empty())
        return std::nullopt;
    return exe.parent_path();
}

bool IsDirectory(const fs::path& path)
{
    std::error_code error;
    return fs::is_directory(path, error);
}

// True when `inner` lies inside `root`; both are canonical.
bool IsInside(const fs::path& root, const fs::path& inner)
{
    // Compares component by component, not as strings: /data/res2/a is not inside /data/res,
    // although the text begins the same. Equal paths count as inside.
    auto rootIt = root.begin();
    auto innerIt = inner.begin();
    for (; rootIt != root.end(); ++rootIt, ++innerIt) {
        if (innerIt == inner.end() || *rootIt != *innerIt)
            return false;
    }
    return true;
}

std::optional<std::string> ReadFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not the output one: inserting an empty buffer sets the fail bit on
    // `text`, yet an empty file must give an empty string and not none.
    if (in.bad())
        return std::nullopt;
    return std::move(text).str();
}

} // namespace

void Resources::SetRoot(std::string root)
{
    std::lock_guard lock(g_mutex);
    g_explicitRoot = std::move(root);
}

std::optional<std::string> Resources::Root()
{
    std::string explicitRoot;
    {
        std::lock_guard lock(g_mutex);
        explicitRoot = g_explicitRoot;
    }
    if (!explicitRoot.empty()) {
        if (IsDirectory(explicitRoot))
            return explicitRoot;
        LogSink::Write(LogLevel::Warning, "Resource root " + explicitRoot + " is not a directory; looking further");
    }
    const char* fromEnvironment = std::getenv(ENVIRONMENT_VARIABLE);
    // A variable that is set but empty counts as unset and gives no warning.
    if (fromEnvironment && *fromEnvironment) {
        if (IsDirectory(fromEnvironment))
            return std::string(fromEnvironment);
        LogSink::Write(LogLevel::Warning,
            std::string(ENVIRONMENT_VARIABLE) + " names no directory (" + fromEnvironment + "); looking further");
    }
    if (auto exeDir = ExecutableDirectory()) {
        for (const fs::path& candidate : {*exeDir / "resources", exeDir->parent_path() / "resources"}) {
            if (IsDirectory(candidate))
                return candidate.string();
        }
    }
    return std::nullopt;
}

bool Resources::IsAllowedPath(std::string_view path)
{
    return RefusalReason(path) == nullptr;
}

std::optional<std::string> Resources::LoadText(std::string_view path)
{
    return Load(path, true);
}

std::optional<std::string> Resources::LoadOptionalText(std::string_view path)
{
    return Load(path, false);
}

std::optional<std::string> Resources::Load(std::string_view path, bool warnWhenMissing)
{
    // Comes before any disk access. Past this point the path holds no control characters, which is
    // why later log lines can print it unmasked.
    if (const char* reason = RefusalReason(path)) {
        LogSink::Write(LogLevel::Error, "Refused resource path '" + PathForLog(path) + "': " + reason);
        return std::nullopt;
    }
    auto root = Root();
    if (!root) {
        LogSink::Write(LogLevel::Error, "No resource root found; cannot load " + std::string(path));
        return std::nullopt;
    }
    std::error_code error;
    // The root must be canonical too: if it were reached through a link, resolved files would not
    // share its components and IsInside would refuse them.
    fs::path canonicalRoot = fs::canonical(*root, error);
    if (error) {
        LogSink::Write(LogLevel::Error, "Resource root " + *root + " cannot be resolved: " + error.message());
        return std::nullopt;
    }
    const std::string base(path);
    for (const char* extension : {"", ".json", ".txt"}) {
        fs::path candidate = canonicalRoot / (base + extension);
        // Directories fail this test as well, so with a folder "player" beside player.json, the
        // name "player" finds the JSON file.
        if (!fs::is_regular_file(candidate, error))
            continue;
        fs::path resolved = fs::canonical(candidate, error);
        // Ends the search instead of trying the next extension; a failed read below does the same.
        if (error || !IsInside(canonicalRoot, resolved)) {
            LogSink::Write(LogLevel::Error, "Refused resource '" + base + "': it resolves outside the resource root");
            return std::nullopt;
        }
        auto text = ReadFile(resolved);
        if (!text)
            LogSink::Write(LogLevel::Error, "Cannot read the resource " + resolved.string());
        return text;
    }
    if (warnWhenMissing)
        LogSink::Write(LogLevel::Warning, "Text resource not found: " + base);
    return std::nullopt;
}

// Skips RefusalReason and the root, and logs nothing on failure.
std::optional<std::string> Resources::ReadWholeFile(const std::string& path)
{
    return ReadFile(fs::path(path));
}

} // namespace Platform
