// The guild party played in the windowed game through its screens against the stateful backend
// seeded as the development backend, whose Stargazers ("guild-dev") are in the middle of today's
// party: the player joins them, enters the party from its Heaven button, drags stardust onto the
// zone and puts it in, claims the reached milestone and opens the season ranking. What the server
// holds afterwards is the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "support/DevelopmentSeed.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Velmora {
namespace {

using GuildPartyWindowTest = Testing::HeadlessProcessTest;

constexpr double SERVER_NOW = 1800000000;

TEST_F(GuildPartyWindowTest, ThePlayerEntersTheRunningPartyPutsInStardustClaimsAMilestoneAndOpensTheRanking)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    ::Testing::StatefulGuilds guilds(backend);
    ::Testing::StatefulSocial social(backend, guilds);
    backend.SetClock(SERVER_NOW);
    backend.SetConfig("NetworkConfig", "{}");
    ::Testing::SeedDevelopmentSocial(backend, guilds, social, SERVER_NOW);
    ::Testing::SeedDevelopmentGuildParty(backend, guilds, social, SERVER_NOW);
    const std::string party = "Shell/Popups/GuildPartyPopup/Window/";
    const std::string slot = "Shell/Popups/Milestones/Window/Content/Slots/Slot[0]/";
    const std::string script
        = std::string("frames 120\nclick Shell/Popups/PrivacyPolicyPopup/Window/Accept\nframes 30\n")
        + "back\nframes 30\nlogin\nawait 30\nguild join guild-dev\nawait 30\nframes 30\n"
        // The party from its button in Heaven.
        + "scene heaven\nframes 90\nclick GuildPartyButtons/GuildPartyPlace/GuildParty\nawait 10\nframes 60\n" + "ui "
        + party
        + "Content/Scores/Today/Value\n"
        // Stardust dragged onto the zone and put in after the question.
        + "drag " + party + "Content/Items/Icon[0] " + party + "Content/Zone/Slot 20\nframes 10\n" + "ui " + party
        + "Content/Zone/Info/Details/Amount\n" + "click " + party + "Content/Zone/Info/Details/Insert\nframes 40\n"
        + "click Shell/Popups/ConfirmPopup/Window/Yes\nawait 10\nframes 60\n"
        // The reached milestone claimed (its gems tapped away), then the season ranking.
        + "click " + party + "Milestones\nframes 40\nclick " + slot + "Claim\nawait 10\nframes 40\n" + "ui " + slot
        + "Claim/Label\nclick Shell/Reward/Dim\nframes 40\nclick Shell/Popups/Milestones/Window/Close\nframes 40\n"
        + "click " + party + "Ranking\nawait 10\nframes 40\n"
        + "ui Shell/Popups/GuildLeaderboardParty/Window/Title\nquit\n";
    Testing::RunResult run
        = Run({"--offscreen", "--data-dir", DataDir(), "--clock", "1800000000", "--backend", backend.BaseUrl(),
                  "--save", std::string(VELMORA_TEST_DATA_DIR) + "/saves/mid_game.json", "--script", "-"},
            script);
    ASSERT_EQ(run.Status, 0) << run.Err << run.Out;

    const auto guild = guilds.FindGuild("guild-dev");
    ASSERT_TRUE(guild);
    const auto& save = guild->GuildPartySave;
    const auto mine = std::find_if(
        save.Log.begin(), save.Log.end(), [](const ::Testing::WirePartyLine& line) { return line.Id == "user-1"; });
    ASSERT_NE(mine, save.Log.end()) << "the insert reached the server" << run.Out;
    EXPECT_EQ(mine->I, 7);
    EXPECT_EQ(mine->A, 1) << "the slider starts at one item for a point an item";
    EXPECT_EQ(save.Score, 41);
    const bool claimed = std::any_of(save.Claims.begin(), save.Claims.end(),
        [](const ::Testing::WirePartyClaim& claim) { return claim.U == "user-1" && claim.M == 1; });
    EXPECT_TRUE(claimed) << run.Out;
    for (const char* text :
        {R"("text":"40")", R"("text":"1/15")", R"("text":"Claimed")", R"("text":"Party ranking, season I")"})
        EXPECT_NE(run.Out.find(text), std::string::npos) << text << run.Out;
}

} // namespace
} // namespace Velmora
