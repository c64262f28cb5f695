/*
 * Wraps one guild's server record and answers questions about it: who belongs to it, what level it
 * has, how its skill points are spent and what role a user holds. Reads go through Record, which
 * stands in an empty record when there is none, so the const getters need no null test. Views over
 * the record's lists are built on first read and kept until DropDerived clears them, which a data
 * refresh does through OnDataRefreshed. Methods that change the record locally, such as
 * UpgradeSkill, SetLeader and the invitation update, must also bring the matching view up to date.
 */
#include "logic/social/Guild.hpp"

#include <algorithm>
#include <cmath>

#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/GuildsMath.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {
namespace {

// A value cut to a whole number of places; 0 for one that is not finite or far out of range.
int WholePlaces(double value)
{
    // Cuts toward zero, so 2.9 gives 2 and -2.9 gives -2.
    const double whole = std::trunc(value);
    // The range is tested before the cast because converting a double that int cannot hold is
    // undefined behaviour. NaN and infinity pass through trunc unchanged and are caught by
    // isfinite.
    return std::isfinite(whole) && std::abs(whole) < 1e9 ? static_cast<int>(whole) : 0;
}

int MemberLimit(const NetworkConfig& config, double moreMembers)
{
    // The skill value is cut before it is added: with 30 base players and 2.5 more members the
    // limit is 32.
    return config.GuildMaximumPlayers + WholePlaces(moreMembers);
}

} // namespace

double GuildSkillTotal(GuildSkillType type, int level)
{
    // The model is looked up before the level is used, so a type without a model warns even at
    // level 0.
    const GuildSkillModel* model = GameManager::Backend().GuildSkillsConfig()->GetByType(type);
    if (!model) {
        LogicLog::Warning("Can't find skill by type: " + std::string(GuildSkillTypeName(type)));
        return 0;
    }
    return model->ValuePerLevel * level;
}

// Null entries are skipped and the first entry of the type wins, the same rule as in
// GetSkillByType, so both agree if a type is listed twice.
int GuildSkillLevel(const RecordList<GuildSkillInfoModel>& skills, GuildSkillType type)
{
    if (skills)
        for (const std::shared_ptr<GuildSkillInfoModel>& skill : *skills)
            if (skill && skill->Type == type)
                return skill->CurrentLevel;
    return 0;
}

bool IsGuildApplied(const std::string& guildId)
{
    const Backend& backend = GameManager::Backend();
    // Must come before LoggedInUser is dereferenced below.
    if (!backend.IsLoggedIn())
        return false;
    const auto& applications = backend.LoggedInUser()->GuildApplications();
    return applications && std::find(applications->begin(), applications->end(), guildId) != applications->end();
}

Guild::Guild(std::shared_ptr<GuildModel> model)
    : DataObject(std::move(model))
{
    // Reads Data() and not the parameter, which has been moved from by now.
    if (Data() && !Data()->GuildSkills)
        Data()->GuildSkills.emplace();
}

Guild::~Guild() = default;

const GuildModel& Guild::Record() const
{
    // Static because the header's getters hand out references into the result; a local empty
    // record would leave them dangling.
    static const GuildModel EMPTY;
    return Data() ? *Data() : EMPTY;
}

void Guild::OnDataRefreshed()
{
    // A refreshed record may arrive without a skill list, so what the constructor set up is
    // repeated here.
    if (Data() && !Data()->GuildSkills)
        Data()->GuildSkills.emplace();
    DropDerived();
}

void Guild::DropDerived()
{
    // A new cached view or memo has to be reset here too, or it would go on describing the old
    // record. References returned earlier by Members, Donations and the other view getters are
    // invalid after this.
    _members.reset();
    _leader.reset();
    _pendingApplications.reset();
    _donations.reset();
    _guildSkills.reset();
    _guildInvitations.reset();
    _inventory.reset();
    _partySave.reset();
    _nicknames.clear();
    _myLastDonation.reset();
}

GuildSettings Guild::Settings() const
{
    return GuildSettings(Record().Settings ? Record().Settings : std::make_shared<GuildSettingsModel>());
}

const std::vector<std::shared_ptr<SafeUser>>& Guild::Members()
{
    // The list is sorted as a local and stored only when finished. While the sort runs _members is
    // still empty, so a comparison that called Members would start building it again; role tests
    // used by the order must read the record instead. The stable sort leaves members that compare
    // equal in the order GetList gave them.
    if (!_members) {
        std::vector<std::shared_ptr<SafeUser>> members
            = SafeUser::GetList(Record().Members ? &*Record().Members : nullptr);
        std::stable_sort(
            members.begin(), members.end(), [](const std::shared_ptr<SafeUser>& a, const std::shared_ptr<SafeUser>& b) {
                return a->CompareTo(*b) < 0;
            });
        _members = std::move(members);
    }
    return *_members;
}

