// The daily login calendar: one claim per day start (900 s of tolerance for a moved server offset),
// the cycle through its last day, a stored day outside the row, the tutorial gate, and a resource
// that is missing or unreadable.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "logic/core/ICrypto.hpp"
#include "logic/items/RewardFixture.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"

namespace QuorlinLogic {
namespace {

// Marks the text it was given, so that a test sees the calendar went through it.
class RecordingCrypto : public ICrypto {
public:
    int Decompressed = 0;
    std::string Decompress(const std::string& text) override
    {
        ++Decompressed;
        return text;
    }
    std::string Compress(const std::string& text) override { return text; }
};

class DailyLoginCalendarTest : public Testing::RewardFixture {
protected:
    void SetUp() override
    {
        RewardFixture::SetUp();
        ThePlayer().IsTutorialFinished = true;
        // Seven days; day d gives d gems.
        std::string days;
        for (int day = 1; day <= 7; ++day)
            days += (day > 1 ? "," : "") + std::string(R"({"DayNumber":)") + std::to_string(day)
                + R"(,"Reward":{"ItemIdsAmount":{"3":)" + std::to_string(day) + "}}}";
        Calendar().Initialize(R"({"Days":[)" + days + "]}");
        ASSERT_TRUE(Calendar().IsLoaded());
    }
    void TearDown() override
    {
        Calendar().Initialize(std::string());
        GameManager::RegisterCrypto(nullptr);
        RewardFixture::TearDown();
    }
    static DailyLoginCalendar& Calendar() { return GameManager::DailyLoginCalendar(); }
    void NextFrameAt(double seconds)
    {
        Now = seconds;
        ++Frame;
    }
    double Gems() { return GameManager::Pocket().Premium().Amount(); }
};

TEST_F(DailyLoginCalendarTest, OneDayIsClaimedPerDayAndTheRowStartsAgainAfterItsLastDay)
{
    double gems = 0;
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        NextFrameAt(Testing::MIDNIGHT + (day - 1) * 86400.0 + 600);
        EXPECT_EQ(Calendar().GetCurrentCalendarDay(), day);
        ASSERT_TRUE(Calendar().IsAbleToBeClaimedToday());
        ASSERT_TRUE(Calendar().ClaimCurrentDay());
        gems += day;
        EXPECT_EQ(Gems(), gems);
        EXPECT_FALSE(Calendar().ClaimCurrentDay()) << "a second claim the same day";
        if (day < 7) {
            EXPECT_TRUE(Calendar().GetDay(day)->IsClaimed());
        }
    }
    // After day 7: day 1 again, nothing marked claimed, and not before the next day.
    EXPECT_EQ(Calendar().GetCurrentCalendarDay(), 1);
    EXPECT_TRUE(ThePlayer().ClaimedDailyLoginCalendar->empty());
    EXPECT_FALSE(Calendar().ClaimCurrentDay());
    // Missed days cost nothing: three days later the cycle goes on at day 1.
    NextFrameAt(Testing::MIDNIGHT + 9 * 86400.0 + 5);
    ASSERT_TRUE(Calendar().ClaimCurrentDay());
    EXPECT_EQ(Gems(), gems + 1);
    EXPECT_EQ(Calendar().GetCurrentCalendarDay(), 2);
    EXPECT_FLOAT_EQ(Calendar().GetProgress(), 2.0f / 7.0f);
}

TEST_F(DailyLoginCalendarTest, AMovedServerOffsetWithin900SecondsIsStillTheSameDay)
{
    NextFrameAt(Testing::MIDNIGHT + 3600);
    ASSERT_TRUE(Calendar().ClaimCurrentDay());
    for (double shift : {300.0, 899.0, -900.0}) {
        SCOPED_TRACE(shift);
        NextFrameAt(Testing::MIDNIGHT + 7200);
        Timer::UpdateServerTimestamp(Now + shift);
        EXPECT_FALSE(Calendar().IsAbleToBeClaimedToday());
        EXPECT_FALSE(Calendar().ClaimCurrentDay());
    }
    NextFrameAt(Testing::MIDNIGHT + 86400 + 1);
    Timer::UpdateServerTimestamp(Now + 899);
    EXPECT_TRUE(Calendar().ClaimCurrentDay()) << "the next UTC day";
}

TEST_F(DailyLoginCalendarTest, AStoredDayOutsideTheRowReadsAsDayOneAndTheTutorialGatesTheClaim)
{
    for (int stored : {12, 0, -3}) {
        ThePlayer().CurrentDailyLoginCalendarDay = stored;
        EXPECT_EQ(Calendar().GetCurrentCalendarDay(), 1) << stored;
        EXPECT_EQ(ThePlayer().CurrentDailyLoginCalendarDay, 1) << "stored as 1";
    }
    ThePlayer().IsTutorialFinished = false;
    EXPECT_TRUE(Calendar().IsAbleToBeDisplayed());
    EXPECT_FALSE(Calendar().ClaimCurrentDay());
    EXPECT_EQ(Gems(), 0);
}

TEST_F(DailyLoginCalendarTest, AMissingLockedOrUnreadableCalendarAnswersAsNone)
{
    auto crypto = std::make_shared<RecordingCrypto>();
    GameManager::RegisterCrypto(crypto);
    // Locked: shown and claimable only once the requirement holds.
    Calendar().Initialize(R"({"UnlockRequirement":{"NumberOfClicks":5},"Days":[{"DayNumber":1}]})");
    EXPECT_EQ(crypto->Decompressed, 1);
    ASSERT_TRUE(Calendar().IsLoaded());
    EXPECT_FALSE(Calendar().IsAbleToBeDisplayed());
    EXPECT_EQ(Calendar().GetTodaySlot(), nullptr);
    ThePlayer().NumberOfClicks = 5;
    ASSERT_NE(Calendar().GetTodaySlot(), nullptr);
    EXPECT_TRUE(Calendar().ClaimCurrentDay()) << "a day without a reward is claimed too";

    for (const char* text : {"", "not json", "[1,2]"}) {
        SCOPED_TRACE(text);
        Calendar().Initialize(std::string(text));
        EXPECT_FALSE(Calendar().IsLoaded());
        EXPECT_FALSE(Calendar().IsAbleToBeDisplayed());
        EXPECT_EQ(Calendar().GetCurrentCalendarDay(), 0);
        EXPECT_EQ(Calendar().TotalDaysNumber(), 1);
        EXPECT_FALSE(Calendar().ClaimCurrentDay());
        EXPECT_FALSE(Calendar().TryReset());
        EXPECT_TRUE(Calendar().GetAllDays().empty());
    }
}

} // namespace
} // namespace QuorlinLogic
