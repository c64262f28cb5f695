#pragma once
// The achievements of the save: unlocked in the player record as soon as their goal is met (by the
// tick's achievement step, five times a second), listed for the achievements screen and claimed
// one by one. The achievement objects are the save's own records, written back at every save and
// carried across a big bang.
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/progression/Achievement.hpp"

namespace QuorlinLogic {

class AchievementsManager {
public:
    // Replaces every achievement by the save's ("Achievement is null" for a missing entry). Never
    // fails outward: a failure is logged.
    void Initialize(const GameSave& save);
    // Newer definitions: each updates the achievement of its id or is stored; achievements the
    // models lack are dropped. A missing list changes nothing.
    void UpdateModels(const ModelList<Achievement>& achievements);
    // Unlocks, in the player record, every achievement that is done and not unlocked yet.
    void Update();

    // A new list of all achievements (for the save, and for the record across a big bang).
    ModelList<Achievement> GetSave() const;
    // The live list, in the order the achievements were first stored.
    const std::vector<std::shared_ptr<Achievement>>& GetAll() const { return _achievementsList; }
    // A new list of the displayable achievements in display order.
    std::vector<std::shared_ptr<Achievement>> GetSorted() const;
    // The achievement of the id, or none after the error line.
    std::shared_ptr<Achievement> GetById(int id) const;
    // False when a listed achievement is not done; ids without an achievement are skipped (after
    // the error line), so they count as done.
    bool AreDone(const std::vector<int>& ids) const;

private:
    void RebuildList(const std::vector<int>& order);

    std::map<int, std::shared_ptr<Achievement>> _achievements;
    std::vector<std::shared_ptr<Achievement>> _achievementsList;
};

} // namespace QuorlinLogic
