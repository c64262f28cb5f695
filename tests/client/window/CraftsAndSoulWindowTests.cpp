// The crafts and the soul of the god played in the windowed game by UI paths only, logged in to
// the development backend (its users start with three stones of wisdom and two of energy): from
// Heaven's buttons, a recipe crafted, a cooldown skipped for gems, a stone slotted by a drag and
// enhanced with its animation shown, and the soul reset after the confirmation. The same
// operations in the headless game end in the same state.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/window/StartUpSteps.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameSave.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using CraftsAndSoulWindowTest = Testing::HeadlessProcessTest;
namespace fs = std::filesystem;

constexpr const char* CRAFTS = "Shell/Popups/Crafts/Window/Content/";
constexpr const char* SOUL = "Shell/Popups/SoulOfTheGodEnhancePanel/Window/";

// The last "items JSON" line of a run's output, empty for none.
std::string LastItems(const std::string& out)
{
    std::string last;
    for (std::size_t at = out.find("items {"); at != std::string::npos; at = out.find("items {", at + 1)) {
        const std::size_t end = out.find('\n', at);
        last = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return last;
}

// The "state" lines of a run's output (the "ui" dumps are JSON lines too, without the crafts).
std::vector<GameState> States(const std::string& out)
{
    std::string lines;
    std::size_t from = 0;
    while (from < out.size()) {
        std::size_t end = out.find('\n', from);
        if (end == std::string::npos)
            end = out.size();
        const std::string line = out.substr(from, end - from);
        if (line.starts_with('{') && line.find("\"crafts\":") != std::string::npos)
            lines += line + "\n";
        from = end + 1;
    }
    return Testing::RunResult{0, lines, ""}.States();
}

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(CraftsAndSoulWindowTest, CraftingAndEnhancingFromHeavenAgreeWithTheHeadlessGame)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    backend.SetStartingServerItems({{302, 3}, {305, 2}});
    // The late-game player (level 17, 780 stardust, 1532 gems) on the packaged game data: the
    // stored saves predate the crafts.
    Harrowby::JsonSerializer json;
    QuorlinLogic::GameSave data;
    QuorlinLogic::GameSave late;
    const fs::path packaged = fs::path(VELMORA_HEADLESS_GAME_PATH).parent_path().parent_path() / "resources" / "player"
        / "default_game_data.json";
    ASSERT_TRUE(json.TryDeserialize(Read(packaged), data)) << packaged;
    ASSERT_TRUE(json.TryDeserialize(Read(fs::path(VELMORA_TEST_DATA_DIR) / "saves" / "late_game.json"), late));
    data.Player = late.Player;
    const std::string save = Write("late_current.json", json.Serialize(data));
    const std::string cell = std::string(CRAFTS) + "Area/List/Content/Cell[";
    // The flash sale due at the start lies over the privacy consent.
    std::string script = std::string("frames 60\nadvance 2\nframes 30\n") + Testing::CLOSE_FLASH_SALE
        + Testing::ACCEPT_PRIVACY + "login\nawait 10\nframes 10\nstate\nitems\nscene heaven\nframes 90\n";
    // The crafts: recipe 1 (ten stardust to a crystal) three times, then recipe 3 on the Exchange
    // tab (three crystals and twenty stardust to five gems), whose half-hour cooldown is skipped at
    // once for ten gems.
    script += "click HeavenButtons/Crafts\nframes 40\n";
    // Each craft's reward is presented over the screen and tapped away.
    const std::string tapReward = "frames 40\nclick Shell/Reward/Dim\nframes 30\n";
    for (int i = 0; i < 3; ++i)
        script += "click " + cell + "0]/Craft\n" + tapReward;
    script += "click " + std::string(CRAFTS) + "Tabs/Exchange\nframes 20\nclick " + cell + "1]/Craft\n" + tapReward;
    script += "ui " + cell + "1]/Craft/Label\nclick " + cell + "1]/Craft\nframes 10\nui " + cell + "1]/Craft/Label\n";
    script += "click Shell/Popups/Crafts/Window/Close\nframes 30\nstate\nitems\n";
    // The soul: a stone of wisdom dragged into its slot and enhanced; the success's banner is up
    // while its clip plays; then the reset, confirmed.
    script += "click HeavenButtons/SoulOfTheGod\nframes 40\n";
    script += std::string("drag ") + SOUL + "Content/Items/Icon[0] " + SOUL + "Content/Slots/Stone 20\nframes 5\n";
    script += std::string("ui ") + SOUL + "Content/Next/Chance\nclick " + SOUL + "Enhance\nframes 2\nawait 10\n";
    script += std::string("frames 10\nui ") + SOUL + "Content/Result/Success\nframes 180\nstate\n";
    script += std::string("click ") + SOUL + "ResetToggle\nframes 30\nclick " + SOUL + "Reset/Panel/Confirm\n";
    script += "frames 30\nclick Shell/Popups/ConfirmPopup/Window/Yes\nframes 5\nawait 10\nframes 30\nstate\nquit\n";
    Testing::RunResult window = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend",
                                        backend.BaseUrl(), "--save", save, "--script", "-"},
        script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<GameState> states = States(window.Out);
    ASSERT_EQ(states.size(), 4u) << window.Out;
    EXPECT_TRUE(states[0].Online.LoggedIn);
    // Recipe 3 made five gems, its skip cost ten; both recipes counted today, none cools down.
    EXPECT_EQ(states[1].Gems, states[0].Gems + 5 - 10) << window.Out;
    EXPECT_EQ(states[1].Crafts.Today, (std::map<int, int>{{1, 3}, {3, 1}}));
    EXPECT_TRUE(states[1].Crafts.Cooldowns.empty());
    EXPECT_NE(window.Out.find(R"("text":"Chance: 100%")"), std::string::npos) << window.Out;
    EXPECT_NE(window.Out.find(R"({"name":"Success","active":true)"), std::string::npos) << "the success's banner";
    EXPECT_EQ(states[2].Soul.Enhances, 1);
    EXPECT_EQ(states[3].Soul.Enhances, 0) << "reset";
    const std::string crafted = LastItems(window.Out);

    // The headless game: the same save, the same backend (a new user), the same operations.
    const std::string headlessIn = Write("headless_in",
        "advance 3\nlogin\nawait 10\ncraft 1\ncraft 1\ncraft 1\ncraft 3\ncraft-reset 3\nstate\nitems\n"
        "soul-enhance 302\nawait 10\n"
        "state\nsoul-reset\nawait 10\nstate\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock 1800000000 --backend " + Quote(backend.BaseUrl()) + " --save " + Quote(save) + " --script - < "
        + Quote(headlessIn) + " > " + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    const std::string out = Read(headlessOut);
    const std::vector<GameState> headless = States(out);
    ASSERT_EQ(headless.size(), 3u) << out;
    EXPECT_EQ(headless[0].Gems, states[1].Gems);
    EXPECT_EQ(headless[0].Crafts.Today, states[1].Crafts.Today);
    EXPECT_EQ(headless[0].Crafts.Cooldowns, states[1].Crafts.Cooldowns);
    EXPECT_EQ(LastItems(out), crafted) << "the same items after the crafts";
    EXPECT_EQ(headless[1].Soul.Enhances, states[2].Soul.Enhances);
    EXPECT_EQ(headless[1].Soul.Totals, states[2].Soul.Totals);
    EXPECT_EQ(headless[2].Soul.Enhances, states[3].Soul.Enhances);
}
#endif

} // namespace
} // namespace Velmora
