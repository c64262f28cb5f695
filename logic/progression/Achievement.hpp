#pragma once
// An achievement of the save ("Achievements"): a quest with a platform id and a star level.
#include <string>

#include "logic/progression/Quest.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Achievement : public Quest {
public:
    std::string AchievementID; // the id at the platform's game service
    bool IsChained = false;
    int StarsNumber = 0; // 3 is the top level

    HARROWBY_JSON_FIELDS_WITH_BASE(Quest, AchievementID, IsChained, StarsNumber);
};

} // namespace QuorlinLogic
