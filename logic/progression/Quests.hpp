#pragma once
// The quests of the save.
//
// Keeping the save's list and answering it for the next save are real here; the quest rules and
// the merging of newer models come with the quests feature.
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/progression/Quest.hpp"

namespace QuorlinLogic {

class Quests {
public:
    // Keeps the save's quests; answers whether the save carries a list.
    bool Initialize(const GameSave& save)
    {
        _quests = save.Quests;
        _isInitialized = _quests.has_value();
        return _isInitialized;
    }
    void UpdateModels(const ModelList<Quest>& /*models*/) { }
    ModelList<Quest> GetSave() const { return _quests; }
    bool IsInitialized() const { return _isInitialized; }

    // The quest of the id, or none.
    std::shared_ptr<Quest> GetById(int id) const
    {
        if (!_quests)
            return nullptr;
        for (const auto& quest : *_quests)
            if (quest && quest->Id == id)
                return quest;
        return nullptr;
    }
    // Whether every id names a quest that is done; an id without a quest fails the test.
    bool AreDone(const std::vector<int>& ids) const
    {
        for (int id : ids) {
            auto quest = GetById(id);
            if (!quest || !quest->IsDone())
                return false;
        }
        return true;
    }

private:
    ModelList<Quest> _quests;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
