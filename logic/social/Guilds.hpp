#pragma once
// The player's side of the guild system (a slot of the backend facade): the player's own guild
// object, a cache of other guilds fetched in the last 60 s of server time, the role tests, and the
// guild fetch. Everything runs on the main thread.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "logic/economy/CurrencyType.hpp"

namespace QuorlinLogic {

class Guild;
struct GuildModel;

class Guilds {
public:
    using GuildCallback = std::function<void(std::shared_ptr<Guild>)>;

    // Seconds for which a guild other than the player's own is answered from the cache.
    static constexpr double MAX_GUILD_CACHE_VALID = 60;

    Guilds();

    // A user is logged in and its guild id is not empty.
    static bool IsInGuild();
    // In a guild, the own guild object is loaded, and its leader is the player (stored user id).
    bool IsLeader() const;
    // Logged in, the own guild object is loaded, and the logged-in user is one of its officers.
    bool IsOfficer() const;

    // The player's own guild; none when the player is in none or it is not loaded.
    const std::shared_ptr<Guild>& MyGuild() const { return _myGuild; }
    // Stores the guild (none included), clears the guild party's caches and raises
    // OnGuildRefreshed.
    void SetMyGuild(std::shared_ptr<Guild> guild);
    // The envelope's "guild" record: refreshes the own guild object in place (its derived views
    // follow the new record), clears the party caches and raises OnGuildRefreshed once. Nothing
    // without an own guild object.
    void RefreshMyGuild(std::shared_ptr<GuildModel> record);

    // Answers the guild of the id through `onFinish` (which may be none):
    // - not logged in: "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN" and none;
    // - an id that cannot be an id (empty, over 128 characters, a space or any character outside
    //   printable ASCII): a warning and none, nothing sent;
    // - another guild than the player's fetched less than 60 s ago (server clock), unforced: the
    //   cached guild at once;
    // - else the guild is fetched (input blocked): status 200 with a guild record caches it and,
    //   when it is the logged-in user's guild, makes it MyGuild; status 200 without a record shows
    //   "WE_CANT_CONNECT_TO_SERVER" (error "guild after ok response is null"), any other answer
    //   "WE_CANT_CONNECT_TO_SERVER"; both answer none.
    void GetGuild(const std::string& id, GuildCallback onFinish, bool forceRefresh);
    // Fetches the player's guild forced; `onFinish` (may be none) when it ends, whatever it
    // answered, and at once when the player is in no guild.
    void RefreshGuild(std::function<void()> onFinish);

    // The own guild's income skill value for a currency (EnergyIncome for Jules, PowderIncome for
    // Watts): 0 unless logged in with an own guild object. The income chain reads it.
    double GuildIncomeSkillValue(CurrencyType type) const;

    // As in a new process: no own guild, an empty cache.
    void ResetState();

private:
    std::shared_ptr<Guild> _myGuild;
    std::map<std::string, std::shared_ptr<Guild>> _cache;
    std::map<std::string, double> _cacheTimes; // server time of each fetch
};

} // namespace QuorlinLogic
