#include "logic/economy/Researches.hpp"

#include <algorithm>
#include <set>

#include "logic/core/GameManager.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {

bool Researches::Initialize(const GameSave& save)
{
    _cachedList.reset();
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

bool Researches::IsInventing() const
{
    return std::any_of(
        _researches.begin(), _researches.end(), [](const auto& entry) { return entry.second->IsInProgress(); });
}

std::shared_ptr<Research> Researches::GetById(int id) const
{
    auto found = _researches.find(id);
    return found == _researches.end() ? nullptr : found->second;
}

const std::vector<std::shared_ptr<Research>>& Researches::GetAll()
{
    if (!_cachedList) {
        _cachedList.emplace();
        for (const auto& [id, research] : _researches)
            _cachedList->push_back(research);
    }
    return *_cachedList;
}

ModelList<Research> Researches::GetSave() const
{
    std::vector<std::shared_ptr<Research>> list;
    for (const auto& [id, research] : _researches)
        list.push_back(research);
    return list;
}

const std::vector<std::shared_ptr<Research>>& Researches::GetAbleToBeInvented()
{
    _ableToBeInvented.clear();
    for (const auto& [id, research] : _researches)
        if (research->IsAbleToBeResearched())
            _ableToBeInvented.push_back(research);
    std::stable_sort(_ableToBeInvented.begin(), _ableToBeInvented.end(),
        [](const auto& a, const auto& b) { return a->CompareTo(b.get()) < 0; });
    return _ableToBeInvented;
}

bool Researches::AreInvented(const std::vector<int>& ids) const
{
    // Looked up in place: a copy of each shared pointer would cost two atomic counts per id.
    return std::all_of(ids.begin(), ids.end(), [this](int id) {
        auto found = _researches.find(id);
        return found != _researches.end() && found->second && found->second->IsInvented();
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
    for (const auto& [id, research] : _researches)
        if (research->IsInProgress())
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
    _cachedList.reset();
    EvaluateFinished();
}

void Researches::EvaluateFinished()
{
    // A snapshot, so that an event handler changing the catalogue cannot break the walk. The
    // buffer is taken out of the member while walking: a nested call (from a handler) gets a
    // fresh one instead of overwriting this walk's.
    std::vector<std::shared_ptr<Research>> all = std::move(_evaluationSnapshot);
    all.clear();
    for (const auto& [id, research] : _researches)
        all.push_back(research);
    for (const auto& research : all)
        research->EvaluateFinish();
    all.clear();
    _evaluationSnapshot = std::move(all);
}

} // namespace QuorlinLogic
