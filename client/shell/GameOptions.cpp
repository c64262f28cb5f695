/*
 * Turns the command line into a GameOptions value and prints the usage text. Parse walks the
 * arguments once from left to right, and an option that takes a value consumes the argument after
 * it. The first argument it cannot accept writes one message to the error stream and ends the
 * parse with none, so a caller never gets half-filled options. Conflicts between options are
 * judged after the walk, because options may come in any order. Usage, checks and refusals share
 * the NumberRange constants, so the limits shown are the limits applied.
 */
#include "client/shell/GameOptions.hpp"

#include <charconv>
#include <string_view>
#include <system_error>

#include "platform/http/HttpClient.hpp"

namespace Velmora {

void GameOptions::PrintUsage(std::ostream& out, std::string_view program)
{
    // The ranges come from the constants, but the defaults are plain text: "default 5" repeats the
    // initial value of GameOptions::Seconds, so the two must change together.
    out << "usage: " << program << " [options]\n"
        << "  --seconds N       run for N seconds of game time (default 5; " << SECONDS_RANGE.Text << ")\n"
        << "  --dt S            fixed frame step in seconds (default 1/60; 0.1 with --autoplay;\n"
        << "                    " << STEP_RANGE.Text << "); --step S is the same\n"
        << "  --fast            do not wait for the wall clock between frames\n"
        << "  --clock T0        the device clock at start, seconds since the epoch\n"
        << "                    (" << CLOCK_RANGE.Text << ")\n"
        << "  --data-dir DIR    where the device store lives (default $XDG_DATA_HOME/velmora)\n"
        << "  --game-data FILE  clean game data to use instead of the packaged one (a fresh game\n"
        << "                    and every big bang start from it)\n"
        << "  --save FILE       start from this save text instead of the stored save\n"
        << "  --script FILE     run the commands of FILE ('-' for standard input) instead of\n"
        << "                    --seconds; the clock moves only with 'advance'\n"
        << "                    (see client/shell/ScriptRunner.hpp)\n"
        << "  --autoplay HOURS  play automatically for HOURS of game time, printing milestones\n"
        << "                    (" << AUTOPLAY_HOURS_RANGE.Text << "; see client/shell/AutoPlayer.hpp)\n"
        << "  --autoplay-set NAME=VALUE  set a parameter of the automatic player:\n";
    // The refusal of --autoplay-set walks this same list, so a parameter added to Ranges() shows
    // up in both places.
    for (const auto& parameter : AutoPlayer::Parameters::Ranges())
        out << "                    " << parameter.Name << " (" << parameter.Range.Text << ")\n";
    out << "  --backend URL     the backend's base address (https://..., or http:// to a loopback\n"
        << "                    host), instead of the build's; without any the game plays offline\n"
        << "  --services FILE   how the stand-ins of the platform services answer (cloud, remote\n"
        << "                    configuration, sign-in, app link, translator; see\n"
        << "                    client/services/ServicesConfig.hpp); default <data dir>/services.json\n"
        << "  --seed N          seed of the loot draws and gift picks, so that a run repeats exactly\n"
        << "                    (a whole number from 0 to 18446744073709551615; default: seeded once\n"
        << "                    from the device; 1 with --autoplay)\n"
        << "With --clock, --fast, --script or --autoplay the device clock moves only with the frames.\n";
}

// A repeated option overwrites its earlier value, while --autoplay-set settings for different
// parameters add up. --help does not stop the walk, so a bad argument after it still makes the
// answer none.
std::optional<GameOptions> GameOptions::Parse(std::span<const char* const> args, std::ostream& err)
{
    GameOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // A string_view must not be built from a null pointer; a null argument becomes empty text
        // and ends as an unknown option.
        const std::string_view arg = args[i] ? args[i] : "";
        // Moves the loop's own index, so the value is not read again as an option. The value's
        // look is not examined: "--save --fast" takes "--fast" as the file name and leaves pacing
        // on.
        auto next = [&]() -> std::optional<std::string_view> {
            if (i + 1 >= args.size() || !args[i + 1])
                return std::nullopt;
            return std::string_view(args[++i]);
        };
        // A missing value and one out of range get the same message. Callers copy the number into
        // the options only after true.
        auto number = [&](const NumberRange& range, double& value) {
            std::optional<std::string_view> text = next();
            if (text && range.Parse(*text, value))
                return true;
            err << arg << " needs " << range.Text << "\n";
            return false;
        };
        // Empty text is refused because an empty string in the options means that the option was
        // not given.
        auto text = [&](std::string& value, const char* what) {
            std::optional<std::string_view> given = next();
            if (given && !given->empty()) {
                value = *given;
                return true;
            }
            err << arg << " needs " << what << "\n";
            return false;
        };

        double value = 0;
        if (arg == "--help" || arg == "-h") {
            options.Help = true;
        } else if (arg == "--fast") {
            options.Paced = false;
        } else if (arg == "--clock") {
            if (!number(CLOCK_RANGE, value))
                return std::nullopt;
            options.Clock = value;
        } else if (arg == "--seconds") {
            if (!number(SECONDS_RANGE, value))
                return std::nullopt;
            options.Seconds = value;
        } else if (arg == "--step" || arg == "--dt") {
            if (!number(STEP_RANGE, value))
                return std::nullopt;
            options.Step = value;
        } else if (arg == "--autoplay") {
            if (!number(AUTOPLAY_HOURS_RANGE, value))
                return std::nullopt;
            options.AutoplayHours = value;
        } else if (arg == "--seed") {
            // Read as an integer, not through NumberRange, since a double cannot hold every 64-bit
            // seed exactly. The end check refuses "12x", where reading stops at the x; "-1" does
            // not parse as unsigned, and 18446744073709551616 is out of range.
            const std::string_view seedText = next().value_or("");
            std::uint64_t seed = 0;
            auto [end, error] = std::from_chars(seedText.data(), seedText.data() + seedText.size(), seed);
            if (seedText.empty() || error != std::errc() || end != seedText.data() + seedText.size()) {
                err << "--seed needs a whole number from 0 to 18446744073709551615\n";
                return std::nullopt;
            }
            options.Seed = seed;
        } else if (arg == "--autoplay-set") {
            const std::string_view setting = next().value_or("");
            const std::size_t equals = setting.find('=');
            // Without '=' the position is npos and the name is the whole text, which the check
            // below refuses. Only the first '=' splits: "A=1=2" gives the name "A" and the value
            // "1=2".
            const std::string_view name = setting.substr(0, equals);
            const NumberRange* range = AutoPlayer::Parameters::RangeOf(name);
            if (equals == std::string_view::npos || !range) {
                err << "--autoplay-set needs NAME=VALUE with a parameter of the automatic player (";
                const char* separator = "";
                for (const auto& parameter : AutoPlayer::Parameters::Ranges()) {
                    err << separator << parameter.Name;
                    separator = ", ";
                }
                err << ")\n";
                return std::nullopt;
            }
            // With nothing after '=', substr starts at the end of the text and yields an empty
            // value instead of throwing.
            if (!range->Parse(setting.substr(equals + 1), value) || !options.Autoplay.Set(name, value)) {
                err << "--autoplay-set " << name << " needs " << range->Text << "\n";
                return std::nullopt;
            }
        } else if (arg == "--game-data") {
            if (!text(options.GameData, "a file"))
                return std::nullopt;
        } else if (arg == "--save") {
            if (!text(options.Save, "a file"))
                return std::nullopt;
        } else if (arg == "--script") {
            if (!text(options.Script, "a file (or - for standard input)"))
                return std::nullopt;
            options.Paced = false;
        } else if (arg == "--backend") {
            const std::string address(next().value_or(""));
            Platform::Http::Exchange probe;
            probe.Url = address;
            // Check answers with the reason for a refusal, so empty text means that the address is
            // acceptable. The probe exists only to carry the address into that check.
            if (address.empty() || !Platform::Http::HttpClient::Check(probe).empty()) {
                err << "--backend needs an https:// address, or an http:// address of a loopback host\n";
                return std::nullopt;
            }
            options.Backend = address;
        } else if (arg == "--services") {
            if (!text(options.Services, "a file"))
                return std::nullopt;
        } else if (arg == "--data-dir") {
            if (!text(options.DataDir, "a directory"))
                return std::nullopt;
        } else {
            err << "unknown option: " << arg << "\n";
            return std::nullopt;
        }
    }
    // Tests whether hours were given, not their value.
    if (options.AutoplayHours && !options.Script.empty()) {
        err << "--autoplay and --script cannot be used together\n";
        return std::nullopt;
    }
    if (options.AutoplayHours)
        options.Paced = false;
    // Step, Clock and Seed stay without a value when not given, so the caller can tell that apart
    // from a given 0 and pick the default that suits the mode.
    return options;
}

} // namespace Velmora
