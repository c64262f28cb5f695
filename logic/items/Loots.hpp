#pragma once
// The loot tables of the game data, by id. Made once by the facade and refilled from each loaded
// save and from newer game data. Making and initialising it register the opening of local packages
// (again on every initialisation, so the handler is back after anything replaced it): a package item
// draws its loot table (LootId) once per opened package.
#include <map>
#include <memory>

#include "logic/core/GameSave.hpp"
#include "logic/items/Loot.hpp"

namespace QuorlinLogic {

class Loots {
public:
    Loots();
    ~Loots();
    Loots(const Loots&) = delete;
    Loots& operator=(const Loots&) = delete;

    // Empties the table and loads every loot of the save by Id (a later duplicate replaces).
    void Initialize(const GameSave& save);
    // The table, or none with the error "Loot is null".
    std::shared_ptr<Loot> GetLoot(int id) const;

private:
    std::map<int, std::shared_ptr<Loot>> _loots;
};

} // namespace QuorlinLogic
