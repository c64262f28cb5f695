#pragma once
// Automatic guild invitations (a slot of the backend facade). The candidate guilds come with the
// guild operations; until then the fetch only writes an info line.
namespace QuorlinLogic {

class GuildAutoInvite {
public:
    // Starts fetching the guilds that may invite the player; does not wait for them.
    void GetMiniGuildsForAutoInvite();
};

} // namespace QuorlinLogic
