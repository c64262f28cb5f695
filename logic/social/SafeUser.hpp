#pragma once
// Another player's public profile over its record (wrapped, not copied): the record's fields, the
// player level from its experience, VIP on the server clock, and the order of member lists.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/core/PlayerStatistics.hpp"
#include "logic/social/SafeUserModel.hpp"

namespace QuorlinLogic {

class SafeUser : public Harrowby::Networking::DataObject<SafeUserModel> {
public:
    explicit SafeUser(std::shared_ptr<SafeUserModel> model)
        : DataObject(std::move(model))
    { }

    // The record's fields (empty or 0 without a record).
    const std::string& UserId() const { return Record().UserId; }
    int Avatar() const { return Record().Avatar; }
    int Frame() const { return Record().Frame; }
    const std::string& NickName() const { return Record().NickName; }
    const std::string& Stats() const { return Record().Stats; }
    const std::string& YesterdayStats() const { return Record().YesterdayStats; }
    double LastActive() const { return Record().LastActive; }
    double CreatedAt() const { return Record().CreatedAt; }
    const std::string& GuildId() const { return Record().GuildId; }
    double Experience() const { return Record().Experience; }
    double DonatedExp() const { return Record().DonatedExp; }
    double VipValidity() const { return Record().VipValidity; }
    int MineFloor() const { return Record().MineFloor; }
    double ExtraExperience() const { return Record().ExtraExperience; }
    const std::optional<std::vector<int>>& Enhances() const { return Record().Enhances; }

    // Decoded on the first call (none for an empty or unreadable text) and kept.
    const PlayerStatistics::Stats* GetStats();
    const PlayerStatistics::Stats* GetYesterdayStats();

    // The player level of Experience over the current save's level thresholds (extra experience
    // does not count); 1 without thresholds.
    int GetCurrentLevel() const;
    // True without thresholds, else when their sum is at most Experience.
    bool IsMaxLevelReached() const;
    bool IsInGuild() const { return !GuildId().empty(); }
    int EnhanceLevel() const { return Enhances() ? static_cast<int>(Enhances()->size()) : 0; }
    // VipValidity is after the server clock's now.
    bool IsVip() const;
    // Frame while VIP, else 0.
    int GetFrame() const { return IsVip() ? Frame() : 0; }
    int GetVipSecondsLeft() const;

    // One profile per record, in order (records that are none are skipped).
    static std::vector<std::shared_ptr<SafeUser>> GetList(const std::vector<std::shared_ptr<SafeUserModel>>* records);
    // A new record with the id, avatar, nickname, both statistics, last activity, creation time,
    // guild id, experience and donated experience; frame, VIP, mine floor, enhances and extra
    // experience stay empty.
    static std::shared_ptr<SafeUserModel> AsSafeUserModel(const SafeUser& user);

    // Negative when this profile comes first. Within the player's own guild (both profiles carry
    // its id) the leader comes first, then the officers; then higher experience, then higher
    // donated experience.
    int CompareTo(const SafeUser& other) const;

private:
    const SafeUserModel& Record() const;

    std::optional<std::shared_ptr<PlayerStatistics::Stats>> _stats;
    std::optional<std::shared_ptr<PlayerStatistics::Stats>> _yesterdayStats;
};

} // namespace QuorlinLogic
