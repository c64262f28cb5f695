#pragma once
// The crafts catalogue: the game data's recipes grouped by the tab of the crafts screen, how many
// crafts one press makes (1 to 10; more than one costs gems on top of the ingredients), and the
// daily reset of the recipes' craft counts on the logic Loop.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/items/Craft.hpp"
#include "logic/items/CraftTab.hpp"

namespace QuorlinLogic {

class Crafts {
public:
    static constexpr std::uint32_t MIN_AMOUNT_TO_CRAFT = 1;
    static constexpr std::uint32_t MAX_AMOUNT_TO_CRAFT = 10;

    Crafts() = default;
    Crafts(const Crafts&) = delete;
    Crafts& operator=(const Crafts&) = delete;

    // Rebuilds the catalogue from save.Crafts (list order within each tab) and subscribes Update to
    // Loop once. Without a craft list: an info line, and the catalogue and subscription stay.
    void Initialize(const GameSave& save);
    // A new list of the tab's recipes in catalogue order (empty for a tab without any).
    std::vector<std::shared_ptr<Craft>> GetCrafts(CraftTab tab) const;
    // The recipe of that id, or none.
    std::shared_ptr<Craft> GetCraft(int id) const;

    std::uint32_t AmountToCraft() const { return _amountToCraft; }
    // Clamped into 1..10.
    void SetAmountToCraft(std::uint32_t value);
    // Gems charged per press for crafting more than once: 0 for one craft; else the configuration's
    // price at index AmountToCraft - 2, clamped into the list. A missing or empty list is an error
    // (logged) and answers 0; such crafts are then not craftable (IsMultipleCraftPriced).
    std::int32_t GemsPrice() const;
    // False while AmountToCraft is above 1 and the configuration has no multi-craft prices.
    bool IsMultipleCraftPriced() const;

    // The daily reset: on the first Loop of a new (server-corrected) UTC day the player's daily
    // counts are cleared and OnCraftsReset raised. Cooldowns are not touched.
    void Update();

    // Set by the crafts screens while a craft they started runs; the logic never reads it.
    bool IsCraftAttemptInProgress = false;

private:
    std::map<CraftTab, std::vector<std::shared_ptr<Craft>>> _craftTabs;
    std::uint32_t _amountToCraft = MIN_AMOUNT_TO_CRAFT;
};

} // namespace QuorlinLogic
