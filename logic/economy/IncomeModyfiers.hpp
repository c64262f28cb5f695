#pragma once
// The running timed income multipliers of each currency, in the order they were claimed. Claiming
// the same boost again while it runs lengthens it; different boosts stack by adding their
// multipliers. Ended multipliers leave the lists at the first check after their end, which raises
// OnIncomeModifiersChanged so that the cached incomes of the pocket follow without a timer.
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeModyfier.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"

namespace QuorlinLogic {

class Item;

class IncomeModyfiers {
public:
    using List = IncomeModyfierList;

    // One empty list per currency, then the save's multipliers that have not ended (the records
    // are the save's own).
    void Initialize(const GameSave& save);

    // The live list of the currency (not a copy), after removing the ended multipliers when asked;
    // none before Initialize.
    List* GetIncomeModyfiersForCurrencyType(CurrencyType type, bool unregisterOldOnes);
    // Removes every ended multiplier; raises OnIncomeModifiersChanged when one went and
    // `invokeCallback` is set.
    void UnregisterOldModyfiers(bool invokeCallback);

    // Adds the boost of a multiplier item `amount` times: lengthens the running multiplier of the
    // same item and size, else starts a new one now. Nothing for none.
    void ModifierClaimed(const Item* incomeModyfier, double amount);
    // The same with the item's boost record and template id.
    void ModifierClaimed(const IncomeModyfierModel* boost, int itemId, double amount);

    // The sum of the multipliers of `forcedModyfiers` when given, else of the currency's running
    // ones (the ended ones are removed first). 0 before Initialize; 0 with an error line for a
    // currency without a list.
    float GetCurrentModifier(CurrencyType incomeCurrencyType, const List* forcedModyfiers);

    // Every registered multiplier of every currency (ended ones not yet removed included), in one
    // reused list.
    const List& GetActiveModyfiers();
    bool IsAnyIncomeModifierActive();
    // Empties the Basic list (a debug option of the client).
    void ClearAllBasicModifiers();

    // A new map with a new list per currency holding the live records.
    IncomeModyfierModelsByCurrency GetSave() const;

private:
    std::map<CurrencyType, List> _incomeModyfiers;
    bool _isCreated = false;
    List _modyfiers;
};

} // namespace QuorlinLogic
