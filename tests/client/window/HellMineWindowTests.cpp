// The hell mine played in the windowed game by its UI paths against the stateful backend with a
// green mine open (ten slots: a small stone on slot 2, the way down under one dig on slot 4):
// Heaven's mine button opens the screen, taps on the slots dig and take the player a floor down,
// and the stamina panel's button uses a potion. The server's record and the game's state lines
// agree on each step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/window/StartUpSteps.hpp"
#include "support/DevelopmentSeed.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Velmora {
namespace {

using HellMineWindowTest = Testing::HeadlessProcessTest;

constexpr double SERVER_NOW = 1800000000;
constexpr const char* MINE = "Shell/Popups/HellMinePopup/Window/";

TEST_F(HellMineWindowTest, TheMineIsDugToTheNextFloorAndAPotionIsUsedThroughTheScreen)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    ::Testing::StatefulGuilds guilds(backend);
    ::Testing::StatefulSocial social(backend, guilds);
    backend.SetClock(SERVER_NOW);
    backend.SetConfig("NetworkConfig", "{}");
    backend.SetHellMine(0, SERVER_NOW + 7 * 86400);
    backend.SetConfig("HellMineConfig", R"({"MaximumStamina":10,"SecondsForOneStamina":600})");
    ::Testing::SeedDevelopmentSocial(backend, guilds, social, SERVER_NOW);
    const std::string field = std::string(MINE) + "Content/Field/";
    // Each drop is presented over the screen and tapped away.
    const std::string dig = "await 10\nframes 30\n";
    const std::string tapAway = "click Shell/Reward/Dim\nframes 30\n";
    const std::string script = std::string("frames 60\nadvance 2\nframes 30\n")
        // The flash sale due at the start lies over the privacy consent.
        + Testing::CLOSE_FLASH_SALE + Testing::ACCEPT_PRIVACY + "back\nframes 30\n"
        + "login\nawait 10\nconfig HellMine\nawait 10\nframes 10\nstate\n"
        + "scene heaven\nframes 90\nclick HeavenButtons/HellMine\nawait 10\nframes 40\n" + "ui " + MINE
        + "Content/Stats/Floor\n"
        // A ground dug, a stone hit, the way down uncovered and taken.
        + "click " + field + "Slot[0]\n" + dig + tapAway + "click " + field + "Slot[2]\n" + dig + "click " + field
        + "Slot[4]\n" + dig + tapAway + "state\nclick " + field + "Slot[4]\n" + dig + "ui " + MINE
        + "Content/Stats/Floor\nstate\n"
        // The free potions from the headless command, one used from the stamina panel.
        + "mine-video-pot\nframes 30\n" + tapAway + "click " + MINE + "Content/Stamina/Toggle\nframes 30\n" + "click "
        + MINE + "StaminaPanel/Panel/UsePot\nawait 10\nframes 30\nstate\nquit\n";
    Testing::RunResult run
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend", backend.BaseUrl(),
                  "--save", std::string(VELMORA_TEST_DATA_DIR) + "/saves/late_game.json", "--script", "-"},
            script);
    ASSERT_EQ(run.Status, 0) << run.Err << run.Out;
    // The state lines (the ui dumps are JSON lines too, without the mine).
    std::string lines;
    for (std::size_t from = 0, end = 0; from < run.Out.size(); from = end + 1) {
        end = run.Out.find('\n', from);
        if (end == std::string::npos)
            end = run.Out.size();
        const std::string line = run.Out.substr(from, end - from);
        if (line.starts_with('{') && line.find("\"mine\":{") != std::string::npos)
            lines += line + "\n";
    }
    const std::vector<GameState> states = Testing::RunResult{0, lines, ""}.States();
    ASSERT_EQ(states.size(), 4u) << run.Out;
    EXPECT_EQ(states[0].Mine.Floor, 1);
    EXPECT_EQ(states[0].Mine.Stamina, 10);
    EXPECT_TRUE(states[0].Mine.Open);
    EXPECT_EQ(states[1].Mine.Stamina, 7) << "three digs";
    EXPECT_EQ(states[2].Mine.Floor, 2);
    EXPECT_EQ(states[3].Mine.Stamina, 12) << "a potion's five points";
    EXPECT_NE(run.Out.find(R"("text":"Floor 1")"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find(R"("text":"Floor 2")"), std::string::npos) << run.Out;
    const auto user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->MineFloor, 2);
    EXPECT_EQ(user->Stamina, 12);
    EXPECT_EQ(user->PotionsUsed, 1);
}

} // namespace
} // namespace Velmora
