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
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/Popups.hpp"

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
    // A button whose screen is built opens it; the back key closes it again before the next one.
    auto opens = [](const char* name) {
        const MainButton* button = FindMainButton(name);
        for (const PopupKind& row : PopupKinds())
            if (button && row.Kind == button->Opens && button->Opens != PopAbleType::Unknown)
                return row.Build != nullptr;
        return false;
    };
    const char* const back = "key down escape\nframes 1\nkey up escape\nframes 30\n";
    for (const char* button : {"World", "Research", "Quests", "Ages", "Species"}) {
        script += std::string("click Canvas/Menu/Buttons/") + button + "\nframes 20\n";
        if (opens(button))
            script += back;
    }
    for (const char* button : {"BigBang", "Shop", "Settings", "Chat"}) {
        script += std::string("click Canvas/Bar/") + button + "\nframes 20\n";
        if (opens(button))
            script += back;
    }
    // The more panel stays open after a button that only answers with an alert.
    for (const char* button :
        {"+DailyTasks", "Statistics", "Leaderboard", "+Events", "+Mailbox", "+Friends", "+Heaven"}) {
        const bool more = button[0] == '+';
        const char* name = more ? button + 1 : button;
        if (more || opens(name))
            script += "click Canvas/Menu/Buttons/More\nframes 20\n";
        script += std::string("click Canvas/Menu/More/") + name + "\nframes 20\n";
        // The profile, the rankings, the events, the mailbox and the friends log in first: offline
        // they only alert (or stay silent), and nothing is open to go back from.
        const std::string first = name;
        if (opens(name) && first != "Statistics" && first != "Leaderboard" && first != "Events" && first != "Mailbox"
            && first != "Friends")
            script += back;
    }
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
    // The screens not built yet say so (none once every button's screen is built); the buttons that
    // log in first only alert that the log-in failed, offline.
    bool anyUnbuilt = false;
    for (const char* name :
        {"World", "Research", "Quests", "Ages", "Species", "BigBang", "Shop", "Settings", "DailyTasks"})
        anyUnbuilt = anyUnbuilt || !opens(name);
    EXPECT_EQ(run.Err.find("FEATURE_ARRIVES_LATER") != std::string::npos, anyUnbuilt) << run.Err;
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

namespace Velmora {
namespace {

// As a player: from the age-3 save (able to make a big bang), the panel opened, the big bang made
// and its animation seen, the new run in the state; then the game closed for two game hours and
// the offline income claimed once on the next start. UI paths only, but for the purchase of the
// new run, whose screen is not built here.
TEST_F(WindowProcessTest, ABigBangFromItsPanelThenTheOfflineIncomeClaimedOnTheNextStart)
{
    const std::string panel = "Shell/Popups/BigBang/Window/Content";
    const std::string save = (fs::path(VELMORA_TEST_DATA_DIR) / "saves" / "mid_game.json").string();
    Testing::RunResult first
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--save", save, "--script", "-"},
            "frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n"
            "state\npopup BigBang\nframes 30\nclick "
                + panel + "/MakeBigBang/Button\nadvance 1\nui Shell/Popups/BigBangAnimation/Overlay\nstate\n"
                + "advance 2\nframes 10\nstate\n"
                // The new run earns again before the game closes (buying has no screen here yet).
                + "click Canvas/TapArea\ntap 20\nbuy 1 max\nsave\nquit\n");
    ASSERT_EQ(first.Status, 0) << first.Err;
    const std::vector<GameState> states = first.States();
    ASSERT_EQ(states.size(), 4u) << first.Out; // three states and the overlay's JSON
    EXPECT_GT(states[0].Watts, 0);
    EXPECT_NE(first.Out.find(R"({"name":"Overlay","active":true)"), std::string::npos) << "the animation plays";
    EXPECT_EQ(states[2].Watts, states[0].Watts) << "half-way nothing has happened yet";
    EXPECT_EQ(states[2].Level, states[0].Level);
    EXPECT_EQ(states[3].Watts, 0) << "the new run";
    EXPECT_EQ(states[3].CurrentAge, 1);
    EXPECT_GT(states[3].Experience, states[0].Experience);

    Testing::RunResult second = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800007200", "--script", "-"},
        "frames 60\nadvance 2\nframes 30\nstate\nclick Shell/Popups/PassiveIncomePopup/Window/Claim\nframes 30\n"
        "state\nquit\n");
    ASSERT_EQ(second.Status, 0) << second.Err;
    const std::vector<GameState> after = second.States();
    ASSERT_EQ(after.size(), 2u) << second.Out;
    ASSERT_FALSE(after[0].Popups.empty());
    EXPECT_EQ(after[0].Popups.back(), "PassiveIncomePopup");
    EXPECT_GT(after[1].Jules, after[0].Jules) << "the plain claim";
    // The claim closes the popup; the login calendar follows it when today's day waits.
    for (const auto& popup : after[1].Popups)
        EXPECT_EQ(popup, "DailyCalendar");
    EXPECT_EQ(after[1].Experience, states[3].Experience) << "the big bang was kept";
}

} // namespace
} // namespace Velmora
