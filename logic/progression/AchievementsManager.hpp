#pragma once
// The achievements of the save.
//
// Keeping the save's list and answering it for the next save are real here; unlocking, claiming
// and the merging of newer models come with the achievements feature.
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/progression/Achievement.hpp"

namespace QuorlinLogic {

class AchievementsManager {
public:
    void Initialize(const GameSave& save) { _achievements = save.Achievements; }
    void UpdateModels(const ModelList<Achievement>& /*models*/) { }
    ModelList<Achievement> GetSave() const { return _achievements; }
    // Every achievement of the save, in its order; none before a load.
    const ModelList<Achievement>& GetAll() const { return _achievements; }
    // Checks the achievements' goals; called five times a second by the tick.
    void Update() { }

    // The achievement of the id, or none after the error line.
    std::shared_ptr<Achievement> GetById(int id) const
    {
        if (_achievements)
            for (const auto& achievement : *_achievements)
                if (achievement && achievement->Id == id)
                    return achievement;
        LogicLog::Error("Can't get achievement by id");
        return nullptr;
    }
    // False when a listed achievement is not done; ids without an achievement are skipped (after
    // the error line), so they count as done.
    bool AreDone(const std::vector<int>& ids) const
    {
        for (int id : ids) {
            auto achievement = GetById(id);
            if (achievement && !achievement->IsDone())
                return false;
        }
        return true;
    }

private:
    ModelList<Achievement> _achievements;
};

} // namespace QuorlinLogic
