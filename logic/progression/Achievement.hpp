#pragma once
// An achievement of the save ("Achievements"): a quest with a platform id and a star level.
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/progression/Quest.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Achievement : public Quest {
public:
    std::string AchievementID; // the id at the platform's game service
    bool IsChained = false;
    int StarsNumber = 0; // 3 is the top level

    HARROWBY_JSON_FIELDS_WITH_BASE(Quest, AchievementID, IsChained, StarsNumber);

    // The id is in the player's claimed achievements.
    bool IsClaimed() const override
    {
        const QuorlinLogic::Player* player = GameManager::Player();
        return player && player->IsAchievementClaimed(Id);
    }
};

} // namespace QuorlinLogic
