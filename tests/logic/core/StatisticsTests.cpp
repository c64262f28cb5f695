// Player statistics: the daily snapshot in the local store, rolled at the UTC day start, and the
// coloured differences.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/BigBangFixture.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/PlayerStatistics.hpp"

namespace QuorlinLogic::Testing {
namespace {

class StatisticsTest : public BigBangFixture {
protected:
    // One processed logic tick at the given time (the facade raises Loop on each).
    void TickAt(double time)
    {
        // The time must be set before the frame moves on and Loop is raised. Time is cached per
        // frame, so without a new frame the handlers could still see the earlier moment.
        Now = time;
        ++LogicClockFixture::Frame;
        GameManager::EventManager().Loop.Invoke();
    }

    // Reads the snapshot from the store's text, not from the statistics object, so it proves what
    // was persisted. Assertions that return early need a void function, hence the expectation plus
    // a guard before the iterator is used; a missing entry yields default statistics.
    PlayerStatistics::Stats StoredStats() const
    {
        PlayerStatistics::Stats read;
        auto found = Store->Texts.find(PlayerStatistics::LAST_STATS_SAVE_KEY);
        EXPECT_NE(found, Store->Texts.end());
        if (found != Store->Texts.end()) {
            EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(found->second, read));
        }
        return read;
    }
};

// Loads one minute after midnight, stays within the day up to its last second, then passes into
// the next.
TEST_F(StatisticsTest, AFreshDeviceGetsTodaysSnapshotWhichRollsAtTheNextUtcDay)
{
    LoadAndPlay(RunSave(0, 42.7));
    PlayerStatistics& statistics = GameManager::Statistics();
    EXPECT_EQ(statistics.GetLastSaveTimestamp(), MIDNIGHT + 60);
    EXPECT_EQ(StoredStats().Timestamp, MIDNIGHT + 60);
    EXPECT_EQ(StoredStats().Exp, 0) << "the fresh snapshot counts nothing";

    TickAt(Now + 0.2);
    // Second 86399 is the last of the UTC day, so no roll may happen yet.
    TickAt(MIDNIGHT + 86399);
    EXPECT_EQ(statistics.GetLastSaveTimestamp(), MIDNIGHT + 60) << "the same day keeps it";

    // Changed after the first snapshot, so finding 4 in the store shows that the roll takes the
    // player's current values.
    GameManager::Player()->NumberOfDoneBigBangs = 4;
    TickAt(MIDNIGHT + 86400 + 5);
    const PlayerStatistics::Stats stored = StoredStats();
    EXPECT_EQ(stored.Timestamp, Now);
    EXPECT_EQ(stored.Prestiges, 4u);
    EXPECT_EQ(stored.Exp, 42) << "rounded down";
    ASSERT_NE(statistics.GetOldStats(), nullptr);
    EXPECT_EQ(statistics.GetOldStats()->Timestamp, Now);
}

TEST_F(StatisticsTest, AnUnreadableStoredSnapshotStartsAfresh)
{
    // Must be in the store before the load, which is when the snapshot is read. The outcome has to
    // equal that of a device with no snapshot.
    Store->Texts[PlayerStatistics::LAST_STATS_SAVE_KEY] = "{not json";
    LoadAndPlay(RunSave(0, 0));
    EXPECT_EQ(GameManager::Statistics().GetLastSaveTimestamp(), MIDNIGHT + 60);
    EXPECT_EQ(StoredStats().Timestamp, MIDNIGHT + 60);
}

TEST(StatisticsDifferenceTest, DifferencesAreSignedColouredWholeNumbers)
{
    struct Case {
        double New;
        double Old;
        const char* Expected;
    };
    // A gain takes the first colour and a loss the second. 5 - 5.0001 rounds to 0 and gets neither
    // sign nor colour, and 7.6 - 2 = 5.6 appears as +6.
    const Case cases[] = {
        {10, 4, "<color=green>+6</color>"},
        {4, 10, "<color=red>-6</color>"},
        {5, 5.0001, "0"},
        {7.6, 2, "<color=green>+6</color>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(PlayerStatistics::Stats::GetFormattedDifference(c.New, c.Old, "green", "red", false), c.Expected);
    }

    PlayerStatistics::Stats newer;
    PlayerStatistics::Stats older;
    newer.Prestiges = 3;
    older.Prestiges = 1;
    const auto texts = newer.GetDifference(older, "g", "r");
    // Guards the fixed index 8 below.
    ASSERT_EQ(texts.size(), 16u);
    EXPECT_EQ(texts.front().first, "STAT_BIGGEST_INCOME_PER_SECOND");
    EXPECT_EQ(texts[8].first, "STAT_COMPLETED_PRESTIGES");
    EXPECT_EQ(texts[8].second, "<color=g>+2</color>");
    // Both records hold the default for the last entry, so it reads as a plain 0.
    EXPECT_EQ(texts.back().second, "0");
}

} // namespace
} // namespace QuorlinLogic::Testing
