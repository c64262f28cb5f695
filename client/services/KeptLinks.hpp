#pragma once
// The headless game's link service: there is no browser or mail app to open, so the links are
// kept (the last ones, in order) for tests to read. They may carry the player's details, so they
// are never logged or printed.
#include <cstddef>
#include <deque>
#include <string>

#include "logic/core/Links.hpp"

namespace Velmora {

class KeptLinks : public QuorlinLogic::ILinkService {
public:
    static constexpr std::size_t KEPT = 16;

    void OpenUrl(const std::string& url) override
    {
        if (_opened.size() == KEPT)
            _opened.pop_front();
        _opened.push_back(url);
    }
    const std::deque<std::string>& Opened() const { return _opened; }

private:
    std::deque<std::string> _opened;
};

} // namespace Velmora
