#pragma once
// The kinds of activity counted in the player record for the daily tasks. There is no value 1.
#include <cstdint>

namespace QuorlinLogic {

enum class TaskType : std::int32_t {
    Unknown = 0,
    Research = 2,
    CreateIncomeObject = 3,
    Quest = 4,
    TapTap = 5,
    Donate = 6,
    SendGift = 7,
    CraftItem = 8,
    CollectExperience = 9,
    ProcessAeon = 10,
    DonateGuildParty = 11,
    MineFloors = 12,
    MineDrops = 13,
    BlessFriend = 14,
    StaminaUse = 15,
};

} // namespace QuorlinLogic
