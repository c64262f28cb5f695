/*
 * Builds and fills the event calendar popup: a time line with day columns, one row per configured
 * event, a translucent marker over today, and a scrolling list of events to open. Setup creates
 * the rows, then the entries from the registry become bars whose place and width come from their
 * timestamps relative to the row's span of days. Day columns and the today marker run through the
 * same row and cell code as the bars, told apart by an entry id of 0. Rows and cells are reused on
 * refilling.
 */
#include "client/ui/events/EventCalendar.hpp"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "client/shell/GameMaster.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/Log.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Timer.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventConfig.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/events/NewEventsCalendar.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

QuorlinLogic::NewEvents& Registry()
{
    return GameManager::Backend().NewEvents();
}

// The local wall-clock fields of a Unix time.
std::chrono::year_month_day LocalDate(double unixSeconds, unsigned& weekDay)
{
    // The time is already local here, so flooring it to days cuts at local midnight. Wrapping the
    // day count in sys_days only serves to obtain the weekday and shifts no time zone. The
    // encoding runs from 0 for Sunday to 6 for Saturday, and the name tables below follow that
    // order.
    const QuorlinLogic::LocalDateTime local = QuorlinLogic::Timer::UnixTimeStampToDateTime(unixSeconds);
    const auto day = std::chrono::floor<std::chrono::days>(local);
    weekDay = std::chrono::weekday{std::chrono::sys_days{day.time_since_epoch()}}.c_encoding();
    return std::chrono::year_month_day{day};
}

Platform::Color ToUi(const Harrowby::Color& color)
{
    return color;
}

} // namespace

// ---- EventCalendarCellBehaviour

std::string EventCalendarCellBehaviour::DateLabel(double unixSeconds)
{
    unsigned weekDay = 0;
    const auto date = LocalDate(unixSeconds, weekDay);
    // Day before month without leading zeros: the fifth of March gives "5.3".
    return std::to_string(static_cast<unsigned>(date.day())) + "."
        + std::to_string(static_cast<unsigned>(date.month()));
}

const char* EventCalendarCellBehaviour::WeekDayKey(double unixSeconds)
{
    static const char* const keys[] = {"SUNDAY_SHORT", "MONDAY_SHORT", "TUESDAY_SHORT", "WEDNESDAY_SHORT",
        "THURSDAY_SHORT", "FRIDAY_SHORT", "SATURDAY_SHORT"};
    unsigned weekDay = 0;
    LocalDate(unixSeconds, weekDay);
    return keys[weekDay % 7];
}

// Fills a cell for one of two uses. Id 0 is a plain stretch of time and shows its date and
// weekday; another id is an event bar and shows the event's title and colour. AddEvent sizes the
// cell before calling this and fits the name afterwards.
void EventCalendarCellBehaviour::Setup(const QuorlinLogic::CalendarEvent& entry)
{
    _id = entry.Id();
    // The height follows the row's once the layout of this frame is done.
    if (Platform::RectTransform* rect = _rect.Get()) {
        // The callback runs a frame later, when the cell or its row may be gone, so both are held
        // by Refs and checked again. Only the height is taken from the row; the width stays as
        // AddEvent worked it out.
        Platform::Ref<Platform::RectTransform> self(rect);
        Platform::Ref<Platform::RectTransform> parent(rect->ParentRect());
        Harrowby::CoroutineInvoker::RunNextFrame([self, parent] {
            Platform::RectTransform* r = self.Get();
            Platform::RectTransform* p = parent.Get();
            if (r && p)
                r->SetSizeDelta({r->SizeDelta().X, p->Size().Y});
        });
    }
    // Cells are reused, so the texts are emptied and switched on again; SetupAsTodayMarker may
    // have hidden them. An event bar leaves them empty.
    for (const auto* text : {&_date, &_weekDayName})
        if (Platform::Text* t = text->Get()) {
            t->GetSceneObject()->SetActive(true);
            t->SetText("");
        }
    // This branch returns before the image is coloured, so a day column keeps the tint it was
    // built with.
    if (_id == 0) {
        Kit::SetText(_date, DateLabel(entry.StartTimestamp()));
        Kit::SetText(_weekDayName, Kit::Tr(WeekDayKey(entry.StartTimestamp())));
        if (Platform::Text* name = _eventName.Get())
            name->GetSceneObject()->SetActive(false);
        return;
    }
    const auto& configuration = QuorlinLogic::ConfigurationStore::EventsConfig();
    std::shared_ptr<QuorlinLogic::EventConfig> config = configuration ? configuration->GetEventById(_id) : nullptr;
    if (Platform::Text* name = _eventName.Get()) {
        name->GetSceneObject()->SetActive(true);
        // The title is escaped so that characters in it are not read as rich text markup. An id
        // without a configuration gets an empty name.
        name->SetText(config ? Platform::EscapeRichText(config->GetTitle()) : std::string());
    }
    if (Platform::Image* image = _image.Get())
        image->SetColor(configuration ? ToUi(configuration->GetEventCellColor(_id)) : Theme::Untinted);
}

