#pragma once
// The hell mine, over the mine record of the last response envelope. Its tick (stamina, closing
// and refresh countdowns) comes with the hell mine feature.
#include "engine/data/DataContainer.hpp"
#include "logic/events/HellMineModel.hpp"

namespace QuorlinLogic {

class HellMine : public Harrowby::Networking::DataContainer<HellMineModel> {
public:
    // Called on every processed logic tick.
    void Update() { }
};

} // namespace QuorlinLogic