const std::shared_ptr<SafeUser>& Guild::Leader()
{
    // The outer optional says that the search was made, the inner pointer holds its answer. It is
    // filled before the search, so a missing leader is remembered as well and the members are not
    // searched on each call.
    if (!_leader) {
        _leader.emplace();
        if (const std::shared_ptr<SafeUserModel>& leader = Record().Leader)
            for (const std::shared_ptr<SafeUser>& member : Members())
                if (member->UserId() == leader->UserId) {
                    *_leader = member;
                    break;
                }
    }
    return *_leader;
}

const std::vector<std::shared_ptr<SafeUser>>& Guild::PendingApplications()
{
    if (!_pendingApplications)
        _pendingApplications
            = SafeUser::GetList(Record().PendingApplications ? &*Record().PendingApplications : nullptr);
    return *_pendingApplications;
}

std::vector<std::shared_ptr<GuildDonate>>& Guild::Donations()
{
    // The cached list itself is handed out for writing, so a caller's sort stays in place for
    // later readers, MyLastDonation among them. Null records are left out, which lets those
    // readers dereference each entry.
    if (!_donations) {
        _donations.emplace();
        if (Record().Donations)
            for (const std::shared_ptr<GuildDonateModel>& donation : *Record().Donations)
                if (donation)
                    _donations->push_back(std::make_shared<GuildDonate>(donation));
    }
    return *_donations;
}

const std::vector<std::shared_ptr<GuildSkillInfo>>& Guild::GuildSkills()
{
    if (!_guildSkills)
        _guildSkills = GuildSkillInfo::GetList(Record().GuildSkills);
    return *_guildSkills;
}

const std::vector<std::shared_ptr<GuildInvitation>>& Guild::GuildInvitations()
{
    if (!_guildInvitations) {
        _guildInvitations.emplace();
        if (Record().GuildInvitations)
            for (const std::shared_ptr<GuildInvitationModel>& invitation : *Record().GuildInvitations)
                if (invitation)
                    _guildInvitations->push_back(std::make_shared<GuildInvitation>(invitation));
    }
    return *_guildInvitations;
}

QuorlinLogic::Inventory& Guild::Inventory()
{
    // The fallback inventory is not put into the record: what is added to it lives only in this
    // view and is gone after the next refresh.
    if (!_inventory)
        _inventory = Record().Inventory ? Record().Inventory : std::make_shared<QuorlinLogic::Inventory>();
    return *_inventory;
}

QuorlinLogic::GuildPartySave& Guild::GuildPartySave()
{
    if (!_partySave)
        _partySave = std::make_unique<QuorlinLogic::GuildPartySave>(
            Record().GuildPartySave ? Record().GuildPartySave : std::make_shared<GuildPartySaveModel>());
    return *_partySave;
}

int Guild::GetCurrentLevel() const
{
    return GuildsMath::GetCurrentLevel(Experience());
}

bool Guild::IsMaxLevelReached() const
{
    return GuildsMath::IsMaxLevelReached(Experience());
}

std::uint64_t Guild::GetExpOnCurrentLevel() const
{
    return GuildsMath::GetExpOnCurrentLevel(Experience());
}

std::uint64_t Guild::GetExpNeededForNextLevel() const
{
    return GuildsMath::GetExpNeededForNextLevel(Experience());
}

float Guild::GetLevelProgress() const
{
    // At the top level the span is 0 and the division has to be avoided. Otherwise 150 experience
    // on a level that spans 600 gives 0.25; the division is done in double because integers would
    // give 0 there.
    const std::uint64_t span = GetExpNeededForNextLevel();
    if (span == 0)
        return 0;
    return static_cast<float>(static_cast<double>(GetExpOnCurrentLevel()) / static_cast<double>(span));
}

int Guild::DistributedGuildSkillPointsCount() const
{
    // Summed in 64 bits and clamped at the end, so large levels in the record cannot overflow an
    // int.
    long long sum = 0;
    if (Record().GuildSkills)
        for (const std::shared_ptr<GuildSkillInfoModel>& skill : *Record().GuildSkills)
            if (skill)
                sum += skill->CurrentLevel;
    return static_cast<int>(std::clamp<long long>(sum, INT32_MIN, INT32_MAX));
}

int Guild::PointsToDistributeBetweenGuildSkills() const
{
    // A guild at level 7 with skills at 3 and 2 has 2 points left. The result is negative when the
    // skills hold more levels than the guild has, so callers test for more than 0 and not for
    // unequal to 0.
    const long long points = static_cast<long long>(GetCurrentLevel()) - DistributedGuildSkillPointsCount();
    return static_cast<int>(std::clamp<long long>(points, INT32_MIN, INT32_MAX));
}

