#pragma once
// The ages of the save.
//
// Keeping the save's map and answering it for the next save are real here; the age rules and the
// merging of newer models come with the ages feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Age.hpp"

namespace QuorlinLogic {

class Ages {
public:
    // Keeps the save's ages; answers whether the save carries a map.
    bool Initialize(const GameSave& save)
    {
        _ages = save.Ages;
        _isInitialized = _ages.has_value();
        return _isInitialized;
    }
    void UpdateModels(const ModelMap<int, Age>& /*models*/) { }
    ModelMap<int, Age> GetSave() const { return _ages; }
    // Applies the ages whose time is up; called once a second by the tick.
    void EvaluateAges() { }
    bool IsInitialized() const { return _isInitialized; }

private:
    ModelMap<int, Age> _ages;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
