#pragma once
// The player's side of the guild system (a slot of the backend facade): the player's own guild
// object, a cache of other guilds fetched in the last 60 s of server time, the role tests, the
// name and description rules, the donation cooldown, and every guild operation. Each operation
// checks its preconditions in a fixed order (a refusal the player can cause shows an alert, one
// the screens never offer writes a log line) and calls back with failure unless noted; otherwise it
// blocks input (unless noted), sends one request and, on its answer, unblocks input, patches the
// guild objects only on status 200 and calls back once. A missing response, a 403 included, is a
// failed status. An alert the envelope carries ends the request there: nothing is called back.
// Callbacks may be none. Everything runs on the main thread; two operations in flight each patch
// the MyGuild their answer finds, so the later answer wins.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/social/GuildSettingsModel.hpp"
#include "logic/social/GuildSkillsConfig.hpp"

namespace QuorlinLogic {

class Guild;
class MiniGuild;
class RequestResponse;
class SafeUser;
struct GuildModel;

class Guilds {
public:
    using GuildCallback = std::function<void(std::shared_ptr<Guild>)>;
    using Done = std::function<void()>;
    using Result = std::function<void(bool)>;
    // None when the list could not be fetched.
    using ListCallback = std::function<void(std::optional<std::vector<std::shared_ptr<MiniGuild>>>)>;

    // Seconds for which a guild other than the player's own is answered from the cache.
    static constexpr double MAX_GUILD_CACHE_VALID = 60;
    // Name and description bounds, in UTF-16 units.
    static constexpr std::size_t NAME_MIN_LENGTH = 3;
    static constexpr std::size_t NAME_MAX_LENGTH = 25;
    static constexpr std::size_t DESCRIPTION_MIN_LENGTH = 3; // this long or shorter is refused
    static constexpr std::size_t DESCRIPTION_MAX_LENGTH = 300; // this long or longer is refused
    // The characters a guild name may not hold, tested in this order (the underscore twice).
    static constexpr std::string_view FORBIDDEN_NAME_CHARACTERS = "_!#$%^&*()<>_-+={}:;'\",./?|[]";
    // The remote configuration's longest tag and its default.
    static constexpr const char* MAX_TAG_CHARS_KEY = "max_guild_tag_chars";
    static constexpr int DEFAULT_MAX_TAG_CHARS = 6;

    Guilds();

    // A user is logged in and its guild id is not empty.
    static bool IsInGuild();
    // In a guild, the own guild object is loaded, and its leader is the player (stored user id).
    bool IsLeader() const;
    // Logged in, the own guild object is loaded, and the logged-in user is one of its officers.
    bool IsOfficer() const;
    // The player's switch of automatic invitations.
    static bool IsGuildAutoInviteEnabled();
    // Logged in and in a guild; then false with a warning without the own guild object, else
    // whether the donation cooldown is over.
    bool IsAbleToDonate() const;
    // Whole seconds (rounded up, never below 0, server clock) until the player may donate again:
    // 0 without the own guild or without an own donation in it; else the tunables' cooldown, less
    // the skill tree's GuildDonateCooldownModifier share, less the trophies' cooldown modifier and
    // the guild's DonateCooldownModifier value (each times the full cooldown), after the player's
    // last donation.
    int SecondsLeftToNextDonate() const;
    // Shorter than 3 "ALERT_GUILD_TOO_SHORT" (3), longer than 25 "ALERT_GUILD_TOO_LONG" (25), the first
    // listed character it holds "ALERT_GUILD_NAME_CONTAINS_NONALPHANUMERIC_CHAR" (that character).
    static bool ValidateName(const std::string& name);
    // At most 3 "ALERT_GUILD_DESC_TOO_SHORT" (3), 300 or more "ALERT_GUILD_DESC_TOO_LONG" (300).
    static bool ValidateDescription(const std::string& description);
    // The longest tag: the remote configuration's "max_guild_tag_chars", 6 without one.
    static int MaxTagCharacters();

    // The player's own guild; none when the player is in none or it is not loaded.
    const std::shared_ptr<Guild>& MyGuild() const { return _myGuild; }
    // Stores the guild (none included) and raises OnGuildRefreshed (RaiseRefreshed).
    void SetMyGuild(std::shared_ptr<Guild> guild);
    // The envelope's "guild" record: refreshes the own guild object in place (its derived views
    // follow the new record) and raises OnGuildRefreshed (RaiseRefreshed). Nothing without an own
    // guild object.
    void RefreshMyGuild(std::shared_ptr<GuildModel> record);

    // Held while a backend answer is handled (its envelope, then its callback): the guild changes
    // the answer makes raise OnGuildRefreshed once, after the callback, however many there are.
    class AnswerScope {
    public:
        AnswerScope() { ++_answerDepth; }
        ~AnswerScope();
        AnswerScope(const AnswerScope&) = delete;
        AnswerScope& operator=(const AnswerScope&) = delete;
    };
    // Raises OnGuildRefreshed now, or once when the answer being handled has been handled. The
    // guild party drops its caches on that event.
    static void RaiseRefreshed();

    // Answers the guild of the id through `onFinish`:
    // - not logged in: "WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN" and none;
    // - an id that cannot be an id (empty, over 128 characters, a space or any character outside
    //   printable ASCII): a warning and none, nothing sent;
    // - another guild than the player's fetched less than 60 s ago (server clock), unforced: the
    //   cached guild at once;
    // - else the guild is fetched (input blocked): status 200 with a guild record caches it and,
    //   when it is the logged-in user's guild, makes it MyGuild; status 200 without a record shows
    //   "WE_CANT_CONNECT_TO_SERVER" (error "guild after ok response is null"), any other answer
    //   "WE_CANT_CONNECT_TO_SERVER"; both answer none.
    // An answer carrying a server alert completes nothing: `onDroppedByAlert` runs then instead.
    void GetGuild(const std::string& id, GuildCallback onFinish, bool forceRefresh, Done onDroppedByAlert = {});
    // Fetches the player's guild forced; `onFinish` when it ends, whatever it answered, and at once
    // when the player is in no guild; `onDroppedByAlert` when a server alert took the answer.
    void RefreshGuild(Done onFinish, Done onDroppedByAlert = {});

