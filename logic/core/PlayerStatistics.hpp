#pragma once
// The statistics screen's numbers: a snapshot of the player's counters, the daily snapshot kept in
// the local store under LAST_STATS_SAVE_KEY (replaced at the first tick of each new UTC day), and
// coloured differences between two snapshots.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class PlayerStatistics {
public:
    static constexpr const char* LAST_STATS_SAVE_KEY = "player_statistics_last_stats";

    // Localisation key and its text, in the screen's order.
    using Texts = std::vector<std::pair<std::string, std::string>>;

    struct Stats {
        static constexpr const char* BIGGER_FORMAT = "<color={0}>+{1}</color>";
        static constexpr const char* EQUALS = "0";
        static constexpr const char* SMALLER_FORMAT = "<color={0}>-{1}</color>";

        double Timestamp = 0;
        double IncomePerSeconds = 0;
        double EarnedWatts = 0;
        double EarnedGems = 0;
        double Exp = 0;
        int Achievements = 0;
        std::uint32_t Quests = 0;
        std::uint64_t Studies = 0;
        std::uint32_t Crafts = 0;
        std::uint32_t Prestiges = 0;
        std::uint32_t Enhances = 0;
        std::uint32_t NumberOfAvatars = 0;
        std::uint32_t NumberOfTrophies = 0;
        std::uint32_t NumberOfGiftsSended = 0;
        std::uint32_t NumberOfBlessingsGiven = 0;
        std::uint32_t NumberOfGuildPartyMilestonesClaimed = 0;
        std::uint32_t NumberOfGuildDonations = 0;

        HARROWBY_JSON_FIELDS(Timestamp, IncomePerSeconds, EarnedWatts, EarnedGems, Exp, Achievements, Quests, Studies,
            Crafts, Prestiges, Enhances, NumberOfAvatars, NumberOfTrophies, NumberOfGiftsSended, NumberOfBlessingsGiven,
            NumberOfGuildPartyMilestonesClaimed, NumberOfGuildDonations);

        Texts GetStatsDictionary() const;
        // Called on the newer snapshot.
        Texts GetDifference(
            const Stats& older, const std::string& biggerColour, const std::string& smallerColour) const;
        // "0" below 0.0005 apart; otherwise the size of the difference (as currency, or whole and
        // rounded) in the bigger or smaller colour form.
        static std::string GetFormattedDifference(double newValue, double oldValue, const std::string& biggerColour,
            const std::string& smallerColour, bool formatCurrency);
    };

    // Subscribes Update to Loop (replacing an earlier subscription) and forgets the cached daily
    // snapshot, so a newly loaded game reads it from the store again.
    void RegisterEvents();
    // Replaces the daily snapshot once the UTC day started after it was taken.
    void Update();
    Stats GetCurrentStats() const;
    // The daily snapshot; made with today's start + 60 s and stored when the device has none or its
    // stored text does not read.
    const Stats* GetOldStats();
    double GetLastSaveTimestamp();
    void SaveCurrentStatsAsLastStats();

    // Single values of the current player (0 without one).
    static double GetBiggestIncomePerSeconds();
    static double GetEarnedWatts();
    static double GetEarnedGems();
    static double GetTotalExperience();
    static int GetCollectedAchievements();
    static std::uint32_t GetCompletedQuests();
    static std::uint64_t GetCompletedResearches();
    static std::uint32_t GetCompletedCrafts();
    static std::uint32_t GetDonePrestiges();
    static std::uint32_t GetDoneEnhances();
    static std::uint32_t GetNumberOfAvatarsCollected();
    static std::uint32_t GetNumberOfTrophiesCollected();
    static std::uint32_t GetNumberOfGiftsSended();
    static std::uint32_t GetNumberOfBlessingsGiven();
    static std::uint32_t GetNumberOfGuildPartyMilestonesClaimed();
    static std::uint32_t GetNumberOfGuildDonations();
    static std::uint64_t GetNumberOfClicks();

private:
    void Store(const Stats& stats);

    bool _loaded = false;
    std::optional<Stats> _lastStats;
};

} // namespace QuorlinLogic
