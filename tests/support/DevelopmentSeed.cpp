#include "support/DevelopmentSeed.hpp"

#include <string>
#include <utility>

namespace Testing {
namespace {

// A public profile of a player who is nobody's device: a friend, an inviter, a ranked player.
// `more` adds members of its own (", ..." or empty).
void SetProfile(StatefulBackend& backend, const std::string& id, const std::string& nick, int avatar, double lastActive,
    double experience, int mineFloor, const std::string& more = "")
{
    backend.SetProfile(id,
        R"({"UserId":)" + StatefulBackend::Quote(id) + R"(,"NickName":)" + StatefulBackend::Quote(nick)
            + R"(,"Avatar":)" + std::to_string(avatar) + R"(,"LastActive":)" + std::to_string(lastActive)
            + R"(,"Experience":)" + std::to_string(experience) + R"(,"MineFloor":)" + std::to_string(mineFloor) + more
            + "}");
}

// Every statistic of a long-playing player, today and a day earlier (the profile's sixteen rows).
std::string StatisticsMembers()
{
    const std::string today = R"({"Timestamp":1800000000,"IncomePerSeconds":8.4e12,"EarnedWatts":3.1e9,)"
                              R"("EarnedGems":4210,"Exp":1200000,"Achievements":41,"Quests":318,"Studies":96,)"
                              R"("Crafts":57,"Prestiges":9,"Enhances":6,"NumberOfAvatars":5,"NumberOfTrophies":12,)"
                              R"("NumberOfGiftsSended":33,"NumberOfBlessingsGiven":140,)"
                              R"("NumberOfGuildPartyMilestonesClaimed":8,"NumberOfGuildDonations":21})";
    const std::string yesterday = R"({"Timestamp":1799913600,"IncomePerSeconds":7.9e12,"EarnedWatts":2.8e9,)"
                                  R"("EarnedGems":4100,"Exp":1150000,"Achievements":40,"Quests":311,"Studies":95,)"
                                  R"("Crafts":55,"Prestiges":9,"Enhances":6,"NumberOfAvatars":5,"NumberOfTrophies":11,)"
                                  R"("NumberOfGiftsSended":31,"NumberOfBlessingsGiven":137,)"
                                  R"("NumberOfGuildPartyMilestonesClaimed":8,"NumberOfGuildDonations":20})";
    return R"(,"Stats":)" + StatefulBackend::Quote(today) + R"(,"YesterdayStats":)" + StatefulBackend::Quote(yesterday);
}

// A ranking of twenty players, the best first, with scores falling from `top`.
std::string RankingRows(double top, double step)
{
    static const char* const NAMES[] = {"Astra", "Borealis", "Cygnus", "Draco", "Eos", "Fornax", "Gaia", "Helios", "Io",
        "Juno", "Kepler", "Lyra", "Mira", "Nyx", "Orion", "Pavo", "Quasar", "Rigel", "Sol", "Titan"};
    std::string json = "[";
    for (int i = 0; i < 20; ++i) {
        json += (i ? "," : "") + std::string(R"({"UserId":"rank-)") + std::to_string(i + 1) + R"(","NickName":)"
            + StatefulBackend::Quote(NAMES[i]) + R"(,"Avatar":)" + std::to_string(36 + i % 6) + R"(,"Experience":)"
            + std::to_string(5000000.0 - i * 200000.0) + R"(,"Rank":)" + std::to_string(i + 1) + R"(,"Score":)"
            + std::to_string(top - i * step) + "}";
    }
    return json + "]";
}

} // namespace

void SeedDevelopmentSocial(StatefulBackend& backend, StatefulGuilds& guilds, StatefulSocial& social, double now)
{
    SetProfile(backend, "friend-ava", "Ava", 37, now - 60, 1200000, 7, StatisticsMembers());
    SetProfile(backend, "friend-bram", "<color=red>Bram</color>", 38, now - 1200, 400000, 3);
    SetProfile(backend, "friend-cleo", "Cleo", 39, now - 7 * 3600, 90000, 1);
    SetProfile(backend, "friend-dax", "Dax", 40, now - 6 * 86400, 20000, 0);
    SetProfile(backend, "stranger-rook", "Rook", 41, now - 300, 50000, 2);
    SetProfile(backend, "stranger-sage", "Sage", 36, now - 9 * 86400, 10000, 0);
    for (const char* id : {"g-stars", "g-old"}) {
        WireGuild guild;
        guild.GuildId = id;
        guild.Name = std::string(id) == "g-stars" ? "Star Weavers" : "Old Comets";
        guild.Tag = std::string(id) == "g-stars" ? "STAR" : "OLD";
        guild.Leader.UserId = "stranger-rook";
        guild.Leader.NickName = "Rook";
        guild.Leader.GuildId = id;
        guild.Members = {guild.Leader};
        guild.CreatedTimestamp = now - 30 * 86400;
        guilds.AddGuild(guild);
    }
    WireWelcome welcome;
    welcome.Friends = {"friend-ava", "friend-bram", "friend-cleo", "friend-dax"};
    welcome.BlessingsReceived = {{"friend-ava", 3600}};
    welcome.BlessingsSent = {{"friend-bram", 2 * 3600}};
    welcome.GiftsSent = {{"friend-cleo", 1800}};
    auto message = [](const std::string& senderId, const std::string& sender, const std::string& text, double ago) {
        WireMessage m;
        m.SenderId = senderId;
        m.Sender = sender;
        m.Message = text;
        m.Timestamp = ago;
        return m;
    };
    WireMessage gift = message("friend-ava", "Ava", "A little stardust for your universe", 2 * 86400);
    gift.ItemIds = {7};
    gift.ItemAmounts = {5};
    welcome.Messages.push_back(gift);
    WireMessage marked = message(
        "friend-bram", "<color=red>Bram</color>", R"(Gems! <sprite index=1> <link="x">tap here</link>)", 86400);
    marked.ItemIds = {3};
    marked.ItemAmounts = {3};
    welcome.Messages.push_back(marked);
    WireMessage news = message("", "Velmora team", "Welcome to the development backend!", 5 * 3600);
    news.DevMessage = true;
    welcome.Messages.push_back(news);
    WireMessage bonus = message("", "Velmora team", "A chest to celebrate the new season", 4 * 3600);
    bonus.DevMessage = true;
    bonus.ItemIds = {52};
    bonus.ItemAmounts = {1};
    welcome.Messages.push_back(bonus);
    WireMessage invite = message("stranger-rook", "Rook", "Let's be friends!", 3 * 3600);
    invite.FriendIdInvitiation = "stranger-rook";
    invite.FriendInvitationTimestamp = 3 * 3600;
    welcome.Messages.push_back(invite);
    WireMessage stale = message("stranger-sage", "Sage", "Friends?", 8 * 86400);
    stale.FriendIdInvitiation = "stranger-sage";
    stale.FriendInvitationTimestamp = 8 * 86400;
    welcome.Messages.push_back(stale);
    WireMessage guild = message("stranger-rook", "Rook", "Join the Star Weavers", 2 * 3600);
    guild.GuildIdOfInvitation = "g-stars";
    guild.GuildInvitationTimestamp = 2 * 3600;
    welcome.Messages.push_back(guild);
    WireMessage oldGuild = message("stranger-rook", "Rook", "Join the Old Comets", 5 * 86400);
    oldGuild.GuildIdOfInvitation = "g-old";
    oldGuild.GuildInvitationTimestamp = 5 * 86400;
    welcome.Messages.push_back(oldGuild);
    social.WelcomeNewUsers(std::move(welcome));
    backend.SetCoupon("GIFTSTARS", R"({"70":3})");
    const double refresh = now + 6 * 3600;
    social.SetRanking("experience", RankingRows(98765432, 3456789), refresh);
    social.SetRanking("experience_weekly", RankingRows(1234567, 54321), refresh);
    social.SetRanking("event", RankingRows(4200, 180), refresh);
    social.SetRanking("mine", RankingRows(42, 2), refresh);
}

} // namespace Testing
