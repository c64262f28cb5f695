/*
 * Turns a guild's total experience into a level, the progress within that level and the size of
 * its step. One walk down the threshold list yields all three, so they agree with each other,
 * while the top-level check sums the list instead. The overloads without a list look up the one in
 * force on each call and pass it on.
 */
#include "logic/social/GuildsMath.hpp"

#include <limits>

#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {
namespace {

struct Walk {
    int Level = 1;
    std::uint64_t Remaining = 0; // experience on the level where the walk stopped
    std::uint64_t Span = 0; // the threshold where it stopped; 0 past the last one
};

// Experience equal to a threshold passes it. With the built-in list, 60000 passes 22000 and 33000
// and stops at level 3 with 5000 of 44000; exactly 22000 gives level 2 with 0 of 33000. An empty
// list gives level 1 with both amounts 0.
Walk WalkThresholds(std::uint64_t experience, const GuildsMath::Thresholds& thresholds)
{
    Walk walk{1, experience, 0};
    for (const std::uint64_t threshold : thresholds) {
        if (walk.Remaining < threshold) {
            walk.Span = threshold;
            return walk;
        }
        walk.Remaining -= threshold;
        ++walk.Level;
    }
    walk.Remaining = 0;
    return walk;
}

} // namespace

const GuildsMath::Thresholds& GuildsMath::BuiltInThresholds()
{
    static const Thresholds BUILT_IN = [] {
        Thresholds list;
        list.reserve(119);
        // The two runs join evenly: n = 49 gives 550000, n = 50 gives 600000 and n = 119 gives
        // 4050000.
        for (std::uint64_t n = 1; n <= 49; ++n)
            list.push_back(22000 + 11000 * (n - 1));
        for (std::uint64_t n = 50; n <= 119; ++n)
            list.push_back(550000 + 50000 * (n - 49));
        return list;
    }();
    return BUILT_IN;
}

const GuildsMath::Thresholds& GuildsMath::CurrentThresholds()
{
    const std::shared_ptr<NetworkConfig> tunables = GameManager::Backend().NetworkConfiguration();
    if (tunables && tunables->GuildExperienceForLevel)
        return *tunables->GuildExperienceForLevel;
    return BuiltInThresholds();
}

int GuildsMath::GetCurrentLevel(std::uint64_t experience, const Thresholds& thresholds)
{
    return WalkThresholds(experience, thresholds).Level;
}

bool GuildsMath::IsMaxLevelReached(std::uint64_t experience, const Thresholds& thresholds)
{
    std::uint64_t sum = 0;
    for (const std::uint64_t threshold : thresholds) {
        // Tested by subtraction before adding, since the unsigned sum would otherwise wrap to a
        // small number and report the top level too early.
        if (threshold > std::numeric_limits<std::uint64_t>::max() - sum)
            return experience == std::numeric_limits<std::uint64_t>::max();
        sum += threshold;
    }
    return sum <= experience;
}

std::uint64_t GuildsMath::GetExpOnCurrentLevel(std::uint64_t experience, const Thresholds& thresholds)
{
    return WalkThresholds(experience, thresholds).Remaining;
}

std::uint64_t GuildsMath::GetExpNeededForNextLevel(std::uint64_t experience, const Thresholds& thresholds)
{
    return WalkThresholds(experience, thresholds).Span;
}

int GuildsMath::GetCurrentLevel(std::uint64_t experience)
{
    return GetCurrentLevel(experience, CurrentThresholds());
}

bool GuildsMath::IsMaxLevelReached(std::uint64_t experience)
{
    return IsMaxLevelReached(experience, CurrentThresholds());
}

std::uint64_t GuildsMath::GetExpOnCurrentLevel(std::uint64_t experience)
{
    return GetExpOnCurrentLevel(experience, CurrentThresholds());
}

std::uint64_t GuildsMath::GetExpNeededForNextLevel(std::uint64_t experience)
{
    return GetExpNeededForNextLevel(experience, CurrentThresholds());
}

} // namespace QuorlinLogic
