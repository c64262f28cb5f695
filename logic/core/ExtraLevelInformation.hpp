#pragma once
// Extra levels: experience beyond the last level threshold (the server keeps it as the user's extra
// experience) climbs an exponential curve. Level n needs "extra_exp_formula_base" times
// "extra_exp_formula_mul" to the power n (remote configuration; DEFAULT_BASE and DEFAULT_MUL when
// none is registered or the value is not a positive number).
namespace QuorlinLogic {

class ExtraLevelInformation {
public:
    static constexpr double DEFAULT_BASE = 1000000.0;
    static constexpr double DEFAULT_MUL = 1.05;
    // Upper bound of the climb, so that a degenerate curve cannot loop for long.
    static constexpr int MAX_LEVELS = 10000;

    int Level = 0; // extra levels reached
    double ExpOnCurrentLevel = 0; // experience gathered within the current extra level
    double ExpNeededForNextLevel = 0; // experience the current extra level needs
    double ExtraExperience = 0; // the extra experience this was built from
    float Progress = 0; // 0 to 1

    ExtraLevelInformation() = default;
    // Climbs from extra level 0 with the given experience. Experience that is not finite or is
    // negative counts as 0.
    explicit ExtraLevelInformation(double extraExperience);

    static double GetRequiredExpForExtraLevel(int level);
};

} // namespace QuorlinLogic
