#pragma once
// Today's guild party (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class GuildParty { };

} // namespace QuorlinLogic
