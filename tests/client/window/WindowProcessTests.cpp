#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"

namespace Velmora {
namespace {

namespace fs = std::filesystem;

// The fixture runs the windowed game here (see tests/CMakeLists.txt).
using WindowProcessTest = Testing::HeadlessProcessTest;

TEST_F(WindowProcessTest, AnOffscreenScriptTapsByPathAndTakesAScreenshot)
{
    const std::string shot = (Dir / "shot.png").string();
    Testing::RunResult run = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--script", "-"},
        "frames 120\nclick Canvas/TapArea\ntap 2\nframes 1\nstate\nscreenshot " + shot
            + "\nui Canvas/Bar/Jules/Label\nquit\n");
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::vector<GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out; // the state line and the JSON of the label
    EXPECT_EQ(states[0].Jules, 3);
    EXPECT_TRUE(fs::exists(shot));
    EXPECT_NE(run.Out.find(R"("text":"3")"), std::string::npos) << run.Out;
    EXPECT_NE(run.Err.find("rendering 1080x1920"), std::string::npos) << "1440x2560 renders at three quarters";
}

TEST_F(WindowProcessTest, TheWindowsOptionsAreCheckedWithTheGamesOwn)
{
    struct Case {
        std::vector<std::string> Args;
        int Status;
        const char* Says;
    };
    const Case cases[] = {
        {{"--screen", "10x10", "--offscreen"}, 2, "--screen needs WIDTHxHEIGHT"},
        {{"--offscreen", "--seconds", "-1"}, 2, "--seconds"},
        {{"--help"}, 0, "--offscreen"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--data-dir", DataDir()};
        args.insert(args.end(), c.Args.begin(), c.Args.end());
        Testing::RunResult run = Run(args);
        EXPECT_EQ(run.Status, c.Status) << c.Says;
        EXPECT_NE((run.Out + run.Err).find(c.Says), std::string::npos) << run.Out << run.Err;
    }
}

} // namespace
} // namespace Velmora