// Fits the name into the visible part of the bar. Both limits are measured from the bar's left
// edge, so a bar 400 wide whose last 200 lie beyond the row gets 0 and 200, and the name ends 200
// plus the inset before the bar's right edge.
void EventCalendarCellBehaviour::KeepNameWithin(float from, float to)
{
    Platform::Text* name = _eventName.Get();
    if (!name || _id == 0)
        return;
    Platform::RectTransform* rect = name->GetSceneObject()->GetComponent<Platform::RectTransform>();
    const float width = _rect.Get() ? _rect->SizeDelta().X : 0.0f;
    // With less room than the two insets take, the name is hidden instead of getting a negative
    // width. The next Setup of the cell for an event switches it on again.
    if (!rect || to - from < NAME_INSET * 2.0f) {
        name->GetSceneObject()->SetActive(false);
        return;
    }
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    rect->SetOffsetMin({from + NAME_INSET, NAME_INSET});
    // With stretched anchors the upper offset counts from the bar's right edge, hence the
    // subtraction of the full width.
    rect->SetOffsetMax({to - width - NAME_INSET, -NAME_INSET});
}

// Must follow Setup, which switches the date texts on and would undo the hiding done here.
void EventCalendarCellBehaviour::SetupAsTodayMarker()
{
    for (const auto* text : {&_eventName, &_date, &_weekDayName})
        if (Platform::Text* t = text->Get())
            t->GetSceneObject()->SetActive(false);
    if (Platform::Image* image = _image.Get())
        image->SetColor(_colorAsTodayMarker);
}

// ---- EventCalendarRowBehaviour

void EventCalendarRowBehaviour::Setup(int amountOfPastDaysDisplayed, int amountOfUpcomingDaysDisplayed)
{
    _amountOfPastDaysDisplayed = static_cast<float>(amountOfPastDaysDisplayed);
    _amountOfUpcomingDaysDisplayed = static_cast<float>(amountOfUpcomingDaysDisplayed);
    CalculateConfig();
}

// The span begins the past days before today and ends the upcoming days after today's start, so
// today counts as the first upcoming day. With 3 past and 11 upcoming days it covers 14 days, and
// today begins at 3/14 of the bar.
void EventCalendarRowBehaviour::CalculateConfig()
{
    const double day = QuorlinLogic::Timer::DayTimestamp();
    _config.FirstDayBeginingTimestamp = day - _amountOfPastDaysDisplayed * CALENDAR_DAY_SECONDS;
    _config.LastDayEndTimestamp = day + _amountOfUpcomingDaysDisplayed * CALENDAR_DAY_SECONDS;
    _config.BarLenghtRespresentedInSeconds = _config.LastDayEndTimestamp - _config.FirstDayBeginingTimestamp;
}

// Gives the place of a time as a fraction of the span: 0 at its start, 1 at its end. It is
// deliberately not clamped: an event that began earlier gets a negative value, and AddEvent needs
// that to keep the bar's true width. An empty span gives 0 and avoids a division by zero.
double EventCalendarRowBehaviour::GetPositionOnBarNormalized(double timestamp) const
{
    if (_config.BarLenghtRespresentedInSeconds <= 0.0)
        return 0.0;
    return (timestamp - _config.FirstDayBeginingTimestamp) / _config.BarLenghtRespresentedInSeconds;
}

float EventCalendarRowBehaviour::BarLenth() const
{
    const Platform::RectTransform* rect = _rect.Get();
    return rect ? rect->Size().X : 0.0f;
}

