/*
 * Collects the player's lifetime totals and compares them with an earlier snapshot of the same
 * totals. The getters read the current Player, GetCurrentStats gathers them into a Stats, and
 * Stats turns itself into labelled texts, either as plain values or as coloured differences from
 * an older Stats. RegisterEvents hooks Update to the game loop, and Update replaces the snapshot
 * once DayTimestamp has moved past it. The snapshot lives in the player data store and is mirrored
 * in _lastStats, which is read from the store on first use after RegisterEvents.
 */
#include "logic/core/PlayerStatistics.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ISettings.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/core/Timer.hpp"
#include "logic/items/Inventory.hpp"

namespace QuorlinLogic {

namespace {

// Caps a container size at the largest 32-bit count instead of letting the cast wrap.
std::uint32_t Saturate32(std::size_t value)
{
    return static_cast<std::uint32_t>(std::min<std::size_t>(value, std::numeric_limits<std::uint32_t>::max()));
}

// A finite value rounded half to even as whole invariant text ("0" for anything else).
std::string WholeText(double value)
{
    // Half to even means that 2.5 gives 2 and 3.5 gives 4.
    const double rounded = SafeMath::RoundHalfToEven(value);
    // The bound lies just below the long long limit, so the cast that follows is defined.
    if (!std::isfinite(rounded) || std::fabs(rounded) >= 9.0e18)
        return "0";
    return std::to_string(static_cast<long long>(rounded));
}

// Expects both placeholders in the pattern: if one is missing, find returns npos and replace
// throws std::out_of_range. {0} is filled first, so the search for {1} also runs over the inserted
// colour text.
std::string Replace(std::string pattern, const std::string& colour, const std::string& number)
{
    pattern.replace(pattern.find("{0}"), 3, colour);
    pattern.replace(pattern.find("{1}"), 3, number);
    return pattern;
}

} // namespace

// Uses the same sixteen keys in the same order as GetDifference; a new statistic has to be added
// to both lists to appear in both.
PlayerStatistics::Texts PlayerStatistics::Stats::GetStatsDictionary() const
{
    return {
        {"STAT_BIGGEST_INCOME_PER_SECOND", StringFormat::FormatCurrency(IncomePerSeconds)},
        {"STAT_EARNED_WATTS", StringFormat::FormatCurrency(EarnedWatts)},
        {"STAT_EARNED_PREMIUM", StringFormat::FormatCurrency(EarnedGems)},
        {"STAT_EXP", WholeText(Exp)},
        {"STAT_COMPLETED_ACHIEVEMENTS", std::to_string(Achievements)},
        {"STAT_COMPLETED_QUESTS", std::to_string(Quests)},
        {"STAT_COMPLETED_STUDIES", std::to_string(Studies)},
        {"STAT_COMPLETED_CRAFTS", std::to_string(Crafts)},
        {"STAT_COMPLETED_PRESTIGES", std::to_string(Prestiges)},
        {"STAT_COMPLETED_ENHANCES", std::to_string(Enhances)},
        {"STAT_AVATARS", std::to_string(NumberOfAvatars)},
        {"STAT_TROPHIES", std::to_string(NumberOfTrophies)},
        {"STAT_GIFTS", std::to_string(NumberOfGiftsSended)},
        {"STAT_BLESS", std::to_string(NumberOfBlessingsGiven)},
        {"STAT_PARTY_MILESTONES", std::to_string(NumberOfGuildPartyMilestonesClaimed)},
        {"STAT_GUILD_DONATIONS", std::to_string(NumberOfGuildDonations)},
    };
}

PlayerStatistics::Texts PlayerStatistics::Stats::GetDifference(
    const Stats& older, const std::string& biggerColour, const std::string& smallerColour) const
{
    auto diff = [&](const char* key, double now, double old, bool currency) {
        return std::pair<std::string, std::string>(
            key, GetFormattedDifference(now, old, biggerColour, smallerColour, currency));
    };
    // Counters are converted before they are subtracted. As unsigned numbers 3 - 5 would wrap to a
    // huge value; as doubles it gives -2 and shows as a decrease.
    auto d = [](auto value) { return static_cast<double>(value); };
    return {
        diff("STAT_BIGGEST_INCOME_PER_SECOND", IncomePerSeconds, older.IncomePerSeconds, true),
        diff("STAT_EARNED_WATTS", EarnedWatts, older.EarnedWatts, true),
        diff("STAT_EARNED_PREMIUM", EarnedGems, older.EarnedGems, false),
        diff("STAT_EXP", Exp, older.Exp, false),
        diff("STAT_COMPLETED_ACHIEVEMENTS", d(Achievements), d(older.Achievements), false),
        diff("STAT_COMPLETED_QUESTS", d(Quests), d(older.Quests), false),
        diff("STAT_COMPLETED_STUDIES", d(Studies), d(older.Studies), false),
        diff("STAT_COMPLETED_CRAFTS", d(Crafts), d(older.Crafts), false),
        diff("STAT_COMPLETED_PRESTIGES", d(Prestiges), d(older.Prestiges), false),
        diff("STAT_COMPLETED_ENHANCES", d(Enhances), d(older.Enhances), false),
        diff("STAT_AVATARS", d(NumberOfAvatars), d(older.NumberOfAvatars), false),
        diff("STAT_TROPHIES", d(NumberOfTrophies), d(older.NumberOfTrophies), false),
        diff("STAT_GIFTS", d(NumberOfGiftsSended), d(older.NumberOfGiftsSended), false),
        diff("STAT_BLESS", d(NumberOfBlessingsGiven), d(older.NumberOfBlessingsGiven), false),
        diff("STAT_PARTY_MILESTONES", d(NumberOfGuildPartyMilestonesClaimed),
            d(older.NumberOfGuildPartyMilestonesClaimed), false),
        diff("STAT_GUILD_DONATIONS", d(NumberOfGuildDonations), d(older.NumberOfGuildDonations), false),
    };
}

// The number is formatted without a sign, and the direction is told by the chosen pattern and
// colour. For 120 against 100 the bigger pattern gets "20"; for 100 against 120 the smaller
// pattern gets the same "20".
std::string PlayerStatistics::Stats::GetFormattedDifference(double newValue, double oldValue,
    const std::string& biggerColour, const std::string& smallerColour, bool formatCurrency)
{
    const double difference = newValue - oldValue;
    // The tolerance hides rounding noise between two doubles. The finite test also covers infinity
    // minus infinity, which is NaN.
    if (!std::isfinite(difference) || std::fabs(difference) < 0.0005)
        return EQUALS;
    const double size = std::fabs(difference);
    // Whole numbers round half away from zero, as a "#" pattern does; a size below one half shows as 0.
    const std::string number = formatCurrency ? StringFormat::FormatCurrency(size)
        : size >= 9.0e18                      ? std::string("9000000000000000000")
                                              : std::to_string(std::llround(size));
    return difference > 0 ? Replace(BIGGER_FORMAT, biggerColour, number)
                          : Replace(SMALLER_FORMAT, smallerColour, number);
}

void PlayerStatistics::RegisterEvents()
{
    auto& loop = GameManager::EventManager().Loop;
    // Removing first keeps a repeated call from subscribing twice, which would run Update twice
    // per loop.
    loop.Remove(this);
    // The handler captures this, so the object has to stay alive as long as the subscription does.
    loop.Add(this, [this] { Update(); });
    // Forgetting the cached snapshot makes the next GetOldStats read the store again.
    _loaded = false;
    _lastStats.reset();
}

void PlayerStatistics::Update()
{
    const Stats* old = GetOldStats();
    // A new snapshot is stamped with the current time, so the condition turns false right after
    // saving. Taken at 90000, it stays while DayTimestamp is 86400 and is replaced when
    // DayTimestamp reaches 172800.
    if (!old || Timer::DayTimestamp() > old->Timestamp)
        SaveCurrentStatsAsLastStats();
}

// Without a player the getters return their zero fallbacks, so the result is a Stats of zeros with
// a valid timestamp.
PlayerStatistics::Stats PlayerStatistics::GetCurrentStats() const
{
    Stats stats;
    stats.Timestamp = Timer::Timestamp();
    stats.IncomePerSeconds = GetBiggestIncomePerSeconds();
    stats.EarnedWatts = GetEarnedWatts();
    stats.EarnedGems = GetEarnedGems();
    stats.Exp = GetTotalExperience();
    stats.Achievements = GetCollectedAchievements();
    stats.Quests = GetCompletedQuests();
    stats.Studies = GetCompletedResearches();
    stats.Crafts = GetCompletedCrafts();
    stats.Prestiges = GetDonePrestiges();
    stats.Enhances = GetDoneEnhances();
    stats.NumberOfAvatars = GetNumberOfAvatarsCollected();
    stats.NumberOfTrophies = GetNumberOfTrophiesCollected();
    stats.NumberOfGiftsSended = GetNumberOfGiftsSended();
    stats.NumberOfBlessingsGiven = GetNumberOfBlessingsGiven();
    stats.NumberOfGuildPartyMilestonesClaimed = GetNumberOfGuildPartyMilestonesClaimed();
    stats.NumberOfGuildDonations = GetNumberOfGuildDonations();
    return stats;
}

// Loads the snapshot once and then answers from memory. The pointer leads into _lastStats, so the
// values behind it change with the next snapshot and it must not be kept across RegisterEvents.
const PlayerStatistics::Stats* PlayerStatistics::GetOldStats()
{
    if (!_loaded) {
        // Set before reading, so a missing or unreadable snapshot is dealt with once and not on
        // every Update.
        _loaded = true;
        _lastStats.reset();
        // A missing snapshot and one that does not read (the store logs that) both start afresh.
        ISettings* store = GameManager::PlayerData();
        std::optional<Stats> read
            = store ? store->Load<std::optional<Stats>>(LAST_STATS_SAVE_KEY, std::nullopt) : std::nullopt;
        if (read) {
            _lastStats = read;
        } else {
            Stats fresh;
            // The fresh snapshot holds default values, not the player's current totals. Its time
            // lies 60 past DayTimestamp, so the test in Update stays false until DayTimestamp has
            // advanced by more than that.
            fresh.Timestamp = Timer::DayTimestamp() + 60;
            Store(fresh);
            _lastStats = fresh;
        }
    }
    return _lastStats ? &*_lastStats : nullptr;
}

// The first call may load the snapshot, or create and store a fresh one, which is why this getter
// isn't const.
double PlayerStatistics::GetLastSaveTimestamp()
{
    const Stats* old = GetOldStats();
    return old ? old->Timestamp : 0;
}

void PlayerStatistics::SaveCurrentStatsAsLastStats()
{
    Stats current = GetCurrentStats();
    Store(current);
    // Marks the memory copy as current; otherwise a later GetOldStats would read the store and
    // overwrite it.
    _loaded = true;
    _lastStats = current;
}

// Without a store nothing is written, and the snapshot lasts only as long as the copy in memory.
void PlayerStatistics::Store(const Stats& stats)
{
    if (ISettings* store = GameManager::PlayerData())
        store->Save(stats, LAST_STATS_SAVE_KEY);
}

// Expands to a declaration and a return, so it has to be the last statement of a function and
// can't be used twice in one scope. The expression is evaluated only with a player present. A
// comma outside parentheses would split the macro's arguments.
#define QUORLIN_PLAYER_VALUE(expression, fallback)                                                                     \
    const Player* player = GameManager::Player();                                                                      \
    return player ? (expression) : (fallback)

double PlayerStatistics::GetBiggestIncomePerSeconds()
{
    QUORLIN_PLAYER_VALUE(player->BiggestIncomePerSecond, 0.0);
}
double PlayerStatistics::GetEarnedWatts()
{
    QUORLIN_PLAYER_VALUE(player->TotalEarnedWatts, 0.0);
}
double PlayerStatistics::GetEarnedGems()
{
    QUORLIN_PLAYER_VALUE(player->TotalEarnedGems, 0.0);
}
double PlayerStatistics::GetTotalExperience()
{
    // Rounded down here, so that 1234.9 shows as 1234; WholeText alone would round it up to 1235.
    QUORLIN_PLAYER_VALUE(std::floor(player->Experience), 0.0);
}
int PlayerStatistics::GetCollectedAchievements()
{
    // The set is optional and stays none until the first unlock, which counts as 0.
    QUORLIN_PLAYER_VALUE(player->UnlockedAchievements
            ? static_cast<int>(std::min<std::size_t>(
                player->UnlockedAchievements->size(), static_cast<std::size_t>(std::numeric_limits<int>::max())))
            : 0,
        0);
}
std::uint32_t PlayerStatistics::GetCompletedQuests()
{
    QUORLIN_PLAYER_VALUE(player->FinishedQuests, 0u);
}
std::uint64_t PlayerStatistics::GetCompletedResearches()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfResearches, std::uint64_t{0});
}
std::uint32_t PlayerStatistics::GetCompletedCrafts()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfCrafts, 0u);
}
std::uint32_t PlayerStatistics::GetDonePrestiges()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfDoneBigBangs, 0u);
}
std::uint32_t PlayerStatistics::GetDoneEnhances()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfEnhances, 0u);
}
std::uint32_t PlayerStatistics::GetNumberOfGiftsSended()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfGiftsSended, 0u);
}
std::uint32_t PlayerStatistics::GetNumberOfBlessingsGiven()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfBlessingsGiven, 0u);
}
std::uint32_t PlayerStatistics::GetNumberOfGuildPartyMilestonesClaimed()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfGuildPartyMilestonesClaimed, 0u);
}
std::uint32_t PlayerStatistics::GetNumberOfGuildDonations()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfGuildDonations, 0u);
}
// Clicks are not copied by GetCurrentStats, so they appear in neither the snapshot nor the
// difference texts.
std::uint64_t PlayerStatistics::GetNumberOfClicks()
{
    QUORLIN_PLAYER_VALUE(player->NumberOfClicks, std::uint64_t{0});
}

#undef QUORLIN_PLAYER_VALUE

// Adds the avatars that the configuration gives to everyone to those in the player's inventory: 5
// owned and 3 always unlocked make 8. The inventory may be missing, and it isn't created just to
// be counted.
std::uint32_t PlayerStatistics::GetNumberOfAvatarsCollected()
{
    Player* player = GameManager::Player();
    if (!player)
        return 0;
    std::size_t count = player->Avatars ? player->Avatars->GetItems().size() : 0;
    const Config* config = GameManager::Config();
    if (config && config->AlwaysUnlockedAvatars)
        count += config->AlwaysUnlockedAvatars->size();
    return Saturate32(count);
}

std::uint32_t PlayerStatistics::GetNumberOfTrophiesCollected()
{
    Player* player = GameManager::Player();
    // && binds tighter than ?:, so both pointers are tested before the trophies are counted.
    return player && player->Trophies ? Saturate32(player->Trophies->GetItems().size()) : 0;
}

} // namespace QuorlinLogic
