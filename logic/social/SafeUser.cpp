/*
 * Reads another player's profile through a shared record and answers questions derived from it.
 * Every getter goes through Record, so a profile without a record behaves as an empty one.
 * Statistics text is decoded on demand and kept per profile, the level comes from experience, and
 * VIP is judged against the server clock. CompareTo is the ordering for member lists and looks at
 * the player's own guild for the first keys.
 */
#include "logic/social/SafeUser.hpp"

#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/PlayersMath.hpp"
#include "logic/core/Timer.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"

namespace QuorlinLogic {
namespace {

// -1 when `mine` should come first because it is larger, 1 when `theirs` is larger.
template <class T> int LargerFirst(const T& mine, const T& theirs)
{
    if (theirs < mine)
        return -1;
    if (mine < theirs)
        return 1;
    return 0;
}

} // namespace

// The empty record is static because the getters hand out references into it, which must outlive
// the call.
const SafeUserModel& SafeUser::Record() const
{
    static const SafeUserModel EMPTY;
    return Data() ? *Data() : EMPTY;
}

const PlayerStatistics::Stats* SafeUser::GetStats()
{
    // The outer optional marks whether decoding was tried, the pointer inside what it gave, so a
    // text that decodes to nothing is not decoded again.
    if (!_stats)
        _stats = User::DecodeStats(Stats());
    return _stats->get();
}

const PlayerStatistics::Stats* SafeUser::GetYesterdayStats()
{
    if (!_yesterdayStats)
        _yesterdayStats = User::DecodeStats(YesterdayStats());
    return _yesterdayStats->get();
}

int SafeUser::GetCurrentLevel() const
{
    return PlayersMath::GetCurrentLevel(Experience());
}

bool SafeUser::IsMaxLevelReached() const
{
    return PlayersMath::IsMaxLevelReached(Experience());
}

bool SafeUser::IsVip() const
{
    return VipValidity() > Timer::ServerTimestamp();
}

int SafeUser::GetVipSecondsLeft() const
{
    return Timer::GetSecondsLeft(VipValidity(), true);
}

std::vector<std::shared_ptr<SafeUser>> SafeUser::GetList(const std::vector<std::shared_ptr<SafeUserModel>>* records)
{
    std::vector<std::shared_ptr<SafeUser>> list;
    if (!records)
        return list;
    list.reserve(records->size());
    // Skipped records shift the later ones, so an index in the result need not match one in the
    // input.
    for (const std::shared_ptr<SafeUserModel>& record : *records)
        if (record)
            list.push_back(std::make_shared<SafeUser>(record));
    return list;
}

std::shared_ptr<SafeUserModel> SafeUser::AsSafeUserModel(const SafeUser& user)
{
    auto record = std::make_shared<SafeUserModel>();
    record->UserId = user.UserId();
    record->Avatar = user.Avatar();
    record->NickName = user.NickName();
    record->Stats = user.Stats();
    record->YesterdayStats = user.YesterdayStats();
    record->LastActive = user.LastActive();
    record->CreatedAt = user.CreatedAt();
    record->GuildId = user.GuildId();
    record->Experience = user.Experience();
    record->DonatedExp = user.DonatedExp();
    return record;
}

int SafeUser::CompareTo(const SafeUser& other) const
{
    const std::shared_ptr<Guild>& myGuild = GameManager::Backend().Guilds().MyGuild();
    if (myGuild && GuildId() == other.GuildId() && GuildId() == myGuild->GuildId()) {
        // Flags compare as false < true, so a leader against a non-leader gives -1; equal flags
        // give 0 and fall through to the next key.
        if (const int leader = LargerFirst(myGuild->IsUserAnLeader(UserId()), myGuild->IsUserAnLeader(other.UserId())))
            return leader;
        if (const int officer
            = LargerFirst(myGuild->IsUserAnOfficer(UserId()), myGuild->IsUserAnOfficer(other.UserId())))
            return officer;
    }
    if (const int experience = LargerFirst(Experience(), other.Experience()))
        return experience;
    return LargerFirst(DonatedExp(), other.DonatedExp());
}

} // namespace QuorlinLogic
