// The settings panel played in the windowed game through its UI paths only: the notation changes
// the form of the purses, a typed coupon brings its reward, and the top bar position is kept.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using SettingsWindowTest = Testing::HeadlessProcessTest;

constexpr const char* PANEL = "Shell/Popups/Settings/Window/";

// The texts of the labels in a "ui" dump, in order.
std::vector<std::string> Texts(const std::string& dump)
{
    std::vector<std::string> texts;
    const std::regex text("\"text\":\"([^\"]*)\"");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), text); it != std::sregex_iterator(); ++it)
        texts.push_back((*it)[1]);
    return texts;
}

TEST_F(SettingsWindowTest, TheNotationChangesTheFormOfEveryLargePurse)
{
    const std::string script
        = std::string("frames 120\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n")
        + "ui Canvas/Bar\npopup Settings\nframes 30\nclick " + PANEL + "Content/Notation/Button\nframes 30\nclick "
        + PANEL + "Close\nframes 30\nui Canvas/Bar\nquit\n";
    Testing::RunResult run = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--save",
                                     std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json", "--script", "-"},
        script);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::size_t second = run.Out.find("\n{", run.Out.find('{'));
    ASSERT_NE(second, std::string::npos) << run.Out;
    const std::vector<std::string> metric = Texts(run.Out.substr(0, second));
    const std::vector<std::string> scientific = Texts(run.Out.substr(second));
    ASSERT_EQ(metric.size(), scientific.size()) << run.Out;
    int changed = 0;
    for (std::size_t i = 0; i < metric.size(); ++i) {
        SCOPED_TRACE(metric[i]);
        // Amounts of a thousand and more carry a metric suffix before and an exponent after.
        if (std::regex_search(metric[i], std::regex("[0-9][kmbtKMBT]"))) {
            EXPECT_TRUE(std::regex_search(scientific[i], std::regex("[0-9]e[0-9]"))) << scientific[i];
            ++changed;
        }
    }
    EXPECT_GE(changed, 2) << "the mid-game purses of Jules and Watts, and the income";
}

TEST_F(SettingsWindowTest, ACouponTypedInTheSettingsBringsItsReward)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    backend.SetCoupon("WELCOME01", R"({"3":50})");
    const std::string services = Write("services.json", R"({"RemoteConfig": {"redeem_codes_enabled": true}})");
    const std::string script = std::string("frames 60\nlogin\nawait 10\nstate\npopup Settings\nframes 30\nclick ")
        + PANEL
        + "Content/Buttons/Coupon\nframes 50\nclick Shell/Popups/RedeemCouponPopup/Window/Content/Input\nframes 2\n"
        + "type WELCOME01\nframes 2\nclick Shell/Popups/RedeemCouponPopup/Window/Redeem\nframes 2\nawait 10\n"
        + "frames 5\nstate\nquit\n";
    Testing::RunResult run = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend",
                                     backend.BaseUrl(), "--services", services, "--script", "-"},
        script);
    ASSERT_EQ(run.Status, 0) << run.Err;
    const std::vector<GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out;
    EXPECT_TRUE(states[0].Online.LoggedIn);
    EXPECT_EQ(states[1].Gems, states[0].Gems + 50) << run.Err;
}

TEST_F(SettingsWindowTest, TheTopBarPositionDraggedInTheSettingsIsKeptForTheNextStart)
{
    const std::string slider = std::string(PANEL) + "Content/TopBar/Slider";
    const std::string script = "frames 60\npopup Settings\nframes 30\ndrag " + slider + " 900,100 5\nframes 10\n"
        + "click " + PANEL + "Close\nframes 30\npopup Settings\nframes 30\nui " + slider + "/HandleArea/Handle\nquit\n";
    Testing::RunResult first
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--script", "-"}, script);
    ASSERT_EQ(first.Status, 0) << first.Err;
    Testing::RunResult again = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--script", "-"},
        "frames 60\npopup Settings\nframes 30\nui " + slider + "/HandleArea/Handle\nquit\n");
    ASSERT_EQ(again.Status, 0) << again.Err;
    // The handle rests at the slider's right end in both runs (the second reads the stored offset).
    const std::regex rect("\"rect\":\\[([0-9.]+),");
    std::smatch a;
    std::smatch b;
    ASSERT_TRUE(std::regex_search(first.Out, a, rect)) << first.Out;
    ASSERT_TRUE(std::regex_search(again.Out, b, rect)) << again.Out;
    EXPECT_GT(std::stof(a[1]), 600.0f) << first.Out;
    EXPECT_NEAR(std::stof(a[1]), std::stof(b[1]), 1.0f);
}

// Whether the first object of that name in a "ui" dump is active.
bool ActiveIn(const std::string& dump, const std::string& name)
{
    const std::regex active("\"name\":\"" + name + "\",\"active\":(true|false)");
    std::smatch found;
    return std::regex_search(dump, found, active) && found[1] == "true";
}

// The top edge of the first rectangle in a "ui" dump (y of its lower left plus its height).
float TopOf(const std::string& dump)
{
    const std::regex rect("\"rect\":\\[([-0-9.]+),([-0-9.]+),([-0-9.]+),([-0-9.]+)\\]");
    std::smatch found;
    if (!std::regex_search(dump, found, rect))
        return -1.0f;
    return std::stof(found[2]) + std::stof(found[4]);
}

TEST_F(SettingsWindowTest, TheCloudsGoAndComeBackAndTheTopBarMovesWithItsSlider)
{
    // Through the top bar's settings button and the panel's controls only, once the start-up's
    // loading panel is gone.
    const std::string slider = std::string(PANEL) + "Content/TopBar/Slider";
    const std::string clouds = std::string(PANEL) + "Content/Clouds";
    const std::string script = std::string("frames 240\nui WorldArchean/Clouds\nui Canvas/Bar\n")
        + "click Canvas/Bar/Settings\nframes 30\nclick " + clouds + "\nframes 10\nui WorldArchean/Clouds\n" + "click "
        + clouds + "\nframes 10\nui WorldArchean/Clouds\n" + "drag " + slider + " 900,100 5\nframes 10\nclick " + PANEL
        + "Close\nframes 30\nui Canvas/Bar\nquit\n";
    Testing::RunResult run
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--script", "-"}, script);
    ASSERT_EQ(run.Status, 0) << run.Err;
    std::vector<std::string> dumps;
    for (std::size_t at = run.Out.find('{'); at != std::string::npos;) {
        const std::size_t next = run.Out.find("\n{", at);
        dumps.push_back(run.Out.substr(at, next == std::string::npos ? std::string::npos : next - at));
        at = next == std::string::npos ? next : next + 1;
    }
    ASSERT_EQ(dumps.size(), 5u) << run.Out;
    EXPECT_TRUE(ActiveIn(dumps[0], "Particles")) << dumps[0];
    EXPECT_FALSE(ActiveIn(dumps[2], "Particles")) << "the clouds went: " << dumps[2];
    EXPECT_TRUE(ActiveIn(dumps[3], "Particles")) << "and came back: " << dumps[3];
    const float before = TopOf(dumps[1]);
    const float after = TopOf(dumps[4]);
    EXPECT_GT(before, 0.0f) << dumps[1];
    EXPECT_LT(after, before - 20.0f) << "the bar moved down with the slider at its far end";
}

} // namespace
} // namespace Velmora
