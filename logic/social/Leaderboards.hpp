#pragma once
// Player rankings and guild rankings (two slots of the backend facade). The server keeps the
// rankings; a ranking is fetched when a screen asks for it and kept until the server's announced
// refresh time, on the server clock. A failed fetch forgets the ranking of that key. Neither
// manager blocks input or shows alerts. The player's experience score is reported after every big
// bang once SetCallbacks ran.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "logic/social/GuildModels.hpp"
#include "logic/social/UserScoreModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class GuildRank;
class UserScore;

enum class LeaderboardType {
    Unknown = 0,
    Experience = 1,
    WeeklyExperience = 2,
    Event = 3,
    Mine = 4,
    MineFriendsAndGuild = 5
};
enum class GuildLeaderboardType { Unknown = 0, Experience = 1, Party = 2 };

struct LeaderboardModel {
    std::string Type; // the server type string
    RecordList<UserScoreModel> Ranking; // in the server's order
    double LastRefreshTs = 0;
    double NextRefreshTs = 0; // valid until then

    HARROWBY_JSON_FIELDS(Type, Ranking, LastRefreshTs, NextRefreshTs);
};

struct GuildLeaderboardModel {
    std::string Type;
    RecordList<GuildRankModel> Ranking;
    double LastRefreshTs = 0;
    double NextRefreshTs = 0;
    double NextMonthTs = 0;

    HARROWBY_JSON_FIELDS(Type, Ranking, LastRefreshTs, NextRefreshTs, NextMonthTs);
};

class Leaderboard : public Harrowby::Networking::DataObject<LeaderboardModel> {
public:
    // `dontHaveTimer`: a ranking a screen builds itself, with no refresh time to show.
    Leaderboard(std::shared_ptr<LeaderboardModel> model, bool dontHaveTimer);
    ~Leaderboard() override;

    const std::string& Type() const;
    // One row per record row, built on first read.
    const std::vector<std::shared_ptr<UserScore>>& Ranking();
    double LastRefreshTs() const { return Data() ? Data()->LastRefreshTs : 0; }
    double NextRefreshTs() const { return Data() ? Data()->NextRefreshTs : 0; }
    bool DontHaveTimer() const { return _dontHaveTimer; }

    // The server's now is at most NextRefreshTs.
    bool IsValid() const;
    // Whole seconds (rounded up, never below 0) until NextRefreshTs on the server clock.
    int SecondsLeftTillRefresh() const;
    LeaderboardType GetLeaderboardType() const;

private:
    bool _dontHaveTimer;
    std::optional<std::vector<std::shared_ptr<UserScore>>> _ranking;
};

class GuildLeaderboard : public Harrowby::Networking::DataObject<GuildLeaderboardModel> {
public:
    explicit GuildLeaderboard(std::shared_ptr<GuildLeaderboardModel> model);
    ~GuildLeaderboard() override;

    const std::string& Type() const;
    const std::vector<std::shared_ptr<GuildRank>>& Ranking();
    double LastRefreshTs() const { return Data() ? Data()->LastRefreshTs : 0; }
    double NextRefreshTs() const { return Data() ? Data()->NextRefreshTs : 0; }
    double NextMonthTs() const { return Data() ? Data()->NextMonthTs : 0; }

    // A party ranking asked for another season than today's party's never changes, so it stays
    // valid; otherwise as the player ranking.
    bool IsValid(std::optional<int> season = std::nullopt) const;
    int SecondsLeftTillRefresh() const;
    GuildLeaderboardType GetLeaderboardType() const;

private:
    std::optional<std::vector<std::shared_ptr<GuildRank>>> _ranking;
};

class Leaderboards {
public:
    using Callback = std::function<void(std::shared_ptr<Leaderboard>)>;

    Leaderboards();
    ~Leaderboards();
    Leaderboards(const Leaderboards&) = delete;
    Leaderboards& operator=(const Leaderboards&) = delete;

    // None when not logged in or for a type the server has no ranking of; the cached ranking while
    // valid; else a fetch.
    void GetLeaderboard(LeaderboardType type, Callback onFinish);
    // Sends the experience score (only Experience has one) when logged in; no answer is awaited.
    void ReportScore(LeaderboardType type);
    // ReportScore for every type but Unknown: one request.
    void ReportAll();
    // Reports the experience score after every big bang; later calls do nothing.
    void SetCallbacks();

    static LeaderboardType GetLeaderboardType(const std::string& serverType);
    static int GetTypeId(LeaderboardType type) { return static_cast<int>(type); }
    // The server type string; none for Unknown and MineFriendsAndGuild.
    static std::optional<std::string> ServerType(LeaderboardType type);

    // The cached ranking of the type, valid or not; none without one.
    std::shared_ptr<Leaderboard> Cached(LeaderboardType type) const;
    // As in a new process: an empty cache and no big-bang subscription.
    void ResetState();

private:
    std::map<int, std::shared_ptr<Leaderboard>> _cache;
    bool _callbacksSet = false;
};

class GuildLeaderboards {
public:
    using Callback = std::function<void(std::shared_ptr<GuildLeaderboard>)>;

    // `onDroppedByAlert` runs instead of `onFinish` when the answer carried a server alert (which
    // completes nothing), so that a screen waiting for the ranking can stop waiting.
    void GetLeaderboard(GuildLeaderboardType type, Callback onFinish, std::optional<int> season = std::nullopt,
        std::function<void()> onDroppedByAlert = {});
    // The cached ranking of that key, valid or not.
    std::shared_ptr<GuildLeaderboard> GetCurrentLeaderboard(GuildLeaderboardType type, std::optional<int> season) const;
    // "guild-experience"; "guild-party-{season}" (none with an error without a season); none with
    // an error for a type without a server type string.
    static std::optional<std::string> GetTypeInString(GuildLeaderboardType type, std::optional<int> season);
    static GuildLeaderboardType GetLeaderboardType(const std::string& serverType);
    static std::optional<std::string> ServerType(GuildLeaderboardType type);

    void ResetState() { _cache.clear(); }

private:
    std::map<std::string, std::shared_ptr<GuildLeaderboard>> _cache;
};

} // namespace QuorlinLogic
