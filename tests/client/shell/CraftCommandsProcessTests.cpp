// The headless game's soul and event commands against the stateful backend: an enhance with a stone
// the server holds, the totals in the state, the reset, and a purchase and a craft of the packaged
// events counted by the server; the craft commands' refusals as error lines.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/GameState.hpp"
#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"

namespace {

using Velmora::Testing::HeadlessProcessTest;
using Velmora::Testing::RunResult;

TEST_F(HeadlessProcessTest, TheSoulAndTheEventShopAndCraftsArePlayedWithTheBackend)
{
    constexpr double T = 1800000000;
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    backend.SetClock(T);
    const auto at = [&](double seconds) { return std::to_string(static_cast<long long>(T + seconds)); };
    // The packaged bazaar (5) and forge (6) run; the user holds a stone of wisdom and event tokens.
    backend.SetEventsCalendar(R"([{"Id":5,"StartTs":)" + at(-60) + R"(,"EndTs":)" + at(3600) + R"(},{"Id":6,"StartTs":)"
        + at(-60) + R"(,"EndTs":)" + at(3600) + "}]");
    backend.SetStartingServerItems({{302, 1}, {205, 100}, {206, 10}});
    const std::vector<std::string> online = {"--backend", backend.BaseUrl()};

    RunResult run = RunScript("login\nawait 10\nsoul-enhance 302\nawait 10\nstate\nsoul-reset\nawait 10\nstate\n"
                              "event-shop-buy 5 1\nawait 10\nevent-craft 6 1\nawait 10\n",
        online);
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("soul-enhance 1\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("soul-reset done\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("event-shop-buy done\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("event-craft done\n"), std::string::npos) << run.Out;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 2u) << run.Out;
    EXPECT_EQ(states[0].Soul.Enhances, 1);
    EXPECT_EQ(states[0].Soul.Totals, (std::map<std::string, double>{{"ExperienceBoost", 0.05}}));
    EXPECT_EQ(states[1].Soul.Enhances, 0);
    EXPECT_TRUE(states[1].Soul.Totals.empty());

    std::optional<Testing::StatefulBackend::UserRecord> user = backend.FindUser("user-1");
    ASSERT_TRUE(user);
    EXPECT_EQ(user->ShopPurchases[5][1], 1);
    EXPECT_EQ(user->EventCrafts[6][1], 1);
    EXPECT_EQ(user->ServerItems.count(302), 0u) << "the stone was spent by the server";
    EXPECT_EQ(run.Err.find("alert "), std::string::npos) << run.Err;
}

TEST_F(HeadlessProcessTest, CraftCommandsSayWhyARecipeCannotBeMade)
{
    RunResult run = RunScript("craft 1\ncraft 1 11\ncraft 99\ncraft-reset 1\nsoul-enhance 302\nstate\n");
    EXPECT_EQ(run.Status, 1) << "failed commands";
    EXPECT_NE(run.Err.find("error: craft: not enough of item 7"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("error: craft: N is a whole number from 1 to 10"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("error: craft: there is no recipe 99"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("error: craft-reset: recipe 1 does not cool down"), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("error: soul-enhance: log in first"), std::string::npos) << run.Err;
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 1u);
    EXPECT_TRUE(states[0].Crafts.Today.empty());
    EXPECT_EQ(states[0].Soul.Enhances, 0);
}

} // namespace
