#pragma once
// The species catalogue: the game data's species by id and by age, and the summed bonuses of the
// unlocked ones, which are one step of every currency's income chain.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Specie.hpp"

namespace QuorlinLogic {

class Species {
public:
    // Loads the save's species: ids 0 and below are reported and skipped; a species without an age
    // or with an unknown currency is reported and kept. False with an error line when the save has
    // no list.
    bool Initialize(const GameSave& save);
    bool IsInitialized() const { return _isInitialized; }
    // Whether Initialize takes the record (its id is above 0).
    static bool CanTake(const Specie& specie) { return specie.Id > 0; }

    std::shared_ptr<Specie> GetById(int id) const;
    // A new list of the species of the age (empty for an age without species).
    std::vector<std::shared_ptr<Specie>> GetSpeciesFromAge(AgeType age) const;
    ModelList<Specie> GetSave() const;

    // The summed bonus of the unlocked species on the currency's income, which the income chain
    // adds rounded up; cached until ClearCachedMod, Initialize or UpdateModels.
    float GetSumOfModifiersForCurrencyType(CurrencyType type) const;
    // Drops the cached bonus sums, so that the next read counts a newly unlocked species.
    void ClearCachedMod() { _cachedModifier.reset(); }

    std::int32_t GetCurrentlyUnlocked() const;
    std::int32_t GetTotalSpeciesCount() const { return static_cast<std::int32_t>(_species.size()); }
    // Unlocked / total; 0 with an empty catalogue.
    float GetCurrentUnlockProgress() const;

    // Merges the game data: refreshes or adds each model, then drops species the data no longer
    // has from the catalogue (they stay in their age list until the next load).
    void UpdateModels(const ModelList<Specie>& models);

private:
    void Describe(const Specie& specie, const std::string& reason) const;

    std::map<int, std::shared_ptr<Specie>> _species;
    std::map<AgeType, std::vector<std::shared_ptr<Specie>>> _speciesByAgeType;
    mutable std::optional<std::map<CurrencyType, float>> _cachedModifier;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
