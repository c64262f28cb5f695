#pragma once
// The records in which the server describes guilds. The JSON keys are the field names, in this
// order (misspellings included); times are server times in seconds since the Unix epoch. A list the
// server leaves out stays none, so the logic objects can tell "no list" from "an empty list".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/items/Inventory.hpp"
#include "logic/social/GuildSettingsModel.hpp"
#include "logic/social/GuildSkillsConfig.hpp"
#include "logic/social/SafeUserModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

template <class T> using RecordList = std::optional<std::vector<std::shared_ptr<T>>>;

struct GuildDonateModel {
    std::string MemberId;
    double DonationTimestamp = 0;
    double Exp = 0; // the guild experience the donation gave
    bool IsBoosted = false; // an extra donation

    HARROWBY_JSON_FIELDS(MemberId, DonationTimestamp, Exp, IsBoosted);
};

struct GuildInvitationModel {
    double Timestamp = 0; // when it was sent
    std::string ReciverId; // the invited user
    std::shared_ptr<SafeUserModel> SafeUser;

    HARROWBY_JSON_FIELDS(Timestamp, ReciverId, SafeUser);
};

struct GuildSkillInfoModel {
    GuildSkillType Type = GuildSkillType::Unknown;
    int CurrentLevel = 0;

    HARROWBY_JSON_FIELDS(Type, CurrentLevel);
};

// One insert into the guild party: the member's id, the item, the amount, when, and whether it was
// boosted.
struct GuildPartyLogLineModel {
    std::string Id;
    int I = 0;
    double A = 0;
    double Ts = 0;
    bool B = false;

    HARROWBY_JSON_FIELDS(Id, I, A, Ts, B);
};

// A member's claim of a party milestone.
struct MilestoneClaimModel {
    std::string U; // user id
    int M = 0; // milestone id
    double Ts = 0;

    HARROWBY_JSON_FIELDS(U, M, Ts);
};

// The guild's state of its current party (the log newest first).
struct GuildPartySaveModel {
    int GuildPartyId = 0;
    double OpenTs = 0;
    int Score = 0;
    RecordList<GuildPartyLogLineModel> Log;
    RecordList<MilestoneClaimModel> Claims;

    HARROWBY_JSON_FIELDS(GuildPartyId, OpenTs, Score, Log, Claims);
};

// The guild's saved craft-event log; its lines travel as the JSON the server sent.
struct GuildCraftEventSaveModel {
    std::optional<std::vector<Platform::Json::RawJson>> Log;

    HARROWBY_JSON_FIELDS(Log);
};

// The full guild.
struct GuildModel {
    std::string GuildId;
    // Only its user id is read: it names the leader among the members.
    std::shared_ptr<SafeUserModel> Leader;
    std::string Name;
    std::string Description;
    std::uint64_t Experience = 0;
    double CreatedTimestamp = 0;
    RecordList<SafeUserModel> Members; // the leader included
    std::optional<std::vector<std::string>> GuildOfficerIds;
    std::shared_ptr<GuildSettingsModel> Settings;
    RecordList<SafeUserModel> PendingApplications;
    RecordList<GuildDonateModel> Donations;
    RecordList<GuildSkillInfoModel> GuildSkills; // a skill without an entry has level 0
    RecordList<GuildInvitationModel> GuildInvitations;
    int FlagBg = 0;
    int FlagSymb = 0;
    std::shared_ptr<GuildPartySaveModel> GuildPartySave;
    std::shared_ptr<GuildCraftEventSaveModel> GuildCraftEventSave;
    double GuildPartyTotalScore = 0;
    int GuildPartySeason = 0;
    std::shared_ptr<QuorlinLogic::Inventory> Inventory; // guild runes and other guild items
    bool IsAcceptingAutoInvite = true;
    std::string Tag;

    HARROWBY_JSON_FIELDS(GuildId, Leader, Name, Description, Experience, CreatedTimestamp, Members, GuildOfficerIds,
        Settings, PendingApplications, Donations, GuildSkills, GuildInvitations, FlagBg, FlagSymb, GuildPartySave,
        GuildCraftEventSave, GuildPartyTotalScore, GuildPartySeason, Inventory, IsAcceptingAutoInvite, Tag);
};

// The short guild of lists and rankings.
struct MiniGuildModel {
    std::string GuildId;
    std::string Tag;
    std::shared_ptr<SafeUserModel> Leader;
    std::string Name;
    std::string Description;
    std::uint64_t Experience = 0;
    double CreatedTimestamp = 0;
    int MembersCount = 0;
    int FlagBg = 0;
    int FlagSymb = 0;
    std::shared_ptr<GuildSettingsModel> Settings;
    RecordList<GuildSkillInfoModel> GuildSkills;
    bool IsAcceptingAutoInvite = true;

    HARROWBY_JSON_FIELDS(GuildId, Tag, Leader, Name, Description, Experience, CreatedTimestamp, MembersCount, FlagBg,
        FlagSymb, Settings, GuildSkills, IsAcceptingAutoInvite);
};

// A row of a guild ranking: the short guild, its place (1 = first), the row's guild id and score.
struct GuildRankModel : MiniGuildModel {
    int Rank = 0;
    std::string Guild;
    std::uint64_t Score = 0;

    HARROWBY_JSON_FIELDS_WITH_BASE(MiniGuildModel, Rank, Guild, Score);
};

} // namespace QuorlinLogic
