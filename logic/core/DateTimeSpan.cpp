#include "logic/core/DateTimeSpan.hpp"

#include <utility>

namespace QuorlinLogic {

namespace {

using namespace std::chrono;

// Adds whole months to the calendar date, keeping the time of day; a day the target month lacks
// becomes the month's last day.
LocalDateTime AddMonths(LocalDateTime value, int count)
{
    const auto date = floor<days>(value);
    const auto timeOfDay = value - date;
    year_month_day ymd = year_month_day{date} + months{count};
    if (!ymd.ok())
        ymd = ymd.year() / ymd.month() / last;
    return local_days{ymd} + timeOfDay;
}

LocalDateTime AddYears(LocalDateTime value, int count)
{
    return AddMonths(value, count * 12);
}

LocalDateTime AddDays(LocalDateTime value, int count)
{
    return value + days{count};
}

// Counts units one at a time while start plus (count + 1) units is not after end.
template <class Add> int CountWhole(LocalDateTime start, LocalDateTime end, Add add)
{
    int count = 0;
    while (add(start, count + 1) <= end)
        ++count;
    return count;
}

} // namespace

DateTimeSpan DateTimeSpan::CompareDates(LocalDateTime date1, LocalDateTime date2)
{
    LocalDateTime start = ClampToRepresentable(date1);
    LocalDateTime end = ClampToRepresentable(date2);
    if (end < start)
        std::swap(start, end);

    const int years = CountWhole(start, end, AddYears);
    start = AddYears(start, years);
    const int months = CountWhole(start, end, AddMonths);
    start = AddMonths(start, months);
    const int dayCount = CountWhole(start, end, AddDays);
    start = AddDays(start, dayCount);

    const long long rest = (end - start).count(); // below one day
    const int hoursPart = static_cast<int>(rest / 3600000);
    const int minutesPart = static_cast<int>(rest / 60000 % 60);
    const int secondsPart = static_cast<int>(rest / 1000 % 60);
    const int millisecondsPart = static_cast<int>(rest % 1000);
    return DateTimeSpan(years, months, dayCount, hoursPart, minutesPart, secondsPart, millisecondsPart);
}

} // namespace QuorlinLogic
