#pragma once
// The hell mine: a timed digging game the server runs. The server generates a field of slots for
// the player's floor; each dig or stone hit spends stamina (the server keeps the count) and may
// drop a reward; digging out the way down takes the player one floor deeper. This object wraps the
// mine record of the last response envelope that carried one ("hellMine") and computes the timers
// and stamina values the screens show; stamina, its last income time and the floor are fields of
// the logged-in user's record, the tunables come from Backend::HellMineConfig.
//
// Every countdown of the mine and of the free-potion video is measured on the server clock.
// Main thread only.
#include <climits>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/DataContainer.hpp"
#include "logic/core/Refusal.hpp"
#include "logic/events/FieldSlot.hpp"
#include "logic/events/HellMineBackend.hpp"
#include "logic/events/HellMineModel.hpp"

namespace QuorlinLogic {

class BackendItem;
class SafeUser;
struct Reward;
struct UserScoreModel;

class HellMine : public Harrowby::Networking::DataContainer<HellMineModel> {
public:
    // The mine is closed for digging this long before its finish time.
    static constexpr double CLOSE_BEFORE_FINISH_SECONDS = 3600;
    // The refresh request goes out this long after the finish time.
    static constexpr double REFRESH_AFTER_FINISH_SECONDS = 60;
    // The world button waits this long after the finish time for the new mine.
    static constexpr double NEW_MINE_AFTER_FINISH_SECONDS = 300;
    // A regenerated stamina point moves the income time to the server time plus this.
    static constexpr double STAMINA_INCOME_DELAY_SECONDS = 3;
    static constexpr int DEFAULT_FREE_POTS_AMOUNT = 3;
    static constexpr double DEFAULT_FREE_POTS_COOLDOWN_SECONDS = 21600;

    // The soul of the god's effects the mine reads (the values of SoulOfTheGodEnhanceType).
    enum class SoulEffect : int { StaminaAddition = 3, StaminaTimeCut = 4 };
    // The player's total of one soul effect.
    using SoulEffectSource = std::function<double(SoulEffect)>;

    using SafeUserList = std::vector<std::shared_ptr<SafeUser>>;
    // Where the mini ranking finds the friends' profiles (answered through the callback, none when
    // not logged in) and the own guild's members (none when not loaded).
    struct MiniRankingSources {
        std::function<void(std::function<void(std::optional<SafeUserList>)>)> GetAllFriends;
        std::function<const SafeUserList*()> GuildMembers;
    };

    HellMine();
    ~HellMine() override;

    // The record's mine kind; 0 without a record.
    int MineType() const;
    // The slot wrappers of the record's field, built on first use (empty without a record).
    const std::vector<std::shared_ptr<FieldSlot>>& FieldSlots();

    // Whole seconds, never below 0, until FinishTs minus 3600; 0 without a record.
    int SecondsLeftToClose() const;
    bool IsOpened() const { return SecondsLeftToClose() > 0; }
    // Until FinishTs plus 300 (the wait for the new mine); 0 without a record.
    int SecondsLeftToStartNew() const;
    // Until FinishTs plus 60 (when the refresh goes out); 0 without a record.
    int SecondsLeftToServerFinish() const;
    // The server time is before FinishTs (false without a record).
    bool IsValid() const;

    // The logged-in user's stamina and floor; 0 when not logged in.
    int Stamina() const;
    int Floor() const;
    // 0 without a mine configuration; else MaximumStamina plus the soul's StaminaAddition rounded
    // half to even.
    int MaxStamina() const;
    // 0 without a mine configuration; else the configuration's SecondsForOneStamina minus the floor
    // of the soul's StaminaTimeCut.
    double SecondsForOneStamina() const;
    bool IsMaxStaminaReached() const;
    // 0 when not logged in, without a configuration or at full stamina; else the seconds until the
    // user's StaminaIncomeTs plus SecondsForOneStamina.
    int SecondsLeftToFreeStamina() const;
    // 0 without a configuration or at full stamina; else the seconds until the last missing point
    // comes: the next point's SecondsLeftToFreeStamina, then SecondsForOneStamina for each further.
    double SecondsForFullStamina() const;
    // Until the last free-potion video plus the remote "free_stamina_pot_video_cooldown".
    int SecondsLeftToFreeStaminaPots() const;
    bool IsAbleToWatchVideoForFreePots() const { return SecondsLeftToFreeStaminaPots() <= 0; }
    // The player's level is at least the network configuration's HellMineUnlockLevel.
    bool IsMinLevelMet() const;

