#pragma once
// An achievement of the save ("Achievements"): a quest with a platform id and a star level. Its
// unlocked and claimed states live in the player record (UnlockedAchievements,
// ClaimedAchievements), not in its reward, so they survive a big bang.
#include <string>

#include "logic/progression/Quest.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Achievement : public Quest {
public:
    static constexpr int TOP_STARS_NUMBER = 3;

    std::string AchievementID; // the id at the platform's game service; also sent with the analytics
    bool IsChained = false; // one level of a chain of star levels
    int StarsNumber = 0; // its star level; 3 is the top level

    HARROWBY_JSON_FIELDS_WITH_BASE(Quest, AchievementID, IsChained, StarsNumber);

    // The id is in the player's claimed achievements.
    bool IsClaimed() const override;
    // Not chained: claimed; chained: the top level and claimed.
    bool IsMaxReached() const;
    // The top level whenever its UnlockInfo holds; lower levels as a quest (only while claimable).
    bool IsAbleToBeDisplayed() const override;
    // Grants the reward, marks the achievement claimed in the player record, raises
    // OnAchievementClaimed and sends "unlock_achievement"; false when it cannot be claimed.
    bool Claim() override;
    // Quest::Update, then the platform id; the chain and star level keep their values.
    void Update(const Achievement* model);
    // Claimable first, then the higher goal progress first; equal otherwise.
    int CompareTo(const Achievement* other) const;
};

} // namespace QuorlinLogic
