#pragma once
// The statistics screen's numbers and the daily snapshot (with the statistics feature).
namespace QuorlinLogic {

class PlayerStatistics {
public:
    static constexpr const char* LAST_STATS_SAVE_KEY = "player_statistics_last_stats";

    void RegisterEvents() { }
};

} // namespace QuorlinLogic
