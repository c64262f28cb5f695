/*
 * Holds the player's income objects by id and runs the actions that span them: loading, model
 * updates, automatic creation, and buying or enhancing everything at once for gems. Initialize
 * fills the id map from the save; the sorted id and object vectors and the per-currency lists are
 * derived from that map and share its objects. Lookups by id go through the sorted vectors, so a
 * change to the map must be followed by CatalogueChanged. The two bulk actions first ask their
 * refusal method, then work through the objects and charge one flat price at the end.
 */
#include "logic/economy/IncomeObjects.hpp"

#include <algorithm>
#include <string>

#include "engine/core/IConfigManager.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {
namespace {

// Unknown counts as a known type here, so an object with that currency is accepted; only a number
// outside these four is turned away.
constexpr CurrencyType ALL_TYPES[]
    = {CurrencyType::Unknown, CurrencyType::Basic, CurrencyType::Watts, CurrencyType::Premium};

bool IsKnownType(CurrencyType type)
{
    return std::find(std::begin(ALL_TYPES), std::end(ALL_TYPES), type) != std::end(ALL_TYPES);
}

// The player's level from the configured thresholds (1 with none; 0 without a player).
int PlayerLevel()
{
    const Player* player = GameManager::Player();
    return player ? player->GetCurrentLevel() : 0;
}

// The fallback serves only when there is no config manager; otherwise the manager's answer is
// taken as it is.
long long RemoteValue(const char* key, long long fallback)
{
    Harrowby::IConfigManager* config = GameManager::ConfigManager();
    return config ? config->GetLongValue(key) : fallback;
}

} // namespace

bool IncomeObjects::CanTake(const IncomeObject& object)
{
    return IsKnownType(object.IncomeCurrencyType);
}

// Answers false when a record was skipped for its currency type; the remaining objects are still
// loaded. Null entries are dropped without affecting the answer.
bool IncomeObjects::Initialize(const GameSave& save)
{
    // The loaded save's objects replace the earlier ones whole: an object of an earlier save that
    // this one lacks would otherwise go on earning in the new game.
    _incomeObjects.clear();
    CatalogueChanged();
    _incomeObjectsByCurrencyType.clear();
    // Indexing creates an empty list per type, so after loading, a currency without objects yields
    // an empty list and not null.
    for (CurrencyType type : ALL_TYPES)
        _incomeObjectsByCurrencyType[type];
    bool complete = true;
    if (save.IncomeObjects) {
        for (const auto& [id, object] : *save.IncomeObjects) {
            if (!object)
                continue;
            // One unreadable record must not cost the others.
            if (!CanTake(*object)) {
                LogicLog::Error("The income object " + std::to_string(id) + " pays an unknown currency type "
                    + std::to_string(static_cast<int>(object->IncomeCurrencyType)) + "; it is skipped");
                GameManager::RefuseSaveSection("IncomeObjects");
                complete = false;
                continue;
            }
            _incomeObjects[id] = object;
        }
    }
    for (const auto& [id, object] : _incomeObjects)
        _incomeObjectsByCurrencyType[object->IncomeCurrencyType].push_back(object);
    // Find reads only the sorted vectors, which have been empty since the call above; without this
    // second call no loaded object could be found by id.
    CatalogueChanged();
    _isInitialized = true;
    return complete;
}

// Rebuilds both vectors from the map, which iterates in ascending id order. Position i in one
// belongs to position i in the other, and Find's binary search depends on that order.
void IncomeObjects::CatalogueChanged()
{
    _orderedIds.clear();
    _ordered.clear();
    for (const auto& [id, object] : _incomeObjects) {
        _orderedIds.push_back(id);
        _ordered.push_back(object);
    }
}

