#pragma once
// The store special offers of the client's offers configuration and their rotation (with the
// special offers feature).
namespace QuorlinLogic {

class SpecialOffersManager { };

} // namespace QuorlinLogic
