#pragma once
// The craft recipes of the game data.
//
// Keeping the record's recipes is real here; the tabs, cooldowns and crafting come with the crafts
// feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/items/CraftModel.hpp"

namespace QuorlinLogic {

class Crafts {
public:
    void Initialize(const GameSave& save) { _crafts = save.Crafts; }

private:
    ModelList<CraftModel> _crafts;
};

} // namespace QuorlinLogic
