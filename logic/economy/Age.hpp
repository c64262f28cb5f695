#pragma once
// An age of the save ("Ages", keyed by id): a research that moves the run to the next age.
#include <memory>

#include "logic/economy/AgeType.hpp"
#include "logic/economy/Research.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Age : public Research {
public:
    AgeType Type = AgeType::Unknown;
    std::shared_ptr<QuorlinLogic::Reward> Reward; // granted when the new age is presented
    bool IsInventedAlready = false;

    HARROWBY_JSON_FIELDS_WITH_BASE(Research, Type, Reward, IsInventedAlready);
};

} // namespace QuorlinLogic