int Guild::SkillLevel(GuildSkillType type) const
{
    return GuildSkillLevel(Record().GuildSkills, type);
}

std::shared_ptr<GuildSkillInfo> Guild::GetSkillByType(GuildSkillType type)
{
    for (const std::shared_ptr<GuildSkillInfo>& skill : GuildSkills())
        if (skill->Type() == type)
            return skill;
    return nullptr;
}

bool Guild::IsSkillOnMaxLevel(GuildSkillType type)
{
    const std::shared_ptr<GuildSkillInfo> skill = GetSkillByType(type);
    // A skill without an entry is not at its maximum, which lets UpgradeSkill create the first
    // entry.
    if (!skill)
        return false;
    const std::shared_ptr<NetworkConfig> tunables = GameManager::Backend().NetworkConfiguration();
    // Without a loaded configuration the limit is the default written in NetworkConfig.
    const int maximum = tunables ? tunables->GuildSkillMaxLevel : NetworkConfig{}.GuildSkillMaxLevel;
    return skill->CurrentLevel() >= maximum;
}

bool Guild::UpgradeSkill(GuildSkillType type)
{
    // All refusals come before the first change, so a false result leaves the record and the view
    // as they were.
    if (!Data() || PointsToDistributeBetweenGuildSkills() <= 0 || IsSkillOnMaxLevel(type))
        return false;
    if (const std::shared_ptr<GuildSkillInfo> skill = GetSkillByType(type)) {
        ++skill->Data()->CurrentLevel;
    } else {
        auto entry = std::make_shared<GuildSkillInfoModel>(GuildSkillInfoModel{type, 1});
        if (!Data()->GuildSkills)
            Data()->GuildSkills.emplace();
        Data()->GuildSkills->push_back(entry);
        // IsSkillOnMaxLevel above has already built this view, before the record grew, so the new
        // entry is missing from it and is added by hand. If that earlier read went away,
        // GuildSkills would pick the entry up from the record here and the push would list it
        // twice.
        GuildSkills();
        _guildSkills->push_back(std::make_shared<GuildSkillInfo>(entry));
    }
    // Raised last, so that listeners reading the skill find the new level.
    GameManager::EventManager().OnGuildSkillAssigned.Invoke();
    return true;
}

double Guild::GetTotalSkillValue(GuildSkillType type)
{
    return GuildSkillTotal(type, SkillLevel(type));
}

bool Guild::IsFull(const NetworkConfig& config)
{
    const std::size_t members = Record().Members ? Record().Members->size() : 0;
    const int limit = MemberLimit(config, GetTotalSkillValue(GuildSkillType::MoreMembers));
    // The limit is tested for 0 or less first, because a negative int cast to size_t becomes huge
    // and the guild would never count as full. With a limit of 32, 32 members are full and 31 are
    // not.
    return limit <= 0 || members >= static_cast<std::size_t>(limit);
}

bool Guild::IsUserAnLeader(const std::string& memberId) const
{
    // Read from the record, not the views: the member order itself asks this while it sorts.
    const GuildModel& record = Record();
    if (!record.Leader || record.Leader->UserId != memberId || !record.Members)
        return false;
    // Being named as leader is not enough: the id must also stand in the member list, which
    // matches how Leader finds its answer.
    for (const std::shared_ptr<SafeUserModel>& member : *record.Members)
        if (member && member->UserId == memberId)
            return true;
    return false;
}

bool Guild::IsUserAnOfficer(const std::string& userId) const
{
    const auto& officers = Record().GuildOfficerIds;
    if (!officers) {
        LogicLog::Error("officer list is null");
        return false;
    }
    return std::find(officers->begin(), officers->end(), userId) != officers->end();
}

bool Guild::IsUserAnOfficer() const
{
    // Uses the id kept in the settings and not the logged-in user, so it does not depend on a
    // login.
    return IsUserAnOfficer(GameManager::Settings().UserId());
}

bool Guild::IsLeaderOfThisGuild() const
{
    Backend& backend = GameManager::Backend();
    const std::shared_ptr<Guild>& mine = backend.Guilds().MyGuild();
    // Needs the own guild to be loaded as an object, whereas IsMyGuild only compares the guild id
    // stored with the user.
    return backend.IsLoggedIn() && Guilds::IsInGuild() && backend.Guilds().IsLeader() && mine
        && mine->GuildId() == GuildId();
}

bool Guild::IsMyGuild() const
{
    const Backend& backend = GameManager::Backend();
    return backend.IsLoggedIn() && Guilds::IsInGuild() && backend.LoggedInUser()->GuildId() == GuildId();
}

