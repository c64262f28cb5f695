#pragma once
// A research of the save ("Researches") with its state: not started (InventionStartTimestamp 0 or
// less), in progress, or invented once its time has run out on the logic clock. Its completion
// effects (species unlock, income multiplier, automatic creation, daily task) are applied once
// each, guarded by their flags, at the first evaluation after the end time.
#include <cstdint>
#include <optional>
#include <set>
#include <string>

#include "logic/core/Refusal.hpp"
#include "logic/items/Requirements.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Research {
public:
    // The shortest duration a research can get, whatever the skills cut.
    static constexpr double MINIMUM_INVENTION_TIME = 2.0;
    // A research whose duration is below this many seconds can be skipped with a ticket.
    static constexpr double TICKET_SKIP_MAX_SECONDS = 5.0;

    virtual ~Research() = default;

    int Id = 0; // ids 0 and below are not loaded
    int IncomeObjectTargetId = 0; // 0 or less for none
    bool IncomeTargetWillBeAutomaticalyCreated = false;
    double IncomeObjectMultiplier = 0; // applied only when at least 1
    std::string IncomeObjectName;
    std::string IncomeObjectDescription;
    int GraphicId = 0;
    int SpecieIdToUnlock = 0;
    int AmountOfSecondsTillPurchase = 0;
    std::string Name;
    std::string Description;
    double InventionCost = 0; // Jules
    double InventionTime = 0; // seconds
    bool HaveAddedModifier = false;
    bool HaveAddedAutomaticCreation = false;
    bool HaveAddedSpecieId = false;
    bool IsDTMarked = false;
    QuorlinLogic::Requirements Requirements; // conditions to start it
    double CalculatedInventionTime = 0; // the duration fixed at start
    double InventionStartTimestamp = 0; // 0 or less when not started

    HARROWBY_JSON_FIELDS(Id, IncomeObjectTargetId, IncomeTargetWillBeAutomaticalyCreated, IncomeObjectMultiplier,
        IncomeObjectName, IncomeObjectDescription, GraphicId, SpecieIdToUnlock, AmountOfSecondsTillPurchase, Name,
        Description, InventionCost, InventionTime, HaveAddedModifier, HaveAddedAutomaticCreation, HaveAddedSpecieId,
        IsDTMarked, Requirements, CalculatedInventionTime, InventionStartTimestamp);
    // IsInvented is written after the fields for the readers of the save; it is never read back.
    HARROWBY_JSON_DESCRIBE(self, visitor)
    {
        HarrowbyJsonFields(self, visitor);
        visitor.ReadOnly("IsInvented", [&] { return self.IsInvented(); });
    }

    // State.
    bool IsStarted() const { return InventionStartTimestamp > 0; }
    // Started, and its invention time has run out on the logic clock.
    bool IsInvented() const;
    bool IsInProgress() const { return IsStarted() && !IsInvented(); }
    // The same answers at a moment read once by a caller asking about many researches.
    bool IsInventedAt(double now) const
    {
        return InventionStartTimestamp > 0 && InventionStartTimestamp + CalculatedInventionTime - now < 0;
    }
    bool IsInProgressAt(double now) const { return IsStarted() && !IsInventedAt(now); }
    // Whether EvaluateFinish would apply anything at that moment (or look for a target it names):
    // invented with a completion effect not yet applied. A research without one is left alone by
    // EvaluateFinish.
    bool HasCompletionDueAt(double now) const
    {
        return IsInventedAt(now)
            && (!IsDTMarked || (!HaveAddedSpecieId && SpecieIdToUnlock != 0)
                || (!HaveAddedModifier && IncomeObjectTargetId > 0)
                || (!HaveAddedAutomaticCreation && IncomeTargetWillBeAutomaticalyCreated && IncomeObjectTargetId > 0));
    }
    // Not invented and its requirements are met (a research in progress counts).
    bool IsAbleToBeResearched() const;
    // Not started: the duration it would get; started: the time left (not below 0).
    double SecondsLeft() const;
    // The elapsed share of the fixed duration: 0 when not started, 1 when under 1 ms remains.
    float GetProgress() const;

    // Prices.
    virtual double GetInventionCost() const { return InventionCost; }
    // Gems to finish it now: 0 when invented, else the price of the whole seconds left.
    std::int64_t CurrentAccelerationCost() const;

    // Actions. Each checks before anything is spent and answers false (or does nothing) when
    // refused.
    bool Start();
    // Finishes it now; gems once the tutorial is finished, free before. Only a research in
    // progress can be finished early, in the tutorial too.
    bool Accelerate();
    // Not started, requirements met, shorter than TICKET_SKIP_MAX_SECONDS, the price in Jules and a
    // ticket item at hand.
    bool IsAbleToBeSkippedWithTicket() const;
    // Finishes a short, unstarted research for its price and one ticket item.
    void InstantByTicket();
    // A watched rewarded video moves the start back by the configured seconds.
    void AdWasViewed(bool result);
    // Stops it; the Jules are not returned.
    void CancelResearch();

    virtual bool InventCanBeStarted() const;
    // Whether the requirements and the state allow a start, before the manager: InventCanBeStarted
    // less the manager's checks, for a caller that made those once for many researches.
    bool IsFreeToStart() const;
    virtual bool CanBeAccelerated() const;

    // Why Start, Accelerate or InstantByTicket would refuse now; none when it would happen. The
    // research actions refuse without an alert, so every refusal here is silent.
    Refused StartRefusal() const;
    Refused AccelerateRefusal() const;
    Refused SkipWithTicketRefusal() const;

    // Completion: applies what is due and answers whether anything was applied.
    virtual bool EvaluateFinish();
    bool EvaluateSpecieId();
    bool EvaluateIncomeObjectModifier();
    bool EvaluateAutomaticCreation();
    bool EvaluateDailyTaskFinish();

    // Takes the game data's values of the same id; the progress fields stay.
    virtual void Update(const Research* model);

    // The localised name; the key itself while no language is registered.
    std::string GetName() const;
    // The single research its requirements name; false (id 0) for none or more than one.
    bool TryGetRequiredResearch(int& id) const;
    void InsertUnlockedResearch(int id) { _dependentResearchs.insert(id); }
    void ClearUnlockedResearches() { _dependentResearchs.clear(); }
    // The names of the dependent researches whose level requirement is met, one a line; none when
    // no research depends on this one.
    std::optional<std::string> GetUnlockedResearchInfo() const;
    // Below 0 when this one sorts first: by price, cheapest first; any research after none.
    virtual int CompareTo(const Research* other) const;

protected:
    // The duration a start now would fix: the time less the skills cut, not below 2 s.
    double DurationAtStart() const;
    // Whether an early finish must be refused whatever the tutorial says.
    virtual bool IsNeverFinishedEarly() const { return false; }

private:
    std::set<int> _dependentResearchs;
};

} // namespace QuorlinLogic
