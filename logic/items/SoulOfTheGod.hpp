#pragma once
// The soul of the god (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class SoulOfTheGod { };

} // namespace QuorlinLogic
