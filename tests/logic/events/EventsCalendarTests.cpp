// The events calendar: the entry test and the running test at their bounds, countdowns and timer
// texts, the calendar screen's order, entries of unknown events, and what a refresh changes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "logic/core/ClientServices.hpp"
#include "logic/events/EventCollecting.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "logic/items/TextIcon.hpp"
#include "logic/support/EventsFixture.hpp"
#include "logic/support/LogCapture.hpp"

namespace QuorlinLogic::Testing {
namespace {

constexpr double DAY = 86400;

// Each test starts with events 1, 2 and 3 registered, so a calendar record with another id, such
// as 4 or 77, names an event the registry does not know until the test adds it.
class EventsCalendarTest : public EventsFixture {
protected:
    void SetUp() override
    {
        EventsFixture::SetUp();
        for (int id = 1; id <= 3; ++id)
            AddEvent(id);
        Register();
    }
};

TEST_F(EventsCalendarTest, EntryAndRunningTestsAtTheirBounds)
{
    // Now is 3600.5 s after the start of the day; the entry horizon is seven days after that start.
    const double toHorizon = 7 * DAY - (Now - MIDNIGHT);
    // StartIn and EndIn are seconds relative to now; negative values lie in the past.
    struct Case {
        const char* Name;
        double StartIn, EndIn;
        bool Started, Finished, Active, Enterable;
    };
    // With now 3600.5 s into the day, toHorizon is 604800 - 3600.5 = 601199.5 s: a start exactly
    // there can be entered, one a second later cannot. An end equal to now counts as finished and
    // still as active, so the two flags are not opposites.
    const Case cases[] = {
        {"starts now", 0, 100, true, false, true, true},
        {"ends now", -100, 0, true, true, true, true},
        {"runs", -100, 100, true, false, true, true},
        {"starts in three days", 3 * DAY, 4 * DAY, false, false, false, true},
        {"starts at the horizon", toHorizon, toHorizon + DAY, false, false, false, true},
        {"starts after the horizon", toHorizon + 1, toHorizon + DAY, false, false, false, false},
        {"ended yesterday", -2 * DAY, -DAY, true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetCalendar({{1, c.StartIn, c.EndIn}});
        // The entry is fetched again for each case, because a refresh replaces the entry objects
        // and a pointer from the previous case would keep the old times.
        std::shared_ptr<CalendarEvent> entry = Registry().NewEventsCalendar.GetEvent(1);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->IsStarted(), c.Started);
        EXPECT_EQ(entry->IsFinished(), c.Finished);
        EXPECT_EQ(entry->IsActive(), c.Active);
        EXPECT_EQ(entry->IsAbleToBeEntered(), c.Enterable);
        // The event has to give the same answer as its calendar entry.
        EXPECT_EQ(EventOf(1)->IsActive(), c.Active);
        // Both selections apply the entry test: coming and ended events are "active" there too.
        EXPECT_EQ(Registry().NewEventsCalendar.ActiveEvents().size(), c.Enterable ? 1u : 0u);
        EXPECT_EQ(Registry().NewEventsCalendar.EventAbleToBeEntered().size(), c.Enterable ? 1u : 0u);
    }
}

TEST_F(EventsCalendarTest, TheServerClockDecides)
{
    SetCalendar({{1, 50, 100}});
    EXPECT_FALSE(EventOf(1)->IsActive());
    // The clock moves 60 s on without a new calendar, which puts it 10 s past the start at 50. The
    // state therefore has to be worked out when asked, not stored at the refresh.
    Timer::UpdateServerTimestamp(Timer::CleanTimestamp() + 60);
    EXPECT_TRUE(EventOf(1)->IsActive());
}

TEST_F(EventsCalendarTest, CountdownsAndTimerTexts)
{
    UseEnglish();
    const std::string clock = IconStringGetter::GetIcon(TextIcon::Clock);
    struct Case {
        double StartIn, EndIn;
        int ToStart, ToEnd;
        std::string Text;
    };
    // Remaining time is rounded up to whole seconds and stops at 0: 89.2 becomes 90 and shows as
    // 1:30, 65.5 becomes 66 and shows as 1:06, and a start 10 s ago gives 0. At an end of exactly
    // now the text is already "Finished", although IsActive still holds at that instant.
    const Case cases[] = {
        {89.2, 200, 90, 200, clock + " Starts in 1:30"},
        {-10, 65.5, 0, 66, clock + " Ends in 1:06"},
        {-10, 0, 0, 0, "Finished"},
        {-100, -50, 0, 0, "Finished"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        SetCalendar({{1, c.StartIn, c.EndIn}});
        std::shared_ptr<CalendarEvent> entry = EventOf(1)->CalendarEvent();
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->SecondsToStart(), c.ToStart);
        EXPECT_EQ(entry->SecondsToEnd(), c.ToEnd);
        EXPECT_EQ(EventOf(1)->GetTimerText(), c.Text);
    }
    // A registered event the calendar does not list has finished and is not running.
    EXPECT_FALSE(EventOf(2)->CalendarEvent());
    EXPECT_FALSE(EventOf(2)->IsActive());
    EXPECT_EQ(EventOf(2)->GetTimerText(), "Finished");
}

TEST_F(EventsCalendarTest, EntriesSortByStartThenEndThenId)
{
    auto entry = [](int id, double start, double end) {
        return CalendarEvent(std::make_shared<CalendarEventModel>(CalendarEventModel{id, start, end}));
    };
    // Id 2 leaves room for a lower and a higher id. The cases that differ in time use id 1, which
    // by id alone would give 1, so their -1 results can come only from the times.
    const CalendarEvent a = entry(2, 10, 20);
    struct Case {
        CalendarEvent Other;
        int Expected;
    };
    const Case cases[] = {
        {entry(1, 11, 12), -1}, // earlier start first
        {entry(1, 9, 30), 1},
        {entry(1, 10, 21), -1}, // same start: earlier end first
        {entry(1, 10, 19), 1},
        {entry(3, 10, 20), -1}, // same times: lower id first
        {entry(1, 10, 20), 1},
        {entry(2, 10, 20), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Other.Id());
        EXPECT_EQ(a.CompareTo(&c.Other), c.Expected);
    }
    // A null counts as smaller than an entry, so the entry sorts after it.
    EXPECT_EQ(a.CompareTo(nullptr), 1);
}

TEST_F(EventsCalendarTest, RecordsOfUnknownEventsAreDroppedSilentlyAndTheOrderIsKept)
{
    // The capture is created before the refresh, so that it sees the lines the refresh writes.
    LogCapture log;
    // Of the four elements, 77 is not registered and one is null, which leaves 3 and 1. Sorting by
    // id would turn them round.
    SetCalendarJson(R"([{"Id":3,"StartTs":5,"EndTs":6},{"Id":77,"StartTs":1,"EndTs":2},null,
        {"Id":1,"StartTs":7,"EndTs":8}])");
    const auto& entries = Registry().NewEventsCalendar.Events();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0]->Id(), 3);
    EXPECT_EQ(entries[1]->Id(), 1);
    EXPECT_FALSE(Registry().NewEventsCalendar.GetEvent(77));
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Warning).empty());
    EXPECT_TRUE(log.Lines(Platform::LogLevel::Error).empty());
    EXPECT_TRUE(log.Contains(Platform::LogLevel::Info, "Events Calendar Refresh "));
}

