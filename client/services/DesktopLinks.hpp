#pragma once
// The windowed game's link service: hands a link to the desktop's URL handler (xdg-open by
// default), started directly with the link as its one argument (no shell reads it) and not waited
// for. Only the schemes the game opens are taken ("mailto:"); anything else is refused with an
// error line. Without a handler on the PATH an error line says so and nothing opens. Links may
// carry the player's details: they are never logged.
#include <string>
#include <vector>

#include "logic/core/Links.hpp"

namespace Velmora {

class DesktopLinks : public QuorlinLogic::ILinkService {
public:
    // `handler` is a program name looked up on the PATH, or a path with a slash used as it is.
    explicit DesktopLinks(std::string handler = "xdg-open", std::vector<std::string> schemes = {"mailto:"});

    void OpenUrl(const std::string& url) override;
    // The handler's full path, or empty when there is none to run.
    std::string FindHandler() const;
    // Whether the link starts with one of the taken schemes (letters compared without case).
    bool IsTaken(const std::string& url) const;

private:
    std::string _handler;
    std::vector<std::string> _schemes;
};

} // namespace Velmora
