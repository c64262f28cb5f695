#pragma once
// The ages of the run, by id and by type: loading from the save, merging newer game data, the
// run's current age and the evaluation once a second that applies finished ages.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Age.hpp"

namespace QuorlinLogic {

class Ages {
public:
    // The settings key of the age type last presented to the player.
    static constexpr const char* SHOWN_AGE_TYPE_KEY = "shown_age_type";
    // The age whose reward was not claimed yet when it was marked shown (0: none).
    static constexpr const char* AGE_REWARD_PENDING_KEY = "age_reward_pending";

    // Stores the save's ages by id and type; false (with an error line) when it has no map.
    bool Initialize(const GameSave& save);
    bool IsInitialized() const { return _isInitialized; }
    // Any age in progress.
    bool IsInventing() const;

    std::shared_ptr<Age> GetById(int id) const;
    std::shared_ptr<Age> GetByType(AgeType type) const;
    std::vector<std::shared_ptr<Age>> GetAll() const;
    ModelMap<int, Age> GetSave() const;

    // The run's current age; Unknown while no run data is loaded.
    AgeType CurrentAge() const;
    // The last age of this version; Unknown without a configuration.
    AgeType CurrentLastAgeType() const;
    std::shared_ptr<Age> GetCurrent() const { return GetByType(CurrentAge()); }
    // The age after the current one, or none.
    std::shared_ptr<Age> GetNextAge() const;
    // Raises the run's age to `type`; never lowers it.
    void SetAge(AgeType type);
    // Applies the ages whose time is up; called once a second by the tick.
    void EvaluateAges();
    std::shared_ptr<Age> GetAgeInProgress() const;

    // The age type last presented, loaded once from the local settings (default: the current).
    AgeType GetLastShownAgeType();
    // Marks the current age shown. When its reward is not claimed yet, the age is first written
    // as pending, so that a stop between the mark and the claim cannot lose the reward.
    void SaveCurrentAgeAsShown();
    // Claims the reward of a pending age (once: the mark is cleared whether or not the reward was
    // still unclaimed); answers whether a reward was granted. The start-up calls it right after
    // the save is loaded. A silent claim raises no item-claimed events.
    bool ClaimPendingAgeReward(bool silent = false);

    // Refreshes or adds each model (by id and type). Running it again changes nothing.
    void UpdateModels(const ModelMap<int, Age>& models);

private:
    std::map<int, std::shared_ptr<Age>> _ages;
    std::map<AgeType, std::shared_ptr<Age>> _agesByType;
    // The age last found in progress, asked first by IsInventing (an age runs for many checks).
    // Only a hint (its answer is always checked); forgotten when the catalogue is replaced.
    mutable const Age* _inventingHint = nullptr;
    // Reused by EvaluateAges for its snapshot of the ages (no allocation once a second).
    std::vector<std::shared_ptr<Age>> _evaluationSnapshot;
    bool _isInitialized = false;
    std::optional<int> _currentAgeType;
};

} // namespace QuorlinLogic
