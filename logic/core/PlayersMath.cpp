/*
 * Turns a player's total experience into a level, the part earned on that level and the progress
 * towards the next one. One walk subtracts the thresholds in order, and the level, the rest and
 * the next threshold are read off where it stops. The overloads without thresholds pass on those
 * of the current configuration, fetched again at each call.
 */
#include "logic/core/PlayersMath.hpp"

#include <cmath>

#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

namespace {

const PlayersMath::Thresholds& CurrentThresholds()
{
    // A lasting empty value: the function returns a reference, which must stay valid when there is
    // no configuration.
    static const PlayersMath::Thresholds none;
    const Config* config = GameManager::Config();
    return config ? config->LevelThresholds : none;
}

bool HasThresholds(const PlayersMath::Thresholds& thresholds)
{
    return thresholds && !thresholds->empty();
}

// Walks the thresholds with the experience: the index of the first threshold the remaining
// experience is below (the number of thresholds when all are passed) and what remains.
struct Walk {
    std::size_t Index = 0;
    double Rest = 0;
};

// With thresholds {100, 250} and experience 180, the first is subtracted and the remaining 80 is
// below 250: index 1, rest 80. Experience 350 passes both: index 2, rest 0.
Walk WalkThresholds(double experience, const std::vector<std::uint64_t>& thresholds)
{
    Walk walk{0, experience};
    for (; walk.Index < thresholds.size(); ++walk.Index) {
        const double needed = static_cast<double>(thresholds[walk.Index]);
        // Strictly below, so experience equal to a threshold passes it and starts the next level
        // with a rest of 0.
        if (walk.Rest < needed)
            return walk;
        walk.Rest -= needed;
    }
    return walk;
}

} // namespace

int PlayersMath::GetCurrentLevel(double experience, const Thresholds& thresholds)
{
    if (!HasThresholds(thresholds))
        return 1;
    return static_cast<int>(WalkThresholds(experience, *thresholds).Index) + 1;
}

double PlayersMath::GetExpOnCurrentLevel(double experience, const Thresholds& thresholds)
{
    if (!HasThresholds(thresholds))
        return 0;
    const Walk walk = WalkThresholds(experience, *thresholds);
    // Past the last threshold the surplus is not reported.
    if (walk.Index >= thresholds->size())
        return 0;
    return std::floor(walk.Rest);
}

std::uint64_t PlayersMath::GetExpNeededForNextLevel(double experience, const Thresholds& thresholds)
{
    if (!HasThresholds(thresholds))
        return 0;
    const Walk walk = WalkThresholds(experience, *thresholds);
    return walk.Index >= thresholds->size() ? 0 : (*thresholds)[walk.Index];
}

float PlayersMath::GetCurrentProgress(double experience, const Thresholds& thresholds)
{
    const std::uint64_t needed = GetExpNeededForNextLevel(experience, thresholds);
    // Covers missing thresholds and the top level, and keeps the division below from dividing by
    // 0. Otherwise 80 of 250 gives 0.32.
    if (needed == 0)
        return 0;
    return static_cast<float>(GetExpOnCurrentLevel(experience, thresholds)) / static_cast<float>(needed);
}

bool PlayersMath::IsMaxLevelReached(double experience, const Thresholds& thresholds)
{
    if (!HasThresholds(thresholds))
        return true;
    // Added up as doubles, so large thresholds cannot wrap around as 64-bit integers would.
    double sum = 0;
    for (std::uint64_t threshold : *thresholds)
        sum += static_cast<double>(threshold);
    return experience >= sum;
}

int PlayersMath::GetCurrentLevel(double experience)
{
    return GetCurrentLevel(experience, CurrentThresholds());
}

double PlayersMath::GetExpOnCurrentLevel(double experience)
{
    return GetExpOnCurrentLevel(experience, CurrentThresholds());
}

std::uint64_t PlayersMath::GetExpNeededForNextLevel(double experience)
{
    return GetExpNeededForNextLevel(experience, CurrentThresholds());
}

float PlayersMath::GetCurrentProgress(double experience)
{
    return GetCurrentProgress(experience, CurrentThresholds());
}

bool PlayersMath::IsMaxLevelReached(double experience)
{
    return IsMaxLevelReached(experience, CurrentThresholds());
}

} // namespace QuorlinLogic