EventCalendarCellBehaviour* EventCalendarRowBehaviour::GetCell(int i) const
{
    auto found = _eventCells.find(i);
    return found == _eventCells.end() ? nullptr : found->second.Get();
}

// Cells are hidden, not destroyed. Resetting the index makes the next AddEvent start again with
// cell 0 and reuse them in order.
void EventCalendarRowBehaviour::Clear()
{
    for (auto& [index, cell] : _eventCells)
        if (EventCalendarCellBehaviour* c = cell.Get())
            c->GetSceneObject()->SetActive(false);
    _currentIndex = 0;
    _shown.clear();
}

void EventCalendarRowBehaviour::AddEvent(const std::shared_ptr<QuorlinLogic::CalendarEvent>& eventData)
{
    if (!eventData)
        return;
    const int index = _currentIndex++;
    EventCalendarCellBehaviour* cell = GetCell(index);
    // A new cell is made only when the pool has none at this index or the one it had is gone.
    if (!cell && _template) {
        cell = _template(*GetSceneObject(), index);
        _eventCells[index] = cell;
    }
    if (!cell)
        return;
    _shown.push_back(eventData);
    if (Platform::RectTransform* rect = cell->_rect.Get()) {
        rect->SetSizeDelta({1.0f, 1.0f});
        // Anchored to the row's left middle with a centred pivot, so the position set below is the
        // distance from the row's left edge to the bar's centre.
        rect->SetAnchors({0.0f, 0.5f}, {0.0f, 0.5f});
        rect->SetPivot({0.5f, 0.5f});
        cell->GetSceneObject()->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        const double w = BarLenth();
        const double s = GetPositionOnBarNormalized(eventData->StartTimestamp());
        const double e = GetPositionOnBarNormalized(eventData->EndTimestamp());
        // On a row 980 wide that spans 14 days, an event from the start of day 2 to the start of
        // day 5, counted from 0, is 5/14 - 2/14 of 980 = 210 wide. Its centre then lies at 140 +
        // 105 = 245.
        const float width = static_cast<float>(e * w - s * w);
        // The height set here lasts until the next frame, when the callback queued by the cell's
        // Setup replaces it with the row's height.
        rect->SetSizeDelta({width, 50.0f});
        rect->SetAnchoredPosition({static_cast<float>(s * w) + width / 2.0f, 4.5f});
    }
    // Comes before KeepNameWithin because Setup switches the name on, which would undo a hiding
    // decided there.
    cell->Setup(*eventData);
    if (cell->_rect.Get()) {
        const double w = BarLenth();
        const double left = GetPositionOnBarNormalized(eventData->StartTimestamp()) * w;
        const double right = GetPositionOnBarNormalized(eventData->EndTimestamp()) * w;
        // Turns the row's edges into the bar's own coordinates. On a row 980 wide, a bar from -140
        // to 210 gets the limits 140 and 350, so its name starts at the row's left edge and not in
        // the part cut off.
        cell->KeepNameWithin(static_cast<float>(std::max(0.0, -left)), static_cast<float>(std::min(right, w) - left));
    }
    cell->GetSceneObject()->SetActive(true);
}

// Makes a single cell covering today and strips it to a tinted band. The row's Setup must have run
// first, since the band is placed by the span worked out there. Clear keeps a repeated call from
// adding a second band.
void TodayMarkerBehaviour::SetupTodayTimestamps(double todayStartTimestamp, double todayEndTimestamp)
{
    Clear();
    AddEvent(std::make_shared<QuorlinLogic::CalendarEvent>(std::make_shared<QuorlinLogic::CalendarEventModel>(
        QuorlinLogic::CalendarEventModel{0, todayStartTimestamp, todayEndTimestamp})));
    for (int i = 0; i < CellCount(); ++i)
        if (EventCalendarCellBehaviour* cell = GetCell(i))
            cell->SetupAsTodayMarker();
}

// ---- EventCalendarSlotBehaviour

void EventCalendarSlotBehaviour::ScrollCellIndex(const Platform::RecyclingCellData& data)
{
    // The pointer form of any_cast yields null when the data holds another type, so such a cell
    // takes the null path of Setup instead of throwing.
    const auto* entry = std::any_cast<std::shared_ptr<QuorlinLogic::CalendarEvent>>(&data.Data);
    Setup(entry ? *entry : nullptr);
}

