/*
 * Sends the opening of server packages as a request and keeps input blocked until it ends. The
 * constructor hooks this into Item's opening, and the destructor unhooks it.
 */
#include "logic/items/Lootboxes.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/items/Item.hpp"

namespace QuorlinLogic {

Lootboxes::Lootboxes()
{
    Item::SetServerOpenHandler(
        [this](Item& package, double amount, std::function<void()> completion) {
            OpenLootbox(package.Id(), amount, std::move(completion));
        },
        this);
}

Lootboxes::~Lootboxes()
{
    Item::SetServerOpenHandler(nullptr, this);
}

void Lootboxes::OpenLootbox(int id, double amount, std::function<void()> onFinish)
{
    // Checked before input is blocked, because this path never reaches the completion that
    // unblocks it.
    if (!std::isfinite(amount)) {
        // Nothing sensible can be asked for; the caller still hears that the opening ended.
        LogicLog::Warning("Lootbox " + std::to_string(id) + " not opened: the amount is not a number");
        if (onFinish)
            onFinish();
        return;
    }
    // Halves go to even in the default rounding mode: 2.5 asks for 2.
    const double rounded = std::nearbyint(amount);
    InputBlocker::Block();
    // The completion does not capture this object, so it may run after the object is gone.
    auto request = std::make_shared<LootboxesOpenLootRequest>(
        id, rounded, [onFinish = std::move(onFinish)](const RequestResponse*) {
            InputBlocker::Unblock();
            if (onFinish)
                onFinish();
            GameManager::EventManager().InventoryStateChanged.Invoke();
        });
    request->Send();
}

} // namespace QuorlinLogic
