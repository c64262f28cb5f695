/*
 * Turns the guild record's insert log, claims and score into points, cooldowns, a member ranking
 * and decisions on what the player may do, and sends the party's requests. Ingredients and
 * milestones hold no party pointer; they reach the single party through the backend and ask it for
 * state. A request first passes its refusal check, then blocks input, and its answer replaces the
 * own guild, which in turn clears the guild-derived caches. Those caches fill lazily, and whatever
 * fills one must also call FollowGuild, or it would outlive the guild record it was built from.
 */
#include "logic/social/GuildParty.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/IAnalizer.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/Callbacks.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Item.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/UserScore.hpp"

namespace QuorlinLogic {
namespace {

constexpr double SECONDS_PER_DAY = 86400;

// One object over each record of the list, in order; missing records are passed over.
template <class TObject, class TModel>
std::vector<std::shared_ptr<TObject>> WrapRecords(const RecordList<TModel>& records)
{
    // Because missing records are skipped, a position in the result can differ from the position
    // in the record list; match entries by id, not by index.
    std::vector<std::shared_ptr<TObject>> list;
    if (records)
        for (const auto& record : *records)
            if (record)
                list.push_back(std::make_shared<TObject>(record));
    return list;
}
// Lives as long as the program, so LoggedInUserId can return a reference to it when there is no
// user.
const std::string EMPTY_TEXT;

// The way back from an ingredient or milestone to the party that owns the shared state.
GuildParty& TheParty()
{
    return GameManager::Backend().GuildParty();
}

// Halves go to the even neighbour (2.5 gives 2, 3.5 gives 4).
double RoundHalfEven(double value)
{
    // Floor rather than truncation keeps the fraction in 0 to 1 for negatives too: -2.5 gives
    // floor -3 and fraction 0.5, and as -3 is odd the result is -2.
    const double floor = std::floor(value);
    const double fraction = value - floor;
    if (fraction > 0.5)
        return floor + 1;
    if (fraction < 0.5)
        return floor;
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

// The guild record an answer's data holds; none for other data.
std::shared_ptr<Guild> GuildOf(const RequestResponse& response)
{
    // Only data that starts as a JSON object is decoded, so an empty answer or a bare value yields
    // no guild instead of reaching the model decoder.
    if (response.RawData.empty() || response.RawData.front() != '{')
        return nullptr;
    std::optional<GuildModel> record = response.GetData<GuildModel>();
    return record ? std::make_shared<Guild>(std::make_shared<GuildModel>(std::move(*record))) : nullptr;
}

void SendAnalytics(const std::string& name)
{
    // The event carries no parameters, and nothing is sent when no analytics object is present.
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent(name, std::map<std::string, Harrowby::AnalyticsValue>{});
}

} // namespace

// --- Ingredients ---

const std::shared_ptr<Item>& GuildPartyIngredient::Item()
{
    // The optional records that creation was tried, apart from its outcome: a null item is kept as
    // well, so an unknown template is not looked up again on every read.
    if (!_item)
        _item = Item::Create(1, ItemId());
    return *_item;
}

double GuildPartyIngredient::GetPointsForAmount(double amount, bool isBoosted) const
{
    const double rounded = RoundHalfEven(amount);
    // The narrowing can change the result after the floor: 0.7 in single precision is slightly
    // below 0.7, so 10 items give 6 points, where double precision would give 7.
    const double perItem = static_cast<double>(static_cast<float>(PointsPerItem()));
    const double factor = isBoosted ? 2.0 : 1.0;
    // The boost is applied before the cut: 3 items at 1.25 points make 3.75, doubled 7.5, so 7
    // points. Cutting first would give only 6.
    return std::floor(factor * (rounded * perItem));
}

int GuildPartyIngredient::GetCooldown() const
{
    if (!GameManager::Backend().IsLoggedIn())
        return 0;
    // Passing itself spares the party the lookup by id. The const_cast is needed only because the
    // parameter is not const; the party just reads CooldownPerItem through it.
    return TheParty().GetCooldownLeftForIngredient(
        GameManager::Backend().LoggedInUser()->UserId(), ItemId(), const_cast<GuildPartyIngredient*>(this));
}

int GuildPartyIngredient::GetTotalCooldownTime() const
{
    if (!GameManager::Backend().IsLoggedIn())
        return 0;
    return TheParty().GetCooldownForInsertedIngredient(
        GameManager::Backend().LoggedInUser()->UserId(), ItemId(), const_cast<GuildPartyIngredient*>(this));
}

float GuildPartyIngredient::GetCooldownProgress() const
{
    const int total = GetTotalCooldownTime();
    if (total == 0)
        return 0;
    // The share still to wait, so it falls towards 0 as the cooldown runs: 30 seconds left of 120
    // gives 0.25.
    return static_cast<float>(GetCooldown()) / static_cast<float>(total);
}

std::vector<std::shared_ptr<GuildPartyIngredient>> GuildPartyIngredient::GetList(
    const RecordList<GuildPartyIngredientModel>& records)
{
    return WrapRecords<GuildPartyIngredient>(records);
}

// --- Milestones and ranking rewards ---

std::shared_ptr<BackendReward> Milestone::Reward() const
{
    // A milestone without a record or without a reward gets an empty reward model, so callers can
    // use the result without a null check.
    return std::make_shared<BackendReward>(
        Data() && Data()->Reward ? std::make_shared<RewardModel>(*Data()->Reward) : std::make_shared<RewardModel>());
}

bool GuildPartyMilestone::IsClaimed() const
{
    return TheParty().IsMilestoneClaimed(Id());
}

bool GuildPartyMilestone::GetIsAbleToBeClaimed() const
{
    // The score is the whole guild's, so this can be true for a member who inserted nothing;
    // ClaimReward still refuses that member.
    return !IsClaimed() && GetCurrentScore() >= RequiredScore();
}

float GuildPartyMilestone::GetProgress() const
{
    if (RequiredScore() == 0)
        return 0;
    return static_cast<float>(GetCurrentScore()) / static_cast<float>(RequiredScore());
}

int GuildPartyMilestone::GetCurrentScore() const
{
    return TheParty().GuildPartyScore();
}

namespace {

// A milestone is claimed only by a member who scored today.
Refused FirstPointRefusal()
{
    if (!TheParty().IsAnyIngredientInsertedByUser())
        return Refusal::Alert("ALERT_GUILD_PARTY_MILESTONE_1_POINT_REQ");
    return std::nullopt;
}

} // namespace

Refused GuildPartyMilestone::ClaimRefusal() const
{
    // Same order as ClaimReward, so a caller that asks first learns the same reason the claim
    // would then show.
    if (Refused point = FirstPointRefusal())
        return point;
    return TheParty().ClaimMilestoneRefusal(Id());
}

void GuildPartyMilestone::ClaimReward(Done onFinish)
{
    // The party's own refusals are shown by ClaimMilestone, whose answer alone decides the grant.
    if (Refuse(FirstPointRefusal())) {
        Call(onFinish);
        return;
    }
    // Taken before the request and captured by value. The lambda does not hold the milestone,
    // which may be gone by the time the answer arrives if a new party record has dropped the list.
    std::shared_ptr<BackendReward> reward = Reward();
    TheParty().ClaimMilestone(Id(), [reward](bool claimed) {
        if (!claimed)
            return;
        // AnswerWithGuild calls back last, so the answer's guild is already the own guild when the
        // reward is granted. A refused or failed claim arrives here as false and grants nothing.
        reward->Claim(1);
        if (Player* player = GameManager::Player())
            player->IncrementClaimedGuildPartyMilestonesStatistics();
    });
}

std::vector<std::shared_ptr<GuildPartyMilestone>> GuildPartyMilestone::GetList(
    const RecordList<MilestoneModel>& records)
{
    return WrapRecords<GuildPartyMilestone>(records);
}

const std::shared_ptr<BackendReward>& RankingReward::Reward()
{
    if (!_reward)
        _reward = std::make_shared<BackendReward>(Data() ? std::make_shared<RewardModel>(Data()->Reward) : nullptr);
    return _reward;
}

std::vector<std::shared_ptr<RankingReward>> RankingReward::GetList(const RecordList<RankingRewardModel>& records)
{
    return WrapRecords<RankingReward>(records);
}

// --- The party ---

std::shared_ptr<GuildPartyConfigModel> GuildParty::ConfigModel() const
{
    return GameManager::Backend().GuildPartyConfigModel();
}

GuildPartySave* GuildParty::Save() const
{
    // The save is part of the guild object and is not owned by the caller. Fetch it again after
    // anything that may replace the guild instead of keeping the pointer.
    const std::shared_ptr<Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    return guild ? &guild->GuildPartySave() : nullptr;
}

const std::vector<std::shared_ptr<GuildPartyIngredient>>& GuildParty::Ingredients()
{
    // An empty optional means not built yet, while an empty list is a finished answer. The list
    // built without a party is therefore kept too, until OnDataRefreshed drops it.
    if (!_ingredients)
        _ingredients = Data() ? GuildPartyIngredient::GetList(Data()->Ingredients)
                              : std::vector<std::shared_ptr<GuildPartyIngredient>>{};
    return *_ingredients;
}

const std::vector<std::shared_ptr<GuildPartyMilestone>>& GuildParty::Milestones()
{
    if (!_milestones)
        _milestones = Data() ? GuildPartyMilestone::GetList(Data()->Milestones)
                             : std::vector<std::shared_ptr<GuildPartyMilestone>>{};
    return *_milestones;
}

const std::vector<std::shared_ptr<RankingReward>>& GuildParty::RankingRewards()
{
    if (!_rankingRewards) {
        const std::shared_ptr<GuildPartyConfigModel> config = ConfigModel();
        _rankingRewards
            = config ? RankingReward::GetList(config->RankingRewards) : std::vector<std::shared_ptr<RankingReward>>{};
    }
    return *_rankingRewards;
}

const std::vector<std::shared_ptr<UserScore>>& GuildParty::Leaderboard()
{
    if (_leaderboard)
        return *_leaderboard;
    std::vector<std::shared_ptr<UserScore>> rows;
    if (const std::shared_ptr<Guild>& guild = GameManager::Backend().Guilds().MyGuild())
        for (const std::shared_ptr<SafeUser>& member : guild->Members()) {
            // Each member's score walks the whole log, so building costs members times log lines;
            // this is why the finished rows are kept.
            const double score = GetScoreForGuildMember(member->UserId());
            // Members without points get no row, so the places count scorers only.
            if (score <= 0)
                continue;
            auto row = std::make_shared<UserScoreModel>();
            row->UserId = member->UserId();
            row->Avatar = member->Avatar();
            row->Experience = member->Experience();
            row->NickName = member->NickName();
            row->Score = std::trunc(score);
            rows.push_back(std::make_shared<UserScore>(std::move(row)));
        }
    // The stable sort keeps members that compare equal in guild order, so the ranking does not
    // shuffle them between rebuilds.
    std::stable_sort(rows.begin(), rows.end(),
        [](const std::shared_ptr<UserScore>& a, const std::shared_ptr<UserScore>& b) { return a->CompareTo(*b) < 0; });
    // Places follow the sorted position, so equal scores still get different, consecutive places.
    for (std::size_t i = 0; i < rows.size(); ++i)
        rows[i]->Data()->Rank = static_cast<int>(i + 1);
    _leaderboard = std::move(rows);
    FollowGuild();
    return *_leaderboard;
}

const std::vector<std::shared_ptr<MilestoneClaim>>* GuildParty::UserClaims()
{
    // Checked before the cache, so claims built for a guild are not handed out once that guild is
    // gone. Null means no guild; an empty list means a guild in which the user claimed nothing.
    GuildPartySave* save = Save();
    if (!save)
        return nullptr;
    if (!_userClaims) {
        std::vector<std::shared_ptr<MilestoneClaim>> claims;
        const std::string& user = LoggedInUserId();
        for (const std::shared_ptr<MilestoneClaim>& claim : save->Claims())
            if (claim->UserId() == user)
                claims.push_back(claim);
        _userClaims = std::move(claims);
        FollowGuild();
    }
    return &*_userClaims;
}

double GuildParty::DayStart()
{
    // At server time 200000 the quotient is about 2.31, cut to 2, so the day starts at 172800.
    return std::floor(Timer::ServerTimestamp() / SECONDS_PER_DAY) * SECONDS_PER_DAY;
}

bool GuildParty::IsNeededToBeRefreshed() const
{
    // A party created exactly at the day start counts as old, matching the strict comparison in
    // IsOpened.
    return !Data() || Data()->CreatedTs <= DayStart();
}

bool GuildParty::IsOpened() const
{
    if (!IsConfigReceived() || !GameManager::Backend().IsLoggedIn())
        return false;
    const GuildPartySave* save = Save();
    // Both tests are needed: the id ties the save to the current party record, and the opening
    // time rejects a save left from an earlier day. The party time is not looked at, so a party
    // stays opened after its time is up, until the day changes.
    return save && save->GuildPartyId() == Id() && save->OpenTs() > DayStart();
}

int GuildParty::SecondsLeftTillFinish() const
{
    // This also guards the line below: IsOpened is true only with a save and a configuration
    // present, and both are dereferenced there.
    if (!IsOpened())
        return 0;
    return Timer::GetSecondsLeft(Save()->OpenTs() + ConfigModel()->GuildPartyTime, true);
}

int GuildParty::SecondsLeftToNextDay() const
{
    // With the clock at 200000 and the day start at 172800, the next day begins at 259200 and
    // 59200 seconds are left. The clock is read twice, so midnight may fall between the reads; the
    // lower bound of 0 covers the slightly negative result.
    const double left = DayStart() + SECONDS_PER_DAY - Timer::ServerTimestamp();
    return static_cast<int>(std::trunc(std::fmax(0.0, left)));
}

int GuildParty::GuildPartyScore() const
{
    const GuildPartySave* save = Save();
    // The total kept in the guild record, not a sum over the log, so it need not equal the
    // members' computed scores added up.
    return save ? save->Score() : 0;
}

double GuildParty::GetScoreForGuildMember(const std::string& memberId)
{
    GuildPartySave* save = Save();
    if (!save)
        return 0;
    double score = 0;
    for (const std::shared_ptr<GuildPartyLogLine>& line : save->Log()) {
        if (line->UserId() != memberId)
            continue;
        // Points are cut to whole numbers line by line: two unboosted inserts of 1 item at 1.5
        // points give 1 + 1 = 2, not 3. Lines for items that are not ingredients of the current
        // party add nothing.
        if (const GuildPartyIngredient* ingredient = GetIngredientById(line->ItemId()))
            score += ingredient->GetPointsForAmount(line->Amount(), line->IsBoosted());
    }
    return score;
}

bool GuildParty::IsAnyIngredientInsertedByUser()
{
    // Every line's points are whole numbers, so above 0.9 means at least 1 point. An insert too
    // small to earn a point does not count.
    return GameManager::Backend().IsLoggedIn() && GetScoreForGuildMember(LoggedInUserId()) > 0.9;
}

bool GuildParty::IsMilestoneClaimed(int id)
{
    const std::vector<std::shared_ptr<MilestoneClaim>>* claims = UserClaims();
    return claims && std::any_of(claims->begin(), claims->end(), [id](const std::shared_ptr<MilestoneClaim>& claim) {
        return claim->MilestoneId() == id;
    });
}

// The pointer belongs to the ingredient list and is valid only until the party record is replaced;
// code that waits for an answer must look it up again by id.
GuildPartyIngredient* GuildParty::GetIngredientById(int itemId)
{
    for (const std::shared_ptr<GuildPartyIngredient>& ingredient : Ingredients())
        if (ingredient->ItemId() == itemId)
            return ingredient.get();
    return nullptr;
}

bool GuildParty::IsAbleToInsertIngredient(int itemId, double amount)
{
    if (!Save() || !GameManager::Backend().IsLoggedIn())
        return false;
    GuildPartyIngredient* ingredient = GetIngredientById(itemId);
    // The limit applies to this one insert; earlier inserts are not added to it and hold the user
    // back only through the cooldown.
    if (!ingredient || amount > ingredient->PossibleAmountToInsert())
        return false;
    return GetCooldownLeftForIngredient(LoggedInUserId(), itemId, ingredient) <= 0;
}

int GuildParty::GetCooldownLeftForIngredient(const std::string& userId, int itemId, GuildPartyIngredient* ing)
{
    if (!ing)
        ing = GetIngredientById(itemId);
    if (!ing)
        return 0;
    const GuildPartyLogLine* line = GetLastInsertedIngredientOfTheUserById(userId, itemId);
    if (!line)
        return 0;
    // The cooldown grows with the amount inserted: 10 items at 30 seconds each, inserted at 1000,
    // cool down at 1300, so at 1120 there are 180 seconds left.
    return Timer::GetSecondsLeft(
        line->Timestamp() + line->Amount() * static_cast<double>(ing->CooldownPerItem()), true);
}

int GuildParty::GetCooldownForInsertedIngredient(const std::string& userId, int itemId, GuildPartyIngredient* ing)
{
    if (!ing)
        ing = GetIngredientById(itemId);
    if (!ing)
        return 0;
    const GuildPartyLogLine* line = GetLastInsertedIngredientOfTheUserById(userId, itemId);
    if (!line)
        return 0;
    const double length = line->Amount() * static_cast<double>(ing->CooldownPerItem());
    // Converting a non-finite or out-of-range double to int is undefined behaviour in C++.
    // Non-finite lengths become 0 here, and the clamp below holds the rest within the int range.
    if (!std::isfinite(length))
        return 0;
    return static_cast<int>(std::clamp(std::trunc(length), -2147483648.0, 2147483647.0));
}

GuildPartyLogLine* GuildParty::GetLastInsertedIngredientOfTheUserById(const std::string& userId, int itemId)
{
    // The map is keyed by item alone, so only the logged-in user's lines may enter it; another
    // member's line would be returned as the user's own.
    const bool isLoggedInUser = GameManager::Backend().IsLoggedIn() && userId == LoggedInUserId();
    if (isLoggedInUser)
        if (auto cached = _lastLines.find(itemId); cached != _lastLines.end())
            return cached->second.get();
    GuildPartySave* save = Save();
    if (!save)
        return nullptr;
    std::shared_ptr<GuildPartyLogLine> found;
    // The log runs newest first, so the first match is the latest insert and the walk can stop
    // there.
    for (const std::shared_ptr<GuildPartyLogLine>& line : save->Log())
        if (line->ItemId() == itemId && line->UserId() == userId) {
            found = line;
            break;
        }
    // The log changes only with the guild record, whose replacement clears this map, so an item
    // without an insert is remembered too and the screen's per-frame reads never walk the log again.
    if (isLoggedInUser) {
        _lastLines.emplace(itemId, found);
        FollowGuild();
    }
    // A bare pointer into the log's line, null without an insert. It must not be kept past a
    // change of the guild record.
    return found.get();
}

std::vector<std::shared_ptr<Item>> GuildParty::GetAllPossibleItemsToInsertFromInventory()
{
    std::vector<std::shared_ptr<QuorlinLogic::Item>> items;
    for (const std::shared_ptr<GuildPartyIngredient>& ingredient : Ingredients()) {
        const std::shared_ptr<QuorlinLogic::Item>& one = ingredient->Item();
        // The ingredient's own item has amount 1, so this asks whether at least one is held.
        // Cooldown and insert limit play no part in this list.
        if (!one || !one->IsEnough(false))
            continue;
        if (std::shared_ptr<QuorlinLogic::Item> owned = Item::Create(one->GetOwnedAmount(), ingredient->ItemId()))
            items.push_back(std::move(owned));
    }
    return items;
}

bool GuildParty::IsBoosted() const
{
    const Player* player = GameManager::Player();
    // The boost is tied to the party id, so it does not carry over to a party with another id.
    return player && player->BoostedParties && player->BoostedParties->contains(Id());
}

void GuildParty::BoostParty()
{
    Player* player = GameManager::Player();
    if (!player)
        return;
    if (!player->BoostedParties)
        player->BoostedParties.emplace();
    player->BoostedParties->insert(Id());
}

void GuildParty::RefreshTodayPartyData(Done action)
{
    if (!IsNeededToBeRefreshed()) {
        Call(action);
        return;
    }
    InputBlocker::Block();
    // The response is ignored: input is unblocked and the action runs after a failure too. The
    // action therefore has to look at the party itself to learn whether a new record arrived.
    std::make_shared<RefreshCurrentPartyRequest>([action](const RequestResponse*) {
        InputBlocker::Unblock();
        Call(action);
    })->Send();
}

namespace {

// Not in a guild, then not logged in: the first refusals of every party request.
Refused MemberRefusal()
{
    if (!Guilds::IsInGuild())
        return Refusal::Alert("ALERT_GUILD_PARTY_NOT_IN_GUILD");
    if (!GameManager::Backend().IsLoggedIn())
        return Refusal::NotLoggedIn();
    return std::nullopt;
}

} // namespace

Refused GuildParty::OpenPartyRefusal() const
{
    if (Refused member = MemberRefusal())
        return member;
    const Guilds& guilds = GameManager::Backend().Guilds();
    // Leaders and officers only. This is an error line rather than an alert, as other members are
    // not expected to get this far.
    if (!guilds.IsLeader() && !guilds.IsOfficer())
        return Refusal::Error("user is not a leader and is not officer but could open the guild");
    if (IsOpened())
        return Refusal::Alert("ALERT_GUILD_PARTY_ALREADY_OPENED");
    // An opening needs more than an hour before the reset: at 82800 seconds into the day 3600 are
    // left, minus 3600 gives 0, and the opening is refused.
    if (SecondsLeftTillOpeningIsPossible() <= 0)
        return Refusal::Alert("ALERT_GUILD_PARTY_CAN_BE_OPENED_HOURS");
    return std::nullopt;
}

Refused GuildParty::InsertIngredientRefusal(int itemId, double amount)
{
    Backend& backend = GameManager::Backend();
    // The ban comes before the membership check, so it needs its own login test; without it the
    // user would be dereferenced while nobody is logged in.
    if (backend.IsLoggedIn() && backend.LoggedInUser()->IsUserBanned())
        return Refusal::Alert("YOU_ARE_BANNED");
    if (Refused member = MemberRefusal())
        return member;
    if (!IsOpened())
        return Refusal::Alert("ALERT_GUILD_PARTY_NOT_OPENED");
    // Not covered by the check above, since IsOpened stays true after the party time has run out.
    if (SecondsLeftTillFinish() <= 0)
        return Refusal::Alert("ALERT_GUILD_PARTY_TIME_UP");
    if (!IsAbleToInsertIngredient(itemId, amount))
        return Refusal::Warning("Item wasn't able to be inserted but somehow button was opened for click.");
    // The server takes the insert whatever the player holds, so a player short of the amount is
    // stopped here (with the item's not-enough alert) rather than after the insert was counted.
    const std::shared_ptr<QuorlinLogic::Item> item = Item::Create(amount, itemId);
    return item ? item->ShortfallRefusal() : Refusal::Silent();
}

Refused GuildParty::ClaimMilestoneRefusal(int milestoneId)
{
    if (Refused member = MemberRefusal())
        return member;
    // Asks for an opened party, not an active one, so milestones can still be claimed after the
    // time is up, until the day ends. The guild's score is not compared with RequiredScore here.
    if (!IsOpened())
        return Refusal::Alert("ALERT_GUILD_PARTY_NOT_OPENED");
    if (IsMilestoneClaimed(milestoneId))
        return Refusal::Alert("ALERT_MILESTONE_ALREADY_CLAIMED");
    return std::nullopt;
}

void GuildParty::AnswerWithGuild(
    const RequestResponse* response, const Result& onFinish, const std::function<void()>& applied)
{
    // Matches the Block made by the sender and comes before every return, so a failed answer
    // cannot leave the input blocked.
    InputBlocker::Unblock();
    if (!response || !response->IsOk()) {
        Call(onFinish, false);
        return;
    }
    std::shared_ptr<Guild> guild = GuildOf(*response);
    if (!guild) {
        LogicLog::Error("Can't refresh guild after inserting ingredient");
        Call(onFinish, false);
        return;
    }
    // Runs before the guild is replaced, so listeners of the guild's refresh already see the spent
    // items and the task progress.
    applied();
    GameManager::Backend().Guilds().SetMyGuild(std::move(guild));
    Call(onFinish, true);
}

void GuildParty::OpenParty(Done onFinish)
{
    if (Refused refusal = OpenPartyRefusal()) {
        Call(onFinish);
        refusal->Show();
        return;
    }
    InputBlocker::Block();
    std::make_shared<OpenGuildPartyRequest>([onFinish](const RequestResponse* response) {
        InputBlocker::Unblock();
        // Unlike the other two requests, the caller is not told the outcome: onFinish runs in
        // either case, and an answer without a guild record leaves the own guild as it was.
        if (response)
            if (std::shared_ptr<Guild> guild = GuildOf(*response)) {
                GameManager::Backend().Guilds().SetMyGuild(std::move(guild));
                SendAnalytics("GuildPartyOpened");
            }
        Call(onFinish);
    })->Send();
}

void GuildParty::InsertIngredient(int itemId, double amount, Result onFinish)
{
    if (Refused refusal = InsertIngredientRefusal(itemId, amount)) {
        Call(onFinish, false);
        refusal->Show();
        return;
    }
    // Read once, so the flag sent to the server and the one used for the task progress agree even
    // if the player boosts while the request is under way.
    const bool boosted = IsBoosted();
    InputBlocker::Block();
    std::make_shared<InsertIngredientRequest>(itemId, amount, boosted,
        [this, itemId, amount, boosted, onFinish](const RequestResponse* response) {
            AnswerWithGuild(response, onFinish, [this, itemId, amount, boosted] {
                // Items are spent only after the server accepted the insert, so a refused or
                // failed insert costs nothing.
                if (std::shared_ptr<QuorlinLogic::Item> spent = Item::Create(amount, itemId))
                    spent->Spend();
                // Looked up again by id because the ingredient list may have been rebuilt since
                // the request was sent.
                if (const GuildPartyIngredient* ingredient = GetIngredientById(itemId))
                    if (Player* player = GameManager::Player())
                        player->IncrementTaskProgress(
                            TaskType::DonateGuildParty, ingredient->GetPointsForAmount(amount, boosted));
            });
        })
        ->Send();
}

void GuildParty::ClaimMilestone(int milestoneId, Result onFinish)
{
    if (Refused refusal = ClaimMilestoneRefusal(milestoneId)) {
        Call(onFinish, false);
        refusal->Show();
        return;
    }
    InputBlocker::Block();
    std::make_shared<ClaimGuildPartyMilestoneRequest>(milestoneId,
        [milestoneId, onFinish](const RequestResponse* response) {
            // Granting the reward is left to the caller, which acts on the true passed to
            // onFinish; here a success only adds an analytics event, such as "Party_Milestone_3"
            // for id 3.
            AnswerWithGuild(
                response, onFinish, [milestoneId] { SendAnalytics("Party_Milestone_" + std::to_string(milestoneId)); });
        })
        ->Send();
}

void GuildParty::FollowGuild()
{
    auto& refreshed = GameManager::EventManager().OnGuildRefreshed;
    // Each cache calls this after it is filled, so the check keeps ClearCache from being
    // registered several times.
    if (!refreshed.IsSubscribed(this))
        refreshed.Add(this, [this] { ClearCache(); });
}

void GuildParty::ClearCache()
{
    // Only what comes from the guild record is dropped; the ingredient, milestone and ranking
    // reward lists have other sources and stay.
    _leaderboard.reset();
    _userClaims.reset();
    _lastLines.clear();
}

void GuildParty::ResetState()
{
    SetData(nullptr);
    _ingredients.reset();
    _milestones.reset();
    // The one place where the ranking rewards are dropped; the next read builds them from the
    // configuration present then.
    _rankingRewards.reset();
    ClearCache();
}

void GuildParty::OnDataRefreshed()
{
    // The old lists go before the event is raised, so a listener that reads them at once gets
    // lists built from the new record. Ingredient pointers handed out earlier end here unless
    // someone shares ownership.
    _ingredients.reset();
    _milestones.reset();
    DataContainer::OnDataRefreshed();
    GameManager::EventManager().OnGuildPartyRefreshed.Invoke();
}

const std::string& GuildParty::LoggedInUserId() const
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return user ? user->UserId() : EMPTY_TEXT;
}

} // namespace QuorlinLogic
