#pragma once
// The achievements of the save.
//
// Keeping the save's list and answering it for the next save are real here; unlocking, claiming
// and the merging of newer models come with the achievements feature.
#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/progression/Achievement.hpp"

namespace QuorlinLogic {

class AchievementsManager {
public:
    void Initialize(const GameSave& save) { _achievements = save.Achievements; }
    void UpdateModels(const ModelList<Achievement>& /*models*/) { }
    ModelList<Achievement> GetSave() const { return _achievements; }
    // Checks the achievements' goals; called five times a second by the tick.
    void Update() { }

private:
    ModelList<Achievement> _achievements;
};

} // namespace QuorlinLogic
