#include "logic/economy/Researches.hpp"

#include <algorithm>
#include <set>

#include "logic/core/GameManager.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Timer.hpp"

namespace QuorlinLogic {

bool Researches::Initialize(const GameSave& save)
{
    if (!save.Researches)
        return false;
    // The catalogue is the save's: researches of an earlier save must not live on in this one.
    _researches.clear();
    for (const auto& research : *save.Researches) {
        if (!research)
            continue;
        if (!CanTake(*research)) {
            LogicLog::Error("A research without an id (" + std::to_string(research->Id) + ") is skipped");
            GameManager::RefuseSaveSection("Researches");
            continue;
        }
        _researches[research->Id] = research;
    }
    LinkDependents();
    CatalogueChanged();
    _isInitialized = true;
    return true;
}

void Researches::LinkDependents()
{
    for (auto& [id, research] : _researches)
        research->ClearUnlockedResearches();
    for (auto& [id, research] : _researches) {
        int required = 0;
        if (!research->TryGetRequiredResearch(required))
            continue;
        auto found = _researches.find(required);
        if (found != _researches.end())
            found->second->InsertUnlockedResearch(id);
    }
}

void Researches::CatalogueChanged()
{
    _inventingHint = nullptr;
    _ordered.clear();
    _orderedIds.clear();
    for (const auto& [id, research] : _researches) {
        _ordered.push_back(research);
        _orderedIds.push_back(id);
    }
}

const std::shared_ptr<Research>* Researches::Find(int id) const
{
    const auto found = std::lower_bound(_orderedIds.begin(), _orderedIds.end(), id);
    if (found == _orderedIds.end() || *found != id)
        return nullptr;
    return &_ordered[static_cast<std::size_t>(found - _orderedIds.begin())];
}

bool Researches::IsInventing() const
{
    if (_inventingHint && _inventingHint->IsInProgress())
        return true;
    const double now = Timer::Timestamp();
    for (const auto& research : _ordered) {
        if (research->IsInProgressAt(now)) {
            _inventingHint = research.get();
            return true;
        }
    }
    return false;
}

std::shared_ptr<Research> Researches::GetById(int id) const
{
    const std::shared_ptr<Research>* found = Find(id);
    return found ? *found : nullptr;
}

ModelList<Research> Researches::GetSave() const
{
    return _ordered;
}

const std::vector<std::shared_ptr<Research>>& Researches::GetAbleToBeInvented()
{
    _ableToBeInvented.clear();
    const double now = Timer::Timestamp();
    for (const auto& research : _ordered)
        if (!research->IsInventedAt(now) && research->Requirements.IsUnlocked())
            _ableToBeInvented.push_back(research);
    std::stable_sort(_ableToBeInvented.begin(), _ableToBeInvented.end(),
        [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    return _ableToBeInvented;
}

bool Researches::AreInvented(const std::vector<int>& ids) const
{
    if (ids.empty())
        return true;
    // Looked up in place: a copy of each shared pointer would cost two atomic counts per id.
    const double now = Timer::Timestamp();
    return std::all_of(ids.begin(), ids.end(), [this, now](int id) {
        const std::shared_ptr<Research>* found = Find(id);
        return found && *found && (*found)->IsInventedAt(now);
    });
}

std::shared_ptr<Research> Researches::GetByUnlockedSPecieId(int id) const
{
    for (const auto& [key, research] : _researches)
        if (research->SpecieIdToUnlock == id)
            return research;
    return nullptr;
}

std::shared_ptr<Research> Researches::GetLastResearchForIncomeObject(int incomeObjectID) const
{
    const IterationData* run = GameManager::IterationData();
    if (!run)
        return nullptr;
    const int id = run->LastResearchIdForIncomeObject(incomeObjectID);
    return id <= 0 ? nullptr : GetById(id);
}

std::shared_ptr<Research> Researches::GetCurrentlyInvented() const
{
    const double now = Timer::Timestamp();
    for (const auto& research : _ordered)
        if (research->IsInProgressAt(now))
            return research;
    return nullptr;
}

void Researches::UpdateModels(const ModelList<Research>& models)
{
    if (!models)
        return;
    std::set<int> modelIds;
    for (const auto& model : *models) {
        // Ids 0 and below are not loaded from a save either, so they are not merged.
        if (!model || model->Id <= 0)
            continue;
        modelIds.insert(model->Id);
        auto found = _researches.find(model->Id);
        if (found != _researches.end())
            found->second->Update(model.get());
        else
            _researches[model->Id] = std::make_shared<Research>(*model);
    }
    LinkDependents();
    std::erase_if(_researches, [&modelIds](const auto& entry) { return !modelIds.contains(entry.first); });
    CatalogueChanged();
    EvaluateFinished();
}

void Researches::EvaluateFinished()
{
    // Up to the first research with a completion due, EvaluateFinish would change nothing and
    // raise no event, so those are passed over without a snapshot; most seconds none is due.
    const double now = Timer::Timestamp();
    const auto first = std::find_if(
        _ordered.begin(), _ordered.end(), [now](const auto& research) { return research->HasCompletionDueAt(now); });
    if (first == _ordered.end())
        return;
    // From there a snapshot, so that an event handler changing the catalogue cannot break the
    // walk. The buffer is taken out of the member while walking: a nested call (from a handler)
    // gets a fresh one instead of overwriting this walk's.
    std::vector<std::shared_ptr<Research>> all = std::move(_evaluationSnapshot);
    all.clear();
    all.insert(all.end(), first, _ordered.end());
    for (const auto& research : all)
        research->EvaluateFinish();
    all.clear();
    _evaluationSnapshot = std::move(all);
}

} // namespace QuorlinLogic
