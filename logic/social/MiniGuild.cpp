/*
 * Computes the derived values of a short guild, such as level, member limit and shortened
 * description, from the record it wraps. Record() stands in an empty record when there is none, so
 * the getters need no null checks of their own. Skill objects are built once and kept, while
 * leader and settings are made anew on each read.
 */
#include "logic/social/MiniGuild.hpp"

#include <cmath>

#include "logic/backend/NetworkConfig.hpp"
#include "logic/social/GuildsMath.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {

std::shared_ptr<SafeUser> MiniGuild::Leader() const
{
    return Record().Leader ? std::make_shared<SafeUser>(Record().Leader) : nullptr;
}

GuildSettings MiniGuild::Settings() const
{
    return GuildSettings(Record().Settings ? Record().Settings : std::make_shared<GuildSettingsModel>());
}

// The list is cached, so a later change to the record's skills does not appear in it or in
// GetSkillByType. GetTotalSkillValue reads the record directly.
const std::vector<std::shared_ptr<GuildSkillInfo>>& MiniGuild::GuildSkills()
{
    if (!_guildSkills)
        _guildSkills = GuildSkillInfo::GetList(Record().GuildSkills);
    return *_guildSkills;
}

int MiniGuild::GetCurrentLevel() const
{
    return GuildsMath::GetCurrentLevel(Experience());
}

bool MiniGuild::IsMaxLevelReached() const
{
    return GuildsMath::IsMaxLevelReached(Experience());
}

bool MiniGuild::IsAlreadyApplied() const
{
    // GuildId() is virtual, so a ranking row asks with the id from its own row.
    return IsGuildApplied(GuildId());
}

std::string MiniGuild::ShortDescription() const
{
    const std::string& text = Description();
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        std::size_t weight = 1;
        if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            weight = 2; // a surrogate pair
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        }
        // A character cut off at the end of the text must not push i past the end.
        if (i + length > text.size())
            length = text.size() - i;
        // With 49 plain letters and then an emoji, 49 + 2 exceeds 50, so the text ends before the
        // emoji.
        if (units + weight > SHORT_DESCRIPTION_LENGTH)
            return text.substr(0, i);
        units += weight;
        i += length;
    }
    return text;
}

std::shared_ptr<GuildSkillInfo> MiniGuild::GetSkillByType(GuildSkillType type)
{
    for (const std::shared_ptr<GuildSkillInfo>& skill : GuildSkills())
        if (skill->Type() == type)
            return skill;
    return nullptr;
}

double MiniGuild::GetTotalSkillValue(GuildSkillType type)
{
    return GuildSkillTotal(type, GuildSkillLevel(Record().GuildSkills, type));
}

int MiniGuild::MaxPlayers(const NetworkConfig& config)
{
    // A value of 2.9 adds 2 places. Non-finite or huge values add none, since converting them to
    // int would be undefined.
    const double places = std::trunc(GetTotalSkillValue(GuildSkillType::MoreMembers));
    return config.GuildMaximumPlayers
        + (std::isfinite(places) && std::abs(places) < 1e9 ? static_cast<int>(places) : 0);
}

std::vector<std::shared_ptr<MiniGuild>> MiniGuild::GetList(const RecordList<MiniGuildModel>& records)
{
    std::vector<std::shared_ptr<MiniGuild>> list;
    if (!records)
        return list;
    list.reserve(records->size());
    // Null records are skipped, so the result can be shorter than the input; the order is kept.
    for (const std::shared_ptr<MiniGuildModel>& record : *records)
        if (record)
            list.push_back(std::make_shared<MiniGuild>(record));
    return list;
}

std::vector<std::shared_ptr<GuildRank>> GuildRank::GetList(const RecordList<GuildRankModel>& records)
{
    std::vector<std::shared_ptr<GuildRank>> list;
    if (!records)
        return list;
    list.reserve(records->size());
    for (const std::shared_ptr<GuildRankModel>& record : *records)
        if (record)
            list.push_back(std::make_shared<GuildRank>(record));
    return list;
}

} // namespace QuorlinLogic
