#pragma once
// The daily login calendar: a row of numbered days, each with a reward. The player claims one day
// per day start (with 900 s of tolerance for a moved server offset), in order; claiming the last
// day starts the row again at day 1. Missed days cost nothing. The client loads it from its packaged
// text resource "player/dlcal" at every load; all lasting state is in the player record.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class DailyLoginCalendar;

struct DailyLoginCalendarSlot {
    int DayNumber = 0; // 1 for the first day
    std::shared_ptr<QuorlinLogic::Reward> Reward; // may be absent

    HARROWBY_JSON_FIELDS(DayNumber, Reward);

    // The day is in the player's claimed days of the cycle.
    bool IsClaimed() const;
    // Not claimed, the current calendar day, and the calendar can be claimed today.
    bool IsAbleToBeClaimed() const;
    // Moves to the next day, grants the reward, marks the day claimed and lets the calendar start
    // again after its last day; false, changing nothing, when not able.
    bool Claim();
};

struct DailyLoginCalendarConfig {
    std::shared_ptr<Requirements> UnlockRequirement; // absent: always unlocked
    std::vector<DailyLoginCalendarSlot> Days; // in display order

    HARROWBY_JSON_FIELDS(UnlockRequirement, Days);
};

class DailyLoginCalendar {
public:
    // The tolerance between two claims' day starts: a change of the server offset moves the day
    // start, and a move by up to this much is still the same day.
    static constexpr double DAY_START_TOLERANCE_SECONDS = 900.0;

    // A switch of the debug options panel; the calendar's rules do not read it.
    bool NoDayTimestampTestingCalendar = false;

    // Forgets the current calendar, then loads the text (passed through the registered
    // compressor); an empty or unreadable text leaves no calendar.
    void Initialize(const std::string& text);
    // Takes a parsed calendar; none leaves no calendar (with a warning).
    void Initialize(std::shared_ptr<DailyLoginCalendarConfig> config);
    bool IsLoaded() const { return _providedConfig != nullptr; }

    // Loaded and unlocked.
    bool IsAbleToBeDisplayed() const;
    // The first slot of that day number, or none.
    DailyLoginCalendarSlot* GetDay(int day);
    // A new list of the days (empty without a calendar).
    std::vector<DailyLoginCalendarSlot> GetAllDays() const;
    // The day to claim next, 1..number of days (a stored day outside the row is stored as 1); 0
    // without a calendar.
    int GetCurrentCalendarDay();
    // The current day's slot; none without a calendar or while locked.
    DailyLoginCalendarSlot* GetTodaySlot();
    // Loaded, unlocked, the tutorial finished, and the last claim's day start is more than 900 s
    // before today's.
    bool IsAbleToBeClaimedToday() const;
    // Records today's day start; after the last day starts the cycle again (true).
    bool TryReset();
    // The number of days; 1 without a calendar.
    int TotalDaysNumber() const;
    // Current day over total days.
    float GetProgress();
    // Claims today's slot; false when there is none or it cannot be claimed.
    bool ClaimCurrentDay();

private:
    bool IsUnlocked() const;

    std::shared_ptr<DailyLoginCalendarConfig> _providedConfig;
};

} // namespace QuorlinLogic
