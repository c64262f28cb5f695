#pragma once
// The member names of TaskType, used as the keys of maps keyed by a task kind (the player's daily
// progress is written as {"TapTap": 3}).
#include "logic/progression/TaskType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

HARROWBY_JSON_ENUM(TaskType, Unknown, Research, CreateIncomeObject, Quest, TapTap, Donate, SendGift, CraftItem,
    CollectExperience, ProcessAeon, DonateGuildParty, MineFloors, MineDrops, BlessFriend, StaminaUse);

} // namespace QuorlinLogic
