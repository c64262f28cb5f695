/*
 * Keeps one list of timed multipliers per currency and turns it into the single fraction that
 * Currency::AddModifiers applies. Initialize fills the lists from the save, ModifierClaimed
 * lengthens or adds entries, and GetCurrentModifier sums them after UnregisterOldModyfiers has
 * dropped the ended ones. The entries wrap shared records, so a change made here shows in the
 * record the save holds. No timer runs: an ended multiplier stays listed until some call checks
 * for it.
 */
#include "logic/economy/IncomeModyfiers.hpp"

#include <cmath>
#include <string>

#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Item.hpp"

namespace QuorlinLogic {
namespace {

constexpr CurrencyType ALL_TYPES[]
    = {CurrencyType::Unknown, CurrencyType::Basic, CurrencyType::Watts, CurrencyType::Premium};

} // namespace

void IncomeModyfiers::Initialize(const GameSave& save)
{
    _incomeModyfiers.clear();
    // Indexing creates the empty list. Later lookups use find, so a currency without an entry here
    // is treated as unknown.
    for (CurrencyType type : ALL_TYPES)
        _incomeModyfiers[type];
    _isCreated = true;
    if (!save.CurrModifiers)
        return;
    for (const auto& [type, records] : *save.CurrModifiers) {
        auto list = _incomeModyfiers.find(type);
        if (list == _incomeModyfiers.end()) {
            LogicLog::Error("Skipping saved income multipliers of an unknown currency type "
                + std::to_string(static_cast<int>(type)));
            continue;
        }
        for (const auto& record : records) {
            if (!record)
                continue;
            // The wrapper shares the save's record. Whether it has ended is judged by the logic
            // clock, so that clock must be right before the load.
            auto modyfier = std::make_shared<IncomeModyfier>(record);
            if (!modyfier->IsEnded())
                list->second.push_back(std::move(modyfier));
        }
    }
}

IncomeModyfiers::List* IncomeModyfiers::GetIncomeModyfiersForCurrencyType(CurrencyType type, bool unregisterOldOnes)
{
    // Removal comes before the lookup, so event listeners have already run when the pointer is
    // taken.
    if (unregisterOldOnes)
        UnregisterOldModyfiers(true);
    auto found = _incomeModyfiers.find(type);
    return found == _incomeModyfiers.end() ? nullptr : &found->second;
}

void IncomeModyfiers::UnregisterOldModyfiers(bool invokeCallback)
{
    bool removed = false;
    for (auto& [type, list] : _incomeModyfiers) {
        // Walking from the back keeps the indexes still to be visited valid after an erase. Empty
        // entries go too.
        for (std::size_t i = list.size(); i-- > 0;) {
            if (!list[i] || list[i]->IsEnded()) {
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                removed = true;
            }
        }
    }
    // Raised once after all lists are done, so listeners never see a half-cleaned state.
    if (removed && invokeCallback)
        GameManager::EventManager().OnIncomeModifiersChanged.Invoke();
}

void IncomeModyfiers::ModifierClaimed(const Item* incomeModyfier, double amount)
{
    if (!incomeModyfier)
        return;
    ModifierClaimed(incomeModyfier->IncomeModyfier().get(), incomeModyfier->Id(), amount);
}

void IncomeModyfiers::ModifierClaimed(const IncomeModyfierModel* boost, int itemId, double amount)
{
    if (!boost) {
        LogicLog::Error("The claimed multiplier item carries no income multiplier");
        return;
    }
    if (!_isCreated) {
        // Claims before the first load still have somewhere to go.
        for (CurrencyType type : ALL_TYPES)
            _incomeModyfiers[type];
        _isCreated = true;
    }
    auto list = _incomeModyfiers.find(boost->CurrType);
    if (list == _incomeModyfiers.end()) {
        LogicLog::Error("Modifiers are null for type: " + std::to_string(static_cast<int>(boost->CurrType)));
        return;
    }
    // One item of 3600 s claimed with an amount of 1.5 gives 5400 s; a half second goes to the
    // even neighbour, so 2.5 becomes 2.
    const double seconds = SafeMath::RoundHalfToEven(boost->D * amount);

    bool extended = false;
    for (const auto& running : list->second) {
        // IsSame is false for an ended multiplier, so a claim after the end starts a new entry
        // instead of lengthening a dead one.
        if (running && running->IsSame(*boost)) {
            running->AddSeconds(seconds);
            extended = true;
            break;
        }
    }
    if (!extended) {
        // The boost is copied because it belongs to the item: writing the claim time and duration
        // into it would change the item itself.
        auto record = std::make_shared<IncomeModyfierModel>(*boost);
        record->ClaimTs = Timer::Timestamp();
        record->Id = itemId;
        record->D = seconds;
        list->second.push_back(std::make_shared<IncomeModyfier>(std::move(record)));
    }
    // Removal stays silent here because the event on the next line is raised in any case; this way
    // a claim raises it once.
    UnregisterOldModyfiers(false);
    GameManager::EventManager().OnIncomeModifiersChanged.Invoke();
}

float IncomeModyfiers::GetCurrentModifier(CurrencyType incomeCurrencyType, const List* forcedModyfiers)
{
    const List* list = forcedModyfiers;
    // A forced list is summed as given, without looking at end times.
    if (!list) {
        if (!_isCreated)
            return 0;
        list = GetIncomeModyfiersForCurrencyType(incomeCurrencyType, true);
        if (!list) {
            LogicLog::Error("Modifiers are null for type: " + std::to_string(static_cast<int>(incomeCurrencyType)));
            return 0;
        }
    }
    // Multipliers add up before they are applied: two of 0.5 make 1.0, which doubles the income
    // rather than giving 2.25 times as much.
    float sum = 0;
    for (const auto& modyfier : *list) {
        if (modyfier)
            sum += modyfier->Multiplier();
    }
    return sum;
}

// The answered reference points to one reused list, which the next call refills, also one made
// through IsAnyIncomeModifierActive. Copy it to keep it.
const IncomeModyfiers::List& IncomeModyfiers::GetActiveModyfiers()
{
    _modyfiers.clear();
    for (const auto& [type, list] : _incomeModyfiers)
        _modyfiers.insert(_modyfiers.end(), list.begin(), list.end());
    return _modyfiers;
}

bool IncomeModyfiers::IsAnyIncomeModifierActive()
{
    return !GetActiveModyfiers().empty();
}

// Raises no event, unlike a claim or a removal of ended multipliers.
void IncomeModyfiers::ClearAllBasicModifiers()
{
    auto found = _incomeModyfiers.find(CurrencyType::Basic);
    if (found != _incomeModyfiers.end())
        found->second.clear();
}

// Ended multipliers not yet removed are written too; Initialize drops them on the next load. The
// records are shared, so a later AddSeconds also shows in a map handed out earlier.
IncomeModyfierModelsByCurrency IncomeModyfiers::GetSave() const
{
    std::map<CurrencyType, std::vector<std::shared_ptr<IncomeModyfierModel>>> save;
    for (const auto& [type, list] : _incomeModyfiers) {
        auto& records = save[type];
        for (const auto& modyfier : list) {
            if (modyfier && modyfier->Data())
                records.push_back(modyfier->Data());
        }
    }
    return save;
}

} // namespace QuorlinLogic
