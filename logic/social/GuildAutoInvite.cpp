#include "logic/social/GuildAutoInvite.hpp"

#include "logic/core/LogicLog.hpp"

namespace QuorlinLogic {

void GuildAutoInvite::GetMiniGuildsForAutoInvite()
{
    LogicLog::Info("Guilds for automatic invitations are not fetched yet");
}

} // namespace QuorlinLogic
