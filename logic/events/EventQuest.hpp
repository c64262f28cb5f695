#pragma once
// The quests of a timed event. A quest states targets for one or more of ten counters; the server
// counts the player's progress in the same counters per event (EventProgress::QuestsProgress) and
// keeps the ids of the claimed quests. Quests hold no progress of their own: locked, claimed,
// progress and description are read from the events progress on every call. Claiming is a request
// to the server, whose answer grants the reward and brings the new claimed list.
#include <memory>
#include <string>

#include "engine/data/DataObject.hpp"
#include "logic/events/EventQuestModels.hpp"

namespace QuorlinLogic {

class BackendReward;
class Event;
class NewEvents;

class EventQuestRequirement : public Harrowby::Networking::DataObject<EventQuestRequirementModel> {
public:
    static constexpr const char* REQ_MET_COLOR_FORMAT = "<color=#113031FF>{0}</color>";
    static constexpr const char* REQ_NOT_MET_COLOR_FORMAT = "<color=#79212BFF>{0}</color>";

    // `targets` is the quest's target record.
    EventQuestRequirement(int eventId, std::shared_ptr<EventQuestRequirementModel> targets, NewEvents& registry);

    // The player's counters in the event; none without events progress or a record for the event.
    const std::shared_ptr<EventQuestRequirementModel>& Progress() const;

    // The mean of the clamped ratios of the counters that take part (target above 0), summed in
    // single precision: each counter weighs the same whatever its target. Without any target the
    // error "NO REQUIREMENT GIVEN IN QUEST REQUIREMENT!!!!!" and 0.
    float GetProgress() const;
    // The ratio of the player's counter to its target, 0..1; 0 without Progress.
    float GetXpProgress() const;
    float GetCollectedExpPotsProgress() const;
    float GetCollectedStaminaPotsProgress() const;
    float GetUsedStaminaProgress() const;
    float GetEnhanceTriesProgress() const;
    float GetDonateGuildProgress() const;
    float GetCraftedStonesProgress() const;
    float GetClaimedDailyTasksProgress() const;
    float GetCollectedPartyPointsProgress() const;
    float GetClaimedPartyMilestonesProgress() const;
    // value / max held to 0..1: the double form divides in double precision, the integer form as
    // floats. Callers pass targets above 0 only.
    static float GetProgress(double value, double max);
    static float GetProgress(int value, int max);

    // The sum of the player's counters that take part (0 without Progress): the progress bar's value.
    double Value() const;
    // The sum of all ten targets: the progress bar's maximum.
    double ReqValue() const;
    // One line per counter that takes part, in the fixed order, each ending with a line break: the
    // counter's localised description with the target (experience rounded half to even, with
    // thousands separators), coloured as met when the player's counter reached the target.
    std::string ToString() const;

private:
    int _eventId;
    NewEvents& _registry;
};

class EventQuest : public Harrowby::Networking::DataObject<EventQuestModel> {
public:
    EventQuest(int eventId, std::shared_ptr<EventQuestModel> definition, NewEvents& registry);

    int Id() const;
    int EventId() const { return _eventId; }
    // The quest's event from the registry (looked up with logging), kept once found.
    std::shared_ptr<QuorlinLogic::Event> Event();
    // The requirement over the definition's targets, made once.
    EventQuestRequirement& Requirement();

    // No required quest (0 or less), or the event's progress lists it as claimed.
    bool IsUnlocked();
    // The event's progress lists this quest as claimed.
    bool IsClaimed();
    // A new reward of the quest from its event's configuration; none without the event.
    std::shared_ptr<BackendReward> Reward();
    // Unlocked, not claimed, and the progress above 0.9999 (single precision).
    bool IsAbleToBeClaimed();
    // Asks the server to grant the quest. Nothing happens when it is locked or claimed, or while
    // any quest claim is under way. Otherwise the plain input blocker goes on and the claim is
    // sent; when it settles (an answer, none, or an answer dropped by a server alert) the shared
    // flag and the blocker are released, and no answer or a status other than 200 shows
    // "ALERT_COULDNT_CLAIM_QUEST". Answers whether a claim was sent.
    bool Claim();

    // True while any quest claim is under way (one value for the whole program).
    static bool IsClaiming() { return _isClaiming; }

private:
    bool IsListedAsClaimed(int questId);

    static bool _isClaiming;
    int _eventId;
    NewEvents& _registry;
    std::weak_ptr<QuorlinLogic::Event> _event;
    std::unique_ptr<EventQuestRequirement> _req;
};

} // namespace QuorlinLogic
