/*
 * Builds the event objects from the configuration and answers queries over them. RebuildRegistry
 * fills two views of the same objects, _events for lookup by id and _order for walks in
 * configuration order, so both must change together. The boost sum, the quest list and the
 * calendar drop walk _order and ask the events for their current state, so before a rebuild has
 * found a configuration they work on an empty list.
 */
#include "logic/events/NewEvents.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/Log.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/events/EventQuest.hpp"
#include "logic/events/EventRequests.hpp"
#include "logic/events/ExperienceEvent.hpp"

namespace QuorlinLogic {

// The calendar member receives this registry while _events and _order are not yet constructed, so
// its constructor may keep the reference but must not call through it.
NewEvents::NewEvents()
    : NewEventsCalendar(*this)
{ }

NewEvents::~NewEvents() = default;

Platform::Task NewEvents::RefreshEvents()
{
    RebuildRegistry();
    co_return;
}

void NewEvents::RebuildRegistry()
{
    _events.clear();
    _order.clear();
    _configuration = ConfigurationStore::EventsConfig();
    if (!_configuration)
        return;
    _order.reserve(_configuration->Events.size());
    for (const EventsMainConfig::EventConfigData& entry : _configuration->Events) {
        auto event = std::make_shared<Event>(entry.Id, entry.EventConfig, *this);
        // The map takes a copy of the pointer, which leaves the original free to be moved into
        // _order. Ids 5, 7, 5 leave two events in _order, the first 5 and the 7.
        if (!_events.emplace(entry.Id, event).second) {
            Harrowby::Log::Error(
                "Event id " + std::to_string(entry.Id) + " is configured twice; the second is left out");
            continue;
        }
        _order.push_back(std::move(event));
    }
}

std::shared_ptr<Event> NewEvents::GetEventById(int id, bool logIfNotExisiting) const
{
    auto found = _events.find(id);
    if (found != _events.end())
        return found->second;
    if (logIfNotExisiting)
        Harrowby::Log::Error("Didnt found backend event by id");
    return nullptr;
}

double NewEvents::GetAllExpBoostersFromAllEvents() const
{
    // Modifiers add up rather than multiply: active boosters of 0.5 and 0.25 give 0.75.
    double sum = 0;
    for (const std::shared_ptr<Event>& event : _order) {
        if (event->Kind() != EventModelType::ExperienceBooster || !event->IsActive())
            continue;
        if (std::shared_ptr<ExperienceEvent> booster = event->ExperienceEvent())
            sum += booster->Modifier();
    }
    return sum;
}

std::vector<std::shared_ptr<EventQuest>> NewEvents::GetQuests() const
{
    std::vector<Event*> running;
    running.reserve(_order.size());
    std::size_t most = 0;
    for (const std::shared_ptr<Event>& event : _order) {
        const EventBackendConfig* config = event->Config();
        if (config && config->IsQuestCollectable && event->IsActive()) {
            running.push_back(event.get());
            // Counts the event's quests whether active or not, so the sum is an upper bound for
            // the reserve below.
            most += event->Quests()->size();
        }
    }
    std::vector<std::shared_ptr<EventQuest>> quests;
    quests.reserve(most);
    for (Event* event : running)
        event->AppendActiveQuests(quests);
    // Each quest's progress is read once, then the list is ordered by it.
    std::vector<std::pair<float, std::size_t>> order;
    order.reserve(quests.size());
    for (std::size_t i = 0; i < quests.size(); ++i)
        order.emplace_back(quests[i]->Requirement().GetProgress(), i);
    std::stable_sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<std::shared_ptr<EventQuest>> sorted;
    sorted.reserve(quests.size());
    // Progress 0.2, 0.9, 0.9 gives the index order 1, 2, 0. Each index occurs once, so no pointer
    // is read after it was moved out.
    for (const auto& [progress, index] : order)
        sorted.push_back(std::move(quests[index]));
    return sorted;
}

void NewEvents::ClaimDailyQuestEventMilestone(int dailyMilestoneId, std::function<void(bool)> action) const
{
    EventRequests::ClaimDailyTaskMilestone(
        dailyMilestoneId, [action = std::move(action)](const RequestResponse* response, bool) {
            if (action)
                action(response && response->IsOk());
        });
}

void NewEvents::DropCalendarEntries()
{
    for (const std::shared_ptr<Event>& event : _order)
        event->DropCalendarEvent();
}

} // namespace QuorlinLogic
