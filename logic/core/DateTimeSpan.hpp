#pragma once
// A calendar difference of two date-times: whole years, then whole months, then whole days, and the
// remaining time of day.
#include "logic/core/DateTime.hpp"

namespace QuorlinLogic {

class DateTimeSpan {
public:
    DateTimeSpan() = default;
    DateTimeSpan(int years, int months, int days, int hours, int minutes, int seconds, int milliseconds)
        : _years(years)
        , _months(months)
        , _days(days)
        , _hours(hours)
        , _minutes(minutes)
        , _seconds(seconds)
        , _milliseconds(milliseconds)
    { }

    int Years() const { return _years; }
    int Months() const { return _months; }
    int Days() const { return _days; }
    int Hours() const { return _hours; }
    int Minutes() const { return _minutes; }
    int Seconds() const { return _seconds; }
    int Milliseconds() const { return _milliseconds; }

    // The difference between the two date-times, in either order (the earlier one is the start).
    // Adding a year or a month to a day that the target month lacks lands on that month's last day.
    // Dates outside the representable range are taken at its nearest end.
    static DateTimeSpan CompareDates(LocalDateTime date1, LocalDateTime date2);

    friend bool operator==(const DateTimeSpan&, const DateTimeSpan&) = default;

private:
    int _years = 0;
    int _months = 0;
    int _days = 0;
    int _hours = 0;
    int _minutes = 0;
    int _seconds = 0;
    int _milliseconds = 0;
};

} // namespace QuorlinLogic
