#include "logic/social/Guilds.hpp"

#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/social/Guild.hpp"

namespace QuorlinLogic {

bool Guilds::IsInGuild()
{
    const Backend& backend = GameManager::Backend();
    return backend.IsLoggedIn() && !backend.LoggedInUser()->GuildId().empty();
}

void Guilds::GetGuild(const std::string& id, GuildCallback onFinish, bool /*forceRefresh*/)
{
    std::shared_ptr<Guild> guild;
    if (!GameManager::Backend().IsLoggedIn()) {
        AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
    } else if (!Backend::IsAcceptableId(id)) {
        LogicLog::Warning("A guild id of " + std::to_string(id.size()) + " bytes that cannot be an id is not fetched");
    } else {
        LogicLog::Info("Guild " + id + " is known by its id only: guild records are not fetched yet");
        guild = std::make_shared<Guild>(id);
    }
    if (onFinish)
        onFinish(std::move(guild));
}

} // namespace QuorlinLogic
