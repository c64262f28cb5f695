/*
 * Turns surplus experience into extra levels by paying for one level after another until the rest
 * no longer covers the next. The curve's two factors are read from the remote configuration for
 * each level's price.
 */
#include "logic/core/ExtraLevelInformation.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/IConfigManager.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

namespace {

double PositiveRemoteNumber(const char* key, double fallback)
{
    Harrowby::IConfigManager* remote = GameManager::ConfigManager();
    if (!remote)
        return fallback;
    const double value = remote->GetNumber(key);
    return std::isfinite(value) && value > 0 ? value : fallback;
}

} // namespace

ExtraLevelInformation::ExtraLevelInformation(double extraExperience)
{
    const double experience = std::isfinite(extraExperience) ? std::max(0.0, extraExperience) : 0.0;
    ExtraExperience = experience;
    ExpOnCurrentLevel = experience;
    Level = 0;
    // With the default factors, 2000000 experience pays 1050000 for level 1; the remaining 950000
    // is below the 1102500 of level 2, so Level is 1 and Progress about 0.86.
    for (int i = 0; i < MAX_LEVELS; ++i) {
        const double required = GetRequiredExpForExtraLevel(Level + 1);
        ExpNeededForNextLevel = required;
        if (ExpOnCurrentLevel < required)
            break;
        ++Level;
        ExpOnCurrentLevel -= required;
    }
    const double progress = ExpNeededForNextLevel > 0 ? ExpOnCurrentLevel / ExpNeededForNextLevel : 0.0;
    Progress = static_cast<float>(std::clamp(std::isfinite(progress) ? progress : 0.0, 0.0, 1.0));
}

double ExtraLevelInformation::GetRequiredExpForExtraLevel(int level)
{
    const double base = PositiveRemoteNumber("extra_exp_formula_base", DEFAULT_BASE);
    const double mul = PositiveRemoteNumber("extra_exp_formula_mul", DEFAULT_MUL);
    // A very high level can overflow to infinity, which no finite experience covers, so the climb
    // stops there.
    return base * std::pow(mul, level);
}

} // namespace QuorlinLogic
