#pragma once
// The server configuration "HellMineConfig" of the hell mine, cached on the device by the backend
// facade. The logic reads only MaximumStamina and SecondsForOneStamina; the other fields describe
// the server's field generation and reward tiers and are carried as they come.
#include <vector>

#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct SlotGenerationConfigModel {
    std::vector<int> NumberOfRewards;
    int NumberOfSlotsForFloor = 0;
    int NumberOfElements = 0;
    int NumberOfStones = 0;
    int MaxFloor = 0;

    HARROWBY_JSON_FIELDS(NumberOfRewards, NumberOfSlotsForFloor, NumberOfElements, NumberOfStones, MaxFloor);
};

struct TierRewardsConfigModel {
    int Tier = 0;
    std::vector<RewardModel> PossibleRewards;

    HARROWBY_JSON_FIELDS(Tier, PossibleRewards);
};

// The same shape as TierRewardsConfigModel, under the name the server's tier tables use.
using HellMineTierRewardsConfigModel = TierRewardsConfigModel;

struct HellMineConfigModel {
    int MaximumStamina = 0; // before the soul of the god's addition
    double SecondsForOneStamina = 0; // before the soul of the god's time cut
    int MaxNumberOfElementsPerStone = 0;
    int NumberOfVerticalRows = 0;
    int NumberOfHorizontalRows = 0;
    std::vector<SlotGenerationConfigModel> ListOfSlotGenerationsConfig;
    std::vector<TierRewardsConfigModel> ListOfTierRewardConfigs;

    HARROWBY_JSON_FIELDS(MaximumStamina, SecondsForOneStamina, MaxNumberOfElementsPerStone, NumberOfVerticalRows,
        NumberOfHorizontalRows, ListOfSlotGenerationsConfig, ListOfTierRewardConfigs);
};

} // namespace QuorlinLogic
