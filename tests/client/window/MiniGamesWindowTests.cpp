// The mini games played in the windowed game by UI paths only, logged in to the stateful backend
// with the packaged flight event (9) running: a runner round replayed from the taps of a round
// played without a screen, to the same score, claimed doubled after the rewarded video; the same
// round replayed again and claimed as it is; then a flappy flight with a few taps of the space key
// claimed. Every claim reaches the server once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/ui/minigames/MiniGameRounds.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using MiniGamesWindowTest = Testing::HeadlessProcessTest;

constexpr int EVENT = 9;
constexpr int TICKET = 209;
constexpr const char* RUNNER = "Shell/Popups/RunnerMiniGame/Window/Content/";
constexpr const char* FLAPPY = "Shell/Popups/FlappyMiniGame/Window/Content/";
constexpr int SEED = 14;
// The frames between the scene's load and the start button's press, each a step of the idle scene.
constexpr int IDLE_FRAMES = 30;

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

// A runner round opened on the seed and replayed from the recorded taps. A frame runs one step:
// the start button's frame runs the round's first step (the press comes before the frame's
// update), and a tap area's press belongs to the step of its frame.
std::string RunnerRoundScript(const Testing::RunnerRound& round)
{
    std::string script = "minigame seed " + std::to_string(SEED) + "\nminigame runner 9\nframes "
        + std::to_string(IDLE_FRAMES) + "\nclick " + std::string(RUNNER) + "StartHolder/Start\n";
    int step = 0;
    for (const int tap : round.Taps) {
        if (tap - step - 1 > 0)
            script += "frames " + std::to_string(tap - step - 1) + "\n";
        script += "click " + std::string(RUNNER) + "Field/Scene/Tap\n";
        step = tap;
    }
    return script + "frames " + std::to_string(round.Steps - step + 10) + "\nminigame state\n";
}

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(MiniGamesWindowTest, ARecordedRunnerRoundReplaysToItsScoreTwiceBothClaimsReportAndAFlightIsClaimed)
{
    const Testing::RunnerRound played = Testing::PlayRunnerRound(SEED, IDLE_FRAMES);
    ASSERT_GT(played.Score, 0) << "the recorded round collected something";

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
    // The first claimed doubled: the video plays while time runs, and only its end reports. The
    // window's stand-in video plays 15 s, and its sheet takes every touch until it ends: the next
    // round starts only after it.
    script += RunnerRoundScript(played) + "click " + std::string(RUNNER)
        + "Result/Double/Button\nframes 5\nadvance 16\nframes 10\nawait 10\nframes 20\nback\nframes 30\n";
    // The same round again, claimed as it is.
    script += RunnerRoundScript(played) + "click " + std::string(RUNNER)
        + "Result/Claim\nframes 5\nawait 10\nframes 20\nback\nframes 30\n";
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
    const std::string runner = "minigame runner idle " + std::to_string(played.Score);
    EXPECT_EQ(lines[0], runner) << "the window plays the recorded round as the game without a screen does";
    EXPECT_EQ(lines[1], runner);
    EXPECT_TRUE(lines[2].starts_with("minigame flappy idle ")) << lines[2];
    const int coins = std::stoi(lines[2].substr(21));
    std::optional<::Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->Games[EVENT].Scores, (std::vector<int>{played.Score, played.Score, coins}))
        << "each claim reported once";
    EXPECT_EQ(user->Games[EVENT].DoubledScores, (std::vector<bool>{true, false, false}));
    EXPECT_EQ(user->ServerItems[TICKET], 0) << "each report took its try";
}
#endif

} // namespace
} // namespace Velmora
