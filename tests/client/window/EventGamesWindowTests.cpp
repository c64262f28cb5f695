// The card board and the spin wheel played in the windowed game by UI paths only, logged in to the
// stateful backend with the packaged wheel (7) and cards (8) running: the first board dealt for free
// on opening the card board and three of its cards tapped, then ten spins at once with the wheel
// turned to rest. The same
// operations in the headless game end in the same server records and the same items, so every
// paid spin was granted once.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace Velmora {
namespace {

using EventGamesWindowTest = Testing::HeadlessProcessTest;
namespace fs = std::filesystem;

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

#ifdef VELMORA_HEADLESS_GAME_PATH
TEST_F(EventGamesWindowTest, RevealingThreeCardsAndSpinningTenTimesAgreeWithTheHeadlessGame)
{
    constexpr double T = 1800000000;
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    const auto at = [&](double s) { return std::to_string(static_cast<long long>(T + s)); };
    backend.SetEventsCalendar(R"([{"Id":7,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(86400)
        + R"(},{"Id":8,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(86400) + "}]");
    backend.SetEventGame(7, {207, 8});
    ::Testing::StatefulBackend::EventGame cards;
    cards.Cards = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    cards.ActionItem = 218;
    cards.RevealPrices = {1, 1, 2, 2, 3, 3, 4, 5, 6};
    cards.ResetItem = 208;
    cards.ResetPrice = 5;
    backend.SetEventGame(8, cards);
    backend.SetStartingServerItems({{207, 12}, {218, 10}});
    const std::string save = (fs::path(VELMORA_TEST_DATA_DIR) / "saves" / "mid_game.json").string();

    // Each event screen opens as a tap on its calendar entry does (event-open).
    const std::string screen = "Shell/Popups/EventPopup/Window/";
    std::string script = "frames 60\nadvance 2\nframes 30\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\n"
                         "frames 30\nback\nframes 30\nlogin\nawait 10\nframes 30\nstate\n";
    // The card board: the first board is dealt on opening (cards 1 to 9 in board order), then
    // three cards are tapped; each turns and its item is shown by the reward overlay, tapped away.
    script += "event-open 8\nframes 2\nawait 10\nframes 90\n";
    for (const char* position : {"1", "4", "6"})
        script += "click " + screen + "Area/Content/EventContent8/Board/Card[" + position
            + "]\nframes 2\nawait 10\nframes 60\nclick Shell/Reward/Dim\nframes 30\n";
    script += "click " + screen + "Close\nframes 40\n";
    // The wheel: ten spins at once; the request goes while it turns, the results when it stops.
    script += "event-open 7\nframes 60\n";
    script += "click " + screen + "Area/Content/EventContent7/Buttons/X10/Button\nframes 60\nawait 10\nframes 240\n";
    script += "click " + screen + "Close\nframes 40\nstate\nitems\nquit\n";
    Testing::RunResult window = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend",
                                        backend.BaseUrl(), "--save", save, "--script", "-"},
        script);
    ASSERT_EQ(window.Status, 0) << window.Err;
    EXPECT_EQ(window.Err.find("\nerror: "), std::string::npos) << window.Err;
    const std::vector<GameState> states = window.States();
    ASSERT_EQ(states.size(), 2u) << window.Out;
    EXPECT_TRUE(states[0].Online.LoggedIn);
    // The ten spins 0 3 6 1 4 7 2 5 0 3 give 5 and 20 gems once each; card 2 gives 4 gems.
    EXPECT_EQ(states[1].Gems, states[0].Gems + 25 + 4);

    // The headless game: the same save, the same backend (a new user), the same operations.
    const std::string headlessIn = Write("headless_in",
        "advance 3\nlogin\nawait 10\nstate\ncard-reset 8\nawait 10\ncard 8 2\nawait 10\ncard 8 5\nawait 10\n"
        "card 8 7\nawait 10\nspin 7 x10\nawait 10\nstate\nitems\nquit\n");
    const std::string headlessOut = (Dir / "headless_out").string();
    const std::string command = Quote(VELMORA_HEADLESS_GAME_PATH) + " --data-dir " + Quote((Dir / "headless").string())
        + " --clock 1800000000 --backend " + Quote(backend.BaseUrl()) + " --save " + Quote(save) + " --script - < "
        + Quote(headlessIn) + " > " + Quote(headlessOut) + " 2> " + Quote((Dir / "headless_err").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << Read(Dir / "headless_err");
    const std::string headless = Read(headlessOut);
    const std::vector<GameState> headlessStates = Testing::RunResult{0, headless, ""}.States();
    ASSERT_EQ(headlessStates.size(), 2u) << headless;
    EXPECT_EQ(headlessStates[1].Gems - headlessStates[0].Gems, states[1].Gems - states[0].Gems);
    EXPECT_FALSE(LastItems(window.Out).empty());
    EXPECT_EQ(LastItems(window.Out), LastItems(headless)) << "the same cards and spins claimed, once each";

    const auto windowUser = backend.FindUser("user-1");
    const auto headlessUser = backend.FindUser("user-2");
    ASSERT_TRUE(windowUser && headlessUser);
    for (const auto* user : {&*windowUser, &*headlessUser}) {
        SCOPED_TRACE(user->UserId);
        const auto& board = user->Games.at(8).Board;
        ASSERT_EQ(board.size(), 9u);
        for (std::size_t i = 0; i < board.size(); ++i)
            EXPECT_EQ(board[i].second, i == 1 || i == 4 || i == 6) << "card at " << i;
        EXPECT_EQ(user->ServerItems.at(218), 10 - 1 - 1 - 2) << "three reveals, opening the board paid nothing";
        EXPECT_EQ(user->ServerItems.at(207), 2);
    }
}
#endif

} // namespace
} // namespace Velmora
