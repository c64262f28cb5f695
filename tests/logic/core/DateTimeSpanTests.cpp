/*
 * Checks DateTimeSpan::CompareDates against a table of date pairs. The gap is counted in whole
 * years, then whole months, then days and clock time, so each part holds only what the larger
 * parts leave over.
 */
#include <gtest/gtest.h>

#include "logic/core/DateTimeSpan.hpp"

namespace QuorlinLogic {
namespace {

TEST(LogicDateTimeSpan, CalendarDifferences)
{
    struct Case {
        const char* Name;
        LocalDateTime From;
        LocalDateTime To;
        DateTimeSpan Expected;
    };
    // January 31 plus one month lands on February 29 in 2020, and one day more reaches March 1,
    // hence 1 month and 1 day. The order of the two dates does not matter, and dates outside the
    // years 1 to 9999 are clamped before they are compared.
    const Case cases[] = {
        {"same moment", MakeLocalDateTime(2021, 6, 1, 12), MakeLocalDateTime(2021, 6, 1, 12), {}},
        {"every field", MakeLocalDateTime(2000, 1, 1), MakeLocalDateTime(2003, 5, 10, 13, 14, 15, 16),
            {3, 4, 9, 13, 14, 15, 16}},
        {"month end lands on the shorter month's last day", MakeLocalDateTime(2020, 1, 31),
            MakeLocalDateTime(2020, 3, 1), {0, 1, 1, 0, 0, 0, 0}},
        {"leap day plus a year", MakeLocalDateTime(2020, 2, 29), MakeLocalDateTime(2021, 2, 28), {1, 0, 0, 0, 0, 0, 0}},
        {"just under a year", MakeLocalDateTime(2020, 3, 1), MakeLocalDateTime(2021, 2, 28, 23, 59, 59, 999),
            {0, 11, 27, 23, 59, 59, 999}},
        {"later date first", MakeLocalDateTime(2003, 5, 10, 13, 14, 15, 16), MakeLocalDateTime(2000, 1, 1),
            {3, 4, 9, 13, 14, 15, 16}},
        {"the whole range", MakeLocalDateTime(1, 1, 1), MakeLocalDateTime(9999, 12, 31, 23, 59, 59, 999),
            {9998, 11, 30, 23, 59, 59, 999}},
        {"beyond the range is held at its ends", LocalDateTime{std::chrono::milliseconds{-(1LL << 62)}},
            LocalDateTime{std::chrono::milliseconds{1LL << 62}}, {9998, 11, 30, 23, 59, 59, 999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const DateTimeSpan span = DateTimeSpan::CompareDates(c.From, c.To);
        // Parts are compared one by one so that a failure names the wrong part, with the row's
        // name added by the trace.
        EXPECT_EQ(span.Years(), c.Expected.Years());
        EXPECT_EQ(span.Months(), c.Expected.Months());
        EXPECT_EQ(span.Days(), c.Expected.Days());
        EXPECT_EQ(span.Hours(), c.Expected.Hours());
        EXPECT_EQ(span.Minutes(), c.Expected.Minutes());
        EXPECT_EQ(span.Seconds(), c.Expected.Seconds());
        EXPECT_EQ(span.Milliseconds(), c.Expected.Milliseconds());
    }
}

} // namespace
} // namespace QuorlinLogic
