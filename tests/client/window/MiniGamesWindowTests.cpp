// The mini games played in the windowed game by UI paths only, logged in to the stateful backend
// with the packaged flight event (9) running: a runner round played to its end and claimed doubled
// after the rewarded video, then a flappy flight with a few taps claimed as it is. The same script
// on the same seeds plays the same rounds again: the scores and what the server stored agree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using MiniGamesWindowTest = Testing::HeadlessProcessTest;
namespace fs = std::filesystem;

constexpr int EVENT = 9;
constexpr int TICKET = 209;
constexpr const char* RUNNER = "Shell/Popups/RunnerMiniGame/Window/Content/";
constexpr const char* FLAPPY = "Shell/Popups/FlappyMiniGame/Window/Content/";

// The "minigame ..." lines of a run's output.
std::vector<std::string> MiniGameLines(const std::string& out)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t end = out.find('\n', from);
        if (end == std::string::npos)
            end = out.size();
        if (out.compare(from, 9, "minigame ") == 0)
            lines.push_back(out.substr(from, end - from));
        from = end + 1;
    }
    return lines;
}

struct Played {
    std::vector<std::string> Lines;
    std::vector<int> Scores;
    std::vector<bool> Doubled;
    double Tickets = 0;
};

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(MiniGamesWindowTest, ARunnerRoundClaimedDoubledAndAFlightReplayTheSameTwice)
{
    std::string script = "frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\n"
                         "frames 30\nlogin\nawait 10\nframes 10\n";
    // The runner: started from its button, run until an obstacle ends it (taps at fixed frames).
    script += "minigame seed 5\nminigame runner 9\nframes 30\nclick " + std::string(RUNNER) + "StartHolder/Start\n";
    for (int i = 0; i < 6; ++i)
        script += "frames 40\nclick " + std::string(RUNNER) + "Field/Scene/Tap\n";
    script += "frames 900\nminigame state\n";
    // Doubled: the video plays while time runs, and only its end reports the score.
    script += "click " + std::string(RUNNER) + "Result/Double\nframes 5\nadvance 12\nframes 10\nawait 10\nframes 30\n";
    script += "back\nframes 30\n";
    // The flight: a few taps, then the fall ends it; claimed as it is.
    script += "minigame seed 5\nminigame flappy 9\nframes 30\nclick " + std::string(FLAPPY) + "StartHolder/Start\n";
    for (int i = 0; i < 8; ++i)
        script += "frames 20\nkey down space\nkey up space\n";
    script += "frames 600\nminigame state\nclick " + std::string(FLAPPY)
        + "Result/Claim\nframes 5\nawait 10\n"
          "frames 10\nquit\n";

    const auto play = [&](const std::string& name) {
        ::Testing::LoopbackServer server;
        ::Testing::StatefulBackend backend(server);
        backend.SetClock(1800000000);
        backend.SetEventsCalendar(R"([{"Id":9,"StartTs":1799999000,"EndTs":1800086400}])");
        ::Testing::StatefulBackend::EventGame flight;
        flight.PriceItem = TICKET;
        flight.PointsLimit = 5000;
        backend.SetEventGame(EVENT, flight);
        backend.SetStartingServerItems({{TICKET, 3}});
        const fs::path data = Dir / name;
        fs::create_directories(data);
        Testing::RunResult window = Run({"--offscreen", "--data-dir", data.string(), "--clock", "1800000000",
                                            "--backend", backend.BaseUrl(), "--script", "-"},
            script);
        EXPECT_EQ(window.Status, 0) << window.Err;
        EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
        Played played;
        played.Lines = MiniGameLines(window.Out);
        std::optional<::Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
        EXPECT_TRUE(user);
        if (user) {
            played.Scores = user->Games[EVENT].Scores;
            played.Doubled = user->Games[EVENT].DoubledScores;
            played.Tickets = user->ServerItems[TICKET];
        }
        return played;
    };
    const Played first = play("first");
    ASSERT_EQ(first.Lines.size(), 2u) << "the two rounds' states";
    EXPECT_TRUE(first.Lines[0].starts_with("minigame runner idle ")) << first.Lines[0];
    EXPECT_TRUE(first.Lines[1].starts_with("minigame flappy idle ")) << first.Lines[1];
    const int runnerScore = std::stoi(first.Lines[0].substr(21));
    const int coins = std::stoi(first.Lines[1].substr(21));
    EXPECT_EQ(first.Scores, (std::vector<int>{runnerScore, coins})) << "each round reported once";
    EXPECT_EQ(first.Doubled, (std::vector<bool>{true, false}));
    EXPECT_EQ(first.Tickets, 1) << "each report took its try";

    const Played second = play("second");
    EXPECT_EQ(second.Lines, first.Lines) << "the same seeds and input play the same rounds";
    EXPECT_EQ(second.Scores, first.Scores);
}
#endif

} // namespace
} // namespace Velmora