void EventCalendarSlotBehaviour::Setup(const std::shared_ptr<QuorlinLogic::CalendarEvent>& entry)
{
    // The event looked up for the timer is cached per entry. A recycled slot must drop it, or it
    // would go on showing the previous event's time; the same entry keeps it.
    if (entry != _thisEvent)
        _event.reset();
    _thisEvent = entry;
    _eventConfig.reset();
    if (!entry) {
        Harrowby::Log::Warning("eventData is null");
        return;
    }
    Kit::ShowObject(_notActiveEvent, !entry->IsActive());
    const auto& configuration = QuorlinLogic::ConfigurationStore::EventsConfig();
    _eventConfig = configuration ? configuration->GetEventById(entry->Id()) : nullptr;
    // Leaving here keeps _eventConfig null, which also stops Update from writing a timer. Past
    // this point the configuration itself is known to exist, since the event's config came from
    // it.
    if (!_eventConfig) {
        Harrowby::Log::Warning("event config is null");
        return;
    }
    if (Platform::Image* image = _eventImage.Get()) {
        std::optional<ThingPicture> picture = ThingPictures::Find(ThingKind::Event, entry->Id());
        image->SetSprite(ThingPictures::SymbolSprite(picture ? picture->Symbol : ThingPictures::UNKNOWN_SYMBOL));
    }
    if (Platform::Image* background = _slotBackground.Get())
        background->SetColor(ToUi(configuration->GetEventCellColor(entry->Id())));
    Kit::SetText(_eventTitle, Platform::EscapeRichText(_eventConfig->GetTitle()));
}

std::shared_ptr<QuorlinLogic::Event> EventCalendarSlotBehaviour::Event()
{
    // Looked up at first need and then kept. A null answer is not remembered, so Update asks again
    // until the registry has the event.
    if (!_event && _thisEvent)
        _event = Registry().GetEventById(_thisEvent->Id(), true);
    return _event;
}

void EventCalendarSlotBehaviour::Update()
{
    if (!_thisEvent || !_eventConfig)
        return;
    if (std::shared_ptr<QuorlinLogic::Event> event = Event())
        Kit::SetText(_timeTillEnd, event->GetTimerText());
}

void EventCalendarSlotBehaviour::OnClickShowEvent()
{
    if (!_thisEvent)
        return;
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::EventPopup, _thisEvent->Id());
}

// ---- EventCalendarPopupBehaviour

void EventCalendarPopupBehaviour::Open()
{
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::EventCalendar);
}

void EventCalendarPopupBehaviour::OnEnable()
{
    PopableObject::OnEnable();
    _events.clear();
}

// The rows have to exist before SetupEvents, because its entries are placed by looking their rows
// up. The parameter is not used.
void EventCalendarPopupBehaviour::Setup(const Harrowby::PopupParameter&)
{
    InstantiateCalendarRows();
    SetupServerTime();
    SetupDayDates();
    SetupEvents();
    SetupActiveEvents();
}

EventCalendarRowBehaviour* EventCalendarPopupBehaviour::Row(int key) const
{
    auto found = _eventCalendarRows.find(key);
    return found == _eventCalendarRows.end() ? nullptr : found->second.Get();
}

void EventCalendarPopupBehaviour::InstantiateCalendarRows()
{
    const auto& configuration = QuorlinLogic::ConfigurationStore::EventsConfig();
    const int count = configuration ? configuration->GetAllEventsCount() : 0;
    if (count == 0) {
        Harrowby::Log::Warning("numberOFEvents is 0 check the config");
        return;
    }
    Platform::SceneObject* parent = _calendarParent.Get();
    if (!parent || !_template)
        return;
    // Rows are keyed from 1 to the number of configured events, and SetupCells finds them by event
    // id; an entry with an id outside that range gets no bar.
    for (int key = 1; key <= count; ++key) {
        EventCalendarRowBehaviour* row = Row(key);
        if (!row) {
            row = _template(*parent, key);
            _eventCalendarRows[key] = row;
        }
        // Runs for rows kept from an earlier call as well, so that their span moves on when the
        // day has changed.
        if (row)
            row->Setup(_amountOfPastDaysDisplayed, _amountOfUpcomingDaysDisplayed);
    }
}

