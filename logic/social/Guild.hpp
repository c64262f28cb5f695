#pragma once
// A guild. Its server record and arithmetic come with the guild model; until then a guild is
// known by its id only and holds an empty inventory of guild runes.
#include <string>

#include "logic/items/Inventory.hpp"

namespace QuorlinLogic {

class Guild {
public:
    explicit Guild(std::string guildId)
        : _guildId(std::move(guildId))
    { }

    const std::string& GuildId() const { return _guildId; }
    // The guild's runes (their donation and experience bonuses).
    QuorlinLogic::Inventory& Inventory() { return _inventory; }

private:
    std::string _guildId;
    QuorlinLogic::Inventory _inventory;
};

} // namespace QuorlinLogic