    // Logged out: the not-logged-in alert and no callback. Else the plain list (or the list by
    // name when `name` is not empty), input not blocked; the guilds not free to join are dropped
    // when `onlyFreeToJoin`. A failed answer shows "WE_CANT_CONNECT_TO_SERVER" and answers none.
    void ListGuilds(
        bool includeFull, bool experiencedFirst, bool onlyFreeToJoin, const std::string& name, ListCallback onFinish);
    // For a logged-in player in no guild with a valid name and description and the price in
    // premium (its not-enough alert and no callback otherwise); success makes the new guild
    // MyGuild with the user's guild id and spends the price.
    void CreateGuild(const std::string& name, const std::string& description, const std::string& tag, int flagBg,
        int flagSymb, const GuildSettingsModel& settings, Done onFinish);
    // Fetches the tunables first; refuses a full guild ("ALERT_GUILD_IS_FULL") and one that is not
    // free to join. Success sets the user's guild id, and with the guild's record MyGuild and the
    // analytics event "join_group".
    void JoinGuild(const std::shared_ptr<MiniGuild>& guild, Done onFinish);
    // As JoinGuild up to the full test; refuses a guild free to join, and a player below its
    // minimum level ("REQUAIRED_LEVEL" after the callback). Success adds the guild to the user's
    // applications.
    void ApplyToGuild(const std::shared_ptr<MiniGuild>& guild, Done onFinish);
    // A normal donation costs GuildPowderDonateCost Watts; an extra one GuildExtraPowderDonateCost
    // Watts and GuildExtraGemsDonateCost premium (each checked with its alert before anything is
    // sent). Success spends the premium then the Watts, makes the answer's guild MyGuild, counts
    // the daily task Donate and, when the coin template exists, grants the guild coins and counts
    // the donation statistic.
    void DonateGuild(bool extraDonate, Result onFinishWithResult);
    // Why DonateGuild would send nothing: logged out (its alert), banned ("YOU_ARE_BANNED"), then,
    // once the tunables are loaded, the Watts or the premium short (their not-enough alerts).
    Refused DonateRefusal(bool extraDonate) const;
    // The leader or an officer; an invitation still valid to the user is not sent again (neither
    // calls back). The answer's status is the result; nothing is patched.
    void InviteUserToGuild(const std::string& reciverId, Result onFinish);
    void AcceptMember(const std::string& memberId, Done onFinish);
    void DismissMember(const std::string& memberId, Done onFinish);
    void KickMember(const std::string& memberId, Done onFinish);
    // Success clears the user's guild id and MyGuild, then calls back; a failure calls nothing.
    void LeaveGuild(Done onFinish);
    void ChangeGuildName(const std::string& name, Done onFinish);
    void ChangeGuildDescription(const std::string& description, Done onFinish);
    void ChangeGuildSettings(const GuildSettingsModel& settings, Done onFinish);
    void ChangeGuildFlag(int symbIndex, int bgIndex, Done updateGuildData);
    void ChangeGuildTag(const std::string& tag, Done updateGuildData);
    // Why ChangeGuildSettings or ChangeGuildTag would send nothing: the own-guild refusals (the
    // not-logged-in alert for the settings only), then unchanged settings (an info line) or a tag
    // empty or too long ("ALERT_MAX_GUILD_TAG_CHAR" with the maximum).
    Refused ChangeGuildSettingsRefusal(const GuildSettingsModel& settings) const;
    Refused ChangeGuildTagRefusal(const std::string& tag) const;
    void AssignNewLeader(const std::shared_ptr<SafeUser>& user, Result onResult);
    void AssignOfficerRole(const std::string& userId, Result onResult);
    void RemoveOfficerRole(const std::string& userId, Result onResult);
    void UpgradeSkill(GuildSkillType type, Result onFinish);
    // Removes the last pending application of the user from MyGuild's application view.
    void RemoveApplication(const std::string& memberId);

    // The own guild's income skill value for a currency (EnergyIncome for Jules, PowderIncome for
    // Watts): 0 unless logged in with an own guild object. The income chain reads it.
    double GuildIncomeSkillValue(CurrencyType type) const;

    // As in a new process: no own guild, an empty cache.
    void ResetState();

private:
    static inline int _answerDepth = 0;
    static inline bool _refreshPending = false;

    // The refusals of the leader's changes of the own guild, in order: logged out (with the alert
    // when asked), not the leader of a guild, the guild record not loaded (a warning line each).
    Refused OwnGuildChangeRefusal(bool alertWhenLoggedOut, const char* what) const;
    // The answer of a leader's change of the own guild: input unblocked when it was blocked; on
    // success the change is applied to the own guild's record and OnGuildRefreshed raised, a
    // failure shows `failureKey`; the callback runs either way.
    std::function<void(const RequestResponse*)> LeaderChangeAnswer(
        bool blocked, const char* failureKey, std::function<void(GuildModel&)> apply, Done onFinish);

    std::shared_ptr<Guild> _myGuild;
    std::map<std::string, std::shared_ptr<Guild>> _cache;
    std::map<std::string, double> _cacheTimes; // server time of each fetch
};

} // namespace QuorlinLogic
