/*
 * Carries out the mine's rules on the client: it checks a tap or potion use locally, sends it
 * through a replaceable gateway, and applies the answer in a callback. Two flags work as locks,
 * set before a request goes out and cleared when its answer arrives, so one action of a kind is
 * under way at a time. The timers and stamina values are computed on demand from the mine record,
 * the logged-in user's record and the configuration. Update is called per tick and turns changes
 * of those countdowns into events, a regenerated point or a refresh request. A replaced record
 * drops the cached slot wrappers before listeners are told.
 */
#include "logic/events/HellMine.hpp"

#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/core/IConfigManager.hpp"
#include "engine/core/IDevice.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/BackendItem.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/SoulOfTheGod.hpp"
#include "logic/items/SoulOfTheGodEnhanceType.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/social/Friends.hpp"
#include "logic/social/Guild.hpp"
#include "logic/social/Guilds.hpp"
#include "logic/social/SafeUser.hpp"
#include "logic/social/UserScoreModel.hpp"

namespace QuorlinLogic {
namespace {

constexpr int SLOTS_PER_PRINTED_LINE = 5;

// Gives none also when a user object exists without a record, so a caller that passed this check
// can read the record directly. The pointer does not own the user; ask again in a callback instead
// of keeping it.
const User* LoggedUser()
{
    const std::shared_ptr<User>& user = GameManager::Backend().LoggedInUser();
    return user && user->Data() ? user.get() : nullptr;
}

// Progress made while there is no player is dropped, not kept for later.
void IncrementTask(TaskType type, double amount)
{
    if (Player* player = GameManager::Player())
        player->IncrementTaskProgress(type, amount);
}

// The logged-in player's soul of the god totals (0 while nobody is logged in).
double PlayersSoulEffect(HellMine::SoulEffect effect)
{
    // The two enums are matched by number alone, so the values in HellMine::SoulEffect must stay
    // equal to those of SoulOfTheGodEnhanceType.
    return GameManager::Backend().SoulOfTheGod().GetPlayersSoulEffectValue(
        static_cast<SoulOfTheGodEnhanceType>(static_cast<int>(effect)));
}

// The friends' public profiles as the friends feature gives them: none, with the alert, when not
// logged in.
void PlayersFriends(std::function<void(std::optional<HellMine::SafeUserList>)> callback)
{
    GameManager::Backend().Friends().GetAllFriends(std::move(callback));
}

// The own guild's member profiles; none while the guild is not loaded.
const HellMine::SafeUserList* OwnGuildMembers()
{
    const std::shared_ptr<Guild>& guild = GameManager::Backend().Guilds().MyGuild();
    // Points into the guild object itself, so use the list at once and do not hold it across a
    // request.
    return guild ? &guild->Members() : nullptr;
}

HellMine::MiniRankingSources DefaultRankingSources()
{
    return {PlayersFriends, OwnGuildMembers};
}

// A profile without a record counts as floor 0, which both ranking methods leave out.
int FloorOf(const SafeUser& user)
{
    return user.Data() ? user.Data()->MineFloor : 0;
}

} // namespace

HellMine::HellMine()
    : _backend(std::make_shared<HellMineBackend>())
    , _soulEffects(PlayersSoulEffect)
    , _rankingSources(DefaultRankingSources())
{ }

HellMine::~HellMine() = default;

void HellMine::ResetState()
{
    // The record goes first and the slot cache after it, so no wrapper over the old record stays
    // in the cache.
    SetData(nullptr);
    _fieldSlots.reset();
    _backend = std::make_shared<HellMineBackend>();
    _soulEffects = PlayersSoulEffect;
    _rankingSources = DefaultRankingSources();
    IsSlotActionAvaiable = true;
    IsUsePotAttemptInProgress = false;
    _isSendRequest = false;
    // INT_MAX stands for "no countdown seen yet": the next Update finds each of the three values
    // changed and handles it, even one that is already 0.
    _lastSecHellMine = INT_MAX;
    _lastHellMineSecondsLeft = INT_MAX;
    _lastSeconds = INT_MAX;
}

void HellMine::InjectBackend(std::shared_ptr<IHellMineBackendManager> backend)
{
    // Ignoring a null gateway keeps _backend set at all times; the other methods dereference it
    // without a check.
    if (backend)
        _backend = std::move(backend);
}

void HellMine::SetSoulEffectSource(SoulEffectSource source)
{
    // The source must not be left empty, because SoulEffectValue calls it unchecked and calling an
    // empty std::function throws.
    _soulEffects = source ? std::move(source) : SoulEffectSource(PlayersSoulEffect);
}

double HellMine::SoulEffectValue(SoulEffect effect) const
{
    const double value = _soulEffects(effect);
    // A NaN or infinite total counts as no bonus, which keeps it out of the rounding, the integer
    // cast and the timer sums.
    return std::isfinite(value) ? value : 0.0;
}

const std::shared_ptr<HellMineConfigModel> HellMine::Config() const
{
    return _backend->HellMineConfig();
}

int HellMine::MineType() const
{
    return Data() ? Data()->MineType : 0;
}

const std::vector<std::shared_ptr<FieldSlot>>& HellMine::FieldSlots()
{
    if (!_fieldSlots) {
        // The list is created before the record is looked at, so a missing record is cached as an
        // empty list until OnDataRefreshed or ClearCache drops it. The returned reference ends
        // with that reset. A single wrapper may be kept longer, since it shares ownership of the
        // whole record, but the record's slot vector must not be resized meanwhile, as the
        // wrappers point at its elements.
        _fieldSlots.emplace();
        if (const std::shared_ptr<HellMineModel>& record = Data()) {
            _fieldSlots->reserve(record->FieldSlots.size());
            // Each wrapper shares the record and points at its element, so a change through the
            // slot is a change of the record.
            for (FieldSlotModel& slot : record->FieldSlots)
                _fieldSlots->push_back(std::make_shared<FieldSlot>(std::shared_ptr<FieldSlotModel>(record, &slot)));
        }
    }
    return *_fieldSlots;
}

// With FinishTs at 10000, digging closes at 6400, the refresh is due at 10060 and the wait for a
// new mine ends at 10300. At server time 6000 this gives 400.
int HellMine::SecondsLeftToClose() const
{
    return Data() ? Timer::GetSecondsLeft(Data()->FinishTs - CLOSE_BEFORE_FINISH_SECONDS, true) : 0;
}

int HellMine::SecondsLeftToStartNew() const
{
    return Data() ? Timer::GetSecondsLeft(Data()->FinishTs + NEW_MINE_AFTER_FINISH_SECONDS, true) : 0;
}

int HellMine::SecondsLeftToServerFinish() const
{
    return Data() ? Timer::GetSecondsLeft(Data()->FinishTs + REFRESH_AFTER_FINISH_SECONDS, true) : 0;
}

// Stays true through the last hour before FinishTs, when IsOpened is already false.
bool HellMine::IsValid() const
{
    return Data() && Timer::ServerTimestamp() < Data()->FinishTs;
}

int HellMine::Stamina() const
{
    const User* user = LoggedUser();
    return user ? user->Stamina() : 0;
}

int HellMine::Floor() const
{
    const User* user = LoggedUser();
    return user ? user->MineFloor() : 0;
}

int HellMine::MaxStamina() const
{
    const std::shared_ptr<HellMineConfigModel> config = Config();
    if (!config)
        return 0;
    // A base of 100 and a bonus of 2.5 give 102, while a bonus of 3.5 gives 104. Cast and sum both
    // saturate, so a huge bonus ends at the int limit and does not overflow.
    return SafeMath::SaturatingAdd(config->MaximumStamina,
        SafeMath::SaturatingCast<int>(SafeMath::RoundHalfToEven(SoulEffectValue(SoulEffect::StaminaAddition))));
}

double HellMine::SecondsForOneStamina() const
{
    const std::shared_ptr<HellMineConfigModel> config = Config();
    if (!config)
        return 0;
    // Only whole seconds are cut: 600 with a cut of 30.7 gives 570.
    return config->SecondsForOneStamina - std::floor(SoulEffectValue(SoulEffect::StaminaTimeCut));
}

bool HellMine::IsMaxStaminaReached() const
{
    // Without a configuration MaxStamina is 0 and the comparison alone would report full stamina.
    // Stamina above the maximum counts as full too.
    return Config() && Stamina() >= MaxStamina();
}

int HellMine::SecondsLeftToFreeStamina() const
{
    const User* user = LoggedUser();
    if (!user || !Config() || IsMaxStaminaReached())
        return 0;
    return Timer::GetSecondsLeft(user->StaminaIncomeTs() + SecondsForOneStamina(), true);
}

double HellMine::SecondsForFullStamina() const
{
    if (!Config())
        return 0;
    // Example: 3 points missing, a period of 600 seconds and 200 seconds to the next point give
    // 600 * 2 + 200 = 1400.
    const int missing = MaxStamina() - Stamina();
    if (missing <= 0)
        return 0;
    // The next point comes after SecondsLeftToFreeStamina, every further one a full period later:
    // one partial period plus (missing - 1) whole ones. Counting `missing` whole periods on top of
    // the partial one would promise the last point one period after it really comes.
    return SecondsForOneStamina() * (missing - 1) + SecondsLeftToFreeStamina();
}

int HellMine::SecondsLeftToFreeStaminaPots() const
{
    // The default of 21600 seconds (six hours) applies only while there is no remote configuration
    // manager.
    double cooldown = DEFAULT_FREE_POTS_COOLDOWN_SECONDS;
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        cooldown = static_cast<double>(remote->GetLongValue(Settings::STAMINA_POT_VIDEO_COOLDOWN));
    return Timer::GetSecondsLeft(GameManager::Settings().StaminaPotionVideoTs() + cooldown, true);
}

bool HellMine::IsMinLevelMet() const
{
    const Player* player = GameManager::Player();
    return player && player->GetCurrentLevel() >= GameManager::Backend().NetworkConfiguration()->HellMineUnlockLevel;
}

float HellMine::GetStaminaprogressBarValue() const
{
    const int maximum = MaxStamina();
    // The casts come before the division, as 30 / 120 in integers would give 0 where the bar needs
    // 0.25. Stamina above the maximum gives more than 1.
    return maximum == 0 ? 0.0f : static_cast<float>(Stamina()) / static_cast<float>(maximum);
}

int HellMine::GetThisMineElementId() const
{
    const QuorlinLogic::Config* config = GameManager::Config();
    if (!config)
        return 0;
    switch (static_cast<QuorlinLogic::MineType>(MineType())) {
    case MineType::green:
        return config->GreenMineElementId;
    case MineType::ice:
        return config->IceMineElementId;
    case MineType::yellow:
        return config->YellowMineElementId;
    case MineType::fire:
    // A mine kind with no case of its own takes the fire element.
    default:
        return config->FireMineElementId;
    }
}

// An empty result means the tap may go ahead. The order of the checks decides which message the
// player sees when several apply.
Refused HellMine::SlotActionRefusal(const std::shared_ptr<FieldSlot>& slot) const
{
    if (!LoggedUser())
        return Refusal::NotLoggedIn();
    if (!IsSlotActionAvaiable)
        return Refusal::Info("BLOCKED TRYING TO SEND DOUBLE REQUEST");
    if (!slot || !slot->IsActive())
        return Refusal::Silent();
    // This must precede the hits and stamina checks. An uncovered entrance has 0 hits left and
    // would otherwise be refused as already dug up; placed here, it also lets a player with 0
    // stamina ask for the descent. An entrance still covered has hits left and goes on as an
    // ordinary slot.
    if (slot->IsEntrance())
        return std::nullopt;
    if (slot->NumberOfActionsLeft() <= 0)
        return Refusal::Alert(slot->IsGround() ? "THIS_FIELD_IS_ALREADY_DUG_UP" : "THIS_STONE_IS_EMPTY");
    if (Stamina() <= 0)
        return Refusal::Alert("NOT_ENOUGH_STAMINA");
    return std::nullopt;
}

void HellMine::DoActionOnSlot(const std::shared_ptr<FieldSlot>& slot)
{
    if (Refuse(SlotActionRefusal(slot)))
        return;
    if (slot->IsEntrance()) {
        GoToNextFloor(slot->SlotId());
        return;
    }
    // Locked before the call, so that a gateway answering at once still ends with the lock open.
    // Set afterwards, it would stay closed.
    IsSlotActionAvaiable = false;
    // The callback holds the slot, so the wrapper and its record live until the answer, even if
    // the field is rebuilt meanwhile. It holds this object by plain pointer, so the mine must
    // outlive the request.
    _backend->PreformActionOnFieldSlot(
        slot->SlotId(), [this, slot](std::shared_ptr<FieldSlotPerformedActionResultModel> result, bool droppedByAlert) {
            OnSlotActionFinished(slot, result, droppedByAlert);
        });
}

void HellMine::OnSlotActionFinished(const std::shared_ptr<FieldSlot>& slot,
    const std::shared_ptr<FieldSlotPerformedActionResultModel>& result, bool droppedByAlert)
{
    // Released ahead of the early returns, so that a failed or dropped action does not block later
    // taps.
    IsSlotActionAvaiable = true;
    if (droppedByAlert)
        return; // the server's alert was shown; the slot stays as it was
    if (!result) {
        AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
        return;
    }
    // Writes into the mine record in place, so the cached field shows the new hits without a
    // rebuild. An answer without a slot leaves it unchanged.
    if (result->FieldSlot)
        slot->UpdateData(*result->FieldSlot);
    if (result->Reward) {
        BackendReward reward(result->Reward);
        // Counts the entries of the reward, not their amounts: two entries of 50 pieces each add
        // 2.
        IncrementTask(TaskType::MineDrops, static_cast<double>(result->Reward->Items.size()));
        reward.Claim(1);
    }
    // This counts task progress only; the user's stamina is not lowered here.
    IncrementTask(TaskType::StaminaUse, 1);
    EventManager& events = GameManager::EventManager();
    // The events come after the slot and reward are applied, so listeners that read back see the
    // new state.
    events.OnMineStatRefresh.Invoke();
    events.OnSlotRefreshed.Invoke(slot->SlotId());
    WriteFieldToCommandLine();
}

void HellMine::GoToNextFloor(int fieldId)
{
    // Checked again here because this method is public and can be called without passing through
    // SlotActionRefusal.
    if (!IsSlotActionAvaiable) {
        LogicLog::Info("BLOCKED TRYING TO SEND DOUBLE REQUEST");
        return;
    }
    IsSlotActionAvaiable = false;
    _backend->GoToNextFloor(fieldId, [this](bool ok, bool droppedByAlert) {
        IsSlotActionAvaiable = true;
        if (droppedByAlert)
            return;
        if (!ok) {
            LogicLog::Warning("Problem with repsonse");
            return;
        }
        // Neither the floor nor the field is changed here; the event tells listeners to read them
        // again.
        GameManager::EventManager().OnMineRefresh.Invoke();
        IncrementTask(TaskType::MineFloors, 1);
        IncrementTask(TaskType::StaminaUse, 1);
        WriteFieldToCommandLine();
    });
}

Refused HellMine::UsePotRefusal() const
{
    const User* user = LoggedUser();
    if (!user)
        return Refusal::NotLoggedIn();
    Player* player = GameManager::Player();
    const QuorlinLogic::Config* config = GameManager::Config();
    // The potion check precedes the ban check, so a banned player without potions is told about
    // the potions.
    if (!player || !config || !player->GetInventory().IsEnough(config->MinePotionId, 1))
        return Refusal::Alert("NOT_ENOUGH_POTS");
    if (user->IsUserBanned())
        return Refusal::Alert("YOU_ARE_BANNED");
    if (IsUsePotAttemptInProgress)
        return Refusal::Silent();
    return std::nullopt;
}

void HellMine::UsePot()
{
    if (Refuse(UsePotRefusal()))
        return;
    IsUsePotAttemptInProgress = true;
    _backend->UsePot([this](bool ok, bool droppedByAlert) {
        IsUsePotAttemptInProgress = false;
        if (droppedByAlert)
            return;
        if (!ok) {
            AlertManager::Show("COULDNT_USE_POT");
            return;
        }
        // The potion id is read again: a reload may have replaced the configuration meanwhile.
        Player* owner = GameManager::Player();
        const QuorlinLogic::Config* current = GameManager::Config();
        // Spent only after a positive answer, so a refused or failed use costs no potion.
        if (owner && current)
            owner->GetInventory().Spend(current->MinePotionId, 1);
        GameManager::EventManager().OnMineStatRefresh.Invoke();
    });
}

void HellMine::GetPotForVideo()
{
    if (!IsAbleToWatchVideoForFreePots())
        return;
    const QuorlinLogic::Config* config = GameManager::Config();
    // Checked before the video time is stored; otherwise a missing configuration would start the
    // cooldown without giving potions.
    if (!config)
        return;
    // Starting the cooldown before the claim makes a second call refuse while the cooldown is
    // above 0.
    GameManager::Settings().SetStaminaPotionVideoTs(Timer::ServerTimestamp());
    std::int64_t amount = DEFAULT_FREE_POTS_AMOUNT;
    if (Harrowby::IConfigManager* remote = GameManager::ConfigManager())
        amount = remote->GetLongValue(Settings::FREE_POTS_FOR_VIDEO_AMOUNT);
    Reward reward;
    reward.ItemIdsAmount[config->MinePotionId] = static_cast<double>(amount);
    reward.Claim(true, 1, false);
    // The potions are already granted at this point; the report does not decide whether the player
    // gets them.
    std::make_shared<StaminaPotCollectedRequest>([](const RequestResponse*) {
        LogicLog::Info("Stamina pot collect progress succesfuly reported.");
    })->Send();
}

void HellMine::Update()
{
    // While this guard holds, the remembered countdowns stay as they were, and the first tick
    // after it compares against them.
    if (!GameManager::IsPlaying() || !LoggedUser() || !Config())
        return;
    EventManager& events = GameManager::EventManager();

    // Stamina: a point regenerates when its countdown reaches 0.
    const int staminaSeconds = SecondsLeftToFreeStamina();
    if (staminaSeconds != _lastSeconds) {
        _lastSeconds = staminaSeconds;
        // A countdown of 0 also means full stamina, hence the second condition. One point is added
        // per change to 0. The new income time lies 3 seconds ahead, so with a period of 600 the
        // countdown restarts at about 603, and its next arrival at 0 gives the next point.
        if (staminaSeconds <= 0 && Stamina() < MaxStamina()) {
            const std::shared_ptr<UserModel>& record = GameManager::Backend().LoggedInUser()->Data();
            record->Stamina += 1;
            record->StaminaIncomeTs = Timer::ServerTimestamp() + STAMINA_INCOME_DELAY_SECONDS;
            events.OnMineStatRefresh.Invoke();
        }
        events.OnStaminaTimeChanged.Invoke();
    }

    // Closing: announced once when the countdown reaches 0.
    const int closeSeconds = SecondsLeftToClose();
    if (closeSeconds != _lastHellMineSecondsLeft) {
        _lastHellMineSecondsLeft = closeSeconds;
        // A missing record also reads as 0, as does a mine already past closing on the first tick,
        // so the closed event is raised in those cases too.
        if (closeSeconds == 0)
            events.OnHellMineClosed.Invoke();
        events.OnHellMineTimeLeftTillCloseChanged.Invoke();
    }

    // New mine: one refresh each time the refresh countdown reaches 0.
    if (_isSendRequest)
        return;
    // Without a record this is 0, so the first tick then asks for a refresh as well.
    const int refreshSeconds = SecondsLeftToServerFinish();
    if (refreshSeconds == _lastSecHellMine)
        return;
    // Remembering the 0 prevents a request on each tick: if the answer leaves the countdown at 0,
    // nothing more is sent until it has risen above 0 and run down again.
    _lastSecHellMine = refreshSeconds;
    if (refreshSeconds > 0)
        return;
    LogicLog::Info("SENDING REQUEST TO REFRESH HELL MINE");
    _isSendRequest = true;
    _backend->RefreshConfig(
        [this](std::shared_ptr<HellMineConfigModel>, bool) {
            // Cleared and announced whatever the answer holds, even no configuration.
            _isSendRequest = false;
            GameManager::EventManager().OnHellMineRefreshed.Invoke();
        },
        false);
}

void HellMine::OnDataRefreshed()
{
    DataContainer::OnDataRefreshed();
    // Dropped before the event, so a listener calling FieldSlots gets wrappers over the new
    // record.
    _fieldSlots.reset();
    GameManager::EventManager().OnHellMineRefreshed.Invoke();
    WriteFieldToCommandLine();
}

void HellMine::WriteFieldToCommandLine()
{
    Harrowby::IDevice* device = GameManager::Device();
    if (!device || !device->IsEditor())
        return;
    std::string text;
    int inLine = 0;
    for (const std::shared_ptr<FieldSlot>& slot : FieldSlots()) {
        text += slot->ToString();
        // Twelve slots print as rows of 5, 5 and 2.
        if (++inLine == SLOTS_PER_PRINTED_LINE) {
            text += '\n';
            inLine = 0;
        }
    }
    LogicLog::Info(text);
}

// Each source is replaced on its own, and an empty one falls back to its default, so both can be
// called unchecked.
void HellMine::SetMiniRankingSources(MiniRankingSources sources)
{
    MiniRankingSources defaults = DefaultRankingSources();
    _rankingSources.GetAllFriends = sources.GetAllFriends ? std::move(sources.GetAllFriends) : defaults.GetAllFriends;
    _rankingSources.GuildMembers = sources.GuildMembers ? std::move(sources.GuildMembers) : defaults.GuildMembers;
}

void HellMine::DownloadMiniSocialRanking(std::function<void(SafeUserList)> callback)
{
    // Copied so that the answer uses the source set at the time of the call, even if it is
    // replaced meanwhile. The member list itself is read only when the friends have arrived.
    auto members = _rankingSources.GuildMembers;
    _rankingSources.GetAllFriends([members, callback = std::move(callback)](std::optional<SafeUserList> friends) {
        SafeUserList ranking;
        // The ids of the listed friends, so that a friend who is also a guild member appears once.
        std::set<std::string> added;
        if (friends)
            for (const std::shared_ptr<SafeUser>& friendUser : *friends)
                if (friendUser && FloorOf(*friendUser) > 0) {
                    ranking.push_back(friendUser);
                    added.insert(friendUser->UserId());
                }
        const User* user = LoggedUser();
        // The own guild must be loaded here even when a replaced source supplies the members.
        // Missing friends do not stop this part.
        if (user && user->IsInGuild() && GameManager::Backend().Guilds().MyGuild())
            if (const SafeUserList* guild = members())
                for (const std::shared_ptr<SafeUser>& member : *guild)
                    if (member && FloorOf(*member) > 0 && member->UserId() != user->UserId()
                        && !added.contains(member->UserId()))
                        ranking.push_back(member);
        if (callback)
            callback(std::move(ranking));
    });
}

void HellMine::GetSortedMiniRanking(std::function<void(std::vector<UserScoreModel>)> callback)
{
    DownloadMiniSocialRanking([callback = std::move(callback)](SafeUserList downloaded) {
        SafeUserList entries = std::move(downloaded);
        // The player is appended whatever the floor; at floor 0 the ranking below leaves the entry
        // out.
        if (const User* user = LoggedUser()) {
            auto self = std::make_shared<SafeUserModel>();
            self->UserId = user->UserId();
            self->NickName = user->NickName();
            self->Avatar = user->Avatar();
            self->Frame = user->Frame();
            self->MineFloor = user->MineFloor();
            self->VipValidity = user->VipValidity();
            const Player* player = GameManager::Player();
            self->Experience = player ? std::trunc(player->Experience) : 0;
            entries.push_back(std::make_shared<SafeUser>(self));
        }
        std::vector<UserScoreModel> scores;
        // Fixed before the loop, because each pass removes one entry. The downloaded list holds no
        // null entries, which the picks below rely on.
        const std::size_t passes = entries.size();
        for (std::size_t pass = 1; pass <= passes; ++pass) {
            // The highest floor; on equal floors the earlier entry stays the pick.
            std::size_t pick = 0;
            for (std::size_t i = 1; i < entries.size(); ++i)
                if (FloorOf(*entries[i]) > FloorOf(*entries[pick]))
                    pick = i;
            const SafeUser& chosen = *entries[pick];
            if (FloorOf(chosen) >= 1 && chosen.Data()) {
                const SafeUserModel& record = *chosen.Data();
                UserScoreModel score;
                score.UserId = record.UserId;
                score.NickName = record.NickName;
                score.Avatar = record.Avatar;
                score.Experience = record.Experience;
                score.Frame = record.Frame;
                score.VipValidity = record.VipValidity;
                score.Score = record.MineFloor;
                // Equal floors get different ranks: friends on floors 3 and 5 and the player on 5
                // rank as the second friend 1, the player 2, the first friend 3. Entries below
                // floor 1 are picked last, so leaving them out makes no gap.
                score.Rank = static_cast<int>(pass);
                scores.push_back(std::move(score));
            }
            // Last in the pass, since it may free the user that `chosen` refers to. An erase keeps
            // the order of the rest, which the tie rule needs.
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(pick));
        }
        if (callback)
            callback(std::move(scores));
    });
}

std::shared_ptr<Reward> HellMine::GetPackage(const BackendItem& item)
{
    auto reward = std::make_shared<Reward>();
    // An amount of 2.9 becomes 2. The reward is only built here; claiming it is left to the
    // caller.
    reward->ItemIdsAmount[item.TemplateId()] = std::trunc(item.Amount());
    return reward;
}

} // namespace QuorlinLogic
