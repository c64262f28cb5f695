#pragma once
// The tab of the crafts screen that lists a recipe.
#include <cstdint>

namespace QuorlinLogic {

enum class CraftTab : std::int32_t {
    Materials = 0,
    Trophies = 1,
    Exchange = 2,
    Genomes = 3,
    Specials = 4,
    MineTrophies = 5,
    MineSpecials = 6,
    Event = 7,
};

} // namespace QuorlinLogic
