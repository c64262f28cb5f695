#pragma once
// The loot tables of the game data.
//
// Keeping the record's tables is real here; drawing and claiming come with the
// loot feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/items/Loot.hpp"

namespace QuorlinLogic {

class Loots {
public:
    void Initialize(const GameSave& save) { _loots = save.Loots; }

private:
    ModelList<Loot> _loots;
};

} // namespace QuorlinLogic
