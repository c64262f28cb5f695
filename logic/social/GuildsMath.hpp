#pragma once
// Guild level arithmetic over per-level experience thresholds: the server tunables'
// GuildExperienceForLevel when present, else 119 built-in thresholds (level n spans 22000 +
// 11000 × (n − 1) up to level 49, then 550000 + 50000 × (n − 49) up to level 119). A guild starts at
// level 1 and passing every threshold gives the top level, the list length + 1. Sums never wrap: a
// server list whose sum passes 2^64 counts as 2^64 − 1.
#include <cstdint>
#include <vector>

namespace QuorlinLogic {

class GuildsMath {
public:
    using Thresholds = std::vector<std::uint64_t>;

    // The list in force: the server's when the tunables hold one, else the built-in one.
    static const Thresholds& CurrentThresholds();
    static const Thresholds& BuiltInThresholds();

    static int GetCurrentLevel(std::uint64_t experience);
    static bool IsMaxLevelReached(std::uint64_t experience);
    // The experience gathered on the current level; 0 at the top level.
    static std::uint64_t GetExpOnCurrentLevel(std::uint64_t experience);
    // The span of the current level; 0 at the top level.
    static std::uint64_t GetExpNeededForNextLevel(std::uint64_t experience);

    static int GetCurrentLevel(std::uint64_t experience, const Thresholds& thresholds);
    static bool IsMaxLevelReached(std::uint64_t experience, const Thresholds& thresholds);
    static std::uint64_t GetExpOnCurrentLevel(std::uint64_t experience, const Thresholds& thresholds);
    static std::uint64_t GetExpNeededForNextLevel(std::uint64_t experience, const Thresholds& thresholds);

    GuildsMath() = delete;
};

} // namespace QuorlinLogic
