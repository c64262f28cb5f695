#pragma once
// One slot of the hell mine's field over its record in the mine record's list (the element itself,
// not a copy: a change through it is a change of the mine record). Made without the missing-data
// warning; a slot without a record reads as an inactive ground slot.
#include <memory>
#include <string>

#include "engine/data/DataObject.hpp"
#include "logic/events/HellMineModel.hpp"

namespace QuorlinLogic {

class FieldSlot : public Harrowby::Networking::DataObject<FieldSlotModel> {
public:
    explicit FieldSlot(std::shared_ptr<FieldSlotModel> model)
        : DataObject(std::move(model), true)
    { }

    bool IsActive() const { return Data() && Data()->IsActive; }
    int SlotId() const { return Data() ? Data()->SlotId : 0; }
    int SlotType() const { return Data() ? Data()->SlotType : 0; }
    int NumberOfActionsLeft() const { return Data() ? Data()->NumberOfActionsLeft : 0; }
    // The way down shows once its slot is dug out: no hits left and the record's flag set.
    bool IsEntrance() const { return Data() && Data()->NumberOfActionsLeft == 0 && Data()->IsEntrance; }
    bool IsGround() const { return SlotType() == 0; }

    // Copies the five fields of `model` into this slot's record (in place).
    void UpdateData(const FieldSlotModel& model)
    {
        if (Data())
            *Data() = model;
    }

    // "[        ]" (eight blanks) for an inactive slot, else "[kind,hits,-]" for a hidden entrance
    // (the record's flag) and "[kind,hits,X]" otherwise.
    std::string ToString() const
    {
        if (!IsActive())
            return "[        ]";
        return "[" + std::to_string(SlotType()) + "," + std::to_string(NumberOfActionsLeft()) + ","
            + (Data()->IsEntrance ? "-" : "X") + "]";
    }
};

} // namespace QuorlinLogic
