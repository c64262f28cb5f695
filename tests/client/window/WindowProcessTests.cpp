#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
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

// A player's first minute, by the screen's paths only: taps on the world until the first income
// object can be paid (15 Jules), every button of both bars and the more panel, two drags of the
// world, then the back key twice (the quit question, and closed again). The Jules are the taps' (a drag lifted on the
// world is a tap too) and nothing else changed.
TEST_F(WindowProcessTest, APlayerTapsOpensEveryButtonDragsTheWorldAndGoesBack)
{
    std::string script = "frames 120\nadvance 2\nframes 30\nstate\n";
    for (int i = 0; i < 15; ++i)
        script += "click Canvas/TapArea\nframes 2\n";
    for (const char* button :
        {"Canvas/Menu/Buttons/World", "Canvas/Menu/Buttons/Research", "Canvas/Menu/Buttons/Quests",
            "Canvas/Menu/Buttons/Ages", "Canvas/Menu/Buttons/Species", "Canvas/Bar/BigBang", "Canvas/Bar/Shop",
            "Canvas/Bar/Settings", "Canvas/Bar/Chat", "Canvas/Menu/Buttons/More", "Canvas/Menu/More/DailyTasks",
            "Canvas/Menu/More/Statistics", "Canvas/Menu/More/Leaderboard", "Canvas/Menu/Buttons/More",
            "Canvas/Menu/More/Events", "Canvas/Menu/Buttons/More", "Canvas/Menu/More/Mailbox",
            "Canvas/Menu/Buttons/More", "Canvas/Menu/More/Heaven"})
        script += std::string("click ") + button + "\nframes 20\n";
    script += "drag 540,900 800,1000 20\nframes 10\ndrag 600,700 300,700 20\nframes 40\n"
              "key down escape\nframes 1\nkey up escape\nframes 30\n" // nothing open: the quit question
              "key down escape\nframes 1\nkey up escape\nframes 30\nstate\nquit\n"; // which closes
    Testing::RunResult run
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--script", "-"}, script);
    EXPECT_EQ(run.Status, 0) << run.Err;
    const std::vector<GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out;
    const GameState& before = states[0];
    const GameState& after = states[1];
    EXPECT_EQ(after.Jules, before.Jules + 17) << "15 taps and 2 drags";
    EXPECT_GE(after.Jules, 15) << "the first income object can be paid";
    EXPECT_EQ(after.Watts, before.Watts);
    EXPECT_EQ(after.Gems, before.Gems);
    EXPECT_EQ(after.Level, before.Level);
    EXPECT_EQ(after.IncomeObjects, before.IncomeObjects);
    EXPECT_EQ(after.FinishedResearches, before.FinishedResearches);
    EXPECT_EQ(after.Scene, "main");
    EXPECT_TRUE(after.Popups.empty());
    EXPECT_NE(run.Err.find("FEATURE_ARRIVES_LATER"), std::string::npos) << "the screens not built yet say so";
}

// The colour of a picture's pixel, read back from its PNG file (none when it cannot be read).
std::optional<SDL_Color> PixelOf(const std::string& path, int x, int y)
{
    SDL_Surface* raw = IMG_Load(path.c_str());
    if (!raw)
        return std::nullopt;
    SDL_Surface* picture = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!picture)
        return std::nullopt;
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(picture->pixels) + y * picture->pitch);
    const Uint32 p = row[x];
    SDL_FreeSurface(picture);
    return SDL_Color{
        static_cast<Uint8>((p >> 16) & 0xFF), static_cast<Uint8>((p >> 8) & 0xFF), static_cast<Uint8>(p & 0xFF), 255};
}

TEST_F(WindowProcessTest, TheLoadingPanelIsPicturedHalfWayAndTheFirstScreenAfterIt)
{
    const std::string loading = (Dir / "loading.png").string();
    const std::string first = (Dir / "first.png").string();
    Testing::RunResult run = Run({"--offscreen", "--screen", "360x640", "--loading-shot", loading, "--data-dir",
                                     DataDir(), "--clock", "1800000000", "--script", "-"},
        "frames 90\nscreenshot " + first + "\nquit\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // The panel covers the screen in one colour, its bar has begun to fill, and the first screen
    // shows the world where the panel was.
    const auto at = [](const std::string& path, int x, int y) {
        const std::optional<SDL_Color> c = PixelOf(path, x, y);
        return c ? std::array<int, 3>{c->r, c->g, c->b} : std::array<int, 3>{-1, -1, -1};
    };
    const auto distance = [](const std::array<int, 3>& a, const std::array<int, 3>& b) {
        return std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]);
    };
    const std::array<int, 3> panelTop = at(loading, 180, 150);
    ASSERT_NE(panelTop[0], -1) << IMG_GetError();
    EXPECT_LE(distance(panelTop, at(loading, 180, 450)), 3);
    // The bar's edge: bright where it has filled, dim where it has not.
    EXPECT_GT(distance(panelTop, at(loading, 100, 355)), 200) << "the bar's filled start";
    EXPECT_LT(distance(panelTop, at(loading, 250, 355)), 100) << "the bar's empty end";
    const std::array<int, 3> world = at(first, 180, 360);
    ASSERT_NE(world[0], -1) << IMG_GetError();
    EXPECT_GT(distance(world, at(loading, 180, 360)), 60) << "the world's planet";

    // Without its file the option is not understood.
    EXPECT_EQ(Run({"--offscreen", "--loading-shot"}).Status, 2);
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
