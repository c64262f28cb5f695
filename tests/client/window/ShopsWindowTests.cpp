// The shops played as a player plays them in the window, by UI paths only, with the desktop store:
// a gem pack bought from the top bar's shop, a chest of the goods shop bought for gems, a research
// ticket watched for, and the running flash sale opened and left to end. The headless game,
// given the same operations as commands, ends with the same purse, items and purchases, and
// nothing was granted twice or for nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/window/StartUpSteps.hpp"

namespace Velmora {
namespace {

using ShopsWindowTest = Testing::HeadlessProcessTest;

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

// The owned amount of one item in an "items JSON" line (0 when absent).
double OwnedIn(const std::string& items, int id)
{
    const std::string key = "\"" + std::to_string(id) + "\":";
    const std::size_t at = items.find(key);
    return at == std::string::npos ? 0.0 : std::atof(items.c_str() + at + key.size());
}

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(ShopsWindowTest, APackASlotForGemsAVideoSlotAndAFlashSaleAgreeWithTheHeadlessGame)
{
    constexpr int CHEST = 52; // the goods shop's first slot: one for 25 gems
    constexpr int TICKET = 88; // the tickets shop's first slot: one for a video
    constexpr double CLOCK = 1800000000;
    // The week-long save, its flash sale (offer 2) displayed 3,564 s ago: 36 s left at the start.
    std::string text = Read(std::string(VELMORA_TEST_DATA_DIR) + "/saves/late_game_week.json");
    for (const auto& [from, to] : {std::pair<std::string, std::string>{
                                       "\"LastSpecialOfferDisplay\":0.0", "\"LastSpecialOfferDisplay\":1799996436.0"},
             {"\"LastSpecialOfferId\":0", "\"LastSpecialOfferId\":2"}}) {
        const std::size_t at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
    }
    const std::string save = Write("save.json", text);
    const std::string shop = "Shell/Popups/Shop/Window/Content/";
    const std::string goods = shop + "Panels/Basic/View/Content/";
    const std::string tap = "click Shell/Reward/Dim\nframes 20\n";
    const std::string back = "key down escape\nframes 1\nkey up escape\nframes 30\n";
    const std::string script = std::string("frames 60\nadvance 2\nframes 30\nstate\n")
        // The running offer shows again at the start, beneath the privacy consent.
        + Testing::ACCEPT_PRIVACY + Testing::CLOSE_FLASH_SALE
        + "state\nitems\n"
        // The top bar's shop opens on the gem packs: the first pack bought from the desktop store.
        + "click Canvas/Bar/Shop\nframes 40\nclick " + shop
        + "Panels/InAppPayments/View/Content/Packs/Slots/Product[1]/Buy\nframes 30\n" + tap
        + "state\n"
        // The goods tab: a chest for gems, then a ticket for a video (the video ends as time runs).
        + "click Canvas/Bar/Shop\nframes 40\nclick " + shop + "Tabs/Basic\nframes 40\nclick " + goods
        + "BasicShop/Slots/Slot[0]/Buy\nframes 30\n" + tap + "click " + goods
        + "Tickets/Slots/Slot[0]/Buy\nframes 10\nadvance 16\nframes 30\n" + tap + back
        + "state\nitems\n"
        // The flash sale of the running offer opened, and left to end: it closes by itself.
        + "popup FlashSalePopup\nframes 40\nstate\nadvance 10\nframes 40\nstate\nitems\nquit\n";
    const std::string clock = std::to_string(static_cast<long long>(CLOCK));
    Testing::RunResult window
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", clock, "--save", save, "--script", "-"}, script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 6u) << window.Out;
    const GameState& start = states[1];
    EXPECT_TRUE(start.Popups.empty()) << "the privacy policy accepted";
    EXPECT_EQ(start.Store.Offer, 2);
    EXPECT_EQ(states[2].Gems, start.Gems + 300) << "the pack's gems, once";
    EXPECT_EQ(states[2].Store.BoughtProducts.at(1), 1);
    EXPECT_EQ(states[3].Gems, states[2].Gems - 25) << "the chest's price, once; the video costs nothing";
    EXPECT_EQ(states[3].Store.PendingPurchases, 0);
    EXPECT_EQ(states[4].Store.Offer, 2) << "the flash sale still runs";
    EXPECT_NE(std::find(states[4].Popups.begin(), states[4].Popups.end(), "FlashSalePopup"), states[4].Popups.end())
        << "opened";
    const GameState& end = states[5];
    EXPECT_EQ(end.Store.Offer, 0) << "the offer ended";
    EXPECT_TRUE(end.Popups.empty()) << "the flash sale closed with it";
    EXPECT_EQ(end.Gems, states[3].Gems) << "an offer left to end costs and grants nothing";
    EXPECT_EQ(end.Store.BoughtProducts, states[2].Store.BoughtProducts);

    const std::size_t first = window.Out.find("items {");
    ASSERT_NE(first, std::string::npos) << window.Out;
    const std::string before = window.Out.substr(first, window.Out.find('\n', first) - first);
    const std::string after = LastItems(window.Out);
    EXPECT_EQ(OwnedIn(after, CHEST), OwnedIn(before, CHEST) + 1) << before << "\n" << after;
    EXPECT_EQ(OwnedIn(after, TICKET), OwnedIn(before, TICKET) + 1) << before << "\n" << after;

    // The same operations as commands; the headless game's time passes by `advance`.
    const std::string headlessIn = Write("headless_in",
        "advance 4\nbuy-product 1\nawait\nadvance 1\nshop-buy 1 1\nshop-buy 6 1\nadvance 16\nadvance 30\nstate\n"
        "items\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock " + clock + " --save " + Quote(save) + " --script - < " + Quote(headlessIn) + " > "
        + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    const std::string out = Read(headlessOut);
    Testing::RunResult headless;
    headless.Out = out;
    const std::vector<GameState> same = headless.States();
    ASSERT_EQ(same.size(), 1u) << out;
    EXPECT_EQ(same[0].Gems, end.Gems);
    EXPECT_EQ(same[0].Store.BoughtProducts, end.Store.BoughtProducts);
    EXPECT_EQ(same[0].Store.Offer, end.Store.Offer);
    EXPECT_EQ(OwnedIn(LastItems(out), CHEST), OwnedIn(after, CHEST));
    EXPECT_EQ(OwnedIn(LastItems(out), TICKET), OwnedIn(after, TICKET));
}
#endif

} // namespace
} // namespace Velmora
