#pragma once
// The researches of the save.
//
// Keeping the save's list and answering it for the next save are real here; starting, finishing
// and merging newer models come with the research feature.
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Research.hpp"

namespace QuorlinLogic {

class Researches {
public:
    // Keeps the save's researches; answers whether the save carries a list.
    bool Initialize(const GameSave& save)
    {
        _researches = save.Researches;
        _isInitialized = _researches.has_value();
        return _isInitialized;
    }
    void UpdateModels(const ModelList<Research>& /*models*/) { }
    ModelList<Research> GetSave() const { return _researches; }
    // Applies the researches whose time is up; called once a second by the tick.
    void EvaluateFinished() { }
    bool IsInitialized() const { return _isInitialized; }

    // The research of the id, or none.
    std::shared_ptr<Research> GetById(int id) const
    {
        if (!_researches)
            return nullptr;
        for (const auto& research : *_researches)
            if (research && research->Id == id)
                return research;
        return nullptr;
    }
    // Whether every id names a research that is invented (an empty list gives true).
    bool AreInvented(const std::vector<int>& ids) const
    {
        for (int id : ids) {
            auto research = GetById(id);
            if (!research || !research->IsInvented())
                return false;
        }
        return true;
    }

private:
    ModelList<Research> _researches;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