std::string EventCalendarPopupBehaviour::LongDate(double unixSeconds)
{
    static const char* const weekDays[]
        = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March", "April", "May", "June", "July", "August",
        "September", "October", "November", "December"};
    unsigned weekDay = 0;
    const auto date = LocalDate(unixSeconds, weekDay);
    // Adding 11 modulo 12 turns the month number into an index: January, 1, gives 0 and December,
    // 12, gives 11. The names are fixed English, unlike the weekday keys of the cells, which are
    // translated.
    return std::string(weekDays[weekDay % 7]) + ", " + months[(static_cast<unsigned>(date.month()) + 11) % 12] + " "
        + std::to_string(static_cast<unsigned>(date.day())) + ", " + std::to_string(static_cast<int>(date.year()));
}

void EventCalendarPopupBehaviour::SetupServerTime()
{
    Kit::SetText(_serverTime, LongDate(QuorlinLogic::Timer::ServerTimestamp()));
}

void EventCalendarPopupBehaviour::SetupDayDates()
{
    const double day = QuorlinLogic::Timer::DayTimestamp();
    if (EventCalendarRowBehaviour* days = _daysDates.Get()) {
        days->Clear();
        days->Setup(_amountOfPastDaysDisplayed, _amountOfUpcomingDaysDisplayed);
        // The columns start where the rows' span starts and are one day long each, so they line up
        // with the bars below. With 3 past and 11 upcoming days there are 14 columns, and the one
        // at index 3 is today.
        const double first = day - _amountOfPastDaysDisplayed * CALENDAR_DAY_SECONDS;
        for (int i = 0; i < _amountOfPastDaysDisplayed + _amountOfUpcomingDaysDisplayed; ++i)
            days->AddEvent(std::make_shared<QuorlinLogic::CalendarEvent>(
                std::make_shared<QuorlinLogic::CalendarEventModel>(QuorlinLogic::CalendarEventModel{
                    0, first + i * CALENDAR_DAY_SECONDS, first + (i + 1) * CALENDAR_DAY_SECONDS})));
    }
    if (TodayMarkerBehaviour* today = _todayMarker.Get()) {
        today->Setup(_amountOfPastDaysDisplayed, _amountOfUpcomingDaysDisplayed);
        today->SetupTodayTimestamps(day, day + CALENDAR_DAY_SECONDS);
        // Kept as the last child so that the tint lies over the day columns and the rows.
        today->GetSceneObject()->GetTransform().SetAsLastSibling();
    }
}

void EventCalendarPopupBehaviour::SetupEvents()
{
    _events = Registry().NewEventsCalendar.EventAbleToBeEntered();
    SetupCells();
}

void EventCalendarPopupBehaviour::SetupCells()
{
    // All rows are emptied before any entry is added, because several entries may share an id and
    // then stand as separate bars in one row.
    for (auto& [key, row] : _eventCalendarRows)
        if (EventCalendarRowBehaviour* r = row.Get())
            r->Clear();
    for (const auto& entry : _events)
        if (entry)
            if (EventCalendarRowBehaviour* row = Row(entry->Id()))
                row->AddEvent(entry);
    const int count = static_cast<int>(_eventCalendarRows.size());
    int hidden = 0;
    for (auto& [key, row] : _eventCalendarRows) {
        EventCalendarRowBehaviour* r = row.Get();
        if (!r)
            continue;
        // Rows with events are shown; empty ones are hidden only while more than the minimum
        // remain. With 10 rows, 4 of them filled, and a minimum of 6, four empty rows are hidden
        // and two stay to fill the time line.
        if (r->IsDisplayingAnyEvent()) {
            r->GetSceneObject()->SetActive(true);
        } else if (count - hidden > MinNumberOfDisplayedCalendarRows) {
            r->GetSceneObject()->SetActive(false);
            ++hidden;
        } else {
            r->GetSceneObject()->SetActive(true);
        }
    }
}

void EventCalendarPopupBehaviour::SetupActiveEvents()
{
    Platform::RecyclingListView* list = _activeEventsScrollList.Get();
    if (list)
        list->ClearCells();
    std::vector<std::shared_ptr<QuorlinLogic::CalendarEvent>> entries
        = Registry().NewEventsCalendar.EventAbleToBeEntered();
    std::sort(
        entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a && a->CompareTo(b.get()) < 0; });
    // Done before the check for the list, so the notice is right even without one.
    Kit::ShowObject(_noActiveEventsNotification, entries.empty());
    if (!list)
        return;
    list->Data().clear();
    // Each entry is stored as a shared pointer to a CalendarEvent, the exact type ScrollCellIndex
    // casts to; another type would reach the slot as null. The cells are refilled last, once the
    // data is complete.
    for (const auto& entry : entries)
        list->Data().emplace_back(entry);
    list->RefillCells();
}

