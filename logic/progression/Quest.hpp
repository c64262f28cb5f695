#pragma once
// A quest of the save ("Quests"): a goal (QuestRequirement) with a reward. The reward's IsClaimed
// is the quest's claimed state, so a claimed quest stays claimed in the save. A quest is listed
// only while it can be claimed: its goal is met, its UnlockInfo holds and it is not claimed yet.
#include <memory>
#include <string>

#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Quest {
public:
    virtual ~Quest() = default;

    int Id = 0;
    int GraphicId = 0; // the picture of the quest; the last tie-break of the order
    std::string Name; // localisation key of the title
    std::string Description; // localisation key of the description
    Requirements QuestRequirement; // the goal
    Requirements UnlockInfo; // when the quest may be shown
    std::shared_ptr<QuorlinLogic::Reward> Reward;

    HARROWBY_JSON_FIELDS(Id, GraphicId, Name, Description, QuestRequirement, UnlockInfo, Reward);

    // The reward exists and was claimed.
    virtual bool IsClaimed() const { return Reward && Reward->IsClaimed; }
    // Not claimed and the goal is met.
    bool IsAbleToBeClaimed() const;
    // Claimable and UnlockInfo is met.
    virtual bool IsAbleToBeDisplayed() const;
    // Claimed, or the goal is met.
    bool IsDone() const;
    // Name and Description through the registered language; the keys themselves without one.
    std::string GetTranslatedName() const;
    std::string GetTranslatedDescription() const;
    // Grants the reward (marking it claimed) and counts the finished quest; false, changing
    // nothing, when the quest cannot be claimed.
    virtual bool Claim();
    // Takes over a newer definition of the same quest (another id is ignored): texts, picture and
    // requirements; of the reward only the items, so the claimed state stays.
    void Update(const Quest* model);
    // Display order: claimable first, then ascending Id, then ascending GraphicId; a missing quest
    // sorts first (answer 1). Negative, 0 or positive as for a comparison.
    int CompareTo(const Quest* other) const;
};

} // namespace QuorlinLogic
