/*
 * Derives level and VIP state from a ranking row and orders rows by a chain of keys, each
 * consulted only when the earlier ones tie.
 */
#include "logic/social/UserScore.hpp"

#include "logic/core/PlayersMath.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

int UserScore::GetCurrentLevel() const
{
    return PlayersMath::GetCurrentLevel(Experience());
}

bool UserScore::IsVip() const
{
    return VipValidity() > Timer::ServerTimestamp();
}

int UserScore::CompareTo(const UserScore& other) const
{
    auto compare = [](const auto& mine, const auto& theirs) { return theirs < mine ? -1 : (mine < theirs ? 1 : 0); };
    if (const int rank = compare(Rank(), other.Rank()))
        return rank;
    if (const int score = compare(Score(), other.Score()))
        return score;
    if (const int experience = compare(Experience(), other.Experience()))
        return experience;
    // The larger id comes first, "b" before "a", so only rows with equal ids can compare as 0.
    return compare(UserId(), other.UserId());
}

} // namespace QuorlinLogic
