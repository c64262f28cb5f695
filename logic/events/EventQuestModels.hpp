#pragma once
// The records of the event quests: a quest's definition in the events configuration's catalogue,
// and the reward an event grants for each of its quests (in the event's backend configuration).
#include <memory>
#include <string>
#include <vector>

#include "logic/events/EventProgressModels.hpp"
#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct EventQuestModel {
    int Id = 0; // a lookup by id takes the first definition that has it
    std::string DevName; // for the data's authors; nothing in the logic reads it
    int RequiredEventQuest = 0; // the quest that must be claimed first; 0 or less for none
    EventQuestRequirementModel Requirement; // the quest's targets

    HARROWBY_JSON_FIELDS(Id, DevName, RequiredEventQuest, Requirement);
};

// The catalogue of every event quest.
struct EventQuestsModel {
    std::vector<std::shared_ptr<EventQuestModel>> Quests;

    HARROWBY_JSON_FIELDS(Quests);

    // The first definition with that id; none after the error "Didn't found quest by id {0}".
    std::shared_ptr<EventQuestModel> Get(int quest) const;
};

// One quest of an event: a catalogue id and what claiming it grants.
struct EventQuestBackendConfig {
    int Quest = 0;
    std::shared_ptr<RewardModel> Reward;

    HARROWBY_JSON_FIELDS(Quest, Reward);
};

// The event's quests, in the order the event lists them.
struct EventQuestsBackendConfig {
    std::vector<EventQuestBackendConfig> Quests;

    HARROWBY_JSON_FIELDS(Quests);
};

} // namespace QuorlinLogic
