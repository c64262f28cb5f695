#pragma once
// The options of the game's executables, parsed and checked in one place so that every executable
// takes the same options the same way. Every number is finite and within the range documented
// here (and in the README); anything else is refused with a message.
#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "client/shell/AutoPlayer.hpp"
#include "client/shell/NumberRange.hpp"

namespace Velmora {

struct GameOptions {
    // --seconds N: game seconds to run (0 loads, saves and ends).
    static constexpr NumberRange SECONDS_RANGE{0.001, 1e8, true, "0, or a number from 0.001 to 100000000"};
    // --dt / --step S: the fixed frame step; below the 900 s gap that makes the logic reload.
    static constexpr NumberRange STEP_RANGE{0.001, 600, false, "a number from 0.001 to 600"};
    // --clock T0: seconds since the epoch, up to the last second of the year 9999.
    static constexpr NumberRange CLOCK_RANGE{0.001, 253402300799.0, true, "0, or a number from 0.001 to 253402300799"};
    // --autoplay HOURS: about eleven years of game time at most.
    static constexpr NumberRange AUTOPLAY_HOURS_RANGE{0.001, 1e5, false, "a number from 0.001 to 100000"};

    double Seconds = 5.0;
    std::optional<double> Step;
    bool Paced = true;
    std::string DataDir;
    std::optional<double> Clock;
    std::string Script; // a file, or "-" for standard input; empty: no script
    std::string GameData;
    std::string Save;
    std::optional<double> AutoplayHours;
    AutoPlayer::Parameters Autoplay;
    // The seed of loot draws and gift picks; none: the process generator's own seed.
    std::optional<std::uint64_t> Seed;
    // The backend's base address for every build kind; empty: the build's own.
    std::string Backend;
    // --services FILE: how the platform services' stand-ins answer; empty: <data dir>/services.json
    // when it exists.
    std::string Services;
    bool Help = false; // --help: print the usage and end

    // Parses the arguments after the program name. Answers none, after writing why to `err`, when
    // an argument is not understood.
    static std::optional<GameOptions> Parse(std::span<const char* const> args, std::ostream& err);
    static void PrintUsage(std::ostream& out, std::string_view program);
};

} // namespace Velmora
