#pragma once
// Today's guild party (a slot of the backend facade) over its record, which every envelope that
// carries "guildParty" replaces. The server keeps the guild's party score, its insert log and the
// milestone claims inside the guild record (the guild's GuildPartySave); from them the client
// computes points, cooldowns, member scores and the member ranking to show them and to decide what
// it offers. Every time is on the server clock and the party day is the UTC day of that clock.
//
// What is derived from the party record (the ingredient and milestone lists) is dropped when the
// record is replaced; what is derived from the player's guild (the member ranking, the user's
// claims, the user's latest insert of each ingredient) is dropped by ClearCache, which the party
// runs on OnGuildRefreshed (raised whenever the player's guild changes). So the party screen's
// per-frame reads walk no list twice and allocate nothing once the caches are built.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataContainer.hpp"
#include "engine/data/DataObject.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/social/GuildPartyConfigModel.hpp"

namespace QuorlinLogic {

class BackendReward;
class GuildPartyLogLine;
class GuildPartySave;
class Item;
class MilestoneClaim;
class RequestResponse;
class UserScore;

class GuildPartyIngredient : public Harrowby::Networking::DataObject<GuildPartyIngredientModel> {
public:
    explicit GuildPartyIngredient(std::shared_ptr<GuildPartyIngredientModel> model)
        : DataObject(std::move(model))
    { }

    int ItemId() const { return Data() ? Data()->ItemId : 0; }
    int TierId() const { return Data() ? Data()->TierId : 0; }
    float CooldownPerItem() const { return Data() ? Data()->CooldownPerItem : 0.0f; }
    double PointsPerItem() const { return Data() ? Data()->PointsPerItem : 0; }
    double PossibleAmountToInsert() const { return Data() ? Data()->PossibleAmountToInsert : 0; }
    // An item of the ingredient's template with amount 1, made on first use (none for a template
    // the catalogue lacks).
    const std::shared_ptr<QuorlinLogic::Item>& Item();

    // The amount rounded half to even, times PointsPerItem narrowed to single precision, doubled
    // when boosted, then cut down to a whole number.
    double GetPointsForAmount(double amount, bool isBoosted) const;
    // The logged-in user's cooldown left on this ingredient and that cooldown's length; 0 when
    // not logged in.
    int GetCooldown() const;
    int GetTotalCooldownTime() const;
    // GetCooldown over GetTotalCooldownTime; 0 when the total is 0.
    float GetCooldownProgress() const;

    static std::vector<std::shared_ptr<GuildPartyIngredient>> GetList(
        const RecordList<GuildPartyIngredientModel>& records);

private:
    std::optional<std::shared_ptr<QuorlinLogic::Item>> _item;
};

class Milestone : public Harrowby::Networking::DataObject<MilestoneModel> {
public:
    using Done = std::function<void()>;

    explicit Milestone(std::shared_ptr<MilestoneModel> model)
        : DataObject(std::move(model))
    { }

    int Id() const { return Data() ? Data()->Id : 0; }
    int RequiredScore() const { return Data() ? Data()->RequiredScore : 0; }
    // A new reward over a copy of the record's reward on every read.
    std::shared_ptr<BackendReward> Reward() const;

    virtual bool IsClaimed() const = 0;
    virtual void ClaimReward(Done onFinish) = 0;
    virtual bool GetIsAbleToBeClaimed() const = 0;
    virtual float GetProgress() const = 0;
    virtual int GetCurrentScore() const = 0;
};

class GuildPartyMilestone final : public Milestone {
public:
    using Milestone::Milestone;

    // The logged-in user claimed it (UserClaims holds its id).
    bool IsClaimed() const override;
    // Without an insert of the user's own: "ALERT_GUILD_PARTY_MILESTONE_1_POINT_REQ" and `onFinish`.
    // Otherwise the claim is sent; its success grants the reward once and counts the statistic.
    // On that path `onFinish` is not called: the displays follow OnGuildRefreshed.
    void ClaimReward(Done onFinish) override;
    // Why ClaimReward would claim nothing: no insert of the user's own, then the party's
    // ClaimMilestoneRefusal.
    Refused ClaimRefusal() const;
    // Not claimed and the guild's score at least RequiredScore.
    bool GetIsAbleToBeClaimed() const override;
    // The guild's score over RequiredScore (may exceed 1); 0 when RequiredScore is 0.
    float GetProgress() const override;
    // The guild's party score.
    int GetCurrentScore() const override;

