#pragma once
// The researches of the run, by id: loading from the save, merging newer game data, the queries of
// the research screen and the evaluation once a second that applies finished researches.
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/economy/Research.hpp"

namespace QuorlinLogic {

class Researches {
public:
    // Replaces the catalogue with the save's researches with an id above 0 and links the
    // dependents; false (the catalogue kept) when the save carries no list.
    bool Initialize(const GameSave& save);
    bool IsInitialized() const { return _isInitialized; }
    // Whether Initialize takes the record (its id is above 0).
    static bool CanTake(const Research& research) { return research.Id > 0; }
    // Any research in progress.
    bool IsInventing() const;

    std::shared_ptr<Research> GetById(int id) const;
    // Every research in id order (kept until the catalogue changes).
    const std::vector<std::shared_ptr<Research>>& GetAll() const { return _ordered; }
    ModelList<Research> GetSave() const;
    // The researchable ones, cheapest first (a reused list).
    const std::vector<std::shared_ptr<Research>>& GetAbleToBeInvented();
    // Whether every id names an invented research (an empty list gives true).
    bool AreInvented(const std::vector<int>& ids) const;
    bool AreInvented(const std::vector<int>* ids) const { return ids && AreInvented(*ids); }
    // The first research in id order unlocking the species, or none.
    std::shared_ptr<Research> GetByUnlockedSPecieId(int id) const;
    // The research recorded as the object's last one in the run, or none.
    std::shared_ptr<Research> GetLastResearchForIncomeObject(int incomeObjectID) const;
    // The first research in progress, or none.
    std::shared_ptr<Research> GetCurrentlyInvented() const;

    // Merges the game data: refreshes or adds each model, drops researches the data no longer
    // has, then evaluates. Running it again with the same models changes nothing.
    void UpdateModels(const ModelList<Research>& models);
    // Applies the researches whose time is up; called once a second by the tick.
    void EvaluateFinished();

private:
    void LinkDependents();
    // Rebuilds the id-ordered list after the catalogue changed.
    void CatalogueChanged();
    // The research of the id, or none; the lookup behind GetById and AreInvented.
    const std::shared_ptr<Research>* Find(int id) const;

    std::map<int, std::shared_ptr<Research>> _researches;
    bool _isInitialized = false;
    // The catalogue in id order: the walks of the queries and of the evaluation go over it instead
    // of the map.
    std::vector<std::shared_ptr<Research>> _ordered;
    // The ids of _ordered, ascending: the lookups by id search them.
    std::vector<int> _orderedIds;
    // The research last found in progress: IsInventing asks it first, since a research runs for
    // many checks. Only a hint (the answer is always checked); forgotten when the catalogue changes.
    mutable const Research* _inventingHint = nullptr;
    std::vector<std::shared_ptr<Research>> _ableToBeInvented;
    // Reused by EvaluateFinished for its snapshot of the catalogue (no allocation once a second).
    std::vector<std::shared_ptr<Research>> _evaluationSnapshot;
};

} // namespace QuorlinLogic
