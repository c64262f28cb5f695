#pragma once
// Opens packages that live on the server. It keeps no state; the backend facade is meant to own
// the one object. Making it registers the opening of server packages (Item::Open of a server
// package sends an opening through it); destroying it removes its own registration only.
#include <functional>

namespace QuorlinLogic {

class Lootboxes {
public:
    Lootboxes();
    ~Lootboxes();
    Lootboxes(const Lootboxes&) = delete;
    Lootboxes& operator=(const Lootboxes&) = delete;

    // Rounds `amount` half to even, blocks input and sends LootboxesOpenLootRequest. When the
    // request ends, whatever its status (offline it fails at once), input is unblocked, `onFinish`
    // runs and InventoryStateChanged is raised. The goods come through the response envelope.
    // An amount that is not a number sends nothing: a warning, and `onFinish` runs.
    void OpenLootbox(int id, double amount = 1, std::function<void()> onFinish = nullptr);
};

} // namespace QuorlinLogic
