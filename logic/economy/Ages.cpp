/*
 * Keeps the ages in two maps, by id and by type, that share the same objects and have to be
 * changed together. Initialize replaces both from a save, and UpdateModels later merges game data
 * into them. The current age itself is stored in the run's IterationData: EvaluateAges lets
 * finished ages raise it through SetAge. The age last shown and the one with a pending reward are
 * kept in the local settings, apart from the save.
 */
#include "logic/economy/Ages.hpp"

#include <algorithm>
#include <exception>

#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISettings.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

bool Ages::Initialize(const GameSave& save)
{
    if (!save.Ages) {
        LogicLog::Error(std::string("Something went wrong with initializing Ages: \n\r") + "the save has no ages");
        return false;
    }
    // The catalogue is the save's: ages of an earlier save must not live on in this one.
    _ages.clear();
    // The hint is a raw pointer into the ages just released, so it would dangle if kept.
    _inventingHint = nullptr;
    _agesByType.clear();
    // Forgetting the cached value makes GetLastShownAgeType read the settings again for the new
    // save.
    _currentAgeType.reset();
    for (const auto& [id, age] : *save.Ages) {
        if (!age)
            continue;
        _ages[id] = age;
        // When two ages share a type, the one visited last answers GetByType; both remain
        // reachable by id.
        _agesByType[age->Type] = age;
    }
    _isInitialized = true;
    return true;
}

bool Ages::IsInventing() const
{
    // The pointer stays valid between loads because UpdateModels never removes an age from the
    // map. A hint that is no longer in progress falls through to the full scan.
    if (_inventingHint && _inventingHint->IsInProgress())
        return true;
    const double now = Timer::Timestamp();
    for (const auto& [id, age] : _ages) {
        if (age->IsInProgressAt(now)) {
            _inventingHint = age.get();
            return true;
        }
    }
    return false;
}

std::shared_ptr<Age> Ages::GetById(int id) const
{
    auto found = _ages.find(id);
    return found == _ages.end() ? nullptr : found->second;
}

std::shared_ptr<Age> Ages::GetByType(AgeType type) const
{
    auto found = _agesByType.find(type);
    return found == _agesByType.end() ? nullptr : found->second;
}

std::vector<std::shared_ptr<Age>> Ages::GetAll() const
{
    std::vector<std::shared_ptr<Age>> all;
    for (const auto& [id, age] : _ages)
        all.push_back(age);
    return all;
}

ModelMap<int, Age> Ages::GetSave() const
{
    return _ages;
}

AgeType Ages::CurrentAge() const
{
    const IterationData* run = GameManager::IterationData();
    return run ? run->CurrentAgeType : AgeType::Unknown;
}

AgeType Ages::CurrentLastAgeType() const
{
    const Config* config = GameManager::Config();
    return config ? config->CurrentLastAgeType : AgeType::Unknown;
}

std::shared_ptr<Age> Ages::GetNextAge() const
{
    // Unknown (0) leads to Archean (1), and QuaternaryHolocene (15) gives 16, which is Count and
    // so has no next age.
    const auto next = static_cast<std::int32_t>(CurrentAge()) + 1;
    if (next >= static_cast<std::int32_t>(AgeType::Count))
        return nullptr;
    return GetByType(static_cast<AgeType>(next));
}

void Ages::SetAge(AgeType type)
{
    IterationData* run = GameManager::IterationData();
    // Ages are evaluated in id order, not type order. If types 5 and 3 finish in the same pass,
    // the run ends at 5 whichever comes first.
    if (run && static_cast<std::int32_t>(type) > static_cast<std::int32_t>(run->CurrentAgeType))
        run->CurrentAgeType = type;
}

void Ages::EvaluateAges()
{
    // A snapshot taken out of the reused member buffer, as in Researches::EvaluateFinished.
    std::vector<std::shared_ptr<Age>> all = std::move(_evaluationSnapshot);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before use.
    all.clear();
    // The copied pointers keep each age alive and the loop valid even if a listener called by
    // EvaluateFinish changes the map.
    for (const auto& [id, age] : _ages)
        all.push_back(age);
    // The try encloses the whole loop: an exception ends this pass, and the ages after the failing
    // one wait for the next call.
    try {
        for (const auto& age : all)
            age->EvaluateFinish();
    } catch (const std::exception& failure) {
        LogicLog::Error(failure.what());
    }
    // Releases the ages but keeps the capacity for the next pass.
    all.clear();
    _evaluationSnapshot = std::move(all);
}

std::shared_ptr<Age> Ages::GetAgeInProgress() const
{
    for (const auto& [id, age] : _ages)
        if (age->IsInProgress())
            return age;
    return nullptr;
}

AgeType Ages::GetLastShownAgeType()
{
    if (!_currentAgeType) {
        const int current = static_cast<int>(CurrentAge());
        ISettings* settings = GameManager::PlayerData();
        // Without a settings service the value is not cached, so that a later read can load it.
        if (!settings)
            return static_cast<AgeType>(current);
        _currentAgeType = settings->Load<int>(SHOWN_AGE_TYPE_KEY, current);
    }
    return static_cast<AgeType>(*_currentAgeType);
}

void Ages::SaveCurrentAgeAsShown()
{
    // The cached value changes even without a settings service, so GetLastShownAgeType answers the
    // new age until the next load.
    _currentAgeType = static_cast<int>(CurrentAge());
    ISettings* settings = GameManager::PlayerData();
    if (!settings)
        return;
    const std::shared_ptr<Age> age = GetCurrent();
    if (age && age->Reward && !age->Reward->IsClaimed)
        settings->Save<int>(*_currentAgeType, AGE_REWARD_PENDING_KEY);
    settings->Save<int>(*_currentAgeType, SHOWN_AGE_TYPE_KEY);
}

bool Ages::ClaimPendingAgeReward(bool silent)
{
    ISettings* settings = GameManager::PlayerData();
    if (!settings)
        return false;
    const int pending = settings->Load<int>(AGE_REWARD_PENDING_KEY, 0);
    if (pending <= 0)
        return false;
    // Cleared first: whatever the claim does, it is tried once.
    settings->Save<int>(0, AGE_REWARD_PENDING_KEY);
    const std::shared_ptr<Age> age = GetByType(static_cast<AgeType>(pending));
    // The mark is already cleared here, so a pending type without an age or an unclaimed reward is
    // not looked at again.
    if (!age || !age->Reward || age->Reward->IsClaimed)
        return false;
    return age->Reward->Claim(false, 1, silent);
}

void Ages::UpdateModels(const ModelMap<int, Age>& models)
{
    if (!models || models->empty())
        return;
    for (const auto& [id, model] : *models) {
        if (!model)
            continue;
        auto found = _ages.find(id);
        if (found != _ages.end()) {
            // Remembered before Update, which may change the type and leave the old key behind.
            const AgeType oldType = found->second->Type;
            found->second->Update(model.get());
            // The old key is erased only while it still points to this age. If A goes from type 3
            // to 4 and B from 4 to 3, A takes slot 4 first; B then finds A there, leaves it and
            // takes slot 3.
            if (oldType != found->second->Type && GetByType(oldType) == found->second)
                _agesByType.erase(oldType);
            _agesByType[found->second->Type] = found->second;
        } else {
            auto age = std::make_shared<Age>(*model);
            // Copying the age copies only the pointer to its reward, so the reward is cloned to
            // keep a claim from marking the model's.
            if (model->Reward)
                age->Reward = std::make_shared<QuorlinLogic::Reward>(*model->Reward);
            _ages[id] = age;
            _agesByType[age->Type] = age;
        }
    }
}

} // namespace QuorlinLogic
