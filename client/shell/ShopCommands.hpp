#pragma once
// The headless game's commands and state of the shops, the store and the offers.
//
// Store answers arrive in a later frame: "await" waits for them. A video ends while time runs
// ("advance"), as with "video PLACEMENT". "state" gains the
// bought products, the piggy bank, the VIP seconds, each shop's slots and refresh seconds, the
// special offer on show and the NPC offer on show.
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Velmora {

struct GameState;

namespace ShopCommands {

using Print = std::function<void(const std::string&)>;

// The commands, each an empty text on success, else why it failed. Their names, usage and what
// they print are the script command table's (client/shell/ScriptCommands.cpp).
std::optional<std::string> StoreNext(const std::vector<std::string>& words);
std::optional<std::string> BuyProduct(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> BuyVip(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ShopBuy(const std::vector<std::string>& words, const Print& print);
std::optional<std::string> ShopRefresh(const std::vector<std::string>& words);
std::optional<std::string> BuyOffer(const std::vector<std::string>& words, const Print& print);
// Ends the running special offer and displays the given one (the debug display).
std::optional<std::string> ShowOffer(const std::vector<std::string>& words);
std::optional<std::string> NpcAnswer(const std::vector<std::string>& words, const Print& print);
// Store purchases started by these commands whose answer has not come yet.
int Pending();
// Fills the shops part of the state.
void Capture(GameState& state);

} // namespace ShopCommands
} // namespace Velmora
