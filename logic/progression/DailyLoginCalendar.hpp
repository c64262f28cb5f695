#pragma once
// The daily login calendar, loaded by the client from its packaged calendar (with the daily login
// calendar feature).
namespace QuorlinLogic {

class DailyLoginCalendar {
public:
    // A switch of the debug options panel; the calendar's rules do not read it.
    bool NoDayTimestampTestingCalendar = false;
};

} // namespace QuorlinLogic
