#pragma once
// What an executable adds to the game around the shared start-up (client/headless/HeadlessMain.cpp):
// the headless game adds nothing; the windowed game adds its options, its screens and window,
// the UI's script commands and a loop of its own. Each executable defines MakeFrontEnd.
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

namespace Platform {
class FrameHost;
class HeadlessRunner;
class ManualClock;
} // namespace Platform

namespace QuorlinLogic {
class ILinkService;
}

namespace Velmora {

class GameMaster;
class ScriptRunner;
struct GameOptions;

class GameFrontEnd {
public:
    virtual ~GameFrontEnd() = default;

    // The program's name in its usage.
    virtual const char* ProgramName() const = 0;
    // Takes the front end's own options out of the arguments; false (after writing why) when one
    // of them is not understood.
    virtual bool TakeOptions(std::vector<const char*>& /*args*/, std::ostream& /*err*/) { return true; }
    virtual void PrintUsage(std::ostream& /*out*/) const { }
    // The link service (support mail, web pages): the headless game keeps links for tests
    // (KeptLinks), the windowed game hands them to the desktop (DesktopLinks).
    virtual std::shared_ptr<QuorlinLogic::ILinkService> MakeLinks() const;
    // The game is loaded: make what the front end shows. False ends the program with status 1.
    virtual bool Start(Platform::FrameHost& /*host*/, GameMaster& /*game*/, Platform::HeadlessRunner& /*runner*/)
    {
        return true;
    }
    // After each frame of the start-up sequence, with the loading panel's progress (0 to 1).
    virtual void OnStartUpFrame(float /*progress*/) { }
    // Adds commands to a script run.
    virtual void ExtendScript(ScriptRunner& /*script*/) { }
    // Plays the game when neither a script nor the automatic player runs; none leaves it to the
    // headless run of --seconds. Otherwise answers the exit status.
    virtual std::optional<int> Run(const GameOptions& /*options*/, std::shared_ptr<Platform::ManualClock> /*clock*/)
    {
        return std::nullopt;
    }
    // Before the game saves and ends.
    virtual void Stop() { }
};

std::unique_ptr<GameFrontEnd> MakeFrontEnd();

} // namespace Velmora
