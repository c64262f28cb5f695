#pragma once
// The ages of the save.
//
// Keeping the save's map and answering it for the next save are real here; the age rules and the
// merging of newer models come with the ages feature.
#include <memory>

#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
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

    // The run's current age; Unknown while no run data is loaded.
    AgeType CurrentAge() const
    {
        const QuorlinLogic::IterationData* run = GameManager::IterationData();
        return run ? run->CurrentAgeType : AgeType::Unknown;
    }
    // The first age of the type in id order, or none.
    std::shared_ptr<Age> GetByType(AgeType type) const
    {
        if (!_ages)
            return nullptr;
        for (const auto& [id, age] : *_ages)
            if (age && age->Type == type)
                return age;
        return nullptr;
    }

private:
    ModelMap<int, Age> _ages;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
