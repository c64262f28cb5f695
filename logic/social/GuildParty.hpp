#pragma once
// Today's guild party (a slot of the backend facade); the feature fills it in.
namespace QuorlinLogic {

class GuildParty {
public:
    // Drops what the party derived from the player's guild; called whenever that guild object is
    // replaced. The party holds nothing of it yet.
    void ClearCache() { }
};

} // namespace QuorlinLogic
