// The events played in the windowed game by UI paths only, logged in to the stateful backend with
// the packaged quest event (2), bazaar (5) and forge (6) running: the calendar from the more menu,
// an offer bought in the bazaar's shop, a forge recipe crafted, and the quest event's quest claimed
// from the quests panel. The same operations in the headless game end in the same server records,
// and each paid result is counted once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using EventsWindowTest = Testing::HeadlessProcessTest;
namespace fs = std::filesystem;

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(EventsWindowTest, ShopCraftAndQuestFromTheEventScreensAgreeWithTheHeadlessGame)
{
    constexpr double T = 1800000000;
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    const auto at = [&](double s) { return std::to_string(static_cast<long long>(T + s)); };
    std::string calendar = "[";
    for (int id : {2, 5, 6})
        calendar += std::string(id > 2 ? "," : "") + R"({"Id":)" + std::to_string(id) + R"(,"StartTs":)" + at(-60)
            + R"(,"EndTs":)" + at(86400) + "}";
    backend.SetEventsCalendar(calendar + "]");
    backend.SetStartingServerItems({{205, 100}, {206, 100}});
    // The bazaar's first offer: a stone of wisdom (302, a server item) for 25 of its tokens (205).
    ASSERT_TRUE(backend.UsePackagedEventShops());
    // The forge's recipe 1: three catalysts (320, a server item) for five of its embers (206).
    ASSERT_TRUE(backend.UsePackagedEventCrafts());
    backend.SetEventCounters(2, R"({"XpToGainWithinEvent":1500,"CollectedExpPots":1})");
    backend.SetEventQuestReward(201, R"({"Items":[{"TemplateId":3,"Amount":5}]})");
    const std::string save = (fs::path(VELMORA_TEST_DATA_DIR) / "saves" / "mid_game.json").string();

    // The calendar lists 2, 5 and 6 in this order (same times, by id).
    const std::string calendarList = "Shell/Popups/EventCalendar/Window/Content/Events/List/Content/";
    const std::string openCalendar = "click Canvas/Menu/Buttons/More\nframes 30\nclick Canvas/Menu/More/Events\n"
                                     "frames 60\n";
    const std::string screen = "Shell/Popups/EventPopup/Window/";
    std::string script = "frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\n"
                         "frames 30\nback\nframes 30\nlogin\nawait 10\nframes 30\nstate\n";
    script += openCalendar + "click " + calendarList + "Cell[1]/Open\nframes 60\n";
    script += "click " + screen + "Area/Content/EventContent5/Grid/Slot[0]/Buy\nframes 2\nawait 10\nframes 30\n";
    // The event screen's close button brings the calendar beneath back; the back key closes both.
    script += "click " + screen + "Close\nframes 40\nback\nframes 40\n";
    // The forge's members tab lists the guild crafts first: its second cell is recipe 1.
    script += openCalendar + "click " + calendarList + "Cell[2]/Open\nframes 60\n";
    script += "click " + screen + "Area/Content/EventContent6/Crafts/List/Content/Cell[1]/Craft\n";
    script += "frames 2\nawait 10\nframes 40\nclick Shell/Reward/Dim\nframes 30\nback\nframes 40\n";
    script
        += "click Canvas/Menu/Buttons/Quests\nframes 40\nclick Shell/Popups/Quests/Window/Content/Tabs/Events\n"
           "frames 2\nawait 10\nframes 40\nclick Shell/Popups/Quests/Window/Content/Area/Events/Content/Cell[0]/Claim\n"
           "frames 2\n"
           "await 10\nframes 40\nstate\nquit\n";
    Testing::RunResult window = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend",
                                        backend.BaseUrl(), "--save", save, "--script", "-"},
        script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 2u) << window.Out;
    EXPECT_TRUE(states[0].Online.LoggedIn);
    EXPECT_EQ(states[1].Gems, states[0].Gems + 5) << "the quest's five gems, once";

    // The headless game: the same save, the same backend (a new user), the same operations.
    const std::string headlessIn = Write("headless_in",
        "advance 3\nlogin\nawait 10\nstate\nevent-shop-buy 5 1\nawait 10\nevent-craft 6 1\nawait 10\n"
        "event-quest-claim 2 201\nawait 10\nstate\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock 1800000000 --backend " + Quote(backend.BaseUrl()) + " --save " + Quote(save) + " --script - < "
        + Quote(headlessIn) + " > " + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    const std::vector<GameState> headless = Testing::RunResult{0, Read(headlessOut), ""}.States();
    ASSERT_EQ(headless.size(), 2u) << Read(headlessOut);
    EXPECT_EQ(headless[1].Gems - headless[0].Gems, states[1].Gems - states[0].Gems);
    EXPECT_EQ(headless[1].ClaimableEventQuests.size(), states[1].ClaimableEventQuests.size());

    const auto windowUser = backend.FindUser("user-1");
    const auto headlessUser = backend.FindUser("user-2");
    ASSERT_TRUE(windowUser && headlessUser);
    for (const auto* user : {&*windowUser, &*headlessUser}) {
        SCOPED_TRACE(user->UserId);
        EXPECT_EQ(user->ShopPurchases.at(5), (std::map<int, int>{{1, 1}}));
        EXPECT_EQ(user->ServerItems.at(205), 75) << "the offer's 25 tokens, spent once";
        EXPECT_EQ(user->ServerItems.at(302), 1) << "its stone, granted once";
        EXPECT_EQ(user->EventCrafts.at(6), (std::map<int, int>{{1, 1}}));
        EXPECT_EQ(user->ServerItems.at(206), 95) << "the recipe's 5 embers, spent once";
        EXPECT_EQ(user->ServerItems.at(320), 3) << "its catalysts, granted once";
        EXPECT_EQ(user->ClaimedEventQuests.at(2), (std::set<int>{201}));
    }
    EXPECT_EQ(windowUser->ServerItems, headlessUser->ServerItems) << "the same tokens spent, the same goods";
}
#endif

} // namespace
} // namespace Velmora
