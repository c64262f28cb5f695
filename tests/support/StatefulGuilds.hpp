#pragma once
// The guild routes of the stateful backend over real state: guilds with their members, officers,
// applications, invitations, donations, skills, settings, emblem, tag and participation in
// automatic invitations. Every rule of the rights table is checked again here, with the costs the
// save shows (premium), the donation cooldown, the officer limit, full guilds and skill points; a
// refusal is a failure envelope (status 500 with an "error"). Answers that carry a guild put its
// record in "data"; donations carry no reward (the client grants the guild coins itself).
//
//   POST users/guilds/create        "guildName", "description", "settings", "flagBg", "flagSymb", "tag"
//   GET  users/guilds/get/          "guildId"
//   GET  users/guilds/getGuilds/    "withFull", "mostExperiencedFirst"
//   GET  users/guilds/getGuildsByName/  "guildName" (a part of the name)
//   GET  users/guilds/join/, apply/ "guildId";  leave/
//   GET  users/guilds/acceptMember/ "userIdToAccept"; dismissMember/ "dismissId"; kick/ "kickId"
//   GET  users/guilds/assignLeader/ "newLeaderId"; assignOfficerRole/, removeOfficerRole/ "officerId"
//   POST users/guilds/changeName "chosenName", changeDescription "description", changeFlag
//        "flagSymb" "flagBg", changeSettings "settings";  GET users/guilds/changeTag/ "tag"
//   POST users/guilds/donate        "isBoosted", "cooldownMod", "xpMod", the save
//   GET  users/guilds/upgradeSkill/ "type";  users/mailbox/inviteToGuild/ "receiverId"
//   GET  users/guilds/guildChangeAutoInviteSetting/  "value"
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"
#include "support/StatefulBackend.hpp"

namespace Testing {

// The records as the server writes them (the client's field names).
struct WireMember {
    std::string UserId;
    std::string NickName;
    std::string GuildId;
    double Experience = 0;
    double DonatedExp = 0;
    double LastActive = 0;
    HARROWBY_JSON_FIELDS(UserId, NickName, GuildId, Experience, DonatedExp, LastActive);
};
struct WireSettings {
    bool IsFreeToJoin = true;
    int MinLevel = 0;
    HARROWBY_JSON_FIELDS(IsFreeToJoin, MinLevel);
};
struct WireDonation {
    std::string MemberId;
    double DonationTimestamp = 0;
    double Exp = 0;
    bool IsBoosted = false;
    HARROWBY_JSON_FIELDS(MemberId, DonationTimestamp, Exp, IsBoosted);
};
struct WireSkill {
    int Type = 0;
    int CurrentLevel = 0;
    HARROWBY_JSON_FIELDS(Type, CurrentLevel);
};
struct WireInvitation {
    double Timestamp = 0;
    std::string ReciverId;
    WireMember SafeUser;
    HARROWBY_JSON_FIELDS(Timestamp, ReciverId, SafeUser);
};
// The guild's state of today's party (the log newest first).
struct WirePartyLine {
    std::string Id;
    int I = 0;
    double A = 0;
    double Ts = 0;
    bool B = false;
    HARROWBY_JSON_FIELDS(Id, I, A, Ts, B);
};
struct WirePartyClaim {
    std::string U;
    int M = 0;
    double Ts = 0;
    HARROWBY_JSON_FIELDS(U, M, Ts);
};
struct WirePartySave {
    int GuildPartyId = 0;
    double OpenTs = 0;
    int Score = 0;
    std::vector<WirePartyLine> Log;
    std::vector<WirePartyClaim> Claims;
    HARROWBY_JSON_FIELDS(GuildPartyId, OpenTs, Score, Log, Claims);
};
struct WireGuild {
    std::string GuildId;
    WireMember Leader;
    std::string Name;
    std::string Description;
    std::uint64_t Experience = 0;
    double CreatedTimestamp = 0;
    std::vector<WireMember> Members;
    std::vector<std::string> GuildOfficerIds;
    WireSettings Settings;
    std::vector<WireMember> PendingApplications;
    std::vector<WireDonation> Donations; // newest first
    std::vector<WireSkill> GuildSkills;
    std::vector<WireInvitation> GuildInvitations;
    int FlagBg = 0;
    int FlagSymb = 0;
    bool IsAcceptingAutoInvite = true;
    std::string Tag;
    WirePartySave GuildPartySave;
    HARROWBY_JSON_FIELDS(GuildId, Leader, Name, Description, Experience, CreatedTimestamp, Members, GuildOfficerIds,
        Settings, PendingApplications, Donations, GuildSkills, GuildInvitations, FlagBg, FlagSymb,
        IsAcceptingAutoInvite, Tag, GuildPartySave);
};
struct WireMiniGuild {
    std::string GuildId;
    std::string Tag;
    WireMember Leader;
    std::string Name;
    std::string Description;
    std::uint64_t Experience = 0;
    double CreatedTimestamp = 0;
    int MembersCount = 0;
    int FlagBg = 0;
    int FlagSymb = 0;
    WireSettings Settings;
    std::vector<WireSkill> GuildSkills;
    bool IsAcceptingAutoInvite = true;
    HARROWBY_JSON_FIELDS(GuildId, Tag, Leader, Name, Description, Experience, CreatedTimestamp, MembersCount, FlagBg,
        FlagSymb, Settings, GuildSkills, IsAcceptingAutoInvite);
};

// The server's own figures (the client's defaults).
struct StatefulGuildTunables {
    double CreatePrice = 500; // premium
    double ExtraGemsCost = 25; // premium of an extra donation
    double DonationCooldown = 7200;
    double NormalDonationExp = 100;
    double ExtraDonationExp = 250;
    int MaximumPlayers = 20;
    int MaximumOfficers = 3;
    int SkillMaxLevel = 20;
};

class StatefulGuilds {
public:
    using Tunables = StatefulGuildTunables;

    // Adds the guild routes to the backend (replacing its fixture route of guilds/get).
    explicit StatefulGuilds(StatefulBackend& backend, Tunables tunables = {});

    // Adds or replaces a guild; the stored users among its members get its id.
    void AddGuild(WireGuild guild);
    std::optional<WireGuild> FindGuild(const std::string& guildId) const;
    // Changes a stored guild (false when there is none).
    bool UpdateGuild(const std::string& guildId, const std::function<void(WireGuild&)>& change);
    std::size_t GuildCount() const;
    // Removes every guild.
    void Clear();

    // The level of a guild's experience over the 119 built-in thresholds.
    static int LevelOf(std::uint64_t experience);

private:
    using Call = StatefulBackend::Call;
    void AddRoutes();
    Reply Answer(const StatefulBackend& backend, const std::string& refusal) const;
    Reply AnswerGuild(const StatefulBackend& backend, const WireGuild& guild) const;
    WireGuild* GuildOf(const StatefulBackend::UserRecord& user);
    WireMember MemberOf(const Call& call) const;
    int MemberLimit(const WireGuild& guild) const;

    StatefulBackend& _backend;
    Tunables _tunables;
    mutable std::mutex _mutex; // held inside the backend's lock by the routes
    std::map<std::string, WireGuild> _guilds;
    int _nextGuild = 1;
};

} // namespace Testing
