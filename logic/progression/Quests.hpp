#pragma once
// The quests of the save.
//
// Keeping the save's list and answering it for the next save are real here; the quest rules and
// the merging of newer models come with the quests feature.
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

private:
    ModelList<Quest> _quests;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