    static std::vector<std::shared_ptr<GuildPartyMilestone>> GetList(const RecordList<MilestoneModel>& records);
};

class RankingReward : public Harrowby::Networking::DataObject<RankingRewardModel> {
public:
    explicit RankingReward(std::shared_ptr<RankingRewardModel> model)
        : DataObject(std::move(model))
    { }

    // Built on first read and kept.
    const std::shared_ptr<BackendReward>& Reward();
    int FirstPlace() const { return Data() ? Data()->FirstPlace : 0; }
    int LastPlace() const { return Data() ? Data()->LastPlace : 0; }
    bool IsSinglePlacedReward() const { return FirstPlace() == LastPlace(); }

    static std::vector<std::shared_ptr<RankingReward>> GetList(const RecordList<RankingRewardModel>& records);

private:
    std::shared_ptr<BackendReward> _reward;
};

class GuildParty : public Harrowby::Networking::DataContainer<GuildPartyModel> {
public:
    using Done = std::function<void()>;
    using Result = std::function<void(bool)>;

    // Seconds before the daily reset in which a party can no longer be opened.
    static constexpr int LAST_OPENING_SECONDS = 3600;

    // Record views (0 while no party is present).
    bool IsPartyDownloaded() const { return Data() != nullptr; }
    int Id() const { return Data() ? Data()->Id : 0; }
    double CreatedTs() const { return Data() ? Data()->CreatedTs : 0; }
    int Season() const { return Data() ? Data()->Season : 0; }
    std::shared_ptr<GuildPartyConfigModel> ConfigModel() const;
    bool IsConfigReceived() const { return ConfigModel() != nullptr; }
    // The party save of the player's guild; none when the player's guild is not loaded.
    GuildPartySave* Save() const;

    // Built on first read (empty while no party is present).
    const std::vector<std::shared_ptr<GuildPartyIngredient>>& Ingredients();
    const std::vector<std::shared_ptr<GuildPartyMilestone>>& Milestones();
    // From the configuration present at the first read, kept for the life of the object.
    const std::vector<std::shared_ptr<RankingReward>>& RankingRewards();
    // The guild's members who scored today, best first, with their places; kept until ClearCache.
    const std::vector<std::shared_ptr<UserScore>>& Leaderboard();
    // The logged-in user's claims in save order; none without the player's guild.
    const std::vector<std::shared_ptr<MilestoneClaim>>* UserClaims();

    // Day rules. The day starts at the UTC midnight of the server clock (D).
    // No party, or one created at or before D.
    bool IsNeededToBeRefreshed() const;
    // The configuration is present, logged in, the guild's save belongs to today's party and was
    // opened strictly after D.
    bool IsOpened() const;
    bool IsActive() const { return SecondsLeftTillFinish() > 0; }
    bool IsFinished() const { return IsOpened() && SecondsLeftTillFinish() <= 0; }
    // Whole seconds (rounded up) until the opening plus the party time; 0 when not opened.
    int SecondsLeftTillFinish() const;
    // SecondsLeftToNextDay minus 3600: 0 or less in the day's last hour.
    int SecondsLeftTillOpeningIsPossible() const { return SecondsLeftToNextDay() - LAST_OPENING_SECONDS; }
    // Whole seconds (fraction dropped) until the next UTC midnight of the server clock.
    int SecondsLeftToNextDay() const;
    int GuildPartyScore() const;
    // The day start D and the current server time (the day rules' clock).
    static double DayStart();

    // Member state.
    // The points of the member's inserts of today's ingredients; 0 without a save or log.
    double GetScoreForGuildMember(const std::string& memberId);
    // The logged-in user scored above 0.9.
    bool IsAnyIngredientInsertedByUser();
    bool IsMilestoneClaimed(int id);

