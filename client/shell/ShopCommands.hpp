#pragma once
// The headless game's commands and state of the shops, the store and the offers:
//
//   store-next succeed|fail|cancel|none   how the desktop store answers the next purchase (each
//                                   line queues one outcome; purchases succeed once they are used)
//   buy-product ID                  buy a store product (prints "buy-product ID true|false")
//   buy-vip                         buy the VIP package the VIP screen sells now (prints "buy-vip
//                                   true|false"; the registration with the server follows)
//   shop-buy TYPE SLOT              buy a game shop's slot: for its price, through the store
//                                   (money slots) or for a rewarded video (prints the outcome)
//   shop-refresh TYPE               refresh a game shop early for gems
//   buy-offer ID                    buy a special offer (prints "buy-offer ID true|false")
//   npc-accept / npc-decline        answer the NPC offer on show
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

// Runs the command when it is one of the above: an empty text on success, else why it failed.
// None for any other command. Outcomes that come later are handed to `print` (one line each).
std::optional<std::string> Execute(
    const std::vector<std::string>& words, const std::function<void(const std::string&)>& print);
// Store purchases started by these commands whose answer has not come yet.
int Pending();
// Fills the shops part of the state.
void Capture(GameState& state);

} // namespace ShopCommands
} // namespace Velmora
