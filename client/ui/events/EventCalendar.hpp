#pragma once
// The events calendar (kind EventCalendar): a time line of days around today with one bar row per
// configured event (row k draws event id k), the day columns with their local dates, a marker over
// today, the server date, and the list of events the player can enter; a list entry opens the
// event screen (kind EventPopup) with its event id.
//
//   EventCalendar   Dim, Window: Title, Close, Content/ServerTime, Content/Timeline (Days/Cell[n]
//                   (Image, Date, WeekDay, Name), Rows/Row[k]/Cell[n], Today/Cell[0]),
//                   Content/List/Content/Cell[n] (Background, Picture, Title, Time,
//                   NotActive, Open), Content/NoActiveEvents
//
// A bar spans its entry's start to its end on the row's time line: position = (t - first day's
// start) / the shown span, unclamped, so an entry reaching past either end runs past the row's
// ends, where the time line cuts it; its title is kept within the part that shows. Days start at
// the server's UTC day start; their labels are the local dates.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/RecyclingListView.hpp"

namespace Platform {
class Image;
class RectTransform;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class CalendarEvent;
class Event;
struct EventConfig;
} // namespace QuorlinLogic

namespace Velmora {

// A calendar day's length on the time line: the server's days start at UTC midnight.
inline constexpr double CALENDAR_DAY_SECONDS = 86400.0;

class EventCalendarCellBehaviour : public Platform::Component {
public:
    // The title's margin inside its bar.
    static constexpr float NAME_INSET = 4.0f;

    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::Text> _date;
    Platform::Ref<Platform::Text> _weekDayName;
    Platform::Ref<Platform::Text> _eventName;
    Platform::Ref<Platform::RectTransform> _rect;
    Platform::Color _colorAsTodayMarker;

    // An entry with id 0 is a day column (date and week day), any other an event's bar (title,
    // colour).
    void Setup(const QuorlinLogic::CalendarEvent& entry);
    void SetupAsTodayMarker();
    // Narrows the event's title to the part of the bar inside the row: `from` and `to` are
    // distances from the bar's left edge. A bar that reaches past a row's end is cut there (the
    // time line masks it), and its title stays whole and centred on what is seen; a bar wholly
    // outside shows no title.
    void KeepNameWithin(float from, float to);

    // The label of a day column: day "." month of the local date, without leading zeros, and the
    // key of its short week-day name.
    static std::string DateLabel(double unixSeconds);
    static const char* WeekDayKey(double unixSeconds);
    int ShownId() const { return _id; }

private:
    int _id = -1;
};

class EventCalendarRowBehaviour : public Platform::Component {
public:
    struct Config {
        double BarLenghtRespresentedInSeconds = 0.0;
        double LastDayEndTimestamp = 0.0;
        double FirstDayBeginingTimestamp = 0.0;
    };

    Platform::Ref<Platform::RectTransform> _rect;
    // Builds a cell under the row (its object carries a RectTransform).
    std::function<EventCalendarCellBehaviour*(Platform::SceneObject& row, int index)> _template;

    virtual void Setup(int amountOfPastDaysDisplayed, int amountOfUpcomingDaysDisplayed);
    virtual void AddEvent(const std::shared_ptr<QuorlinLogic::CalendarEvent>& eventData);
    // Deactivates every cell; the next entry takes the first cell again.
    void Clear();
    bool IsDisplayingAnyEvent() const { return _currentIndex > 0; }
    EventCalendarCellBehaviour* GetCell(int i) const;
    double GetPositionOnBarNormalized(double timestamp) const;
    void CalculateConfig();
    float BarLenth() const;
    const Config& GetConfig() const { return _config; }
    int CellCount() const { return _currentIndex; }

private:
    // The entries shown must stay alive while their cells show them.
    std::vector<std::shared_ptr<QuorlinLogic::CalendarEvent>> _shown;
    std::map<int, Platform::Ref<EventCalendarCellBehaviour>> _eventCells;
    float _amountOfPastDaysDisplayed = 0.0f;
    float _amountOfUpcomingDaysDisplayed = 0.0f;
    Config _config;
    int _currentIndex = 0;
};

class TodayMarkerBehaviour : public EventCalendarRowBehaviour {
public:
    void SetupTodayTimestamps(double todayStartTimestamp, double todayEndTimestamp);
};

class EventCalendarSlotBehaviour : public Platform::Component, public Platform::IRecyclingListCell {
public:
    Platform::Ref<Platform::Image> _eventImage;
    Platform::Ref<Platform::Image> _slotBackground;
    Platform::Ref<Platform::Text> _eventTitle;
    Platform::Ref<Platform::Text> _timeTillEnd;
    Platform::Ref<Platform::SceneObject> _notActiveEvent;

    void ScrollCellIndex(const Platform::RecyclingCellData& data) override;
    void Setup(const std::shared_ptr<QuorlinLogic::CalendarEvent>& entry);
    void OnClickShowEvent();
    // The bound entry's event, looked up once per binding.
    std::shared_ptr<QuorlinLogic::Event> Event();
    const std::shared_ptr<QuorlinLogic::CalendarEvent>& Entry() const { return _thisEvent; }

protected:
    void Update() override;

private:
    std::shared_ptr<QuorlinLogic::CalendarEvent> _thisEvent;
    std::shared_ptr<QuorlinLogic::EventConfig> _eventConfig;
    std::shared_ptr<QuorlinLogic::Event> _event;
};

class EventCalendarPopupBehaviour : public PopableObject {
public:
    // Template settings.
    int _amountOfPastDaysDisplayed = 7;
    int _amountOfUpcomingDaysDisplayed = 7;
    int MinNumberOfDisplayedCalendarRows = 3;
    Platform::Ref<TodayMarkerBehaviour> _todayMarker;
    Platform::Ref<Platform::SceneObject> _calendarParent;
    Platform::Ref<EventCalendarRowBehaviour> _daysDates;
    std::function<EventCalendarRowBehaviour*(Platform::SceneObject& parent, int key)> _template;
    Platform::Ref<Platform::Text> _serverTime;
    Platform::Ref<Platform::RecyclingListView> _activeEventsScrollList;
    Platform::Ref<Platform::SceneObject> _noActiveEventsNotification;

    // The bottom menu's way in.
    static void Open();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void InstantiateCalendarRows();
    void SetupServerTime();
    void SetupDayDates();
    void SetupEvents();
    void SetupActiveEvents();

    EventCalendarRowBehaviour* Row(int key) const;
    // The server date in the long English form ("Tuesday, December 29, 2026").
    static std::string LongDate(double unixSeconds);

protected:
    void OnEnable() override;

private:
    void SetupCells();

    std::vector<std::shared_ptr<QuorlinLogic::CalendarEvent>> _events;
    std::map<int, Platform::Ref<EventCalendarRowBehaviour>> _eventCalendarRows;
};

} // namespace Velmora
