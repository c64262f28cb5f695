#pragma once
// The player's level arithmetic over the configured level thresholds (Config::LevelThresholds of the
// current save): entry i is the experience that takes level i + 1 to level i + 2. Without a
// configuration or with no thresholds the player stays on level 1 and counts as being on the top
// level. Once every threshold is passed the level is the number of thresholds + 1.
#include <cstdint>
#include <optional>
#include <vector>

namespace QuorlinLogic {

class PlayersMath {
public:
    using Thresholds = std::optional<std::vector<std::uint64_t>>;

    // Over the current save's thresholds.
    static int GetCurrentLevel(double experience);
    static double GetExpOnCurrentLevel(double experience);
    static std::uint64_t GetExpNeededForNextLevel(double experience);
    static float GetCurrentProgress(double experience);
    static bool IsMaxLevelReached(double experience);

    // Over given thresholds (none or empty: no thresholds).
    static int GetCurrentLevel(double experience, const Thresholds& thresholds);
    static double GetExpOnCurrentLevel(double experience, const Thresholds& thresholds);
    static std::uint64_t GetExpNeededForNextLevel(double experience, const Thresholds& thresholds);
    static float GetCurrentProgress(double experience, const Thresholds& thresholds);
    static bool IsMaxLevelReached(double experience, const Thresholds& thresholds);

    PlayersMath() = delete;
};

} // namespace QuorlinLogic