TEST_F(EventsCalendarTest, ARefreshMakesEveryEventFollowTheNewTimes)
{
    SetCalendar({{1, -10, 100}});
    std::shared_ptr<Event> event = EventOf(1);
    ASSERT_TRUE(event->IsActive());
    // Holding the old entry keeps it alive through the refresh, so the new one cannot be given the
    // same address and the comparison of pointers below is meaningful.
    std::shared_ptr<CalendarEvent> old = event->CalendarEvent();

    SetCalendar({{1, 50, 100}});
    EXPECT_NE(event->CalendarEvent(), old);
    EXPECT_FALSE(event->IsActive());
    EXPECT_EQ(event->CalendarEvent()->SecondsToStart(), 50);

    // An empty list is a valid refresh: it takes the entry away from an event that had one.
    SetCalendarJson(R"([])");
    EXPECT_FALSE(event->CalendarEvent());
    EXPECT_FALSE(event->IsActive());
}

TEST_F(EventsCalendarTest, TheRegistryIsNotRebuiltByTheCalendarButFiltersItWhenRebuilt)
{
    SetCalendar({{1, -10, 100}, {4, -10, 100}});
    EXPECT_EQ(Registry().NewEventsCalendar.Events().size(), 1u);
    AddEvent(4);
    Register();
    // The entry list of this refresh stays; the next refresh lists the new event.
    EXPECT_EQ(Registry().NewEventsCalendar.Events().size(), 1u);
    // The same records are sent a second time; what differs is that event 4 is now registered when
    // they are filtered.
    SetCalendar({{1, -10, 100}, {4, -10, 100}});
    EXPECT_EQ(Registry().NewEventsCalendar.Events().size(), 2u);
    EXPECT_TRUE(EventOf(4)->IsActive());
}

TEST_F(EventsCalendarTest, AnElementOfAnotherEventIsRefusedWithoutARequest)
{
    SetCalendar({{1, -10, 100}});
    auto model = std::make_shared<EventCollectingCollectedElementModel>();
    model->EventId = 2;
    EventCollectingCollectedElement element(model);
    std::vector<bool> results;
    // The callback stores into a local vector that is compared right after the call, so the
    // refusal has to arrive before CollectElement returns, and exactly once.
    Registry().NewEventsCalendar.GetEvent(1)->CollectElement(element, [&](bool ok) { results.push_back(ok); });
    EXPECT_EQ(results, std::vector<bool>{false});
}

} // namespace
} // namespace QuorlinLogic::Testing
