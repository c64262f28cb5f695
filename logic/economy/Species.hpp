#pragma once
// The species catalogue: the save's species, and the summed bonuses of the unlocked ones.
//
// Keeping the save's list and answering it for the next save are real here; the catalogue by age,
// the bonus sums and the merging of newer models come with the species feature.
#include <memory>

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
    // The summed bonus of the unlocked species on the currency's income, which the income chain
    // adds rounded up. No species bonus applies until the species feature fills it in: 0.
    float GetSumOfModifiersForCurrencyType(CurrencyType /*type*/) const { return 0; }
    bool IsInitialized() const { return _isInitialized; }

    // The species of the id, or none.
    std::shared_ptr<Specie> GetById(int id) const
    {
        if (!_species)
            return nullptr;
        for (const auto& specie : *_species)
            if (specie && specie->Id == id)
                return specie;
        return nullptr;
    }

private:
    ModelList<Specie> _species;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
