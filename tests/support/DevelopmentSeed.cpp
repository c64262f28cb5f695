/*
 * Fills the backend, guild and social stores with a ready-made world whose activity, refresh and
 * party times are worked out from the caller's `now`, in seconds. The social seed writes profiles
 * and guilds, builds one welcome that refers to them by id, and ends with a coupon and the player
 * rankings. The guild party seed ties a party, its configuration, a guild and two guild rankings
 * together through shared ids. Profiles, configuration and rankings are JSON text joined by hand,
 * so ids, commas and quoting have to agree between the functions.
 */
#include "support/DevelopmentSeed.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

namespace Testing {
namespace {

// A public profile of a player who is nobody's device: a friend, an inviter, a ranked player.
// `more` adds members of its own (", ..." or empty).
void SetProfile(StatefulBackend& backend, const std::string& id, const std::string& nick, int avatar, double lastActive,
    double experience, int mineFloor, const std::string& more = "")
{
    // Strings go through Quote because a nickname may hold markup, while `more` is pasted in raw
    // just before the closing brace and so has to bring its own leading comma. std::to_string
    // writes a double in fixed notation, such as 1200000.000000, which is still a valid JSON
    // number.
    backend.SetProfile(id,
        R"({"UserId":)" + StatefulBackend::Quote(id) + R"(,"NickName":)" + StatefulBackend::Quote(nick)
            + R"(,"Avatar":)" + std::to_string(avatar) + R"(,"LastActive":)" + std::to_string(lastActive)
            + R"(,"Experience":)" + std::to_string(experience) + R"(,"MineFloor":)" + std::to_string(mineFloor) + more
            + "}");
}

// Every statistic of a long-playing player, today and a day earlier (the profile's sixteen rows).
std::string StatisticsMembers()
{
    // The two timestamps are fixed and exactly 86400 seconds apart; they don't follow `now`. No
    // figure of today is below yesterday's, so a difference between the two is zero or a gain, for
    // example 4210 - 4100 = 110 gems.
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
    // Both objects are embedded as quoted strings, not as nested objects, so a reader has to parse
    // the profile first and then each string. The text starts with a comma because it is meant for
    // the `more` of SetProfile.
    return R"(,"Stats":)" + StatefulBackend::Quote(today) + R"(,"YesterdayStats":)" + StatefulBackend::Quote(yesterday);
}

// A ranking of twenty players, the best first, with scores falling from `top`.
std::string RankingRows(double top, double step)
{
    // The loop below indexes this table up to 19, so its length and the loop's bound have to
    // change together.
    static const char* const NAMES[] = {"Astra", "Borealis", "Cygnus", "Draco", "Eos", "Fornax", "Gaia", "Helios", "Io",
        "Juno", "Kepler", "Lyra", "Mira", "Nyx", "Orion", "Pavo", "Quasar", "Rigel", "Sol", "Titan"};
    std::string json = "[";
    for (int i = 0; i < 20; ++i) {
        // Row i has rank i + 1 and score top - i * step. With top 42 and step 2 the last row (i =
        // 19) gets rank 20, score 4, avatar 36 + 19 % 6 = 37 and experience 1200000. A step of top
        // / 19 or more would bring the last score to zero or below.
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
    // The last activity is an absolute moment, `now` minus an age. Only this profile gets the
    // statistics; the others leave `more` empty.
    SetProfile(backend, "friend-ava", "Ava", 37, now - 60, 1200000, 7, StatisticsMembers());
    SetProfile(backend, "friend-bram", "<color=red>Bram</color>", 38, now - 1200, 400000, 3);
    SetProfile(backend, "friend-cleo", "Cleo", 39, now - 7 * 3600, 90000, 1);
    SetProfile(backend, "friend-dax", "Dax", 40, now - 6 * 86400, 20000, 0);
    // The strangers have profiles but are left out of the welcome's friends, since their messages
    // below invite the player to become one.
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
        // The member list takes a copy of the leader, so this has to come after the leader's id,
        // nickname and guild are filled in.
        guild.Members = {guild.Leader};
        guild.CreatedTimestamp = now - 30 * 86400;
        guilds.AddGuild(guild);
    }
    WireWelcome welcome;
    welcome.Friends = {"friend-ava", "friend-bram", "friend-cleo", "friend-dax"};
    // The times in the welcome are ages in seconds, not moments: 3600 means an hour ago. One
    // welcome serves every new player, so an absolute time would grow old before a later player
    // arrives.
    welcome.BlessingsReceived = {{"friend-ava", 3600}};
    welcome.BlessingsSent = {{"friend-bram", 2 * 3600}};
    welcome.GiftsSent = {{"friend-cleo", 1800}};
    // Each player's message carries the avatar of the sender's profile above (none for the team's).
    auto message = [](const std::string& senderId, const std::string& sender, const std::string& text, double ago,
                       int avatar = 0) {
        WireMessage m;
        m.SenderId = senderId;
        m.Sender = sender;
        m.SenderAvatar = avatar;
        m.Message = text;
        // An age as well, unlike the guild's CreatedTimestamp above, which is counted back from
        // `now`.
        m.Timestamp = ago;
        return m;
    };
    WireMessage gift = message("friend-ava", "Ava", "A little stardust for your universe", 2 * 86400, 37);
    // Ids and amounts are parallel lists, so both need the same length; here it is five of item 7.
    gift.ItemIds = {7};
    gift.ItemAmounts = {5};
    welcome.Messages.push_back(gift);
    // The sender's name repeats the nickname of Bram's profile, markup included, so the mailbox
    // and the friend list show the same player.
    WireMessage marked = message(
        "friend-bram", "<color=red>Bram</color>", R"(Gems! <sprite index=1> <link="x">tap here</link>)", 86400, 38);
    marked.ItemIds = {3};
    marked.ItemAmounts = {3};
    welcome.Messages.push_back(marked);
    WireMessage news = message("", "Velmora team", "Welcome to the development backend!", 5 * 3600);
    // A message of the team has no sender id and keeps the default avatar 0; this flag is what
    // marks it.
    news.DevMessage = true;
    welcome.Messages.push_back(news);
    WireMessage bonus = message("", "Velmora team", "A chest to celebrate the new season", 4 * 3600);
    bonus.DevMessage = true;
    bonus.ItemIds = {52};
    bonus.ItemAmounts = {1};
    welcome.Messages.push_back(bonus);
    WireMessage invite = message("stranger-rook", "Rook", "Let's be friends!", 3 * 3600, 41);
    // The invitation names its inviter separately from the sender and has its own time, kept equal
    // to the message's age.
    invite.FriendIdInvitiation = "stranger-rook";
    invite.FriendInvitationTimestamp = 3 * 3600;
    welcome.Messages.push_back(invite);
    WireMessage stale = message("stranger-sage", "Sage", "Friends?", 8 * 86400, 36);
    stale.FriendIdInvitiation = "stranger-sage";
    // Nothing here flags the invitation as expired; only its age of eight days sets it apart from
    // Rook's, which is three hours old.
    stale.FriendInvitationTimestamp = 8 * 86400;
    welcome.Messages.push_back(stale);
    WireMessage guild = message("stranger-rook", "Rook", "Join the Star Weavers", 2 * 3600, 41);
    guild.GuildIdOfInvitation = "g-stars";
    guild.GuildInvitationTimestamp = 2 * 3600;
    welcome.Messages.push_back(guild);
    WireMessage oldGuild = message("stranger-rook", "Rook", "Join the Old Comets", 5 * 86400, 41);
    // The id has to be one of the guilds added at the top of this function.
    oldGuild.GuildIdOfInvitation = "g-old";
    oldGuild.GuildInvitationTimestamp = 5 * 86400;
    welcome.Messages.push_back(oldGuild);
    // The welcome is moved away here, so every message has to be added before this call.
    social.WelcomeNewUsers(std::move(welcome));
    backend.SetCoupon("GIFTSTARS", R"({"70":3})");
    // The refresh is an absolute moment again, and all four rankings share it.
    const double refresh = now + 6 * 3600;
    social.SetRanking("experience", RankingRows(98765432, 3456789), refresh);
    social.SetRanking("experience_weekly", RankingRows(1234567, 54321), refresh);
    social.SetRanking("event", RankingRows(4200, 180), refresh);
    social.SetRanking("mine", RankingRows(42, 2), refresh);
}

void SeedDevelopmentGuildParty(StatefulBackend& backend, StatefulGuilds& guilds, StatefulSocial& social, double now)
{
    constexpr int STARDUST = 7;
    // Every time stays within today's UTC day, so that the party counts as today's just after
    // midnight too.
    const double dayStart = std::floor(now / 86400.0) * 86400.0;
    // At noon this is ten minutes ago. At 00:05 UTC, `now` - 600 would fall on yesterday, so the
    // party opens at second 2 of the day instead; its creation below is held to second 1, which
    // keeps it before the opening.
    const double opened = std::max(dayStart + 2, now - 600);
    // Gives the moment at a share of the time between opening and `now`. For a party opened 600
    // seconds ago, since(0.8) is 480 seconds after the opening, or two minutes ago.
    auto since = [&](double share) { return opened + (now - opened) * share; };
    WireParty party;
    party.Id = 1;
    party.CreatedTs = std::max(dayStart + 1, now - 3600);
    party.Season = 1;
    party.Ingredients = {{STARDUST, 1, 30.0f, 1, 50}};
    // The thresholds 10 and 100 lie on either side of the guild's score of 40 set below, so one
    // milestone is reached and one is open.
    party.Milestones = {{1, 10, {{{3, 10}}}}, {2, 100, {{{3, 50}}}}};
    social.SetParty(party);
    // The season matches party.Season. The reward bands cover places 1, 2 to 3 and 4 to 10 without
    // gaps or overlaps; lower places have no entry.
    backend.SetConfig("GuildPartyConfig",
        R"({"Season":1,"GuildPartyTime":7200,"RankingRewards":[)"
        R"({"FirstPlace":1,"LastPlace":1,"Reward":{"Items":[{"TemplateId":3,"Amount":500}]}},)"
        R"({"FirstPlace":2,"LastPlace":3,"Reward":{"Items":[{"TemplateId":3,"Amount":250}]}},)"
        R"({"FirstPlace":4,"LastPlace":10,"Reward":{"Items":[{"TemplateId":3,"Amount":100}]}}]})");

    WireGuild guild;
    // Starting from the stored guild keeps its members, and any field not set below, when the seed
    // runs again. Without one, a default guild is filled in.
    if (const std::optional<WireGuild> stored = guilds.FindGuild("guild-dev"))
        guild = *stored;
    guild.GuildId = "guild-dev";
    guild.Name = "Stargazers";
    guild.Tag = "STAR";
    guild.Experience = 5200000;
    guild.FlagBg = 2;
    guild.Leader = {"dev-leader", "Orion", "guild-dev", 5000, 0, now};
    // The leader and the officer are added only to an empty list, so a player who has already
    // joined isn't thrown out by a new seeding.
    if (guild.Members.empty())
        guild.Members = {guild.Leader, {"dev-officer", "Lyra", "guild-dev", 3000, 0, now}};
    guild.GuildOfficerIds = {"dev-officer"};
    guild.GuildPartySave.GuildPartyId = party.Id;
    guild.GuildPartySave.OpenTs = opened;
    // The score is a figure of its own and isn't added up from the log here, so a change to one
    // calls for a look at the other. The log runs from the newest insert to the oldest.
    guild.GuildPartySave.Score = 40;
    guild.GuildPartySave.Log = {{"dev-officer", STARDUST, 12, since(0.8), false},
        {"dev-leader", STARDUST, 8, since(0.5), true}, {"dev-officer", STARDUST, 12, since(0.1), false}};
    // A stored guild may carry claims from before; they are dropped because the party starts
    // afresh.
    guild.GuildPartySave.Claims.clear();
    // The edits were made on a copy, so they take effect only through this call.
    guilds.AddGuild(guild);

    static const char* const NAMES[] = {"Stargazers", "Nebula Riders", "Comet Tails", "Dust Bunnies", "Event Horizon",
        "Red Giants", "Moonwalkers", "Pulsar Club"};
    static const char* const TAGS[] = {"STAR", "NEB", "TAIL", "DUST", "EH", "RED", "MOON", "PLS"};
    std::string experience = "[";
    std::string season = "[";
    for (int i = 0; i < 8; ++i) {
        // The first row carries the id, name and tag of the guild seeded above, so the player's
        // guild appears in both rankings; the other ids belong to no guild added here.
        const std::string id = i == 0 ? std::string("guild-dev") : "rank-guild-" + std::to_string(i);
        const std::string common = std::string(R"({"Guild":)") + StatefulBackend::Quote(id) + R"(,"Name":)"
            + StatefulBackend::Quote(NAMES[i]) + R"(,"Tag":)" + StatefulBackend::Quote(TAGS[i]) + R"(,"MembersCount":)"
            + std::to_string(20 - i * 2) + R"(,"FlagBg":)" + std::to_string(i % 5) + R"(,"Rank":)"
            + std::to_string(i + 1);
        // Each list gets the shared members and its own figures. For the last row (i = 7) the
        // experience score is 9000000 - 4200000 = 4800000, and the season score is 4200 - 3150 =
        // 1050.
        experience += (i ? "," : "") + common + R"(,"Experience":)" + std::to_string(9000000 - i * 600000)
            + R"(,"Score":)" + std::to_string(9000000 - i * 600000) + "}";
        season += (i ? "," : "") + common + R"(,"Experience":)" + std::to_string(5200000 - i * 400000) + R"(,"Score":)"
            + std::to_string(4200 - i * 450) + "}";
    }
    const double refresh = now + 6 * 3600;
    // The closing bracket is added only here, since both strings are still open arrays after the
    // loop.
    social.SetRanking("guild-experience", experience + "]", refresh);
    social.SetRanking("guild-party-1", season + "]", refresh);
}

} // namespace Testing
