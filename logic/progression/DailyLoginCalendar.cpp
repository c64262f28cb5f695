/*
 * Runs the login calendar from two sources: the loaded config gives the days and their rewards,
 * the player record holds the current day, the claimed days and the day start of the last claim.
 * ClaimCurrentDay finds today's slot and calls its Claim, which advances the day, grants the
 * reward and hands over to TryReset to close the day or begin a new cycle.
 */
#include "logic/progression/DailyLoginCalendar.hpp"

#include <algorithm>
#include <utility>

#include "engine/core/IJsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ICrypto.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Timer.hpp"
#include "logic/core/TutorialManager.hpp"

namespace QuorlinLogic {

bool DailyLoginCalendarSlot::IsClaimed() const
{
    const Player* player = GameManager::Player();
    return player && player->ClaimedDailyLoginCalendar && player->ClaimedDailyLoginCalendar->contains(DayNumber);
}

bool DailyLoginCalendarSlot::IsAbleToBeClaimed() const
{
    QuorlinLogic::DailyLoginCalendar& calendar = GameManager::DailyLoginCalendar();
    return !IsClaimed() && DayNumber == calendar.GetCurrentCalendarDay() && calendar.IsAbleToBeClaimedToday();
}

bool DailyLoginCalendarSlot::Claim()
{
    Player* player = GameManager::Player();
    if (!player || !IsAbleToBeClaimed())
        return false;
    // IsAbleToBeClaimed has just brought the stored day into the row through
    // GetCurrentCalendarDay, so the step starts from a valid day.
    ++player->CurrentDailyLoginCalendarDay;
    if (Reward)
        Reward->Claim(true, 1, false);
    if (!player->ClaimedDailyLoginCalendar)
        player->ClaimedDailyLoginCalendar.emplace();
    player->ClaimedDailyLoginCalendar->insert(DayNumber);
    // This call records the day start that blocks a second claim today. It has to follow the
    // insert: after the last day it empties the claimed days, and a later insert would carry that
    // day into the new cycle.
    GameManager::DailyLoginCalendar().TryReset();
    return true;
}

void DailyLoginCalendar::Initialize(const std::string& text)
{
    _providedConfig.reset();
    ICrypto* crypto = GameManager::Crypto();
    const std::string plain = crypto ? crypto->Decompress(text) : text;
    if (plain.empty())
        return;
    Harrowby::IJsonSerializer* serializer = GameManager::Serializer();
    // The text is parsed into a fresh object that is stored only on success, so a partly read
    // calendar is never used.
    auto config = std::make_shared<DailyLoginCalendarConfig>();
    if (!serializer || !serializer->TryDeserialize(plain, *config)) {
        LogicLog::Error("The daily login calendar cannot be read; no calendar is shown");
        return;
    }
    Initialize(std::move(config));
}

void DailyLoginCalendar::Initialize(std::shared_ptr<DailyLoginCalendarConfig> config)
{
    _providedConfig = std::move(config);
    if (!_providedConfig)
        LogicLog::Warning("Daily Loginccalendar config is not provided");
}

bool DailyLoginCalendar::IsUnlocked() const
{
    // The config is dereferenced without a test, so callers have to check that it exists first.
    return !_providedConfig->UnlockRequirement || _providedConfig->UnlockRequirement->IsUnlocked();
}

bool DailyLoginCalendar::IsAbleToBeDisplayed() const
{
    return _providedConfig && IsUnlocked();
}

DailyLoginCalendarSlot* DailyLoginCalendar::GetDay(int day)
{
    if (!_providedConfig)
        return nullptr;
    // The pointer leads into the config's own list and holds only as long as that config does.
    for (DailyLoginCalendarSlot& slot : _providedConfig->Days)
        if (slot.DayNumber == day)
            return &slot;
    return nullptr;
}

std::vector<DailyLoginCalendarSlot> DailyLoginCalendar::GetAllDays() const
{
    // The slots are copies but share their rewards, and their claimed state still comes from the
    // player record.
    return _providedConfig ? _providedConfig->Days : std::vector<DailyLoginCalendarSlot>();
}

int DailyLoginCalendar::TotalDaysNumber() const
{
    // The fallback of 1 keeps the division in GetProgress defined; without a calendar it yields 0
    // / 1 = 0.
    return _providedConfig && !_providedConfig->Days.empty() ? static_cast<int>(_providedConfig->Days.size()) : 1;
}

int DailyLoginCalendar::GetCurrentCalendarDay()
{
    if (!_providedConfig || _providedConfig->Days.empty())
        return 0;
    Player* player = GameManager::Player();
    if (!player)
        return 0;
    const int total = TotalDaysNumber();
    // The correction is written back to the player, so this getter can change the record. It also
    // turns the 0 left by TryReset into day 1.
    if (player->CurrentDailyLoginCalendarDay <= 0 || player->CurrentDailyLoginCalendarDay > total)
        player->CurrentDailyLoginCalendarDay = 1;
    return std::clamp(player->CurrentDailyLoginCalendarDay, 1, std::max(1, total));
}

float DailyLoginCalendar::GetProgress()
{
    return static_cast<float>(GetCurrentCalendarDay()) / static_cast<float>(TotalDaysNumber());
}

DailyLoginCalendarSlot* DailyLoginCalendar::GetTodaySlot()
{
    if (!_providedConfig || !IsUnlocked())
        return nullptr;
    return GetDay(GetCurrentCalendarDay());
}

bool DailyLoginCalendar::IsAbleToBeClaimedToday() const
{
    const Player* player = GameManager::Player();
    // With a last day start of 86400, a start moved to 87000 gives the limit 86100 and no claim;
    // the next day's 172800 gives 171900 and allows one.
    return _providedConfig && IsUnlocked() && TutorialManager::IsFinished() && player
        && player->LastDailyLoginCalendarDayTimeTs < Timer::DayTimestamp() - DAY_START_TOLERANCE_SECONDS;
}

bool DailyLoginCalendar::TryReset()
{
    Player* player = GameManager::Player();
    if (!_providedConfig || _providedConfig->Days.empty() || !player)
        return false;
    player->LastDailyLoginCalendarDayTimeTs = Timer::DayTimestamp();
    // In a row of 7, claiming day 6 leaves the counter at 7 and the cycle goes on; claiming day 7
    // makes it 8, which starts the row again.
    if (player->CurrentDailyLoginCalendarDay <= TotalDaysNumber())
        return false;
    player->CurrentDailyLoginCalendarDay = 0;
    player->ClaimedDailyLoginCalendar.emplace();
    return true;
}

bool DailyLoginCalendar::ClaimCurrentDay()
{
    DailyLoginCalendarSlot* slot = GetTodaySlot();
    return slot && slot->Claim();
}

} // namespace QuorlinLogic
