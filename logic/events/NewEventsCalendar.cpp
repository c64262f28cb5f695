/*
 * Wraps the server's calendar records in entries that compare their times with the server clock,
 * and keeps the lists derived from them. NewEventsCalendar::Events builds the entries on demand
 * through the registry's filter; Enterable and GetEvent go through it, so a lookup may be what
 * triggers the build. New data ends in OnDataRefreshed, which throws away the derived state here
 * and in the registry's events, and the next read builds afresh.
 */
#include "logic/events/NewEventsCalendar.hpp"

#include <utility>

#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/EventCollecting.hpp"
#include "logic/events/EventRequests.hpp"
#include "logic/events/NewEvents.hpp"

namespace QuorlinLogic {

CalendarEvent::CalendarEvent(std::shared_ptr<CalendarEventModel> model)
    : DataObject(std::move(model))
{ }

// An entry without data reads as id 0 with both times 0.
int CalendarEvent::Id() const
{
    return Data() ? Data()->Id : 0;
}

double CalendarEvent::StartTimestamp() const
{
    return Data() ? Data()->StartTs : 0;
}

double CalendarEvent::EndTimestamp() const
{
    return Data() ? Data()->EndTs : 0;
}

bool CalendarEvent::IsStarted() const
{
    return StartTimestamp() <= Timer::ServerTimestamp();
}

// Not the opposite of IsActive: with an end of 100 and a server time of 100 both are true.
bool CalendarEvent::IsFinished() const
{
    return EndTimestamp() <= Timer::ServerTimestamp();
}

bool CalendarEvent::IsActive() const
{
    const double now = Timer::ServerTimestamp();
    return StartTimestamp() <= now && now <= EndTimestamp();
}

bool CalendarEvent::IsAbleToBeEntered() const
{
    // With a day starting at 864000, the latest coming start that passes is 1468800.
    return IsActive() || StartTimestamp() <= Timer::DayTimestamp() + ENTRY_HORIZON_SECONDS;
}

int CalendarEvent::SecondsToStart() const
{
    return Timer::GetSecondsLeft(StartTimestamp(), true);
}

int CalendarEvent::SecondsToEnd() const
{
    return Timer::GetSecondsLeft(EndTimestamp(), true);
}

int CalendarEvent::CompareTo(const CalendarEvent* other) const
{
    if (!other)
        return 1;
    auto order = [](auto a, auto b) { return a < b ? -1 : (b < a ? 1 : 0); };
    // A nonzero order decides at once and a tie falls through to the next key: equal starts with
    // ends 300 and 200 give 1.
    if (int start = order(StartTimestamp(), other->StartTimestamp()))
        return start;
    if (int end = order(EndTimestamp(), other->EndTimestamp()))
        return end;
    return order(Id(), other->Id());
}

void CalendarEvent::CollectElement(
    const EventCollectingCollectedElement& element, std::function<void(bool)> result) const
{
    if (element.EventId() != Id()) {
        if (result)
            result(false);
        return;
    }
    // The handler captures the callback and not this entry, so the entry may be gone by the time
    // the answer arrives.
    EventRequests::ReportEventItemCollection(Id(), [result = std::move(result)](const RequestResponse* response, bool) {
        if (result)
            result(response && response->IsOk());
    });
}

NewEventsCalendar::NewEventsCalendar(NewEvents& registry)
    : DataObject(std::make_shared<CalendarModel>())
    , _registry(registry)
{ }

const std::vector<std::shared_ptr<CalendarEvent>>& NewEventsCalendar::Events()
{
    // The optional tells a list not yet built from one built empty, so a calendar without known
    // events is filtered once and not at each call. The returned reference holds until the next
    // refresh resets the list.
    if (!_events) {
        _events.emplace();
        if (Data()) {
            _events->reserve(Data()->size());
            for (const std::shared_ptr<CalendarEventModel>& record : *Data())
                if (record && _registry.GetEventById(record->Id, false))
                    _events->push_back(std::make_shared<CalendarEvent>(record));
        }
    }
    return *_events;
}

std::vector<std::shared_ptr<CalendarEvent>> NewEventsCalendar::Enterable()
{
    std::vector<std::shared_ptr<CalendarEvent>> entries;
    for (const std::shared_ptr<CalendarEvent>& entry : Events())
        if (entry->IsAbleToBeEntered())
            entries.push_back(entry);
    return entries;
}

std::vector<std::shared_ptr<CalendarEvent>> NewEventsCalendar::ActiveEvents()
{
    _activeEvents = Enterable();
    return _activeEvents;
}

std::vector<std::shared_ptr<CalendarEvent>> NewEventsCalendar::EventAbleToBeEntered()
{
    _eventsAbleToBeEntered = Enterable();
    return _eventsAbleToBeEntered;
}

std::shared_ptr<CalendarEvent> NewEventsCalendar::GetEvent(int id)
{
    for (const std::shared_ptr<CalendarEvent>& entry : Events())
        if (entry->Id() == id)
            return entry;
    return nullptr;
}

void NewEventsCalendar::OnDataRefreshed()
{
    // The old list goes before the registry is told, so an event that looks up its entry after the
    // drop gets one made from the new data.
    _events.reset();
    _activeEvents.clear();
    _eventsAbleToBeEntered.clear();
    _registry.DropCalendarEntries();
    const Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    Harrowby::Log::Info(
        "Events Calendar Refresh " + (Data() && serializer ? serializer->Serialize(*Data(), false) : "null"));
}

} // namespace QuorlinLogic
