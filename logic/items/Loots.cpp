#include "logic/items/Loots.hpp"

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/items/Item.hpp"

namespace QuorlinLogic {

namespace {

// Opening local packages draws the package's loot table once per package, from the facade's table.
void RegisterPackageOpening(const Loots* owner)
{
    Item::SetLocalOpenHandler(
        [](Item& package, int count) {
            std::shared_ptr<Loot> loot = GameManager::Loots().GetLoot(package.LootId());
            if (!loot) {
                // GetLoot has logged the error; the package says so too, and nothing is spent.
                LogicLog::Info("Loot is null");
                return false;
            }
            loot->Claim(count);
            return true;
        },
        owner);
}

} // namespace

Loots::Loots()
{
    RegisterPackageOpening(this);
}

Loots::~Loots()
{
    Item::SetLocalOpenHandler(nullptr, this);
}

void Loots::Initialize(const GameSave& save)
{
    RegisterPackageOpening(this);
    _loots.clear();
    if (!save.Loots)
        return;
    for (const std::shared_ptr<Loot>& loot : *save.Loots) {
        if (loot)
            _loots[loot->Id] = loot;
    }
}

std::shared_ptr<Loot> Loots::GetLoot(int id) const
{
    auto found = _loots.find(id);
    if (found == _loots.end() || !found->second) {
        LogicLog::Error("Loot is null");
        return nullptr;
    }
    return found->second;
}

} // namespace QuorlinLogic
