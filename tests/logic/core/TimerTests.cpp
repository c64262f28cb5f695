/*
 * Checks the clock the game logic reads: device time cached per frame, server time as device time
 * plus an offset, the daily reset, countdowns, and the conversion of Unix timestamps to local
 * dates. The fixture provides Now and Frame, which the tests move by hand to separate cached reads
 * from fresh ones. The clock starts at MIDNIGHT + 3600.5, and the expected numbers build on that.
 * Offsets come from UpdateServerTimestamp, which compares the given server time with the device's.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "LogicClockFixture.hpp"
#include "platform/log/LogSink.hpp"

namespace QuorlinLogic {
namespace {

using Testing::MIDNIGHT;

class LogicTimer : public Testing::LogicClockFixture { };

TEST_F(LogicTimer, TimestampIsReadOncePerFrame)
{
    // The first read fills the cache for this frame, which the later reads then depend on.
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), MIDNIGHT + 3600.5);
    Now += 2.0; // the device clock moves within the frame
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), MIDNIGHT + 3600.5);
    EXPECT_DOUBLE_EQ(Timer::CleanTimestamp(), MIDNIGHT + 3602.5);

    // A new frame number alone makes the next read take the moved clock.
    ++Frame;
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), MIDNIGHT + 3602.5);
}

// Without a counter there is no telling whether the frame has changed, so nothing may be reused.
TEST_F(LogicTimer, WithoutAFrameCounterEveryReadIsFresh)
{
    Timer::SetFrameCounterSource(nullptr);
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), MIDNIGHT + 3600.5);
    Now += 1.0;
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), MIDNIGHT + 3601.5);
}

TEST_F(LogicTimer, ChangingTheClockForgetsTheCachedFrame)
{
    // Fills the cache. The frame does not move afterwards, so 42 can appear only if replacing the
    // clock drops the cached value.
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), MIDNIGHT + 3600.5);
    Timer::SetClockSource([] { return 42.0; });
    EXPECT_DOUBLE_EQ(Timer::Timestamp(), 42.0);
}

TEST_F(LogicTimer, DefaultClockIsTheSystemUtcClock)
{
    // Removes the fixture's clock, leaving the default one to be compared with the system's.
    Timer::Reset();
    const double system = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The tolerance covers the time passing between the two reads.
    EXPECT_NEAR(Timer::CleanTimestamp(), system, 5.0);
    EXPECT_EQ(Timer::Epoch().time_since_epoch().count(), 0);
}

TEST_F(LogicTimer, ServerOffsetShiftsServerClockDayStartAndDailyReset)
{
    // Before any server response the two clocks agree.
    EXPECT_DOUBLE_EQ(Timer::ServerTimestamp(), Timer::CleanTimestamp());
    EXPECT_DOUBLE_EQ(Timer::DayTimestamp(), MIDNIGHT);
    // 86400 - 3600.5 = 82799.5 seconds remain, cut to a whole number.
    EXPECT_EQ(Timer::DailyResetSecondsLeft(true), 82799);

    Timer::UpdateServerTimestamp(Now + 100.0);
    EXPECT_DOUBLE_EQ(Timer::ServerOffset(), 100.0);
    EXPECT_DOUBLE_EQ(Timer::ServerTimestamp(), Now + 100.0);
    // The day start moves with the offset. On the server clock both the reset and the present
    // shift by 100 and cancel out, leaving 82799; on the device clock only the reset shifts,
    // giving 82899.5, cut to 82899.
    EXPECT_DOUBLE_EQ(Timer::DayTimestamp(), MIDNIGHT + 100.0);
    EXPECT_EQ(Timer::DailyResetSecondsLeft(true), 82799); // until the device's next UTC midnight
    EXPECT_EQ(Timer::DailyResetSecondsLeft(false), 82899); // measured on the device clock: 100 more
}

TEST_F(LogicTimer, DayTimestampBeforeTheEpochIsThatDaysMidnight)
{
    Now = -3600.0; // 1969-12-31 23:00 UTC
    // The day has to be found by rounding down: -3600 / 86400 gives day -1, hence -86400. Rounding
    // toward zero would give day 0 and a midnight still to come.
    EXPECT_DOUBLE_EQ(Timer::DayTimestamp(), -86400.0);
    EXPECT_EQ(Timer::DailyResetSecondsLeft(true), 3600);
}

// The offset puts the next reset at MIDNIGHT - 113600, already behind the device clock, so the
// negative remainder is held to 0.
TEST_F(LogicTimer, DailyResetNeverGoesBelowZero)
{
    Timer::UpdateServerTimestamp(Now - 200000.0);
    EXPECT_EQ(Timer::DailyResetSecondsLeft(false), 0);
}

TEST_F(LogicTimer, ServerTimesThatAreNotFiniteAreIgnoredWithAWarning)
{
    std::vector<std::string> warnings;
    Platform::LogSink::SetEchoEnabled(false);
    // The observer writes into a local vector through a reference, so it has to be removed before
    // the test ends. Echo is a shared setting too and is switched back on afterwards.
    const int id = Platform::LogSink::AddObserver([&](Platform::LogLevel level, std::string_view text) {
        if (level == Platform::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    // A valid time first, so that the offset of 50 can be seen to survive the two bad ones.
    Timer::UpdateServerTimestamp(Now + 50.0);
    Timer::UpdateServerTimestamp(std::numeric_limits<double>::quiet_NaN());
    Timer::UpdateServerTimestamp(std::numeric_limits<double>::infinity());
    Platform::LogSink::RemoveObserver(id);
    Platform::LogSink::SetEchoEnabled(true);

    EXPECT_DOUBLE_EQ(Timer::ServerOffset(), 50.0);
    // One warning for each refused value and none for the valid one.
    EXPECT_EQ(warnings.size(), 2u);
}

TEST_F(LogicTimer, SecondsLeftRoundUpAndNeverGoBelowZero)
{
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double Moment;
        bool Server;
        int Expected;
    };
    Timer::UpdateServerTimestamp(Now + 30.0);
    // Any started second counts, so 0.2 s gives 1. Against the server clock, a moment 40 s ahead
    // of the device is 10 s away and one 10 s ahead has already passed. Huge and infinite values
    // are held to the largest int, because converting them directly would be undefined; NaN gives
    // 0.
    const Case cases[] = {
        {Now + 0.2, false, 1},
        {Now + 5.0, false, 5},
        {Now + 5.0001, false, 6},
        {Now, false, 0},
        {Now - 10.0, false, 0},
        {Now + 40.0, true, 10}, // the server clock is 30 s ahead
        {Now + 10.0, true, 0},
        {std::nan(""), false, 0},
        {inf, false, std::numeric_limits<int>::max()},
        {-inf, true, 0},
        {1e300, false, std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moment - now = " << c.Moment - Now << ", server " << c.Server);
        EXPECT_EQ(Timer::GetSecondsLeft(c.Moment, c.Server), c.Expected);
    }
}

TEST_F(LogicTimer, SecondsLeftUseTheFramesCachedTime)
{
    const double moment = Now + 10.0;
    // Also fixes the time for this frame, which is why the device read stays at 10 after the clock
    // moves by 4.
    EXPECT_EQ(Timer::GetSecondsLeft(moment, false), 10);
    Now += 4.0; // same frame: the logic still sees the earlier time
    EXPECT_EQ(Timer::GetSecondsLeft(moment, false), 10);
    EXPECT_EQ(Timer::GetSecondsLeft(moment, true), 6); // the server clock reads the device afresh
}

struct DateFields {
    int Year, Month, Day, Hour, Minute, Second, Millisecond;
};

// Splits a local time into plain numbers for comparison. Rounding down to the day keeps the
// remaining time of day non-negative for dates before 1970 too.
DateFields Fields(LocalDateTime value)
{
    using namespace std::chrono;
    const auto date = floor<days>(value);
    const year_month_day ymd{date};
    const hh_mm_ss<milliseconds> time{value - date};
    // Month and day convert explicitly to unsigned only, so they need two casts to become int.
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
        static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()),
        static_cast<int>(time.subseconds().count())};
}

// Values up to the last second of year 9999 are seconds, and larger ones are milliseconds. One
// step past the limit, 253402300800 becomes 253402300.8 s, a date in 1978. What is still out of
// range is held to the years 1 and 9999, and NaN gives the epoch.
TEST_F(LogicTimer, UnixTimestampsConvertFromSecondsOrMilliseconds)
{
    // With the zone at UTC the expected fields are the UTC date itself.
    UseZone("UTC0");
    struct Case {
        double Value;
        DateFields Expected;
    };
    const Case cases[] = {
        {0.0, {1970, 1, 1, 0, 0, 0, 0}},
        {1699920000.25, {2023, 11, 14, 0, 0, 0, 250}},
        {-86400.0, {1969, 12, 31, 0, 0, 0, 0}},
        {253402300799.0, {9999, 12, 31, 23, 59, 59, 0}}, // the last representable second
        {253402300800.0, {1978, 1, 11, 21, 31, 40, 800}}, // one beyond: read as milliseconds
        {1699920000123.0, {2023, 11, 14, 0, 0, 0, 123}}, // milliseconds
        {std::nan(""), {1970, 1, 1, 0, 0, 0, 0}},
        {1e300, {9999, 12, 31, 23, 59, 59, 999}},
        {-1e300, {1, 1, 1, 0, 0, 0, 0}},
        {std::numeric_limits<double>::infinity(), {9999, 12, 31, 23, 59, 59, 999}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "timestamp " << c.Value);
        const DateFields f = Fields(Timer::UnixTimeStampToDateTime(c.Value));
        // Fields are compared one by one, so a failure names the part that differs.
        EXPECT_EQ(f.Year, c.Expected.Year);
        EXPECT_EQ(f.Month, c.Expected.Month);
        EXPECT_EQ(f.Day, c.Expected.Day);
        EXPECT_EQ(f.Hour, c.Expected.Hour);
        EXPECT_EQ(f.Minute, c.Expected.Minute);
        EXPECT_EQ(f.Second, c.Expected.Second);
        EXPECT_EQ(f.Millisecond, c.Expected.Millisecond);
    }
}

TEST_F(LogicTimer, UnixTimestampsAreShownInTheLocalZone)
{
    // In this zone notation a positive number lies west of UTC, so midnight on the 14th is shown
    // as 19:00 on the 13th.
    UseZone("EST5"); // five hours behind UTC, no daylight saving
    const DateFields f = Fields(Timer::UnixTimeStampToDateTime(MIDNIGHT));
    EXPECT_EQ(f.Day, 13);
    EXPECT_EQ(f.Hour, 19);
}

} // namespace
} // namespace QuorlinLogic
