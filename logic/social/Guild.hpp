#pragma once
// A guild over its server record (wrapped, not copied): the record's fields, the views derived
// from it (members in their order, the leader, applications, donations, skills, invitations, the
// inventory and the party save, each built on first read), the level and skill arithmetic, and the
// role tests. A refresh of the record drops every derived view and memo, so they follow the new
// record.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/GuildViews.hpp"

namespace QuorlinLogic {

class MiniGuild;
class SafeUser;
struct NetworkConfig;

class Guild : public Harrowby::Networking::DataObject<GuildModel> {
public:
    // Gives the record an empty skill list when it has none.
    explicit Guild(std::shared_ptr<GuildModel> model);
    ~Guild() override;

    // The record's fields (empty or 0 without a record).
    const std::string& GuildId() const { return Record().GuildId; }
    const std::string& Name() const { return Record().Name; }
    const std::string& Description() const { return Record().Description; }
    std::uint64_t Experience() const { return Record().Experience; }
    double CreatedTimestamp() const { return Record().CreatedTimestamp; }
    const std::optional<std::vector<std::string>>& GuildOfficerIds() const { return Record().GuildOfficerIds; }
    int FlagBg() const { return Record().FlagBg; }
    int FlagSymb() const { return Record().FlagSymb; }
    double GuildPartyTotalScore() const { return Record().GuildPartyTotalScore; }
    bool IsAcceptingAutoInvite() const { return Record().IsAcceptingAutoInvite; }
    const std::string& Tag() const { return Record().Tag; }
    // A new view of the record's settings on every read (default settings when it has none).
    GuildSettings Settings() const;

    // Derived views, built on first read.
    // The members in the order of SafeUser::CompareTo (in the player's own guild the leader first,
    // then the officers; then experience and donated experience, larger first).
    const std::vector<std::shared_ptr<SafeUser>>& Members();
    // The member named by the record's leader; none when no member matches.
    const std::shared_ptr<SafeUser>& Leader();
    const std::vector<std::shared_ptr<SafeUser>>& PendingApplications();
    // In record order until a screen sorts it (newest first).
    std::vector<std::shared_ptr<GuildDonate>>& Donations();
    const std::vector<std::shared_ptr<GuildSkillInfo>>& GuildSkills();
    const std::vector<std::shared_ptr<GuildInvitation>>& GuildInvitations();
    // The record's inventory, or a new empty one when it has none (the one chosen is kept).
    QuorlinLogic::Inventory& Inventory();
    // Over the record's party save, or over an empty one when it has none.
    QuorlinLogic::GuildPartySave& GuildPartySave();

    // The level arithmetic (GuildsMath) on the guild's experience.
    int GetCurrentLevel() const;
    bool IsMaxLevelReached() const;
    std::uint64_t GetExpOnCurrentLevel() const;
    std::uint64_t GetExpNeededForNextLevel() const;
    // Experience on the level over its span; 0 at the top level.
    float GetLevelProgress() const;

    // One skill point per level: the level minus the levels already given to skills.
    int DistributedGuildSkillPointsCount() const;
    int PointsToDistributeBetweenGuildSkills() const;
    bool IsAbleToUpgradeGuildSkill() const { return PointsToDistributeBetweenGuildSkills() > 0; }
    // The first skill entry of the type; none without one.
    std::shared_ptr<GuildSkillInfo> GetSkillByType(GuildSkillType type);
    // An entry exists and its level is at least the tunables' GuildSkillMaxLevel.
    bool IsSkillOnMaxLevel(GuildSkillType type);
    // The local half of an accepted skill upgrade: false (nothing changes) without a point left or
    // at the maximum; else the level goes up by one (a new entry at level 1 when there is none) and
    // OnGuildSkillAssigned is raised.
    bool UpgradeSkill(GuildSkillType type);
    // Value per level × the guild's level in the skill (0 without an entry; 0 with a warning
    // without a model of the type).
    double GetTotalSkillValue(GuildSkillType type);

    // At least GuildMaximumPlayers + the MoreMembers value (cut to a whole number) members.
    bool IsFull(const NetworkConfig& config);
    // Role tests.
    bool IsUserAnLeader(const std::string& memberId) const;
    // The id stands in the officer list (error "officer list is null" and false without a list).
    bool IsUserAnOfficer(const std::string& userId) const;
    // The player's stored user id stands in the officer list.
    bool IsUserAnOfficer() const;
    // The player leads the own guild and this is its object's id.
    bool IsLeaderOfThisGuild() const;
    // Logged in, in a guild, and the user's guild id is this guild's.
    bool IsMyGuild() const;
    // Logged in and the user's applications hold this guild's id.
    bool IsAlreadyApplied() const;
    // A still valid invitation to the user exists.
    bool IsUserAlreadyInvited(const std::string& userId);
    // Records an invitation sent now (server time) to the user and rebuilds the invitation view.
    void UpdateGuildInvitationsWithNewUserInvitation(const SafeUser& user);
    // The given settings differ from the guild's by value.
    bool AreSettingsChanged(const GuildSettingsModel& settings) const;
    // A short guild made from this one: no tag, no leader, emblem 0.
    std::shared_ptr<MiniGuild> GetAsMini() const;
    // The member's nickname (remembered per id); the empty text with a warning for no member.
    std::string GetNickForUserId(const std::string& userId);
    // For the player's own guild only: its first donation by the logged-in user in the order of
    // the Donations view; the answer, none included, is remembered.
    std::shared_ptr<GuildDonate> MyLastDonation();

    // Removes the last entry of the user from the application view (the record stays as it is).
    void RemoveLastPendingApplication(const std::string& userId);
    // Points the record's leader at the given public record and lets Leader answer it.
    void SetLeader(std::shared_ptr<SafeUserModel> leader);

protected:
    void OnDataRefreshed() override;

private:
    const GuildModel& Record() const;
    void DropDerived();
    // The skill entries' level in the type (0 without one).
    int SkillLevel(GuildSkillType type) const;

    std::optional<std::vector<std::shared_ptr<SafeUser>>> _members;
    std::optional<std::shared_ptr<SafeUser>> _leader;
    std::optional<std::vector<std::shared_ptr<SafeUser>>> _pendingApplications;
    std::optional<std::vector<std::shared_ptr<GuildDonate>>> _donations;
    std::optional<std::vector<std::shared_ptr<GuildSkillInfo>>> _guildSkills;
    std::optional<std::vector<std::shared_ptr<GuildInvitation>>> _guildInvitations;
    std::shared_ptr<QuorlinLogic::Inventory> _inventory;
    std::unique_ptr<QuorlinLogic::GuildPartySave> _partySave;
    std::map<std::string, std::string> _nicknames;
    std::optional<std::shared_ptr<GuildDonate>> _myLastDonation;
};

} // namespace QuorlinLogic
