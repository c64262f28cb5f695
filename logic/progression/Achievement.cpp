/*
 * Answers an achievement's claimed state from the player record and carries out its claim, leaving
 * the general goal and unlock rules to Quest. Claim writes to the same record that IsClaimed
 * reads, so a successful claim changes the answers of IsClaimed and IsMaxReached at once.
 */
#include "logic/progression/Achievement.hpp"

#include <map>

#include "engine/core/IAnalizer.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/progression/DisplayOrder.hpp"

namespace QuorlinLogic {

bool Achievement::IsClaimed() const
{
    const QuorlinLogic::Player* player = GameManager::Player();
    return player && player->IsAchievementClaimed(Id);
}

bool Achievement::IsMaxReached() const
{
    if (!IsChained)
        return IsClaimed();
    // In a chain a claimed lower level is not the end: level 2 claimed gives false, level 3
    // claimed gives true.
    return StarsNumber == TOP_STARS_NUMBER && IsClaimed();
}

bool Achievement::IsAbleToBeDisplayed() const
{
    if (StarsNumber == TOP_STARS_NUMBER)
        return UnlockInfo.IsUnlocked();
    return Quest::IsAbleToBeDisplayed();
}

bool Achievement::Claim()
{
    if (!IsAbleToBeClaimed())
        return false;
    // The claim goes on whatever the reward answers: the achievement's state is the player's set.
    if (Reward)
        Reward->Claim(false, 1, false);
    // The record is written before the event is raised, so a listener already finds the
    // achievement claimed.
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->ClaimAchievement(Id);
    GameManager::EventManager().OnAchievementClaimed.Invoke();
    if (Harrowby::IAnalizer* analytics = GameManager::Analizer())
        analytics->SendEvent("unlock_achievement", {{"achievement_id", Harrowby::AnalyticsValue(AchievementID)}});
    return true;
}

void Achievement::Update(const Achievement* model)
{
    Quest::Update(model);
    // The id test keeps another achievement's platform id from being taken over.
    if (model && model->Id == Id)
        AchievementID = model->AchievementID;
}

int Achievement::CompareTo(const Achievement* other) const
{
    return DisplayOrder::ClaimableFirst(*this, other, [this](const Achievement& theirs) {
        return DisplayOrder::Descending(QuestRequirement.Progress(), theirs.QuestRequirement.Progress());
    });
}

} // namespace QuorlinLogic