// The returned pointer points into _ordered and is good only until the next CatalogueChanged. With
// ids 1, 3, 4, a search for 2 stops at 3, which differs, so the answer is null.
const std::shared_ptr<IncomeObject>* IncomeObjects::Find(int id) const
{
    const auto found = std::lower_bound(_orderedIds.begin(), _orderedIds.end(), id);
    if (found == _orderedIds.end() || *found != id)
        return nullptr;
    return &_ordered[static_cast<std::size_t>(found - _orderedIds.begin())];
}

const IncomeObjects::List* IncomeObjects::GetIncomeObjectsForCurrencyType(CurrencyType type) const
{
    if (!_isInitialized)
        return nullptr;
    auto found = _incomeObjectsByCurrencyType.find(type);
    return found == _incomeObjectsByCurrencyType.end() ? nullptr : &found->second;
}

std::shared_ptr<IncomeObject> IncomeObjects::GetById(int id) const
{
    if (!_isInitialized)
        return nullptr;
    const std::shared_ptr<IncomeObject>* found = Find(id);
    return found ? *found : nullptr;
}

// Every required id must exist with at least its count: {1: 10, 2: 5} fails when object 2 has an
// Amount of 4. Before Initialize only an empty requirement is met.
bool IncomeObjects::AreCreated(const std::map<int, int>& required) const
{
    // Looked up in place: a copy of each shared pointer would cost two atomic counts per entry.
    if (!_isInitialized)
        return required.empty();
    for (const auto& [id, count] : required) {
        const std::shared_ptr<IncomeObject>* found = Find(id);
        if (!found || !*found || (*found)->Amount < count)
            return false;
    }
    return true;
}

// The map is copied but the objects are shared, so later changes to an object show in the returned
// save data.
ModelMap<int, IncomeObject> IncomeObjects::GetSave() const
{
    return std::map<int, std::shared_ptr<IncomeObject>>(_incomeObjects);
}

IncomeObjects::List IncomeObjects::GetAll() const
{
    return _ordered;
}

void IncomeObjects::UpdateModels(const ModelMap<int, IncomeObject>& models)
{
    if (!models)
        return;
    for (const auto& [id, model] : *models) {
        auto found = _incomeObjects.find(id);
        if (found != _incomeObjects.end()) {
            found->second->Update(model.get());
            continue;
        }
        if (!model) {
            LogicLog::Error("Model to update is null in income object");
            continue;
        }
        if (!IsKnownType(model->IncomeCurrencyType)) {
            LogicLog::Error("Skipping the new income object " + std::to_string(id) + " of an unknown currency type");
            continue;
        }
        _incomeObjects[id] = model;
        // A new object joins the end of its currency list whatever its id, so these lists, unlike
        // _ordered, need not stay in id order after an update.
        _incomeObjectsByCurrencyType[model->IncomeCurrencyType].push_back(model);
    }
    CatalogueChanged();
}

void IncomeObjects::TickAutomatickCreation()
{
    for (const auto& [id, object] : _incomeObjects)
        object->TickAutomaticCreation();
}

// The objects drop their cached modifiers before the event fires, so listeners that recalculate
// Watts don't read old values.
void IncomeObjects::ResetCached()
{
    for (const auto& [id, object] : _incomeObjects)
        object->ResetCached();
    GameManager::EventManager().OnIncomeModifiersChanged.Invoke();
}

QuorlinLogic::BuyingMode IncomeObjects::BuyingMode() const
{
    return GameManager::Settings().CurrentBuyingMode();
}

// Checks level, then gems, then whether some object is displayed, and reports the first failure;
// no value means the action may go on. Whether the Jules buy anything is learned only by trying,
// in MaxAll.
Refused IncomeObjects::MaxAllRefusal() const
{
    const Config* config = GameManager::Config();
    const int minLevel = config ? config->MaxAllButtonMinLevel : Config{}.MaxAllButtonMinLevel;
    const int cost = config ? config->MaxAllButtonCost : Config{}.MaxAllButtonCost;
    if (PlayerLevel() < minLevel)
        return Refusal::Alert("REQUAIRED_LEVEL", {std::to_string(minLevel)});
    if (Refused gems = GameManager::Pocket().Premium().ShortfallRefusal(cost))
        return gems;
    for (const auto& [id, object] : _incomeObjects)
        if (object->GetIsAbleToBeDisplayed())
            return std::nullopt;
    return Refusal::Alert("MAX_ALL_BUTTON_NO_OBJECT_TO_MAX");
}

