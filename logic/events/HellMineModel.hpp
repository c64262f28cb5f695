#pragma once
// The hell mine record of the response envelope ("hellMine"): the field of the current floor, the
// mine's kind and its finish time. Every envelope that carries one replaces the whole record.
#include <memory>
#include <vector>

#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

// The kind of a mine (stored in the record as a plain integer); the screens use it as the look.
enum class MineType : int { green = 0, ice = 1, fire = 2, yellow = 3 };

// One slot of the mine's field.
struct FieldSlotModel {
    bool IsActive = false; // inactive slots are holes in the grid
    int SlotId = 0; // sent back to the server with each action
    int SlotType = 0; // 0 ground (dug once), 1 to 3 the stone kinds (several hits)
    int NumberOfActionsLeft = 0; // digs or hits still possible
    bool IsEntrance = false; // the slot hides the way down

    HARROWBY_JSON_FIELDS(IsActive, SlotId, SlotType, NumberOfActionsLeft, IsEntrance);
};

struct HellMineModel {
    std::vector<FieldSlotModel> FieldSlots; // in slot order
    int MineType = 0; // a QuorlinLogic::MineType value
    double FinishTs = 0; // Unix seconds

    HARROWBY_JSON_FIELDS(FieldSlots, MineType, FinishTs);
};

// The data of a successful slot action: what it dropped and the slot's new state (either may be
// none).
struct FieldSlotPerformedActionResultModel {
    std::shared_ptr<RewardModel> Reward;
    std::shared_ptr<FieldSlotModel> FieldSlot;

    HARROWBY_JSON_FIELDS(Reward, FieldSlot);
};

} // namespace QuorlinLogic
