#pragma once
// The player's guild operations (a slot of the backend facade). For now it holds the player's own
// guild and answers the membership; the operations and the guild cache come with the guild
// operations feature.
#include <functional>
#include <memory>
#include <string>

namespace QuorlinLogic {

class Guild;

class Guilds {
public:
    using GuildCallback = std::function<void(std::shared_ptr<Guild>)>;

    // True when a user is logged in and its guild id is not empty.
    static bool IsInGuild();

    // The player's own guild; none when the player is in none or it is not loaded.
    const std::shared_ptr<Guild>& MyGuild() const { return _myGuild; }
    void SetMyGuild(std::shared_ptr<Guild> guild) { _myGuild = std::move(guild); }

    // Answers the guild of the id through `onFinish` (which may be none). Guild records are not
    // fetched from the server yet: the answer is a guild known by its id only, after the info line
    // "Guild <id> is known by its id only: guild records are not fetched yet". Not logged in, or an
    // id that cannot be an id (empty, over 128 characters, a space or any character outside
    // printable ASCII) answers none; the first also shows "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN".
    void GetGuild(const std::string& id, GuildCallback onFinish, bool forceRefresh);

private:
    std::shared_ptr<Guild> _myGuild;
};

} // namespace QuorlinLogic
