#pragma once
// The in-game shops of the client's shop configuration (with the game shops feature).
namespace QuorlinLogic {

class GameShops { };

} // namespace QuorlinLogic
