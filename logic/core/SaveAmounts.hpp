#pragma once
// Amounts of a loaded save that cannot be below 0 (wallets, gems, experience, owned objects and
// items): one that is reads as 0, with a warning naming it, so that a damaged save cannot start a
// game in debt or with a negative stock.
namespace QuorlinLogic {

struct GameSave;

void ClampNegativeAmounts(GameSave& save);

} // namespace QuorlinLogic
