#include "client/services/DesktopLinks.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <strings.h>
#include <utility>

#include "platform/log/LogSink.hpp"

namespace Velmora {

DesktopLinks::DesktopLinks(std::string handler, std::vector<std::string> schemes)
    : _handler(std::move(handler))
    , _schemes(std::move(schemes))
{ }

bool DesktopLinks::IsTaken(const std::string& url) const
{
    for (const std::string& scheme : _schemes)
        if (url.size() > scheme.size() && strncasecmp(url.c_str(), scheme.c_str(), scheme.size()) == 0)
            return true;
    return false;
}

std::string DesktopLinks::FindHandler() const
{
    if (_handler.empty())
        return {};
    if (_handler.find('/') != std::string::npos)
        return access(_handler.c_str(), X_OK) == 0 ? _handler : std::string();
    const char* path = std::getenv("PATH");
    if (!path)
        return {};
    std::string folders = path;
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        // An empty entry would mean the working folder; a handler is never taken from there.
        if (end > start) {
            std::string candidate = folders.substr(start, end - start) + "/" + _handler;
            if (access(candidate.c_str(), X_OK) == 0)
                return candidate;
        }
        start = end + 1;
    }
    return {};
}

void DesktopLinks::OpenUrl(const std::string& url)
{
    if (!IsTaken(url)) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "A link of a scheme the game does not open was refused");
        return;
    }
    const std::string handler = FindHandler();
    if (handler.empty()) {
        Platform::LogSink::Write(Platform::LogLevel::Error,
            "No URL handler (" + _handler + ") was found on this system; the link is not opened");
        return;
    }
    // Everything the children need is made before the fork: after it only async-signal-safe calls
    // run. The middle child starts the handler and ends at once, so the handler is never waited
    // for and never left as a zombie of the game.
    char* const argv[] = {const_cast<char*>(handler.c_str()), const_cast<char*>(url.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "The URL handler could not be started");
        return;
    }
    if (child == 0) {
        const pid_t grandchild = fork();
        if (grandchild == 0) {
            // The handler (and the mail app it may become) outlives the game: it must not hold the
            // data folder's lock or the store open.
            close_range(3, ~0U, 0);
            execv(argv[0], argv);
            _exit(127);
        }
        _exit(grandchild < 0 ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) { }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        Platform::LogSink::Write(Platform::LogLevel::Error, "The URL handler could not be started");
}

} // namespace Velmora
