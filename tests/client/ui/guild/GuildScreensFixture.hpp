#pragma once
// The guild screens logged in to the stateful backend (the social fixture), with helpers that put
// a guild on the server with the player in the role a test needs and load it as the player's own.
#include <numeric>
#include <string>
#include <vector>

#include "client/ui/main/MainScreen.hpp"
#include "client/ui/social/SocialScreensFixture.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/Config.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"

namespace Velmora::Testing {

class GuildScreensTest : public SocialScreensTest {
protected:
    using WireGuild = ::Testing::WireGuild;
    using WireMember = ::Testing::WireMember;

    static constexpr const char* GUILD_POPUP = "Shell/Popups/GuildPopup/Window/";

    void SetUp() override
    {
        SocialScreensTest::SetUp();
        // The sprites the layout checks look for.
        MainScreen::RegisterSprites();
        SetLevel(10);
        GameManager::Pocket().Watts().Initialize(5e6);
        SetGems(1000);
    }

    static void SetLevel(int level)
    {
        const auto& thresholds = *GameManager::Config()->LevelThresholds;
        GameManager::Player()->Experience = std::accumulate(thresholds.begin(), thresholds.begin() + (level - 1), 0.0);
    }

    static WireMember Member(
        const std::string& id, const std::string& nick, double activeAgo = 3600, double donated = 0)
    {
        WireMember member;
        member.UserId = id;
        member.NickName = nick;
        member.Experience = 1000;
        member.DonatedExp = donated;
        member.LastActive = SERVER_NOW - activeAgo;
        return member;
    }

    // A guild led by `leader` with the other members and officers; the player is among them when
    // a test puts it there.
    static WireGuild MakeGuild(const std::string& id, const WireMember& leader, const std::vector<WireMember>& others,
        const std::vector<std::string>& officers = {}, bool freeToJoin = true, int minLevel = 0)
    {
        WireGuild guild;
        guild.GuildId = id;
        guild.Name = "Guild " + id;
        guild.Description = "The guild called " + id;
        guild.Tag = "TG";
        guild.Leader = leader;
        guild.Members = {leader};
        for (const WireMember& other : others)
            guild.Members.push_back(other);
        for (WireMember& member : guild.Members)
            member.GuildId = id;
        guild.Leader.GuildId = id;
        guild.GuildOfficerIds = officers;
        guild.Settings.IsFreeToJoin = freeToJoin;
        guild.Settings.MinLevel = minLevel;
        guild.CreatedTimestamp = SERVER_NOW - 86400;
        return guild;
    }

    WireMember Me(double activeAgo = 0) const { return Member(PLAYER, "Me", activeAgo); }

    // Puts the guild on the server and, with `mine`, loads it as the player's own.
    void PutGuild(const WireGuild& guild, bool mine)
    {
        ServerGuilds.AddGuild(guild);
        const auto& user = GameManager::Backend().LoggedInUser();
        ASSERT_TRUE(user);
        user->Data()->GuildId = mine ? guild.GuildId : std::string();
        Stateful.UpdateUser(PLAYER, [&](::Testing::StatefulBackend::UserRecord& record) {
            record.GuildId = mine ? guild.GuildId : std::string();
        });
        GameManager::Backend().Guilds().SetMyGuild(nullptr);
        if (!mine)
            return;
        bool loaded = false;
        GameManager::Backend().Guilds().GetGuild(
            guild.GuildId, [&](std::shared_ptr<QuorlinLogic::Guild> g) { loaded = static_cast<bool>(g); }, true);
        Settle();
        ASSERT_TRUE(loaded);
        ASSERT_TRUE(GameManager::Backend().Guilds().MyGuild());
    }

    void Open(PopAbleType kind, Harrowby::PopupParameter parameter = {})
    {
        Popups().Show(kind, std::move(parameter));
        Settle();
    }

    template <class T> T& PopupOf(PopAbleType kind)
    {
        auto* popup = dynamic_cast<T*>(Popups().GetRegisteredPopup(kind));
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    std::size_t RequestsTo(const std::string& route) const
    {
        std::size_t count = 0;
        for (const auto& request : Server.Requests())
            if (request.Path.find(route) != std::string::npos)
                ++count;
        return count;
    }

    bool Said(const std::string& alert) const
    {
        for (const std::string& shown : Alerts->Shown)
            if (shown == alert || shown.starts_with(alert + ":"))
                return true;
        return false;
    }

    // A route that answers with a server alert (its request is dropped without a callback).
    void AlertOn(const std::string& route, const std::string& alert)
    {
        Stateful.AddRoute(route, [alert](::Testing::StatefulBackend::Call&, ::Testing::StatefulBackend& backend) {
            return ::Testing::Reply{
                200, backend.Envelope(200, "\"alert\":" + ::Testing::StatefulBackend::Quote(alert))};
        });
    }
    // A route that fails (status 500).
    void FailOn(const std::string& route)
    {
        Stateful.AddRoute(route, [](::Testing::StatefulBackend::Call&, ::Testing::StatefulBackend& backend) {
            return ::Testing::Reply{200, backend.Envelope(500, R"("error":"refused")")};
        });
    }
};

} // namespace Velmora::Testing
