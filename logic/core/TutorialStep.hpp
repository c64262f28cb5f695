#pragma once
// One tutorial step of the game data ("TutorialSteps"). The goal requirement and the overlay's
// helper setup come with the tutorial feature.
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct TutorialStep {
    int Id = 0; // ordering key
    int BasicCurrencyAmount = 0; // Jules the player must hold
    int NumbersOfBigBangsDone = 0; // 0 for none
    bool HasNpcBeforeStep = false;
    int NpcId = 0;
    std::vector<std::string> NpcDialogTags;

    HARROWBY_JSON_FIELDS(Id, BasicCurrencyAmount, NumbersOfBigBangsDone, HasNpcBeforeStep, NpcId, NpcDialogTags);
};

} // namespace QuorlinLogic
