#pragma once
// Guild leaderboards (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class GuildLeaderboards { };

} // namespace QuorlinLogic
