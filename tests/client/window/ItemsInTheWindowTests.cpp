// The items played as a player plays them in the window, by UI paths only: the inventory opened
// from a mid-game save, a chest opened from its popup, the reward presented and tapped away; the
// items then agree with the same operations in the headless game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/shell/HeadlessProcessFixture.hpp"

namespace Velmora {
namespace {

using ItemsWindowTest = Testing::HeadlessProcessTest;

// The last "items JSON" line of a run's output, empty for none.
std::string LastItems(const std::string& out)
{
    std::string last;
    std::size_t at = 0;
    while ((at = out.find("items {", at)) != std::string::npos) {
        const std::size_t end = out.find('\n', at);
        last = out.substr(at, end == std::string::npos ? std::string::npos : end - at);
        at = end == std::string::npos ? out.size() : end;
    }
    return last;
}

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(ItemsWindowTest, AChestOpenedFromTheInventoryPresentsItsRewardAndAgreesWithTheHeadlessGame)
{
    const std::string save = std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json";
    const std::string start = "frames 30\nadvance 2\nframes 20\n"
                              "click Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 20\nitems\n";
    // The bottom menu's button opens the panel the way the popup command does.
    const std::string grid = "Shell/Popups/Inventory/Window/Panel/Body/Area/Grid/Content/";
    Testing::RunResult window = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--seed", "11",
                                        "--save", save, "--script", "-"},
        start + "popup Inventory\nframes 25\nui " + grid + "Item[1]/Amount\nclick " + grid
            + "Item[1]\nframes 25\nui Shell/Popups/ItemPopup/Window/Name\n"
              "click Shell/Popups/ItemPopup/Window/Buttons/Action\nframes 25\nui Shell/Reward/Name\nui "
              "Shell/Reward/Amount\n"
              "click Shell/Reward/Dim\nframes 25\nui Shell/Reward\nitems\nquit\n");
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_NE(window.Out.find("items {\"7\":15.0,\"52\":1.0}"), std::string::npos) << window.Out;
    EXPECT_NE(window.Out.find(R"("name":"Name","active":true)"), std::string::npos) << "the chest's popup";
    EXPECT_NE(window.Out.find(R"("text":"Small chest")"), std::string::npos) << window.Out;
    // The seed's draw: five gems, presented over the popups until the tap.
    EXPECT_NE(window.Out.find(R"("text":"Gems"})"), std::string::npos) << window.Out;
    EXPECT_NE(window.Out.find(R"("text":"x5"})"), std::string::npos) << window.Out;
    EXPECT_NE(window.Out.find(R"({"name":"Reward","active":true,"rect":[0.0,0.0,1080.0,1920.0],"alpha":0.0)"),
        std::string::npos)
        << "the tap hid the overlay";
    const std::string opened = LastItems(window.Out);
    EXPECT_EQ(opened.find("\"52\""), std::string::npos) << "the chest is spent: " << opened;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;

    // The headless game has no frames of its own to step: the same game time passes by `advance`.
    const std::string headlessIn = Write("headless_in", "advance 3\nitems\nitem-use 52\nadvance 1\nitems\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock 1800000000 --seed 11 --save " + Quote(save) + " --script - < " + Quote(headlessIn) + " > "
        + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    EXPECT_EQ(LastItems(Read(headlessOut)), opened) << "the same draw from the same seed";
}
#endif

} // namespace
} // namespace Velmora
