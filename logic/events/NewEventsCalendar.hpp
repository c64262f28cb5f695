#pragma once
// The events calendar as the server sends it (the response envelope's "eventsCalendar": the list
// of scheduled events in the server's order) and its entries. Times are seconds since the Unix
// epoch in server time (QuorlinLogic::Timer::ServerTimestamp); both ends of an event are
// inclusive.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/data/DataObject.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class EventCollectingCollectedElement;
class NewEvents;

struct CalendarEventModel {
    int Id = 0; // the event's id, the same number as its definition's
    double StartTs = 0;
    double EndTs = 0;

    HARROWBY_JSON_FIELDS(Id, StartTs, EndTs);
};

using CalendarModel = std::vector<std::shared_ptr<CalendarEventModel>>;

class CalendarEvent : public Harrowby::Networking::DataObject<CalendarEventModel> {
public:
    // How far ahead (seconds from the start of the current day) an event can be entered.
    static constexpr double ENTRY_HORIZON_SECONDS = 604800.0;

    explicit CalendarEvent(std::shared_ptr<CalendarEventModel> model);

    int Id() const;
    double StartTimestamp() const;
    double EndTimestamp() const;

    // start <= server now.
    bool IsStarted() const;
    // end <= server now.
    bool IsFinished() const;
    // start <= server now <= end.
    bool IsActive() const;
    // Active, or starting no later than seven days after the start of the current day. There is no
    // bound on the end: an event that has ended passes too.
    bool IsAbleToBeEntered() const;
    // Whole seconds until the start or the end on the server clock: the ceiling, never below 0.
    int SecondsToStart() const;
    int SecondsToEnd() const;

    // The calendar screen's order: by start, then end, then id, ascending. None sorts first (the
    // answer is 1).
    int CompareTo(const CalendarEvent* other) const;

    // The player picked up a collectable element of the older collecting form. An element of
    // another event answers false at once and sends nothing; otherwise the collection is reported
    // and `result` gets true when the answer is Ok, false otherwise (no answer, another status, an
    // answer dropped by a server alert), once.
    void CollectElement(const EventCollectingCollectedElement& element, std::function<void(bool)> result) const;
};

class NewEventsCalendar : public Harrowby::Networking::DataObject<CalendarModel> {
public:
    // Starts over an empty list; `registry` filters the entries to the events it knows.
    explicit NewEventsCalendar(NewEvents& registry);

    // An entry per calendar record whose id is a registered event, in calendar order; made on first
    // use after a refresh (records of unknown events are left out silently).
    const std::vector<std::shared_ptr<CalendarEvent>>& Events();
    // New lists of the entries that pass CalendarEvent::IsAbleToBeEntered, in calendar order. Both
    // apply the same test: ActiveEvents also holds coming and ended events (callers that need
    // running events test Event::IsActive). Each call replaces the stored last result.
    std::vector<std::shared_ptr<CalendarEvent>> ActiveEvents();
    std::vector<std::shared_ptr<CalendarEvent>> EventAbleToBeEntered();
    // The first entry of Events with that id, or none.
    std::shared_ptr<CalendarEvent> GetEvent(int id);

protected:
    // Drops the derived lists, tells the registry (whose events drop their cached entries) and
    // logs "Events Calendar Refresh" with the new calendar.
    void OnDataRefreshed() override;

private:
    std::vector<std::shared_ptr<CalendarEvent>> Enterable();

    NewEvents& _registry;
    std::optional<std::vector<std::shared_ptr<CalendarEvent>>> _events;
    std::vector<std::shared_ptr<CalendarEvent>> _activeEvents;
    std::vector<std::shared_ptr<CalendarEvent>> _eventsAbleToBeEntered;
};

} // namespace QuorlinLogic