bool Guild::IsAlreadyApplied() const
{
    return IsGuildApplied(GuildId());
}

bool Guild::IsUserAlreadyInvited(const std::string& userId)
{
    // The test for an empty receiver keeps an invitation without one from matching an empty user
    // id. An entry that fails IsValid is passed over, and a later valid one to the same user still
    // counts.
    for (const std::shared_ptr<GuildInvitation>& invitation : GuildInvitations())
        if (!invitation->ReciverId().empty() && invitation->ReciverId() == userId && invitation->IsValid())
            return true;
    return false;
}

void Guild::UpdateGuildInvitationsWithNewUserInvitation(const SafeUser& user)
{
    if (!Data())
        return;
    auto invitation = std::make_shared<GuildInvitationModel>();
    invitation->Timestamp = Timer::ServerTimestamp();
    invitation->ReciverId = user.UserId();
    invitation->SafeUser = SafeUser::AsSafeUserModel(user);
    if (!Data()->GuildInvitations)
        Data()->GuildInvitations.emplace();
    Data()->GuildInvitations->push_back(std::move(invitation));
    // Drops the view so that the next read includes the new record. This destroys the list
    // GuildInvitations returned before, so do not call this method while looping over it.
    _guildInvitations.reset();
}

bool Guild::AreSettingsChanged(const GuildSettingsModel& settings) const
{
    return !Settings().Equals(GuildSettings(std::make_shared<GuildSettingsModel>(settings)));
}

std::shared_ptr<MiniGuild> Guild::GetAsMini() const
{
    auto mini = std::make_shared<MiniGuildModel>();
    const GuildModel& record = Record();
    mini->CreatedTimestamp = record.CreatedTimestamp;
    mini->Description = record.Description;
    mini->GuildId = record.GuildId;
    mini->Experience = record.Experience;
    mini->MembersCount = record.Members ? static_cast<int>(record.Members->size()) : 0;
    mini->Name = record.Name;
    // The settings are copied into an object of their own, so later changes on one side do not
    // reach the other. The skill list below copies only shared pointers: both guilds then hold the
    // same entry objects.
    if (record.Settings)
        mini->Settings = std::make_shared<GuildSettingsModel>(*record.Settings);
    mini->GuildSkills.emplace();
    if (record.GuildSkills)
        *mini->GuildSkills = *record.GuildSkills;
    mini->IsAcceptingAutoInvite = record.IsAcceptingAutoInvite;
    return std::make_shared<MiniGuild>(std::move(mini));
}

std::string Guild::GetNickForUserId(const std::string& userId)
{
    // Only names that were found are remembered. An unknown id searches the members and warns
    // again on each call, and a remembered name stays until the next refresh.
    if (auto known = _nicknames.find(userId); known != _nicknames.end())
        return known->second;
    for (const std::shared_ptr<SafeUser>& member : Members())
        if (member->UserId() == userId)
            return _nicknames.emplace(userId, member->NickName()).first->second;
    LogicLog::Warning("Didn't found nick for the member by id.");
    return {};
}

std::shared_ptr<GuildDonate> Guild::MyLastDonation()
{
    if (_myLastDonation)
        return *_myLastDonation;
    // Filled before the tests, so that "none" is remembered too; sorting Donations afterwards does
    // not change the answer until a refresh.
    _myLastDonation.emplace();
    // IsMyGuild includes the login test, which the dereference of LoggedInUser below relies on.
    if (!IsMyGuild())
        return nullptr;
    const std::string& me = GameManager::Backend().LoggedInUser()->UserId();
    for (const std::shared_ptr<GuildDonate>& donation : Donations())
        if (donation->MemberId() == me) {
            *_myLastDonation = donation;
            break;
        }
    return *_myLastDonation;
}

void Guild::RemoveLastPendingApplication(const std::string& userId)
{
    PendingApplications();
    for (auto entry = _pendingApplications->rbegin(); entry != _pendingApplications->rend(); ++entry)
        if ((*entry)->UserId() == userId) {
            // A reverse iterator's base points one past its element, so it is advanced once before
            // base is taken. For applications A, B, A and user A, the match is index 2, base alone
            // would give 3, and the advanced one gives 2. The erase invalidates the iterators,
            // hence the return right after it.
            _pendingApplications->erase(std::next(entry).base());
            return;
        }
}

void Guild::SetLeader(std::shared_ptr<SafeUserModel> leader)
{
    if (!Data())
        return;
    Data()->Leader = std::move(leader);
    // Makes the next Leader call search the members for the new id; it answers null if the new
    // leader is not among them.
    _leader.reset();
}

} // namespace QuorlinLogic
