/*
 * Fetches player and guild rankings from the backend, keeps them in a cache per manager and sends
 * the player's experience score. Both managers follow the same path: check the login, answer from
 * the cache while the entry is valid, else send a request whose answer replaces or removes the
 * entry. Records are wrapped in ranking objects that build their rows on first read and judge
 * their own validity by the server clock. Player rankings are keyed by the type's number, guild
 * rankings by a string that includes the season for a party.
 */
#include "logic/social/Leaderboards.hpp"

#include <array>
#include <utility>

#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/social/GuildParty.hpp"
#include "logic/social/MiniGuild.hpp"
#include "logic/social/UserScore.hpp"

namespace QuorlinLogic {
namespace {

// The Type() getters return references, so without a record they need a string that outlives the
// call.
const std::string EMPTY_TEXT;

// Read in both directions, by ServerType and GetLeaderboardType, so the two mappings can't drift
// apart. A type left out here can't be fetched.
constexpr std::array<std::pair<LeaderboardType, const char*>, 4> PLAYER_TYPES{{
    {LeaderboardType::Experience, "experience"},
    {LeaderboardType::WeeklyExperience, "experience_weekly"},
    {LeaderboardType::Event, "event"},
    {LeaderboardType::Mine, "mine"},
}};
constexpr std::array<std::pair<GuildLeaderboardType, const char*>, 2> GUILD_TYPES{{
    {GuildLeaderboardType::Experience, "guild-experience"},
    {GuildLeaderboardType::Party, "guild-party"},
}};

// Serves the error log only; the return after the switch covers a value outside the enumeration.
const char* GuildTypeName(GuildLeaderboardType type)
{
    switch (type) {
    case GuildLeaderboardType::Unknown:
        return "Unknown";
    case GuildLeaderboardType::Experience:
        return "Experience";
    case GuildLeaderboardType::Party:
        return "Party";
    }
    return "Unknown";
}

// The ranking record an answer's data holds; none for a failed answer or other data.
template <class T> std::shared_ptr<T> RankingOf(const RequestResponse* response)
{
    // The order matters: front() needs non-empty data. Requiring an opening brace keeps data that
    // isn't a JSON object, such as an array, away from the record mapping.
    if (!response || !response->IsOk() || response->RawData.empty() || response->RawData.front() != '{')
        return nullptr;
    std::optional<T> record = response->GetData<T>();
    return record ? std::make_shared<T>(std::move(*record)) : nullptr;
}

} // namespace

// --- Rankings ---

Leaderboard::Leaderboard(std::shared_ptr<LeaderboardModel> model, bool dontHaveTimer)
    : DataObject(std::move(model))
    , _dontHaveTimer(dontHaveTimer)
{ }

Leaderboard::~Leaderboard() = default;

const std::string& Leaderboard::Type() const
{
    return Data() ? Data()->Type : EMPTY_TEXT;
}

const std::vector<std::shared_ptr<UserScore>>& Leaderboard::Ranking()
{
    // The optional tells "not built yet" from "built but empty", so an empty ranking isn't rebuilt
    // on each read. Null rows are skipped, which means an index here can differ from the index in
    // the record.
    if (!_ranking) {
        _ranking.emplace();
        if (Data() && Data()->Ranking)
            for (const auto& row : *Data()->Ranking)
                if (row)
                    _ranking->push_back(std::make_shared<UserScore>(row));
    }
    return *_ranking;
}

bool Leaderboard::IsValid() const
{
    // Without a record NextRefreshTs is 0, so the ranking counts as expired at any positive server
    // time.
    return Timer::ServerTimestamp() <= NextRefreshTs();
}

int Leaderboard::SecondsLeftTillRefresh() const
{
    return Timer::GetSecondsLeft(NextRefreshTs(), true);
}

LeaderboardType Leaderboard::GetLeaderboardType() const
{
    return Leaderboards::GetLeaderboardType(Type());
}

GuildLeaderboard::GuildLeaderboard(std::shared_ptr<GuildLeaderboardModel> model)
    : DataObject(std::move(model))
{ }

GuildLeaderboard::~GuildLeaderboard() = default;

const std::string& GuildLeaderboard::Type() const
{
    return Data() ? Data()->Type : EMPTY_TEXT;
}

const std::vector<std::shared_ptr<GuildRank>>& GuildLeaderboard::Ranking()
{
    if (!_ranking) {
        _ranking.emplace();
        if (Data() && Data()->Ranking)
            for (const auto& row : *Data()->Ranking)
                if (row)
                    _ranking->push_back(std::make_shared<GuildRank>(row));
    }
    return *_ranking;
}

bool GuildLeaderboard::IsValid(std::optional<int> season) const
{
    // The record has no season field, so the caller has to pass the one it asked for. If season 7
    // was asked for and the party is now in season 8, the ranking is valid whatever the clock
    // says; with no season or the current one, the refresh time decides.
    if (GetLeaderboardType() == GuildLeaderboardType::Party && season
        && *season != GameManager::Backend().GuildParty().Season())
        return true;
    return Timer::ServerTimestamp() <= NextRefreshTs();
}

int GuildLeaderboard::SecondsLeftTillRefresh() const
{
    return Timer::GetSecondsLeft(NextRefreshTs(), true);
}

GuildLeaderboardType GuildLeaderboard::GetLeaderboardType() const
{
    return GuildLeaderboards::GetLeaderboardType(Type());
}

// --- Player rankings ---

Leaderboards::Leaderboards() = default;
Leaderboards::~Leaderboards() = default;

std::optional<std::string> Leaderboards::ServerType(LeaderboardType type)
{
    for (const auto& [entry, text] : PLAYER_TYPES)
        if (entry == type)
            return std::string(text);
    return std::nullopt;
}

LeaderboardType Leaderboards::GetLeaderboardType(const std::string& serverType)
{
    for (const auto& [entry, text] : PLAYER_TYPES)
        if (serverType == text)
            return entry;
    return LeaderboardType::Unknown;
}

std::shared_ptr<Leaderboard> Leaderboards::Cached(LeaderboardType type) const
{
    auto found = _cache.find(GetTypeId(type));
    return found == _cache.end() ? nullptr : found->second;
}

// onFinish may be empty. It runs before this method returns when the answer is none or cached, and
// after a fetch only once the response arrives, so callers must cope with both.
void Leaderboards::GetLeaderboard(LeaderboardType type, Callback onFinish)
{
    auto answer = [onFinish](std::shared_ptr<Leaderboard> ranking) {
        if (onFinish)
            onFinish(std::move(ranking));
    };
    // Checked before the cache, so a ranking still cached isn't handed out once the player is
    // logged out.
    if (!GameManager::Backend().IsLoggedIn()) {
        answer(nullptr);
        return;
    }
    const int id = GetTypeId(type);
    // An expired entry stays in the cache while the new fetch runs, and Cached still returns it
    // until the answer replaces or erases it.
    if (auto cached = _cache.find(id); cached != _cache.end() && cached->second && cached->second->IsValid()) {
        answer(cached->second);
        return;
    }
    const std::optional<std::string> serverType = ServerType(type);
    if (!serverType) {
        answer(nullptr);
        return;
    }
    // The callback keeps a plain pointer to this manager, which therefore has to outlive the
    // request.
    std::make_shared<GetLeaderboardRequest>(*serverType, [this, id, answer](const RequestResponse* response) {
        if (std::shared_ptr<LeaderboardModel> record = RankingOf<LeaderboardModel>(response)) {
            auto ranking = std::make_shared<Leaderboard>(std::move(record), false);
            // Stored before answering, so a callback that reads Cached already finds the new
            // ranking.
            _cache[id] = ranking;
            answer(std::move(ranking));
            return;
        }
        // On failure the callback runs first: during it Cached can still return the old ranking,
        // which is gone afterwards.
        answer(nullptr);
        _cache.erase(id);
    })->Send();
}

void Leaderboards::ReportScore(LeaderboardType type)
{
    if (type != LeaderboardType::Experience || !GameManager::Backend().IsLoggedIn())
        return;
    Player* player = GameManager::Player();
    if (!player)
        return;
    // The skill and inventory bonuses are added, not multiplied: 0.5 and 0.25 are sent as 0.75.
    const double modifier = static_cast<double>(GameManager::Skills().GetModifier(SkillType::ExtraExpModifier))
        + player->GetInventory().GetExtraExperienceModifier();
    // Dereferencing ServerType relies on Experience having an entry in PLAYER_TYPES.
    std::make_shared<ReportScoreRequest>(*ServerType(LeaderboardType::Experience), player->Experience, modifier)
        ->Send();
}

void Leaderboards::ReportAll()
{
    if (!GameManager::Backend().IsLoggedIn())
        return;
    // Types other than Experience return at ReportScore's first check, so giving one of them a
    // score means changing that check, not this loop.
    for (const LeaderboardType type : {LeaderboardType::Experience, LeaderboardType::WeeklyExperience,
             LeaderboardType::Event, LeaderboardType::Mine, LeaderboardType::MineFriendsAndGuild})
        ReportScore(type);
}

void Leaderboards::SetCallbacks()
{
    if (_callbacksSet)
        return;
    _callbacksSet = true;
    // `this` is only the key that ResetState removes the subscription by. The handler looks the
    // manager up through the backend when the event is raised.
    GameManager::EventManager().OnBigBangDone.Add(
        this, [] { GameManager::Backend().Leaderboards().ReportScore(LeaderboardType::Experience); });
}

void Leaderboards::ResetState()
{
    _cache.clear();
    GameManager::EventManager().OnBigBangDone.Remove(this);
    // Cleared together with the subscription; if it stayed set, the next SetCallbacks would return
    // early and big bangs would go unreported.
    _callbacksSet = false;
}

// --- Guild rankings ---

std::optional<std::string> GuildLeaderboards::ServerType(GuildLeaderboardType type)
{
    for (const auto& [entry, text] : GUILD_TYPES)
        if (entry == type)
            return std::string(text);
    return std::nullopt;
}

GuildLeaderboardType GuildLeaderboards::GetLeaderboardType(const std::string& serverType)
{
    for (const auto& [entry, text] : GUILD_TYPES)
        if (serverType == text)
            return entry;
    return GuildLeaderboardType::Unknown;
}

std::optional<std::string> GuildLeaderboards::GetTypeInString(GuildLeaderboardType type, std::optional<int> season)
{
    const std::optional<std::string> serverType = ServerType(type);
    if (!serverType) {
        Harrowby::Log::Error(std::string("Can't find string type of leaderboard type: ") + GuildTypeName(type));
        return std::nullopt;
    }
    // The season is ignored for other types, so the experience ranking has a single cache entry
    // whichever season is passed.
    if (type != GuildLeaderboardType::Party)
        return serverType;
    if (!season) {
        Harrowby::Log::Error("Not provided season for type of the party");
        return std::nullopt;
    }
    return *serverType + "-" + std::to_string(*season);
}

std::shared_ptr<GuildLeaderboard> GuildLeaderboards::GetCurrentLeaderboard(
    GuildLeaderboardType type, std::optional<int> season) const
{
    // An unsupported type or a party without a season logs an error here too, even though this is
    // only a cache lookup.
    const std::optional<std::string> key = GetTypeInString(type, season);
    if (!key)
        return nullptr;
    auto found = _cache.find(*key);
    return found == _cache.end() ? nullptr : found->second;
}

void GuildLeaderboards::GetLeaderboard(
    GuildLeaderboardType type, Callback onFinish, std::optional<int> season, std::function<void()> onDroppedByAlert)
{
    auto answer = [onFinish](std::shared_ptr<GuildLeaderboard> ranking) {
        if (onFinish)
            onFinish(std::move(ranking));
    };
    if (!GameManager::Backend().IsLoggedIn()) {
        answer(nullptr);
        return;
    }
    // The key serves the cache only. Party seasons get separate entries, so "guild-party-7" and
    // "guild-party-8" can be held side by side.
    const std::optional<std::string> key = GetTypeInString(type, season);
    if (key)
        if (auto cached = _cache.find(*key);
            cached != _cache.end() && cached->second && cached->second->IsValid(season)) {
            answer(cached->second);
            return;
        }
    if (!key) {
        Harrowby::Log::Error("CANT DOWNLOAD LEADERBOARD!!!");
        answer(nullptr);
        return;
    }
    // The request takes the bare type string and the season apart, unlike the cache key; a season
    // passed for another type is dropped.
    const std::optional<int> partySeason = type == GuildLeaderboardType::Party ? season : std::nullopt;
    // ServerType has a value here, because GetTypeInString gives no key without one.
    auto request = std::make_shared<GetLeaderboardRequest>(
        *ServerType(type),
        [this, key = *key, answer](const RequestResponse* response) {
            if (std::shared_ptr<GuildLeaderboardModel> record = RankingOf<GuildLeaderboardModel>(response)) {
                auto ranking = std::make_shared<GuildLeaderboard>(std::move(record));
                _cache[key] = ranking;
                answer(std::move(ranking));
                return;
            }
            // As with player rankings, the old entry is still readable during the callback and is
            // erased after it.
            answer(nullptr);
            _cache.erase(key);
        },
        partySeason);
    // Set before Send so that the hook is in place whenever the answer comes.
    if (onDroppedByAlert)
        request->SetOnDroppedByAlert(std::move(onDroppedByAlert));
    request->Send();
}

} // namespace QuorlinLogic
