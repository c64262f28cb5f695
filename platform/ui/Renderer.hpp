#pragma once
// What draws the UI's draw list: the SDL renderer in the windowed game, or the null renderer,
// which draws nothing and keeps count (headless builds and tests of what reaches a renderer).
#include <cstdint>
#include <string>

#include "platform/ui/DrawList.hpp"

namespace Platform {

class IRenderer {
public:
    virtual ~IRenderer() = default;
    // Draws the list (a renderer may skip a list equal to the one it drew last).
    virtual void Render(const DrawList& list) = 0;
    // Writes the last drawn frame as a PNG file; false (after a log line) when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
};

class NullRenderer final : public IRenderer {
public:
    void Render(const DrawList& list) override
    {
        ++_frames;
        _commands = list.Commands.size();
    }
    bool Screenshot(const std::string& path) override;
    std::uint64_t Frames() const { return _frames; }
    std::size_t LastCommandCount() const { return _commands; }

private:
    std::uint64_t _frames = 0;
    std::size_t _commands = 0;
};

} // namespace Platform
