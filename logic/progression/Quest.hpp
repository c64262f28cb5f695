#pragma once
// A quest of the save ("Quests"); its reward's IsClaimed is the quest's claimed state. The goal and
// unlock requirements, and the quest rules, come with the quests feature.
#include <memory>
#include <string>

#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Quest {
public:
    virtual ~Quest() = default;

    int Id = 0;
    int GraphicId = 0;
    std::string Name;
    std::string Description;
    std::shared_ptr<QuorlinLogic::Reward> Reward;

    HARROWBY_JSON_FIELDS(Id, GraphicId, Name, Description, Reward);
};

} // namespace QuorlinLogic
