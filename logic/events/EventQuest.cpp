/*
 * Works out a quest's progress, its description and whether it can be claimed, and sends the
 * claim. EventQuestRequirement pairs the quest's targets with the player's counters, both in the
 * same record type, so one table of member pointers serves the mean, the sums and the text. The
 * player's side is fetched through the registry on each use, since a refresh of the events
 * progress discards the wrappers it comes from. EventQuest reads locked and claimed from that same
 * progress. A claim changes no local list: it sets a flag shared by the quests, blocks input, and
 * undoes both when the request settles.
 */
#include "logic/events/EventQuest.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/localisation/CompositeFormat.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventRequests.hpp"
#include "logic/events/EventsProgress.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/BackendReward.hpp"

namespace QuorlinLogic {
namespace {

using Model = EventQuestRequirementModel;

// The nine whole counters in their fixed order (experience, a double, comes first of all ten).
struct WholeCounter {
    // A pointer to member, so that one entry reads the same counter from the targets and from the
    // player's progress.
    int Model::*Field;
    const char* Key;
};
// GetProgress, Value, ReqValue and ToString walk this table, so a new whole counter takes part in
// them once it has an entry here. The order of the entries is the order of the lines in ToString.
constexpr std::array<WholeCounter, 9> WHOLE_COUNTERS = {{
    {&Model::CollectedExpPots, "EVENT_REQUIREMENT_COLLECTED_XP_POTS"},
    {&Model::CollectedStaminaPots, "EVENT_REQUIREMENT_COLLECTED_STAMINA_POTS"},
    {&Model::UsedStamina, "EVENT_REQUIREMENT_USED_STAMINA"},
    {&Model::EnhanceTries, "EVENT_REQUIREMENT_ENHANCE_TRIES"},
    {&Model::DonateGuild, "EVENT_REQUIREMENT_DONATE_GUILD"},
    {&Model::CraftedEnhanceStones, "EVENT_REQUIREMENT_CRAFTED_ENHANCE_STONES"},
    {&Model::ClaimedDailyTasks, "EVENT_REQUIREMENT_CLAIM_DAILY_TASKS_MILESTONES"},
    {&Model::CollectedPartyPoints, "EVENT_REQUIREMENT_COLLECT_PARTY_POINTS"},
    {&Model::ClaimedPartyMilestones, "EVENT_REQUIREMENT_CLAIM_PARTY_MILESTONES"},
}};
constexpr const char* XP_KEY = "EVENT_REQUIREMENT_GAINED_XP";

// A whole number with a comma between groups of thousands; halves round to even.
std::string WithThousandsSeparators(double value)
{
    // Infinity and NaN have no digits to group, so they go out as std::to_string writes them.
    if (!std::isfinite(value))
        return std::to_string(value);
    // The largest double has 309 digits before the point, so 400 characters hold it with sign and
    // terminator.
    char digits[400];
    std::snprintf(digits, sizeof(digits), "%.0f", std::nearbyint(value));
    std::string text(digits);
    // Keeps the sign out of the grouping: "-123456" becomes "-123,456" and not "-,123,456".
    const std::size_t first = text[0] == '-' ? 1 : 0;
    // Works from the right, so an insertion shifts only digits already grouped and i stays valid:
    // 1234567 gets a comma at 4, then at 1, giving 1,234,567.
    for (std::size_t i = text.size(); i > first + 3; i -= 3)
        text.insert(i - 3, ",");
    return text;
}

std::string ColouredLine(const std::string& text, bool met)
{
    const char* format
        = met ? EventQuestRequirement::REQ_MET_COLOR_FORMAT : EventQuestRequirement::REQ_NOT_MET_COLOR_FORMAT;
    std::optional<std::string> coloured = Harrowby::CompositeFormat::Format(format, {text});
    // If formatting gives no result, the line is kept without its colour.
    return (coloured ? *coloured : text) + "\n";
}

} // namespace

// Set by Claim and cleared by the callback of that claim; until the callback runs, claims of other
// quests are refused too.
bool EventQuest::_isClaiming = false;

EventQuestRequirement::EventQuestRequirement(
    int eventId, std::shared_ptr<EventQuestRequirementModel> targets, NewEvents& registry)
    : DataObject(std::move(targets))
    , _eventId(eventId)
    , _registry(registry)
{ }

const std::shared_ptr<EventQuestRequirementModel>& EventQuestRequirement::Progress() const
{
    // The return type is a reference, so the empty case needs an object that outlives the call.
    static const std::shared_ptr<EventQuestRequirementModel> none;
    const std::shared_ptr<EventProgress>& progress = _registry.EventsProgress.GetById(_eventId);
    return progress ? progress->QuestsProgress() : none;
}

float EventQuestRequirement::GetProgress(double value, double max)
{
    // Divides before narrowing to float, so large experience values keep double precision in the
    // ratio. 150 of 100 gives 1.5 and is held to 1.
    return std::clamp(static_cast<float>(value / max), 0.0f, 1.0f);
}

float EventQuestRequirement::GetProgress(int value, int max)
{
    return std::clamp(static_cast<float>(value) / static_cast<float>(max), 0.0f, 1.0f);
}

float EventQuestRequirement::GetProgress() const
{
    const Model* targets = Data().get();
    const Model* progress = Progress().get();
    float sum = 0.0f;
    int count = 0;
    if (targets) {
        if (targets->XpToGainWithinEvent > 0) {
            // Without a progress record the counter adds 0 but is still counted, so the result is
            // 0 without the error below.
            sum += progress ? GetProgress(progress->XpToGainWithinEvent, targets->XpToGainWithinEvent) : 0.0f;
            ++count;
        }
        for (const WholeCounter& counter : WHOLE_COUNTERS) {
            const int target = targets->*counter.Field;
            if (target > 0) {
                sum += progress ? GetProgress(progress->*counter.Field, target) : 0.0f;
                ++count;
            }
        }
    }
    // Reached without a target record too. The 0 keeps such a quest below the threshold of
    // IsAbleToBeClaimed.
    if (count == 0) {
        LogicLog::Error("NO REQUIREMENT GIVEN IN QUEST REQUIREMENT!!!!!");
        return 0.0f;
    }
    // With targets of 100 stamina and 10 enhance tries, and a player at 50 and 10, this is (0.5 +
    // 1) / 2 = 0.75.
    return sum / static_cast<float>(count);
}

// Defines one getter per counter. The type of the field picks the GetProgress overload: experience
// is a double and takes the double form, the others take the integer form.
#define QUORLIN_EVENT_COUNTER_PROGRESS(Method, Field)                                                                  \
    float EventQuestRequirement::Method() const                                                                        \
    {                                                                                                                  \
        const Model* progress = Progress().get();                                                                      \
        return progress && Data() ? GetProgress(progress->Field, Data()->Field) : 0.0f;                                \
    }
QUORLIN_EVENT_COUNTER_PROGRESS(GetXpProgress, XpToGainWithinEvent)
QUORLIN_EVENT_COUNTER_PROGRESS(GetCollectedExpPotsProgress, CollectedExpPots)
QUORLIN_EVENT_COUNTER_PROGRESS(GetCollectedStaminaPotsProgress, CollectedStaminaPots)
QUORLIN_EVENT_COUNTER_PROGRESS(GetUsedStaminaProgress, UsedStamina)
QUORLIN_EVENT_COUNTER_PROGRESS(GetEnhanceTriesProgress, EnhanceTries)
QUORLIN_EVENT_COUNTER_PROGRESS(GetDonateGuildProgress, DonateGuild)
QUORLIN_EVENT_COUNTER_PROGRESS(GetCraftedStonesProgress, CraftedEnhanceStones)
QUORLIN_EVENT_COUNTER_PROGRESS(GetClaimedDailyTasksProgress, ClaimedDailyTasks)
QUORLIN_EVENT_COUNTER_PROGRESS(GetCollectedPartyPointsProgress, CollectedPartyPoints)
QUORLIN_EVENT_COUNTER_PROGRESS(GetClaimedPartyMilestonesProgress, ClaimedPartyMilestones)
#undef QUORLIN_EVENT_COUNTER_PROGRESS

double EventQuestRequirement::Value() const
{
    const Model* targets = Data().get();
    const Model* progress = Progress().get();
    if (!targets || !progress)
        return 0;
    // Counters without a target are left out, as they add nothing to ReqValue either. The sum is
    // not clamped per counter: 150 and 0 against targets of 100 and 10 give 150 of 110, while
    // GetProgress gives 0.5.
    double value = targets->XpToGainWithinEvent > 0 ? progress->XpToGainWithinEvent : 0;
    for (const WholeCounter& counter : WHOLE_COUNTERS)
        if (targets->*counter.Field > 0)
            value += progress->*counter.Field;
    return value;
}

double EventQuestRequirement::ReqValue() const
{
    const Model* targets = Data().get();
    if (!targets)
        return 0;
    // Summed as a double, so several large int targets cannot overflow.
    double value = targets->XpToGainWithinEvent;
    for (const WholeCounter& counter : WHOLE_COUNTERS)
        value += targets->*counter.Field;
    return value;
}

std::string EventQuestRequirement::ToString() const
{
    const Model* targets = Data().get();
    if (!targets)
        return {};
    const Model* progress = Progress().get();
    std::string text;
    if (targets->XpToGainWithinEvent > 0) {
        const std::string line
            = Harrowby::LanguageDictionary::Get(XP_KEY, {WithThousandsSeparators(targets->XpToGainWithinEvent)});
        // Compares the unrounded target: 999.5 is displayed as 1,000 but counts as met from 999.5
        // on.
        text += ColouredLine(line, progress && progress->XpToGainWithinEvent >= targets->XpToGainWithinEvent);
    }
    for (const WholeCounter& counter : WHOLE_COUNTERS) {
        const int target = targets->*counter.Field;
        if (target <= 0)
            continue;
        // Whole targets are written without separators: 10000 stays "10000".
        const std::string line = Harrowby::LanguageDictionary::Get(counter.Key, {std::to_string(target)});
        text += ColouredLine(line, progress && progress->*counter.Field >= target);
    }
    return text;
}

EventQuest::EventQuest(int eventId, std::shared_ptr<EventQuestModel> definition, NewEvents& registry)
    : DataObject(std::move(definition))
    , _eventId(eventId)
    , _registry(registry)
{ }

int EventQuest::Id() const
{
    return Data() ? Data()->Id : 0;
}

std::shared_ptr<Event> EventQuest::Event()
{
    // The weak pointer does not keep the event alive. Once the event is gone, or if it was not
    // found, the next call asks the registry again.
    std::shared_ptr<QuorlinLogic::Event> event = _event.lock();
    if (!event) {
        event = _registry.GetEventById(_eventId, true);
        _event = event;
    }
    return event;
}

EventQuestRequirement& EventQuest::Requirement()
{
    // The aliasing pointer made below addresses the Requirement member but co-owns the whole
    // definition, so the targets stay valid for as long as the requirement holds them.
    if (!_req) {
        // The requirement shares the definition's target record.
        std::shared_ptr<EventQuestRequirementModel> targets
            = Data() ? std::shared_ptr<EventQuestRequirementModel>(Data(), &Data()->Requirement) : nullptr;
        _req = std::make_unique<EventQuestRequirement>(_eventId, std::move(targets), _registry);
    }
    return *_req;
}

bool EventQuest::IsListedAsClaimed(int questId)
{
    const std::shared_ptr<EventProgress>& progress = _registry.EventsProgress.GetById(_eventId);
    // Without a progress record no quest counts as claimed, so a quest that requires another stays
    // locked.
    return progress && progress->IsQuestClaimed(questId);
}

bool EventQuest::IsUnlocked()
{
    const int required = Data() ? Data()->RequiredEventQuest : 0;
    // With a required quest of 12, the quest opens once 12 is in the claimed list; having 12's
    // targets met is not enough.
    return required <= 0 || IsListedAsClaimed(required);
}

bool EventQuest::IsClaimed()
{
    return IsListedAsClaimed(Id());
}

std::shared_ptr<BackendReward> EventQuest::Reward()
{
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    return event ? event->GetQuestReward(Id()) : nullptr;
}

bool EventQuest::IsAbleToBeClaimed()
{
    // The cheap tests come first, so a locked or claimed quest does not reach GetProgress and its
    // possible error. The threshold lets large targets pass slightly early: 99,995 of 100,000
    // gives 0.99995.
    return IsUnlocked() && !IsClaimed() && Requirement().GetProgress() > 0.9999f;
}

bool EventQuest::Claim()
{
    // Progress is not tested here; callers that need it ask IsAbleToBeClaimed.
    if (!IsUnlocked() || IsClaimed() || _isClaiming)
        return false;
    // Flag and blocker are set before the send because the callback releases them: a callback
    // running during the send would otherwise leave both on.
    _isClaiming = true;
    InputBlocker::Block();
    // The callback captures nothing and touches static state alone, so it may run after this quest
    // has been destroyed.
    EventRequests::ClaimEventQuest(Id(), _eventId, [](const RequestResponse* response, bool droppedByAlert) {
        _isClaiming = false;
        InputBlocker::Unblock();
        // A server alert was shown already; any other failure gets the quest's own alert.
        if (!droppedByAlert && (!response || !response->IsOk()))
            AlertManager::Show("ALERT_COULDNT_CLAIM_QUEST");
    });
    return true;
}

} // namespace QuorlinLogic
