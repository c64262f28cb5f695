// The events calendar: bars placed on the time line by their dates, day labels in local time, rows
// hidden down to the minimum, and the list of enterable events that opens the event screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "client/ui/events/EventCalendar.hpp"
#include "client/ui/events/EventScreen.hpp"
#include "client/ui/kit/ControlsFixture.hpp"
#include "client/ui/main/ShellScreen.hpp"
#include "logic/core/Timer.hpp"
#include "logic/support/EventsFixture.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::Testing::EventsSetup;
constexpr double L = CALENDAR_DAY_SECONDS;

// The local zone of the process for one test (POSIX zone strings need no zone database).
class LocalZone {
public:
    explicit LocalZone(const char* zone)
    {
        if (const char* old = std::getenv("TZ"))
            _old = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~LocalZone()
    {
        if (_old.empty())
            unsetenv("TZ");
        else
            setenv("TZ", _old.c_str(), 1);
        tzset();
    }

private:
    std::string _old;
};

TEST(EventCalendarDayLabels, LabelsUseTheLocalDate)
{
    const double sundayUtc = 1736035200; // 2025-01-05 00:00:00 UTC, a Sunday
    const struct {
        const char* Zone;
        const char* Date;
        const char* WeekDay;
    } cases[] = {{"UTC0", "5.1", "SUNDAY_SHORT"}, {"XST5", "4.1", "SATURDAY_SHORT"}, {"YST-9", "5.1", "SUNDAY_SHORT"}};
    for (const auto& c : cases) {
        LocalZone zone(c.Zone);
        EXPECT_EQ(EventCalendarCellBehaviour::DateLabel(sundayUtc), c.Date) << c.Zone;
        EXPECT_STREQ(EventCalendarCellBehaviour::WeekDayKey(sundayUtc), c.WeekDay) << c.Zone;
    }
    LocalZone utc("UTC0");
    EXPECT_EQ(EventCalendarPopupBehaviour::LongDate(sundayUtc + 3600), "Sunday, January 5, 2025");
}

class EventCalendarTest : public Testing::ControlsTest {
protected:
    static constexpr const char* CONTENT = "Shell/Popups/EventCalendar/Window/Content/";

    void SetUp() override
    {
        ControlsTest::SetUp();
        Resources::RegisterTemplates();
        ShellScreen::Build();
        Frames(2);
        for (int id = 1; id <= 5; ++id)
            _events.AddEvent(id);
        _events.Register();
    }
    void TearDown() override
    {
        EventsSetup::EmptyEvents();
        ControlsTest::TearDown();
    }

    EventCalendarPopupBehaviour& Calendar()
    {
        return *Driver->Find("Shell/Popups/EventCalendar")->GetComponent<EventCalendarPopupBehaviour>();
    }
    void Open()
    {
        EventCalendarPopupBehaviour::Open();
        Run(0.5);
    }
    // A cell's left and right edges as shares of its row's width.
    static std::pair<double, double> Span(const EventCalendarRowBehaviour& row, int cell)
    {
        const Platform::RectTransform* rect = row.GetCell(cell)->_rect.Get();
        const double w = row.BarLenth();
        const double centre = rect->AnchoredPosition().X;
        const double width = rect->SizeDelta().X;
        return {(centre - width / 2) / w, (centre + width / 2) / w};
    }

