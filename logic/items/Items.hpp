#pragma once
// The item template catalogue, filled by the client's loading step from its item configuration
// (with the items feature). The facade makes it empty.
namespace QuorlinLogic {

class Items { };

} // namespace QuorlinLogic
