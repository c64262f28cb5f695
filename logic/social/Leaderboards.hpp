#pragma once
// Player leaderboards (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class Leaderboards { };

} // namespace QuorlinLogic