    // The user's stamina over MaxStamina (0 when either is 0).
    float GetStaminaprogressBarValue() const;
    int GetMineId() const { return MineType(); }
    // The item template of this mine's element (Config::GreenMineElementId, ...).
    int GetThisMineElementId() const;

    // A tap on a slot: digs or hits it, or goes down through an uncovered entrance. The checks in
    // order: logged in ("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN"), no action under way (else only
    // the info "BLOCKED TRYING TO SEND DOUBLE REQUEST"), the slot active, an entrance (descent),
    // hits left ("THIS_FIELD_IS_ALREADY_DUG_UP" / "THIS_STONE_IS_EMPTY"), stamina above 0
    // ("NOT_ENOUGH_STAMINA").
    void DoActionOnSlot(const std::shared_ptr<FieldSlot>& slot);
    // Why a tap on the slot would do nothing, with the alert or line it shows: those checks up to
    // the stamina (an inactive slot is refused silently; an active entrance is allowed: it descends).
    Refused SlotActionRefusal(const std::shared_ptr<FieldSlot>& slot) const;
    // Goes down through the entrance slot; the action lock is held until the answer, so a second
    // tap meanwhile only logs.
    void GoToNextFloor(int fieldId);
    // Uses one stamina potion of the local inventory (spent when the server agreed).
    void UsePot();
    // Why UsePot would send nothing: logged out (its alert), no potion ("NOT_ENOUGH_POTS"), banned
    // ("YOU_ARE_BANNED"), a use under way (silent).
    Refused UsePotRefusal() const;
    // Grants the free potions after a watched video and reports the collection; nothing unless
    // IsAbleToWatchVideoForFreePots.
    void GetPotForVideo();

    // The per-tick step: the stamina, closing and refresh countdowns, each acting only when its
    // value changed since the last tick.
    void Update();

    // The friends with a floor above 0 (in the friends' order), then the own guild's members with
    // a floor above 0 who are neither the player nor a friend (in member order).
    void DownloadMiniSocialRanking(std::function<void(SafeUserList)> callback);
    // That list with the player after it, ranked by floor, highest first; on equal floors the
    // earlier entry first (so the player comes after friends and members of the same floor).
    // Entries below floor 1 are left out.
    void GetSortedMiniRanking(std::function<void(std::vector<UserScoreModel>)> callback);
    // Replaces the ranking's sources; a missing source answers no friends / no members.
    void SetMiniRankingSources(MiniRankingSources sources);

    // A reward with the item's template id and its amount truncated to a whole number.
    static std::shared_ptr<QuorlinLogic::Reward> GetPackage(const BackendItem& item);
    // Drops the slot cache.
    void ClearCache() { _fieldSlots.reset(); }
    // Replaces the server gateway (none keeps the current one).
    void InjectBackend(std::shared_ptr<IHellMineBackendManager> backend);
    IHellMineBackendManager& Backend() { return *_backend; }
    // The soul totals the stamina values read; none restores the default, the logged-in player's
    // soul of the god (0 while nobody is logged in).
    void SetSoulEffectSource(SoulEffectSource source);

    // In the editor only: the field's slot texts, five per line, as one info line.
    void WriteFieldToCommandLine();

    // False from sending a slot action (or a descent) until its answer.
    bool IsSlotActionAvaiable = true;
    // True from sending a potion use until its answer (the potion panel also clears it).
    bool IsUsePotAttemptInProgress = false;

    // As at construction: no record, flags and countdowns reset, the default gateway and soul
    // source. For hosts that run several games in one process, and tests.
    void ResetState();

protected:
    // The record was replaced: the slot cache is dropped, OnHellMineRefreshed raised, and the
    // field printed (editor only).
    void OnDataRefreshed() override;

private:
    const std::shared_ptr<HellMineConfigModel> Config() const;
    double SoulEffectValue(SoulEffect effect) const;
    void OnSlotActionFinished(const std::shared_ptr<FieldSlot>& slot,
        const std::shared_ptr<FieldSlotPerformedActionResultModel>& result, bool droppedByAlert);

    std::optional<std::vector<std::shared_ptr<FieldSlot>>> _fieldSlots;
    std::shared_ptr<IHellMineBackendManager> _backend;
    SoulEffectSource _soulEffects;
    MiniRankingSources _rankingSources;
    bool _isSendRequest = false;
    int _lastSecHellMine = INT_MAX;
    int _lastHellMineSecondsLeft = INT_MAX;
    int _lastSeconds = INT_MAX;
};

} // namespace QuorlinLogic
