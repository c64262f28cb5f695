// The mini games played in the windowed game by UI paths only, logged in to the stateful backend
// with the packaged flight event (9) running: a runner round played to its end and claimed doubled
// after the rewarded video, the same round on the same seed and taps played again to the same
// score and left unclaimed, then a flappy flight with a few taps of the space key claimed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using MiniGamesWindowTest = Testing::HeadlessProcessTest;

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

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(MiniGamesWindowTest, ARunnerRoundReplaysTheSameTwiceIsClaimedDoubledAndAFlightIsClaimed)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    backend.SetClock(1800000000);
    backend.SetEventsCalendar(R"([{"Id":9,"StartTs":1799999000,"EndTs":1800086400}])");
    ::Testing::StatefulBackend::EventGame flight;
    flight.PriceItem = TICKET;
    flight.PointsLimit = 5000;
    backend.SetEventGame(EVENT, flight);
    backend.SetStartingServerItems({{TICKET, 3}});

    std::string script = "frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\n"
                         "frames 30\nlogin\nawait 10\nframes 10\n";
    // A runner round on a fixed seed: started from its button, three taps at fixed frames, run
    // until an obstacle ends it.
    std::string round
        = "minigame seed 5\nminigame runner 9\nframes 30\nclick " + std::string(RUNNER) + "StartHolder/Start\n";
    for (int i = 0; i < 3; ++i)
        round += "frames 40\nclick " + std::string(RUNNER) + "Field/Scene/Tap\n";
    round += "frames 600\nminigame state\n";
    // The first claimed doubled: the video plays while time runs, and only its end reports.
    script += round + "click " + std::string(RUNNER) + "Result/Double\nframes 5\nadvance 12\nframes 10\nawait 10\n"
        + "frames 20\nback\nframes 30\n";
    // The same round again; the screen closed on its result reports nothing.
    script += round + "back\nframes 30\n";
    // A flight: a few taps of the space key, then the fall ends it; claimed as it is.
    script += "minigame flappy 9\nframes 30\nclick " + std::string(FLAPPY) + "StartHolder/Start\n";
    for (int i = 0; i < 6; ++i)
        script += "frames 20\nkey down space\nkey up space\n";
    script += "frames 400\nminigame state\nclick " + std::string(FLAPPY)
        + "Result/Claim\nframes 5\nawait 10\n"
          "frames 10\nquit\n";
    Testing::RunResult window = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend",
                                        backend.BaseUrl(), "--script", "-"},
        script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<std::string> lines = MiniGameLines(window.Out);
    ASSERT_EQ(lines.size(), 3u) << window.Out;
    EXPECT_TRUE(lines[0].starts_with("minigame runner idle ")) << lines[0];
    EXPECT_EQ(lines[1], lines[0]) << "the same seed and input play the same round";
    EXPECT_TRUE(lines[2].starts_with("minigame flappy idle ")) << lines[2];
    const int runnerScore = std::stoi(lines[0].substr(21));
    const int coins = std::stoi(lines[2].substr(21));
    std::optional<::Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Games[EVENT].Scores, (std::vector<int>{runnerScore, coins})) << "each round reported once";
    EXPECT_EQ(user->Games[EVENT].DoubledScores, (std::vector<bool>{true, false}));
    EXPECT_EQ(user->ServerItems[TICKET], 1) << "each report took its try";
}
#endif

} // namespace
} // namespace Velmora
