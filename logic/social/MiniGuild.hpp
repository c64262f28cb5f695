#pragma once
// The short guild of lists and rankings over its record, and a ranking row over its own.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/GuildViews.hpp"

namespace QuorlinLogic {

class SafeUser;
struct NetworkConfig;

class MiniGuild : public Harrowby::Networking::DataObject<MiniGuildModel> {
public:
    // Descriptions longer than this are cut for lists.
    static constexpr std::size_t SHORT_DESCRIPTION_LENGTH = 50;

    explicit MiniGuild(std::shared_ptr<MiniGuildModel> model)
        : DataObject(std::move(model))
    { }
    ~MiniGuild() override = default;

    virtual std::string GuildId() const { return Record().GuildId; }
    const std::string& Tag() const { return Record().Tag; }
    const std::string& Name() const { return Record().Name; }
    const std::string& Description() const { return Record().Description; }
    std::uint64_t Experience() const { return Record().Experience; }
    double CreatedTimestamp() const { return Record().CreatedTimestamp; }
    int MembersCount() const { return Record().MembersCount; }
    int FlagBg() const { return Record().FlagBg; }
    int FlagSymb() const { return Record().FlagSymb; }
    bool IsAcceptingAutoInvite() const { return Record().IsAcceptingAutoInvite; }
    // A new profile over the record's leader on every read; none without one.
    std::shared_ptr<SafeUser> Leader() const;
    // A new view of the settings on every read (default settings when the record has none).
    GuildSettings Settings() const;
    // Built on first read.
    const std::vector<std::shared_ptr<GuildSkillInfo>>& GuildSkills();

    int GetCurrentLevel() const;
    bool IsMaxLevelReached() const;
    bool IsAlreadyApplied() const;
    // The first 50 UTF-16 units of a longer description (never half a character), else all of it.
    std::string ShortDescription() const;
    std::shared_ptr<GuildSkillInfo> GetSkillByType(GuildSkillType type);
    double GetTotalSkillValue(GuildSkillType type);
    // GuildMaximumPlayers + the MoreMembers value cut to a whole number.
    int MaxPlayers(const NetworkConfig& config);
    bool IsFull(const NetworkConfig& config) { return MembersCount() >= MaxPlayers(config); }

    static std::vector<std::shared_ptr<MiniGuild>> GetList(const RecordList<MiniGuildModel>& records);

protected:
    const MiniGuildModel& Record() const
    {
        static const MiniGuildModel EMPTY;
        return Data() ? *Data() : EMPTY;
    }

private:
    std::optional<std::vector<std::shared_ptr<GuildSkillInfo>>> _guildSkills;
};

// A ranking row: the short guild with its place and score; its guild id is the row's Guild.
class GuildRank : public MiniGuild {
public:
    explicit GuildRank(std::shared_ptr<GuildRankModel> model)
        : MiniGuild(model)
        , _row(std::move(model))
    { }

    std::string GuildId() const override { return _row ? _row->Guild : std::string(); }
    int Rank() const { return _row ? _row->Rank : 0; }
    std::uint64_t Score() const { return _row ? _row->Score : 0; }

    static std::vector<std::shared_ptr<GuildRank>> GetList(const RecordList<GuildRankModel>& records);

private:
    std::shared_ptr<GuildRankModel> _row;
};

// The guild value of a skill: value per level × level, 0 with a warning without a model of the
// type. Shared by Guild and MiniGuild.
double GuildSkillTotal(GuildSkillType type, int level);
// The level of the first entry of the type (0 without one).
int GuildSkillLevel(const RecordList<GuildSkillInfoModel>& skills, GuildSkillType type);
// Whether the logged-in user applied to the guild.
bool IsGuildApplied(const std::string& guildId);

} // namespace QuorlinLogic
