#pragma once
// A game for the benchmarks, booted as the client boots it: the client's root component on a frame
// host over an in-memory device store (it starts the engine library and registers the logic's
// services), then the packaged clean game data loaded with GameManager::Initialize. The logic's
// clock and frame counter are the session's own, moved by hand, so a benchmark decides exactly
// when a tick is due.
//
// The logic is a process singleton: one session at a time. The destructor takes the client down
// and resets the logic's state, so the next session starts as a new process would.
#include <memory>
#include <optional>
#include <string>

namespace Platform {
class FrameHost;
class InMemoryKeyValueStore;
} // namespace Platform

namespace QuorlinLogic {
class IncomeObject;
}

namespace VelmoraBench {

// Points the resource lookup at the resources packaged next to this build (once).
void UsePackagedResources();
// The packaged clean game data as the client reads it; none when it is missing.
std::optional<std::string> PackagedGameData();

class GameSession {
public:
    // The device clock at the start of a session (seconds since the epoch).
    static constexpr double START = 1800000000.0;
    // Just above the tick's minimum spacing (0.1 in single precision), so that every frame of
    // this length is a processed tick.
    static constexpr double TICK = 0.11;

    GameSession();
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // Whether the packaged data loaded; Error() says why not.
    bool Loaded() const { return _error.empty(); }
    const std::string& Error() const { return _error; }

    // Moves the logic clock by `seconds` and starts a new logic frame.
    static void Advance(double seconds);
    static double Now();

    // Runs `count` logic ticks (GameManager::Update), each `step` seconds after the previous one.
    void Play(int count, double step = TICK);

    // Turns the clean game into a mid-game one through the logic's own calls: the tutorial marked
    // finished, income objects bought one at a time in Single mode (the first few kinds, more of the
    // cheaper ones), a few researches started and finished with gems, a Jules and a Watts
    // multiplier running for `multiplierSeconds`, and a few minutes played. The Jules for each
    // purchase are granted just before it, so the wallet holds what play left. False (with Error())
    // when the data offers nothing to buy.
    bool BuildMidGame(double multiplierSeconds = 30.0 * 86400.0);

    // The first Jules-paying income object; none when the data has none.
    static std::shared_ptr<QuorlinLogic::IncomeObject> FirstJulesObject();

    int ObjectsBought() const { return _objectsBought; }
    int ResearchesDone() const { return _researchesDone; }

private:
    std::shared_ptr<Platform::InMemoryKeyValueStore> _store;
    std::unique_ptr<Platform::FrameHost> _host;
    std::string _error;
    int _objectsBought = 0;
    int _researchesDone = 0;
};

} // namespace VelmoraBench
