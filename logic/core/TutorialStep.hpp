#pragma once
// One tutorial step of the game data ("TutorialSteps"): its goal (Jules held, big bangs made and a
// further requirement) and what the overlay shows while it runs.
#include <memory>
#include <string>
#include <vector>

#include "logic/core/HelpersSetup.hpp"
#include "logic/items/Requirements.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct TutorialStep {
    int Id = 0; // ordering key
    int BasicCurrencyAmount = 0; // Jules the player must hold
    std::shared_ptr<Requirements> Requirement; // further conditions; none for none
    int NumbersOfBigBangsDone = 0; // 0 for none
    bool HasNpcBeforeStep = false;
    int NpcId = 0;
    std::vector<std::string> NpcDialogTags;
    std::shared_ptr<QuorlinLogic::HelpersSetup> HelpersSetup; // none: the overlay shows no helpers

    HARROWBY_JSON_FIELDS(Id, BasicCurrencyAmount, Requirement, NumbersOfBigBangsDone, HasNpcBeforeStep, NpcId,
        NpcDialogTags, HelpersSetup);
};

} // namespace QuorlinLogic