void IncomeObjects::MaxAll()
{
    if (Refuse(MaxAllRefusal()))
        return;
    const Config* config = GameManager::Config();
    // Read with the same default as in MaxAllRefusal, so the price checked is the price charged.
    const int cost = config ? config->MaxAllButtonCost : Config{}.MaxAllButtonCost;
    Pocket& pocket = GameManager::Pocket();
    List shown;
    for (const auto& [id, object] : _incomeObjects) {
        if (object->GetIsAbleToBeDisplayed())
            shown.push_back(object);
    }
    // Income per cycle is computed once per object, so the order is a strict one.
    std::vector<std::pair<double, std::shared_ptr<IncomeObject>>> ordered;
    ordered.reserve(shown.size());
    for (const auto& object : shown)
        ordered.emplace_back(object->TotalAmountToGet(true, nullptr), object);
    // Largest income first, so the best earners get first call on the Jules. Incomes of 50, 200
    // and 200 for ids 1, 2 and 3 give the order 2, 3, 1, as equal incomes keep their id order.
    std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

    Settings& settings = GameManager::Settings();
    const QuorlinLogic::BuyingMode remembered = settings.CurrentBuyingMode();
    // GetCurrentCost and Buy both follow the current buying mode, so Max must be set before the
    // loop; the player's own mode is put back at the end, whether or not anything was bought.
    settings.SetCurrentBuyingMode(static_cast<int>(QuorlinLogic::BuyingMode::Max), false);
    bool bought = false;
    for (const auto& [income, object] : ordered) {
        // The price is tested against the Jules left by the purchases before it, so a costly
        // object can be passed over while a cheaper one later is still bought.
        if (pocket.Jules().IsEnough(object->GetCurrentCost()) && object->Buy())
            bought = true;
    }
    // The gem price is charged once however many objects were bought, and not at all when none
    // was.
    if (bought)
        pocket.Premium().Spend(cost);
    else
        AlertManager::Show("NOTHING_TO_CREATE_MAX_ALL_BUTTON");
    settings.SetCurrentBuyingMode(static_cast<int>(remembered), false);
}

Refused IncomeObjects::EnhanceAllRefusal() const
{
    const long long requiredLevel = RemoteValue(ENHANCE_ALL_LEVEL_KEY, ENHANCE_ALL_DEFAULT_LEVEL);
    if (PlayerLevel() < requiredLevel)
        return Refusal::Alert("REQUAIRED_LEVEL", {std::to_string(requiredLevel)});
    const double cost = static_cast<double>(RemoteValue(ENHANCE_ALL_COST_KEY, ENHANCE_ALL_DEFAULT_COST));
    if (Refused gems = GameManager::Pocket().Premium().ShortfallRefusal(cost))
        return gems;
    // One object that can be enhanced is enough, so EnhanceAll never charges when there is nothing
    // to enhance.
    for (const auto& [id, object] : _incomeObjects)
        if (object->IsAbleToBeEnhanced())
            return std::nullopt;
    return Refusal::Alert("NOTHING_TO_ENHANCE");
}

void IncomeObjects::EnhanceAll()
{
    if (Refuse(EnhanceAllRefusal()))
        return;
    const double cost = static_cast<double>(RemoteValue(ENHANCE_ALL_COST_KEY, ENHANCE_ALL_DEFAULT_COST));
    // Each eligible object gets a single Enhance call per use, even if it could be enhanced again
    // straight after.
    for (const auto& [id, object] : _incomeObjects)
        if (object->IsAbleToBeEnhanced())
            object->Enhance();
    GameManager::Pocket().Premium().Spend(cost);
}

} // namespace QuorlinLogic