    // Ingredients.
    GuildPartyIngredient* GetIngredientById(int itemId);
    // Logged in with the guild's save, the item an ingredient of today's party, the amount at
    // most its PossibleAmountToInsert and the user's cooldown on it over. The owned amount is not
    // looked at.
    bool IsAbleToInsertIngredient(int itemId, double amount);
    // Seconds (rounded up) until the member's latest insert of the ingredient has cooled down;
    // `ing` is looked up by id when none. 0 without an ingredient or an insert.
    int GetCooldownLeftForIngredient(const std::string& userId, int itemId, GuildPartyIngredient* ing = nullptr);
    // The length of that cooldown, cut to whole seconds.
    int GetCooldownForInsertedIngredient(const std::string& userId, int itemId, GuildPartyIngredient* ing = nullptr);
    // The member's first line for the item in the log (newest first); for the logged-in user the
    // answer is remembered until ClearCache.
    GuildPartyLogLine* GetLastInsertedIngredientOfTheUserById(const std::string& userId, int itemId);
    // One item per ingredient the player holds at least once, carrying the owned amount.
    std::vector<std::shared_ptr<QuorlinLogic::Item>> GetAllPossibleItemsToInsertFromInventory();

    // Boost: today's party id stands in the player's BoostedParties.
    bool IsBoosted() const;
    void BoostParty();

    // Requests.
    // Only when IsNeededToBeRefreshed (input blocked); `action` when it ends, else at once.
    void RefreshTodayPartyData(Done action);
    // Each refused request calls back at once (with false where it takes a result), then shows its
    // refusal.
    void OpenParty(Done onFinish);
    void InsertIngredient(int itemId, double amount, Result onFinish);
    void ClaimMilestone(int milestoneId, Result onFinish);

    // Why each request would not be sent, with the alert or line it then shows; none when it
    // would be. Asking shows nothing.
    // OpenParty: not in a guild ("ALERT_GUILD_PARTY_NOT_IN_GUILD"), not logged in, neither leader
    // nor officer (an error line), already opened ("ALERT_GUILD_PARTY_ALREADY_OPENED"), too late
    // today ("ALERT_GUILD_PARTY_CAN_BE_OPENED_HOURS").
    Refused OpenPartyRefusal() const;
    // InsertIngredient: banned ("YOU_ARE_BANNED"), not in a guild, not logged in, not opened
    // ("ALERT_GUILD_PARTY_NOT_OPENED"), time up ("ALERT_GUILD_PARTY_TIME_UP"), not insertable (a
    // warning line), the amount not owned (the item's not-enough alert; silent for an unknown item).
    Refused InsertIngredientRefusal(int itemId, double amount);
    // ClaimMilestone: not in a guild, not logged in, not opened, already claimed
    // ("ALERT_MILESTONE_ALREADY_CLAIMED").
    Refused ClaimMilestoneRefusal(int milestoneId);

    // Drops the member ranking, the user's claims and the user's latest lines.
    void ClearCache();

    // As in a new process: no party, no caches.
    void ResetState();

protected:
    void OnDataRefreshed() override;

private:
    const std::string& LoggedInUserId() const;
    // Subscribes ClearCache to OnGuildRefreshed, once, when a cache is first filled. The party lives
    // as long as the facade's event hub, so it never unsubscribes.
    void FollowGuild();
    // The answer of an insert or a milestone claim: a failure or an answer without the guild
    // record (an error line) calls back false; otherwise `applied` runs, the record becomes the own
    // guild and the callback hears true.
    static void AnswerWithGuild(
        const RequestResponse* response, const Result& onFinish, const std::function<void()>& applied);

    std::optional<std::vector<std::shared_ptr<GuildPartyIngredient>>> _ingredients;
    std::optional<std::vector<std::shared_ptr<GuildPartyMilestone>>> _milestones;
    std::optional<std::vector<std::shared_ptr<RankingReward>>> _rankingRewards;
    std::optional<std::vector<std::shared_ptr<UserScore>>> _leaderboard;
    std::optional<std::vector<std::shared_ptr<MilestoneClaim>>> _userClaims;
    // The logged-in user's latest line per item; none stored for an item without one.
    std::map<int, std::shared_ptr<GuildPartyLogLine>> _lastLines;
};

} // namespace QuorlinLogic
