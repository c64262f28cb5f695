/*
 * Carries one research from its price to its effects. Start charges Jules and stamps the start
 * time; progress and time left are then derived from that stamp and the clock, and acceleration,
 * tickets, ads and cancelling all work by moving the stamp. EvaluateFinish applies the effects,
 * each behind its own flag so that it happens once, and raises the events that tell the rest of
 * the game. The paying actions ask their refusal method first, and the spending code relies on the
 * checks made there.
 */
#include "logic/economy/Research.hpp"

#include <algorithm>

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/SkillTree.hpp"

namespace QuorlinLogic {

namespace {

// The tutorial counts as finished once the player's record says so; without a record it is
// not, so nothing is charged before a game is loaded.
bool IsTutorialFinished()
{
    return TutorialManager::IsFinished();
}

// Logs a missing object and answers none. The callers then leave their "added" flag unset, so the
// effect is tried again at the next evaluation.
std::shared_ptr<IncomeObject> FindTarget(int id)
{
    auto object = GameManager::IncomeObjects().GetById(id);
    if (!object)
        LogicLog::Error("Didn't find potential income object by id: " + std::to_string(id));
    return object;
}

} // namespace

bool Research::IsInvented() const
{
    return IsStarted() && IsInventedAt(Timer::Timestamp());
}

bool Research::IsAbleToBeResearched() const
{
    return !IsInvented() && Requirements.IsUnlocked();
}

// Skills change the configured time first and the minimum is applied last, so no skill can push
// the duration below it.
double Research::DurationAtStart() const
{
    double seconds = InventionTime;
    GameManager::Skills().AddModifier(seconds, SkillType::ResearchTimeModifier);
    return std::max(MINIMUM_INVENTION_TIME, seconds);
}

double Research::SecondsLeft() const
{
    // Before a start this is the time a start would take now, with the current skills.
    if (!IsStarted())
        return DurationAtStart();
    // A start later than now (the device clock was set back) counts as a start now: the time left
    // never exceeds the research's own duration.
    const double elapsed = std::max(0.0, Timer::Timestamp() - InventionStartTimestamp);
    return std::max(0.0, CalculatedInventionTime - elapsed);
}

float Research::GetProgress() const
{
    // The duration is a divisor below, so zero or less answers 0 here.
    if (!IsStarted() || CalculatedInventionTime <= 0)
        return 0;
    const double elapsed = std::max(0.0, Timer::Timestamp() - InventionStartTimestamp);
    const double left = CalculatedInventionTime - elapsed;
    // Less than a millisecond left, or time already overrun, counts as complete.
    if (left < 0.001)
        return 1;
    // A duration of 200 with 50 elapsed leaves 150, which gives 1 - 0.75 = 0.25.
    return static_cast<float>(std::clamp(1.0 - left / CalculatedInventionTime, 0.0, 1.0));
}

std::int64_t Research::CurrentAccelerationCost() const
{
    if (IsInvented())
        return 0;
    // The price follows the time left, so it falls as the research runs; for an unstarted research
    // it covers the full duration.
    return Settings::GetCostForTime(SafeMath::SaturatingCast<int>(SecondsLeft()));
}

// Looks at this research alone; InventCanBeStarted adds the condition that no other research is
// being invented.
bool Research::IsFreeToStart() const
{
    return Requirements.IsUnlocked() && !IsInvented() && !IsInProgress()
        && GameManager::Pocket().Jules().IsEnough(GetInventionCost());
}

bool Research::InventCanBeStarted() const
{
    const Researches& researches = GameManager::Researches();
    return researches.IsInitialized() && !researches.IsInventing() && IsFreeToStart();
}

Refused Research::StartRefusal() const
{
    if (!InventCanBeStarted())
        return Refusal::Silent();
    return std::nullopt;
}

bool Research::Start()
{
    if (Refuse(StartRefusal()))
        return false;
    GameManager::Pocket().Jules().Spend(GetInventionCost());
    InventionStartTimestamp = Timer::Timestamp();
    // Fixed at the start, so skills gained or lost later do not change a research already running.
    CalculatedInventionTime = DurationAtStart();
    return true;
}

bool Research::CanBeAccelerated() const
{
    // During the tutorial this answers true whatever the state of the research; AccelerateRefusal
    // is what still demands a running one.
    if (!IsTutorialFinished())
        return true;
    return GameManager::Researches().IsInitialized() && Requirements.IsUnlocked() && !IsInvented() && IsInProgress()
        && GameManager::Pocket().Premium().IsEnough(static_cast<double>(CurrentAccelerationCost()));
}

Refused Research::AccelerateRefusal() const
{
    // Only a running research finishes early, in the tutorial too: the free tutorial finish must
    // never complete an unstarted research or one that may not be finished early at all.
    if (!IsInProgress() || IsNeverFinishedEarly())
        return Refusal::Silent();
    if (IsTutorialFinished() && !CanBeAccelerated())
        return Refusal::Silent();
    return std::nullopt;
}

bool Research::Accelerate()
{
    if (Refuse(AccelerateRefusal()))
        return false;
    // Gems are charged before the stamp moves, because the cost is worked out from the time left
    // and would be gone afterwards.
    if (IsTutorialFinished())
        GameManager::Pocket().Premium().Spend(static_cast<double>(CurrentAccelerationCost()));
    // A start at 1 lies far in the past yet is still above 0, which would read as not started.
    InventionStartTimestamp = 1;
    EvaluateFinish();
    return true;
}

bool Research::IsAbleToBeSkippedWithTicket() const
{
    Player* player = GameManager::Player();
    const Config* config = GameManager::Config();
    if (!player || !config)
        return false;
    // A ticket finishes the research as a start would begin it, so the requirements hold here too,
    // and what may never be finished early (the last age) cannot be skipped either.
    return !IsInvented() && !IsInProgress() && !IsNeverFinishedEarly() && Requirements.IsUnlocked()
        && SecondsLeft() < TICKET_SKIP_MAX_SECONDS && GameManager::Pocket().Jules().IsEnough(GetInventionCost())
        && player->GetInventory().IsEnough(config->TicketItemId, 1);
}

Refused Research::SkipWithTicketRefusal() const
{
    if (!IsAbleToBeSkippedWithTicket())
        return Refusal::Silent();
    return std::nullopt;
}

void Research::InstantByTicket()
{
    if (Refuse(SkipWithTicketRefusal()))
        return;
    // The ticket replaces the waiting, not the price: the Jules cost is paid as well.
    GameManager::Pocket().Jules().Spend(GetInventionCost());
    // The player and the configuration are used without a check because
    // IsAbleToBeSkippedWithTicket, behind the refusal above, already required both.
    GameManager::Player()->GetInventory().Spend(GameManager::Config()->TicketItemId, 1);
    InventionStartTimestamp = 1;
    EvaluateFinish();
}

// Shortens a running research by moving its start back: a start of 10000 with a cut of 1800
// becomes 8200, so 1800 fewer seconds are left. It does not apply the effects itself, even when
// the cut uses up the remaining time.
void Research::AdWasViewed(bool result)
{
    if (!result || !IsStarted() || IsInvented())
        return;
    const Config* config = GameManager::Config();
    const double cut = config ? config->ResearchWatchAdSecondsValue : 1800;
    // Kept above 0: a start moved to 0 or before would read as "not started" and lose the research.
    InventionStartTimestamp = std::max(1.0, InventionStartTimestamp - cut);
}

// Returns the research to unstarted without giving back the Jules. The old calculated duration
// stays but is overwritten by the next Start.
void Research::CancelResearch()
{
    if (IsInProgress())
        InventionStartTimestamp = 0;
}

bool Research::EvaluateSpecieId()
{
    // A species id of 0 means the research unlocks none.
    if (!IsInvented() || HaveAddedSpecieId || SpecieIdToUnlock == 0)
        return false;
    Player* player = GameManager::Player();
    // The flag is still unset here, so the unlock is tried again once there is a player.
    if (!player)
        return false;
    player->UnlockSpecie(SpecieIdToUnlock);
    HaveAddedSpecieId = true;
    return true;
}

bool Research::EvaluateIncomeObjectModifier()
{
    if (!IsInvented() || HaveAddedModifier || IncomeObjectTargetId <= 0)
        return false;
    auto object = FindTarget(IncomeObjectTargetId);
    if (!object)
        return false;
    // The flag guards a multiplication that accumulates: a multiplier of 2 takes a modifier of 3
    // to 6, and a second run would make it 12.
    HaveAddedModifier = true;
    // A multiplier below 1 is not applied, but the research still counts as handled and is
    // recorded for the run below.
    if (IncomeObjectMultiplier >= 1)
        object->CurrentIncomeModifier *= IncomeObjectMultiplier;
    if (IterationData* run = GameManager::IterationData())
        run->SetAsLastResearchForIncomeObject(IncomeObjectTargetId, Id);
    return true;
}

bool Research::EvaluateAutomaticCreation()
{
    if (!IsInvented() || HaveAddedAutomaticCreation || !IncomeTargetWillBeAutomaticalyCreated
        || IncomeObjectTargetId <= 0)
        return false;
    auto object = FindTarget(IncomeObjectTargetId);
    if (!object)
        return false;
    HaveAddedAutomaticCreation = true;
    object->IsAutomaticalyCreated = true;
    // Stamped with the moment of evaluation, not the moment the invention ended.
    object->LastCreationTimestamp = Timer::Timestamp();
    return true;
}

bool Research::EvaluateDailyTaskFinish()
{
    if (!IsInvented() || IsDTMarked)
        return false;
    Player* player = GameManager::Player();
    if (!player)
        return false;
    // Marked before counting, so one research adds a single step to the daily task and to the
    // player's total.
    IsDTMarked = true;
    player->IncrementDailyTaskProgress(TaskType::Research, 1);
    player->NumberOfResearches = SafeMath::SaturatingAdd<std::uint64_t>(player->NumberOfResearches, 1);
    return true;
}

bool Research::EvaluateFinish()
{
    bool applied = EvaluateSpecieId();
    // The call stands left of the "or" on purpose: the other way round, an earlier success would
    // skip the remaining effects.
    applied = EvaluateIncomeObjectModifier() || applied;
    applied = EvaluateAutomaticCreation() || applied;
    applied = EvaluateDailyTaskFinish() || applied;
    // Raised only when something was applied, so repeated calls on a finished research stay quiet.
    // Both events come after all the changes, and both empty the pocket's income caches.
    if (applied) {
        GameManager::EventManager().OnResearchesStateChanged.Invoke();
        GameManager::EventManager().OnIncomeStateChanged.Invoke();
    }
    return applied;
}

// Takes over the definition from newer game data and leaves the progress alone: the start stamp,
// the fixed duration and the flags of applied effects. A changed multiplier is therefore not
// applied again to a research whose flag is set.
void Research::Update(const Research* model)
{
    if (!model) {
        LogicLog::Error("Given model to update is null for Research");
        return;
    }
    // A model of another research is ignored without a log line.
    if (model->Id != Id)
        return;
    Name = model->Name;
    Description = model->Description;
    InventionCost = model->InventionCost;
    InventionTime = model->InventionTime;
    Requirements = model->Requirements;
    IncomeObjectMultiplier = model->IncomeObjectMultiplier;
    IncomeObjectTargetId = model->IncomeObjectTargetId;
    IncomeObjectName = model->IncomeObjectName;
    IncomeObjectDescription = model->IncomeObjectDescription;
    GraphicId = model->GraphicId;
    SpecieIdToUnlock = model->SpecieIdToUnlock;
    IncomeTargetWillBeAutomaticalyCreated = model->IncomeTargetWillBeAutomaticalyCreated;
}

std::string Research::GetName() const
{
    ILanguage* language = GameManager::Language();
    return language ? language->Get(Name) : Name;
}

bool Research::TryGetRequiredResearch(int& id) const
{
    id = 0;
    const auto& required = Requirements.RequiredResearches;
    if (required.empty())
        return false;
    // The answer holds a single id, so several requirements are logged and answered as false with
    // id 0, as if there were none.
    if (required.size() > 1) {
        LogicLog::Error("Research: " + Name + ", got more then one required research");
        return false;
    }
    id = required.front();
    return true;
}

std::optional<std::string> Research::GetUnlockedResearchInfo() const
{
    // None means that no research depends on this one; an empty text means that some do, but none
    // of them meets its level requirement yet.
    if (_dependentResearchs.empty())
        return std::nullopt;
    std::string info;
    for (int id : _dependentResearchs) {
        auto dependent = GameManager::Researches().GetById(id);
        if (dependent && dependent->Requirements.IsMeetingMinimumLevelRequirement())
            info += dependent->GetName() + "\n";
    }
    return info;
}

// Orders by invention cost, with null before any research. Two different researches of equal cost
// compare as 0, so 0 does not mean the same research.
int Research::CompareTo(const Research* other) const
{
    if (other == this)
        return 0;
    if (!other)
        return 1;
    const double mine = GetInventionCost();
    const double theirs = other->GetInventionCost();
    return mine < theirs ? -1 : (theirs < mine ? 1 : 0);
}

} // namespace QuorlinLogic
