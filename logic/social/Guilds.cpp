/*
 * Keeps the player's own guild and a short-lived cache of fetched guilds, and tells listeners when
 * the own guild changes. A fetch passes the login, id and cache checks before a request goes out;
 * its answer fills the cache, may replace the own guild, and then reaches the caller. Changes made
 * inside an AnswerScope are gathered into one event, raised when the outermost scope ends. The
 * income bonuses read the own guild's skills through the source set in the constructor.
 */
#include "logic/social/Guilds.hpp"

#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/SocialIncomeBonuses.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/SafeUser.hpp"

namespace QuorlinLogic {

Guilds::Guilds()
{
    // Looked up at every call: the income chain never holds on to a guild.
    SocialIncomeBonuses::SetGuildSkillSource(
        [](CurrencyType type) { return GameManager::Backend().Guilds().GuildIncomeSkillValue(type); });
}

bool Guilds::IsInGuild()
{
    // Reads the user's guild id, not _myGuild, so this can be true while the guild object is still
    // not loaded.
    const Backend& backend = GameManager::Backend();
    return backend.IsLoggedIn() && !backend.LoggedInUser()->GuildId().empty();
}

bool Guilds::IsLeader() const
{
    if (!IsInGuild() || !_myGuild)
        return false;
    const std::shared_ptr<SafeUser>& leader = _myGuild->Leader();
    return leader && leader->UserId() == GameManager::Settings().UserId();
}

bool Guilds::IsOfficer() const
{
    const Backend& backend = GameManager::Backend();
    return backend.IsLoggedIn() && _myGuild && _myGuild->IsUserAnOfficer(backend.LoggedInUser()->UserId());
}

void Guilds::SetMyGuild(std::shared_ptr<Guild> guild)
{
    // Stored before the event is raised, so that a listener reading MyGuild finds the new guild.
    _myGuild = std::move(guild);
    RaiseRefreshed();
}

// An answer whose envelope and data both carry the own guild applies both (the envelope's in place,
// for the views held on the old object; then the data's becomes MyGuild) and raises once.
void Guilds::RefreshMyGuild(std::shared_ptr<GuildModel> record)
{
    if (!_myGuild || !record)
        return;
    _myGuild->Refresh(std::move(record));
    RaiseRefreshed();
}

void Guilds::RaiseRefreshed()
{
    // The depth counts nested scopes. While it is above 0 the event is only noted, and several
    // changes leave one pending event.
    if (_answerDepth > 0) {
        _refreshPending = true;
        return;
    }
    GameManager::EventManager().OnGuildRefreshed.Invoke();
}

Guilds::AnswerScope::~AnswerScope()
{
    // The decrement must run on every exit, so it stands first in the test. With two nested scopes
    // the inner one leaves the depth at 1 and returns; the outer one raises the event.
    if (--_answerDepth > 0 || !_refreshPending)
        return;
    // Cleared before the event is raised: a listener that opens and closes its own scope would
    // otherwise find the flag still set and raise the event again.
    _refreshPending = false;
    GameManager::EventManager().OnGuildRefreshed.Invoke();
}

void Guilds::GetGuild(const std::string& id, GuildCallback onFinish, bool forceRefresh, Done onDroppedByAlert)
{
    auto answer = [onFinish](std::shared_ptr<Guild> guild) {
        if (onFinish)
            onFinish(std::move(guild));
    };
    if (!GameManager::Backend().IsLoggedIn()) {
        NotLoggedInAlert();
        answer(nullptr);
        return;
    }
    if (!Backend::IsAcceptableId(id)) {
        LogicLog::Warning("A guild id of " + std::to_string(id.size()) + " bytes that cannot be an id is not fetched");
        answer(nullptr);
        return;
    }
    auto cached = _cache.find(id);
    auto fetched = _cacheTimes.find(id);
    const bool isMine = _myGuild && _myGuild->GuildId() == id;
    // The own guild is not served from the cache, even unforced. For another guild fetched at 100,
    // a call at 159 gets the cached object and a call at 160 fetches again.
    if (!forceRefresh && !isMine && cached != _cache.end() && fetched != _cacheTimes.end()
        && Timer::ServerTimestamp() - fetched->second < MAX_GUILD_CACHE_VALID) {
        answer(cached->second);
        return;
    }
    // Dropped before sending, so a failed fetch leaves no old entry behind.
    _cache.erase(id);
    _cacheTimes.erase(id);
    InputBlocker::Block();
    // The id and the callback are captured by value because the answer may arrive after GetGuild
    // has returned and its arguments are gone.
    auto request = std::make_shared<GetGuildRequest>(id, [this, id, answer](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (!response || !response->IsOk()) {
            AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            answer(nullptr);
            return;
        }
        std::optional<GuildModel> record = response->GetData<GuildModel>();
        if (!record) {
            AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            LogicLog::Error("guild after ok response is null");
            answer(nullptr);
            return;
        }
        auto guild = std::make_shared<Guild>(std::make_shared<GuildModel>(std::move(*record)));
        _cache[id] = guild;
        _cacheTimes[id] = Timer::ServerTimestamp();
        const Backend& backend = GameManager::Backend();
        // Compared with the user's guild id at the time of the answer, so a player who changed
        // guilds meanwhile does not get the former one as MyGuild. It is set before the callback,
        // which can then read it.
        if (backend.IsLoggedIn() && !guild->GuildId().empty() && guild->GuildId() == backend.LoggedInUser()->GuildId())
            SetMyGuild(guild);
        answer(guild);
    });
    if (onDroppedByAlert)
        request->SetOnDroppedByAlert(std::move(onDroppedByAlert));
    request->Send();
}

void Guilds::RefreshGuild(std::function<void()> onFinish, std::function<void()> onDroppedByAlert)
{
    if (!IsInGuild()) {
        if (onFinish)
            onFinish();
        return;
    }
    // Forced because the own guild object may not be loaded yet, and then an unforced call could
    // be answered from the cache. The callback ignores the guild, so it runs after a failed fetch
    // too.
    GetGuild(
        GameManager::Backend().LoggedInUser()->GuildId(),
        [onFinish = std::move(onFinish)](std::shared_ptr<Guild>) {
            if (onFinish)
                onFinish();
        },
        true, std::move(onDroppedByAlert));
}

double Guilds::GuildIncomeSkillValue(CurrencyType type) const
{
    if (!_myGuild || !GameManager::Backend().IsLoggedIn())
        return 0;
    if (type == CurrencyType::Basic)
        return _myGuild->GetTotalSkillValue(GuildSkillType::EnergyIncome);
    if (type == CurrencyType::Watts)
        return _myGuild->GetTotalSkillValue(GuildSkillType::PowderIncome);
    return 0;
}

// Raises no OnGuildRefreshed, unlike SetMyGuild with none, and leaves the static answer depth and
// pending flag as they are.
void Guilds::ResetState()
{
    _myGuild.reset();
    _cache.clear();
    _cacheTimes.clear();
}

} // namespace QuorlinLogic
