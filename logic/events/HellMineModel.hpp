#pragma once
// The hell mine record of the response envelope: the field of the current floor.
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

// One slot of the mine's field.
struct FieldSlotModel {
    bool IsActive = false; // inactive slots are holes in the grid
    int SlotId = 0;
    int SlotType = 0; // 0 ground, 1 to 3 the stone kinds
    int NumberOfActionsLeft = 0;
    bool IsEntrance = false; // the slot hides the way down

    HARROWBY_JSON_FIELDS(IsActive, SlotId, SlotType, NumberOfActionsLeft, IsEntrance);
};

struct HellMineModel {
    std::vector<FieldSlotModel> FieldSlots;
    int MineType = 0;
    double FinishTs = 0; // Unix seconds

    HARROWBY_JSON_FIELDS(FieldSlots, MineType, FinishTs);
};

} // namespace QuorlinLogic