// ---- The popup's build

namespace {

constexpr float ROW_HEIGHT = 64.0f;
constexpr float DAYS_HEIGHT = 96.0f;
constexpr float TIMELINE_HEIGHT = 760.0f;

// Builds a cell for a day column, an event bar or the today marker; the cell's Setup decides which
// texts show. It is returned inactive, and AddEvent switches it on once it is placed and filled.
EventCalendarCellBehaviour* BuildCell(Platform::SceneObject& row, int index, bool dayColumn)
{
    Platform::SceneObject* object = Kit::Element(("Cell[" + std::to_string(index) + "]").c_str(), row);
    auto* cell = object->AddComponent<EventCalendarCellBehaviour>();
    cell->_rect = object->GetComponent<Platform::RectTransform>();
    cell->_image = Kit::Picture(*object, Theme::PanelSprite, dayColumn ? Theme::PanelRaised : Theme::Untinted);
    // Fourteen columns share the row: the dates are set small enough for "29.12".
    Kit::LabelStyle date = Kit::Caption;
    date.Color = Theme::Text;
    date.Bold = true;
    date.Size = Theme::CaptionSize * 0.6f;
    cell->_date = Kit::Label(*Kit::TopBand("Date", *object, 40.0f, 0.0f, 4.0f), date);
    Kit::LabelStyle weekDay = Kit::Caption;
    weekDay.Size = Theme::CaptionSize * 0.8f;
    cell->_weekDayName = Kit::Label(*Kit::BottomBand("WeekDay", *object, 36.0f, 0.0f, 4.0f), weekDay);
    Kit::LabelStyle name = Kit::Caption;
    name.Color = Theme::Background;
    name.Bold = true;
    cell->_eventName = Kit::Label(*Kit::Stretched("Name", *object, EventCalendarCellBehaviour::NAME_INSET), name);
    Platform::Color marker = Theme::Jules;
    // Mostly transparent, so that the bars and dates under the today marker stay readable.
    marker.A = 0.3f;
    cell->_colorAsTodayMarker = marker;
    object->SetActive(false);
    return cell;
}

// Builds a plain row or the today marker, which differ only in the component added. Cells are not
// made here but by the stored template as AddEvent needs them; it captures the flag by value
// because it outlives this call.
template <class Row>
Row* BuildRow(Platform::SceneObject& parent, const std::string& name, float fromTop, float height, bool dayColumns)
{
    Platform::SceneObject* object = Kit::TopBand(name.c_str(), parent, height, 0.0f, fromTop);
    auto* row = object->AddComponent<Row>();
    row->_rect = object->GetComponent<Platform::RectTransform>();
    row->_template = [dayColumns](Platform::SceneObject& r, int index) { return BuildCell(r, index, dayColumns); };
    return row;
}

// Handed to the list as the builder of its cells. It creates the slot component and connects the
// parts that the slot's Setup later fills for the entry scrolled into it.
void BuildSlot(Platform::SceneObject& cell)
{
    auto* slot = cell.AddComponent<EventCalendarSlotBehaviour>();
    Kit::Card(cell, true);
    // The event's calendar colour as a stripe along the card's left edge (the texts stay on the
    // card's dark fill).
    Platform::SceneObject* stripe = Kit::Element("Background", cell);
    auto* stripeRect = stripe->GetComponent<Platform::RectTransform>();
    // Anchored along the whole left edge with no extra height, so the stripe follows the card's
    // height while its width stays at three steps.
    stripeRect->SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    stripeRect->SetPivot({0.0f, 0.5f});
    stripeRect->SetSizeDelta({Theme::Step * 3.0f, 0.0f});
    slot->_slotBackground = Kit::Picture(*stripe, Theme::PanelSprite);
    Platform::SceneObject* picture
        = Kit::Anchored("Picture", cell, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {112.0f, 112.0f});
    Kit::Picture(*picture, Theme::FrameSprite, Theme::PanelRaised);
    slot->_eventImage = Kit::Picture(*Kit::Stretched("Symbol", *picture, Theme::Step * 2.0f),
        ThingPictures::SymbolSprite(ThingPictures::UNKNOWN_SYMBOL));
    Kit::LabelStyle title = Kit::Amount;
    title.Size = Theme::BodySize;
    slot->_eventTitle
        = Kit::Label(*Kit::Anchored("Title", cell, {0.0f, 0.5f}, {170.0f, 28.0f}, {520.0f, 56.0f}), title);
    Kit::LabelStyle time = Kit::Small;
    time.Alignment = Platform::TextAnchor::MiddleLeft;
    time.Wrap = false;
    slot->_timeTillEnd
        = Kit::Label(*Kit::Anchored("Time", cell, {0.0f, 0.5f}, {170.0f, -28.0f}, {520.0f, 48.0f}), time);
    // A badge in the card's upper right corner, shown by the slot's Setup while the entry is not
    // yet active.
    Platform::SceneObject* notActive
        = Kit::Anchored("NotActive", cell, {1.0f, 1.0f}, {-240.0f, -12.0f}, {200.0f, 40.0f});
    Kit::Picture(*notActive, Theme::ButtonSprite, Theme::Disabled);
    Kit::KeyLabel(*Kit::Stretched("Label", *notActive, 4.0f), "EVENT_SOON", Kit::Caption);
    slot->_notActiveEvent = notActive;
    Platform::Button* open = Kit::TextButton(
        "Open", cell, {330.0f, 0.0f}, {200.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "EVENT_OPEN");
    ScreenParts::Bind(open, slot, &EventCalendarSlotBehaviour::OnClickShowEvent);
}

} // namespace

PopableObject* MakeEventCalendarPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = ScreenParts::PopupWithClose("EventCalendar", parent, "EVENT_CALENDAR", {1000.0f, 1700.0f}, false);
    auto* popup = frame.Root->AddComponent<EventCalendarPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    ScreenParts::BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Kit::LabelStyle date = Kit::Body;
    date.Wrap = false;
    popup->_serverTime = Kit::Label(*Kit::TopBand("ServerTime", *content, 56.0f, 0.0f, 0.0f), date);
    Platform::SceneObject* timeline = Kit::TopBand("Timeline", *content, TIMELINE_HEIGHT, 0.0f, 64.0f);
    Kit::Panel(*timeline, Theme::Track);
    Platform::SceneObject* area = Kit::Stretched("Area", *timeline, Theme::Step * 2.0f);
    // Bars that reach past the shown days are cut at the time line's edges.
    area->AddComponent<Platform::RectMask2D>();
    popup->_daysDates = BuildRow<EventCalendarRowBehaviour>(*area, "Days", 0.0f, DAYS_HEIGHT, true);
    Platform::SceneObject* rows = Kit::Stretched("Rows", *area);
    // The rows begin below the band of day dates plus one step, so that bars do not cover the
    // dates.
    rows->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(DAYS_HEIGHT + Theme::Step)});
    popup->_calendarParent = rows;
    popup->_template = [](Platform::SceneObject& parent, int key) -> EventCalendarRowBehaviour* {
        // Places a row by its key, 70 units apart: key 1 at 0, key 2 at 70 and key 3 at 140.
        return BuildRow<EventCalendarRowBehaviour>(
            parent, "Row[" + std::to_string(key) + "]", (key - 1) * (ROW_HEIGHT + 6.0f), ROW_HEIGHT, false);
    };
    // The height is the time line's less the two steps of inset above and the two below, so the
    // marker spans the day dates and all the rows' area.
    auto* today = BuildRow<TodayMarkerBehaviour>(*area, "Today", 0.0f, TIMELINE_HEIGHT - Theme::Step * 4.0f, false);
    popup->_todayMarker = today;
    Platform::SceneObject* listArea = Kit::Stretched("Events", *content);
    // The list takes what is left of the content below the server time, the time line and a gap;
    // the same heights are used above, so a change to one must be made here too.
    listArea->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(64.0f + TIMELINE_HEIGHT + Theme::RowGap)});
    Kit::ListParts list = Kit::MakeList("List", *listArea, 150.0f, BuildSlot, "EVENT_NO_ACTIVE_EVENTS");
    popup->_activeEventsScrollList = list.List;
    popup->_noActiveEventsNotification = list.Empty;
    return popup;
}

} // namespace Velmora
