#pragma once
// The species catalogue: the save's species, and the summed bonuses of the unlocked ones.
//
// Keeping the save's list and answering it for the next save are real here; the catalogue by age,
// the bonus sums and the merging of newer models come with the species feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Specie.hpp"

namespace QuorlinLogic {

class Species {
public:
    // Keeps the save's species; answers whether the save carries a list.
    bool Initialize(const GameSave& save)
    {
        _species = save.Species;
        _isInitialized = _species.has_value();
        return _isInitialized;
    }
    // Merges newer game data with the player's progress (with the species feature).
    void UpdateModels(const ModelList<Specie>& /*models*/) { }
    ModelList<Specie> GetSave() const { return _species; }
    // Drops the cached bonus sums, so that the next read counts a newly unlocked species.
    void ClearCachedMod() { }
    bool IsInitialized() const { return _isInitialized; }

private:
    ModelList<Specie> _species;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
