#pragma once
// The income objects of the save.
//
// Keeping the save's map and answering it for the next save are real here; buying, the income
// cycles, the automatic creation and the merging of newer models come with the income objects
// feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/IncomeObject.hpp"

namespace QuorlinLogic {

class IncomeObjects {
public:
    // Keeps the save's income objects; answers whether the save carries a map.
    bool Initialize(const GameSave& save)
    {
        _incomeObjects = save.IncomeObjects;
        _isInitialized = _incomeObjects.has_value();
        return _isInitialized;
    }
    void UpdateModels(const ModelMap<int, IncomeObject>& /*models*/) { }
    ModelMap<int, IncomeObject> GetSave() const { return _incomeObjects; }
    // Grows the automatically created objects; called at most twenty times a second by the tick.
    void TickAutomatickCreation() { }
    // Drops what the objects derived from inventories and modifiers.
    void ResetCached() { }
    bool IsInitialized() const { return _isInitialized; }

private:
    ModelMap<int, IncomeObject> _incomeObjects;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
