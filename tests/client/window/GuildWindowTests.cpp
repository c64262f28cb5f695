// The guild screens played in the windowed game through their buttons by two players against the
// stateful backend: the first founds a guild that takes applications, the second finds it and
// applies, the first accepts and promotes the second, donates and raises a skill. What the server
// holds afterwards is the check.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/window/StartUpSteps.hpp"
#include "support/DevelopmentSeed.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"
#include "support/StatefulSocial.hpp"

namespace Velmora {
namespace {

using GuildWindowTest = Testing::HeadlessProcessTest;

constexpr double SERVER_NOW = 1800000000;
constexpr const char* POPUP = "Shell/Popups/GuildPopup/Window/";
constexpr const char* LIST = "Shell/Popups/GuildsListPopup/Window/";
constexpr const char* EDIT = "Shell/Popups/GuildChangeCreate/Window/";
constexpr const char* MEMBERS = "Shell/Popups/GuildMembersPopup/Window/Content/Rows/List/Content/";

// Close the flash sale due at the start, accept the privacy question beneath it, log in, then the
// guild entry of the more menu.
const std::string OPEN_GUILDS = std::string("frames 120\n") + Testing::CLOSE_FLASH_SALE + Testing::ACCEPT_PRIVACY
    + "back\nframes 30\nlogin\nawait 30\nframes 30\nclick Canvas/Menu/Buttons/More\nframes 30\n"
      "click Canvas/Menu/More/Guild\nawait 10\nframes 60\n";

TEST_F(GuildWindowTest, AGuildIsFoundedJoinedByApplicationAndRunByItsLeader)
{
    ::Testing::LoopbackServer server;
    ::Testing::StatefulBackend backend(server);
    ::Testing::StatefulGuilds guilds(backend);
    ::Testing::StatefulSocial social(backend, guilds);
    backend.SetClock(SERVER_NOW);
    backend.SetConfig("NetworkConfig", "{}");
    ::Testing::SeedDevelopmentSocial(backend, guilds, social, SERVER_NOW);
    const std::string save = std::string(VELMORA_TEST_DATA_DIR) + "/saves/late_game.json";
    const auto play = [&](const std::string& dataDir, const std::string& script) {
        Testing::RunResult run = Run({"--offscreen", "--data-dir", dataDir, "--clock", "1800000000", "--backend",
                                         backend.BaseUrl(), "--save", save, "--script", "-"},
            script);
        EXPECT_EQ(run.Status, 0) << run.Err << run.Out;
        return run;
    };
    const std::string founder = (Dir / "founder").string();
    const std::string applicant = (Dir / "applicant").string();

    // The founder: the creation popup from the list, by application only; the leader's menu
    // names read whole.
    const Testing::RunResult founded = play(founder,
        OPEN_GUILDS + "click " + LIST + "Create\nframes 40\n" + "click " + EDIT + "Content/Name/Field\ntype Nebula\n"
            + "click " + EDIT + "Content/Description/Field\ntype Stars for everyone\n" + "click " + EDIT
            + "Content/Tag/Field\ntype NEB\nclick " + EDIT + "Content/ApplicationRequired/Toggle\nframes 5\n" + "click "
            + EDIT + "Create\nawait 10\nframes 60\nui " + POPUP + "Content/Header/Name\nui " + POPUP
            + "Content/Buttons\nquit\n");
    EXPECT_NE(founded.Out.find(R"("text":"Guild members")"), std::string::npos) << founded.Out;
    EXPECT_EQ(founded.Out.find(R"("cut":true)"), std::string::npos) << founded.Out;
    std::string guildId;
    const auto find = [&] {
        for (int i = 1; i < 10 && guildId.empty(); ++i)
            if (auto g = guilds.FindGuild("guild-" + std::to_string(i)); g && g->Name == "Nebula")
                guildId = g->GuildId;
    };
    find();
    ASSERT_FALSE(guildId.empty()) << "the guild was founded";
    EXPECT_FALSE(guilds.FindGuild(guildId)->Settings.IsFreeToJoin);

    // The applicant: searches for it and applies.
    play(applicant,
        OPEN_GUILDS + "click " + LIST + "Content/Search/Field\ntype Nebula\nclick " + LIST
            + "Content/Search/Go\nawait 10\nframes 40\nclick " + LIST
            + "Content/Rows/Holder/List/Content/Cell[0]/Apply\nawait 10\nframes 40\nquit\n");
    ASSERT_EQ(guilds.FindGuild(guildId)->PendingApplications.size(), 1u) << "the application arrived";
    const std::string applicantId = guilds.FindGuild(guildId)->PendingApplications.front().UserId;

    // The founder again: accepts, promotes, donates and raises a skill.
    play(founder,
        OPEN_GUILDS + "click " + POPUP + "Content/Menus/LeaderMenu/First/Applications\nawait 10\nframes 40\n" + "click "
            + MEMBERS + "Cell[0]/Accept\nawait 10\nframes 60\nclick Shell/Popups/GuildMembersPopup/Window/Close\n"
            + "frames 40\nclick " + POPUP + "Content/Menus/LeaderMenu/First/Officers\nawait 10\nframes 40\n" + "click "
            + MEMBERS + "Cell[1]/MakeOfficer\nawait 10\nframes 40\n"
            + "click Shell/Popups/GuildMembersPopup/Window/Close\nframes 40\n" + "click " + POPUP
            + "Content/Donate/Donate\nawait 10\nframes 40\n" + "click " + POPUP
            + "Content/Menus/LeaderMenu/Second/SkillsLeader\nawait 10\nframes 40\n"
            + "click Shell/Popups/GuildLeaderSkillsPopup/Window/Content/Grid/Skills/Skill[0]/Upgrade\nframes 40\n"
            + "click Shell/Popups/ConfirmPopup/Window/Yes\nawait 10\nframes 40\nquit\n");
    const auto guild = guilds.FindGuild(guildId);
    ASSERT_TRUE(guild);
    EXPECT_EQ(guild->Members.size(), 2u) << "the applicant was accepted";
    EXPECT_TRUE(guild->PendingApplications.empty());
    EXPECT_NE(std::find(guild->GuildOfficerIds.begin(), guild->GuildOfficerIds.end(), applicantId),
        guild->GuildOfficerIds.end())
        << "and promoted";
    EXPECT_EQ(guild->Donations.size(), 1u);
    ASSERT_EQ(guild->GuildSkills.size(), 1u);
    EXPECT_EQ(guild->GuildSkills.front().Type, 1);
    EXPECT_EQ(guild->GuildSkills.front().CurrentLevel, 1);
}

} // namespace
} // namespace Velmora
