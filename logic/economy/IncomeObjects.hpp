#pragma once
// The income objects of the loaded save, by id and by the currency they pay (the records are the
// save's own, shared, not copied), with the actions over all of them: the automatic-creation tick,
// "max all" for gems and "enhance all".
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/economy/BuyingMode.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeObject.hpp"

namespace QuorlinLogic {

class IncomeObjects {
public:
    using List = std::vector<std::shared_ptr<IncomeObject>>;

    // Remote-configuration keys of "enhance all" and their built-in defaults.
    static constexpr const char* ENHANCE_ALL_LEVEL_KEY = "enhance_all_req_lvl";
    static constexpr long long ENHANCE_ALL_DEFAULT_LEVEL = 10;
    static constexpr const char* ENHANCE_ALL_COST_KEY = "enhance_all_cost";
    static constexpr long long ENHANCE_ALL_DEFAULT_COST = 10;

    // Takes the save's income objects in place of the earlier ones, listed per currency. A record of
    // a currency outside the four is skipped with an error line and reported to the facade
    // (GameManager::RefuseSaveSection); the others are taken. Answers false when one was skipped.
    bool Initialize(const GameSave& save);
    bool IsInitialized() const { return _isInitialized; }
    // Whether Initialize takes the record (it pays one of the four currencies).
    static bool CanTake(const IncomeObject& object);

    // None before Initialize.
    const List* GetIncomeObjectsForCurrencyType(CurrencyType type) const;
    std::shared_ptr<IncomeObject> GetById(int id) const;
    // Whether every listed object exists and owns at least its count (true for an empty map).
    bool AreCreated(const std::map<int, int>& required) const;

    ModelMap<int, IncomeObject> GetSave() const;
    List GetAll() const;

    // Refreshes the known objects from newer models (the player's progress stays) and adds new ids.
    void UpdateModels(const ModelMap<int, IncomeObject>& models);
    // Grows the automatically created objects, in id order.
    void TickAutomatickCreation();
    // Drops every object's cached trophy modifiers and raises OnIncomeModifiersChanged.
    void ResetCached();
    // Buys in Max mode every shown object, most productive first, for the configured gems.
    void MaxAll();
    // Why MaxAll would not start: the level ("REQUAIRED_LEVEL" with the level), the gems (their
    // not-enough alert), no shown object ("MAX_ALL_BUTTON_NO_OBJECT_TO_MAX").
    Refused MaxAllRefusal() const;
    // Enhances every object able to, one step each, for the remotely configured gems.
    void EnhanceAll();
    // Why EnhanceAll would do nothing: the level ("REQUAIRED_LEVEL" with the level), the gems (their
    // not-enough alert), no object able to be enhanced ("NOTHING_TO_ENHANCE").
    Refused EnhanceAllRefusal() const;

    // The shared buying mode of the logic settings.
    QuorlinLogic::BuyingMode BuyingMode() const;

private:
    // Rebuilds the sorted id list after the catalogue changed.
    void CatalogueChanged();
    // The object of the id, or none; the lookup behind GetById and AreCreated.
    const std::shared_ptr<IncomeObject>* Find(int id) const;

    std::map<int, std::shared_ptr<IncomeObject>> _incomeObjects;
    // The ids of _incomeObjects, ascending, and their objects: the lookups by id search these
    // (the requirement checks ask for objects by id many times a second).
    std::vector<int> _orderedIds;
    List _ordered;
    std::map<CurrencyType, List> _incomeObjectsByCurrencyType;
    bool _isInitialized = false;
};

} // namespace QuorlinLogic