    EventsSetup _events;
};

TEST_F(EventCalendarTest, BarsSpanTheirDatesOnTheTimeLine)
{
    const double now = QuorlinLogic::Timer::ServerTimestamp();
    const double d = QuorlinLogic::Timer::DayTimestamp();
    // Event 1 began ten days ago and ends with tomorrow: it runs past the row's left end.
    EventsSetup::SetCalendar({{1, d - 10 * L - now, d + 2 * L - now}, {2, d - now, d + 0.5 * L - now}});
    Open();
    EventCalendarPopupBehaviour& calendar = Calendar();
    ASSERT_GT(calendar._daysDates->BarLenth(), 0.0f);

    const struct {
        const char* Name;
        const EventCalendarRowBehaviour* Row;
        int Cell;
        double Left, Right;
    } cases[] = {
        {"the first day column", calendar._daysDates.Get(), 0, 0.0, 1.0 / 14},
        {"today's column", calendar._daysDates.Get(), 7, 7.0 / 14, 8.0 / 14},
        {"the last day column", calendar._daysDates.Get(), 13, 13.0 / 14, 1.0},
        {"the today marker", calendar._todayMarker.Get(), 0, 7.0 / 14, 8.0 / 14},
        {"an event from ten days ago to tomorrow's end", calendar.Row(1), 0, -3.0 / 14, 9.0 / 14},
        {"an event of this morning", calendar.Row(2), 0, 7.0 / 14, 7.5 / 14},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_NE(c.Row, nullptr);
        ASSERT_NE(c.Row->GetCell(c.Cell), nullptr);
        const auto [left, right] = Span(*c.Row, c.Cell);
        EXPECT_NEAR(left, c.Left, 1e-4);
        EXPECT_NEAR(right, c.Right, 1e-4);
    }
    EXPECT_EQ(calendar._daysDates->CellCount(), 14);
    EXPECT_EQ(calendar._daysDates->GetConfig().FirstDayBeginingTimestamp, d - 7 * L);
    // The marker is drawn over the rows.
    const auto& siblings = calendar._todayMarker->GetSceneObject()->GetTransform().Parent()->Children();
    EXPECT_EQ(siblings.back(), &calendar._todayMarker->GetSceneObject()->GetTransform());
}

// A bar reaching past either end of the time line is cut there; its title sits on the part that
// shows (a coming event's title at the right edge once read "Nebula fligh"), and a bar wholly
// outside shows none.
TEST_F(EventCalendarTest, TitlesStayOnTheVisibleDays)
{
    const double now = QuorlinLogic::Timer::ServerTimestamp();
    const double d = QuorlinLogic::Timer::DayTimestamp();
    const double lastDayEnd = d + 7 * L;
    EventsSetup::SetCalendar({{1, lastDayEnd - 2 * L - now, lastDayEnd + 5 * L - now},
        {2, d - 10 * L - now, d + 2 * L - now}, {3, d - now, d + L - now},
        {4, lastDayEnd - 0.25 * L - now, lastDayEnd + 3 * L - now}, {5, d - 20 * L - now, d - 9 * L - now}});
    Open();
    EventCalendarPopupBehaviour& calendar = Calendar();
    const double w = calendar.Row(1)->BarLenth();
    ASSERT_GT(w, 0.0);
    const double inset = EventCalendarCellBehaviour::NAME_INSET;
    const struct {
        const char* Name;
        int Row;
        double VisibleLeft, VisibleRight; // shares of the row
    } cases[] = {
        {"coming, past the right end", 1, 12.0 / 14, 1.0},
        {"begun before the left end", 2, 0.0, 9.0 / 14},
        {"today, wholly shown", 3, 7.0 / 14, 8.0 / 14},
        {"a quarter day shown at the right end", 4, 1.0 - 0.25 / 14, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const EventCalendarCellBehaviour* cell = calendar.Row(c.Row)->GetCell(0);
        ASSERT_NE(cell, nullptr);
        const auto [left, right] = Span(*calendar.Row(c.Row), 0);
        const Platform::Text* name = cell->_eventName.Get();
        ASSERT_TRUE(name->GetSceneObject()->ActiveSelf());
        const auto* rect = name->GetSceneObject()->GetComponent<Platform::RectTransform>();
        const double nameLeft = left * w + rect->OffsetMin().X;
        const double nameRight = right * w + rect->OffsetMax().X;
        EXPECT_NEAR(nameLeft, c.VisibleLeft * w + inset, 0.01);
        EXPECT_NEAR(nameRight, c.VisibleRight * w - inset, 0.01);
    }
    EXPECT_NEAR(Span(*calendar.Row(1), 0).second, 19.0 / 14, 1e-4) << "the bar itself keeps its dates";
    ASSERT_NE(calendar.Row(5)->GetCell(0), nullptr);
    EXPECT_FALSE(calendar.Row(5)->GetCell(0)->_eventName->GetSceneObject()->ActiveSelf())
        << "ended before the first day";
}

// Five events, one running (id 2), at least three rows shown: rows 1 and 3 hide (5 - 0 > 3,
// 5 - 1 > 3), rows 4 and 5 stay empty; an entry that appears later shows its row on reopening.
TEST_F(EventCalendarTest, EmptyRowsHideDownToTheMinimum)
{
    EventsSetup::SetCalendar({{2, -10, 1000}});
    Open();
    EventCalendarPopupBehaviour& calendar = Calendar();
    ASSERT_EQ(calendar.MinNumberOfDisplayedCalendarRows, 3);
    const bool shown[] = {false, true, false, true, true};
    for (int key = 1; key <= 5; ++key)
        EXPECT_EQ(calendar.Row(key)->GetSceneObject()->ActiveSelf(), shown[key - 1]) << key;
    calendar.OnClickExitButton();
    Run(0.5);

    EventsSetup::SetCalendar({{2, -10, 1000}, {3, 100, 2000}});
    Open();
    EXPECT_TRUE(calendar.Row(3)->GetSceneObject()->ActiveSelf());
    EXPECT_TRUE(calendar.Row(3)->IsDisplayingAnyEvent());
    EXPECT_FALSE(calendar.Row(1)->GetSceneObject()->ActiveSelf());
}

TEST_F(EventCalendarTest, TheListSortsEnterableEventsAndOpensTheOneTapped)
{
    // Event 4 comes in an hour, 3 runs, 5 ended long ago (still listed: enterable has no end bound).
    EventsSetup::SetCalendar({{4, 3600, 7200}, {3, -100, 5000}, {5, -9000, -8000}});
    Open();
    const std::string list = std::string(CONTENT) + "Events/List/Content/";
    auto entryOf = [&](int row) {
        return Driver->Find(list + "Cell[" + std::to_string(row) + "]")->GetComponent<EventCalendarSlotBehaviour>();
    };
    EXPECT_EQ(entryOf(0)->Entry()->Id(), 5);
    EXPECT_EQ(entryOf(1)->Entry()->Id(), 3);
    EXPECT_EQ(entryOf(2)->Entry()->Id(), 4);
    EXPECT_TRUE(Driver->IsActive(list + "Cell[2]/NotActive")) << "a coming event is marked";
    EXPECT_FALSE(Driver->IsActive(list + "Cell[1]/NotActive"));
    EXPECT_FALSE(Driver->IsActive(std::string(CONTENT) + "Events/List/Empty"));

    ASSERT_TRUE(Driver->Click(list + "Cell[1]/Open"));
    Run(0.5);
    ASSERT_TRUE(GameMaster::PopupManager()->IsOpened(PopAbleType::EventPopup));
    EXPECT_EQ(Driver->Find("Shell/Popups/EventPopup")->GetComponent<EventPopup>()->ShownEventId(), 3);
}

TEST_F(EventCalendarTest, WithoutEventsTheEmptyNoteShows)
{
    Open();
    EXPECT_TRUE(Driver->IsActive(std::string(CONTENT) + "Events/List/Empty"));
}

} // namespace
} // namespace Velmora
