#pragma once
// The data-driven tutorial: the game data's steps, sorted by id.
//
// Keeping the sorted steps is real here; checking goals and moving on come with the tutorial
// feature.
#include <algorithm>
#include <memory>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/TutorialStep.hpp"

namespace QuorlinLogic {

class TutorialManager {
public:
    // Takes the record's steps sorted by id (empty when it has none; missing entries are skipped).
    void Initialize(const GameSave& save)
    {
        _steps.clear();
        if (save.TutorialSteps) {
            for (const auto& step : *save.TutorialSteps) {
                if (step)
                    _steps.push_back(step);
            }
        }
        std::stable_sort(_steps.begin(), _steps.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
    }
    const std::vector<std::shared_ptr<TutorialStep>>& Steps() const { return _steps; }

private:
    std::vector<std::shared_ptr<TutorialStep>> _steps;
};

} // namespace QuorlinLogic
