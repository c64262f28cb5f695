#pragma once
// The registry of timed events. The client defines every event in its events configuration
// (EventsMainConfig, registered in the ConfigurationStore); the server schedules them: each response
// envelope may carry the events calendar and the progress of all events, which the request base
// hands to NewEventsCalendar and EventsProgress before the request's completion runs. The registry
// joins the two: RefreshEvents rebuilds one Event per configured entry (a loading step runs it
// after all start-up phases, at every load and reload).
//
// Owned by the backend facade (Backend::NewEvents) for the life of the process.
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "logic/events/EventsProgress.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "platform/tasks/Task.hpp"

namespace QuorlinLogic {

class Event;
class EventQuest;
struct EventsMainConfig;

class NewEvents {
public:
    NewEvents();
    ~NewEvents();
    NewEvents(const NewEvents&) = delete;
    NewEvents& operator=(const NewEvents&) = delete;

    // The calendar, created over an empty list.
    QuorlinLogic::NewEventsCalendar NewEventsCalendar;
    // The progress of all events, created with no record.
    QuorlinLogic::EventsProgress EventsProgress;
    // Event id to the server time at which the world screen last placed the event's collectable;
    // kept for the life of the process and written by the world screen.
    std::map<int, double> WorlSpawnTimestamps;

    // A frame-stepped task of one step that rebuilds the registry (RebuildRegistry).
    Platform::Task RefreshEvents();
    // Drops every event and makes one Event per entry of the registered events configuration, in
    // its order, under the entry's Id (a second entry with an Id already registered is left out with
    // an error). Without a configuration the registry stays empty. The calendar is not rebuilt: it
    // is filtered against the registry when its entries are next made.
    void RebuildRegistry();
    // The events configuration the registry was last rebuilt from (the registered one), or none.
    const EventsMainConfig* Configuration() const { return _configuration.get(); }

    // The registered event, or none (with the error "Didnt found backend event by id" when asked).
    std::shared_ptr<Event> GetEventById(int id, bool logIfNotExisiting) const;
    bool DoesEventConfigExist(int id) const { return GetEventById(id, false) != nullptr; }
    // The registered events in registry order.
    const std::vector<std::shared_ptr<Event>>& Events() const { return _order; }

    // The sum of the modifiers of the registered ExperienceBooster events that are active; 0 when
    // there is none.
    double GetAllExpBoostersFromAllEvents() const;
    bool IsAnyExpBoostEventAvaiable() const { return GetAllExpBoostersFromAllEvents() > 0; }
    // The active quests (neither claimed nor locked) of every active quest-collectable event, in
    // registry order, then sorted by progress, highest first (equal progress keeps that order).
    std::vector<std::shared_ptr<EventQuest>> GetQuests() const;
    // Claims the daily milestone through the events progress route: `action` gets true once when
    // the answer is Ok, false otherwise (no answer, another status, an answer dropped by a server
    // alert). It blocks no input itself.
    void ClaimDailyQuestEventMilestone(int dailyMilestoneId, std::function<void(bool)> action) const;

    // The calendar was refreshed: every event forgets its cached entry.
    void DropCalendarEntries();

private:
    std::shared_ptr<const EventsMainConfig> _configuration;
    std::unordered_map<int, std::shared_ptr<Event>> _events;
    std::vector<std::shared_ptr<Event>> _order;
};

} // namespace QuorlinLogic
