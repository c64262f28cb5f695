#pragma once
// The data-driven tutorial: the game data's steps, sorted by id, and the player's progress through
// them (Player::TutorialStep, the index of the current step; Player::IsTutorialFinished).
//
// Once started, the current step's goal is checked whenever currencies, researches, big bangs or
// income change; a check moves at most one step. The goal is the Jules held, the big bangs made
// and the step's further requirement (when it has one). The analytics events "tutorial_begin",
// "TutorialFinished" and "tutorial_complete" are sent once per device.
#include <memory>
#include <vector>

#include "logic/core/TutorialStep.hpp"

namespace QuorlinLogic {

struct GameSave;

class TutorialManager {
public:
    TutorialManager() = default;
    // The step check is subscribed with this object as its owner; it is not copied.
    TutorialManager(const TutorialManager&) = delete;
    TutorialManager& operator=(const TutorialManager&) = delete;

    // Takes the record's steps sorted by id (empty when it has none; missing entries are skipped).
    void Initialize(const GameSave& save);
    // Without a record: the error "Given save is null in tutorial manager"; the steps are kept.
    void Initialize(const GameSave* save);
    const std::vector<std::shared_ptr<TutorialStep>>& Steps() const { return _steps; }

    // ValidateTutorialVersion with Config.TutorialVersion.
    void ValidateVersion();
    // A player who started a tutorial of another version (not 0) is marked finished.
    void ValidateTutorialVersion(int version);
    // Subscribes the step check (replacing an earlier subscription, so reloads never stack it),
    // records the played version and raises OnTutorialStepChanged. Nothing once finished.
    void TryStartTutorial();
    // Moves to the next step when the current step's goal is met; past the last step the tutorial
    // is finished.
    void UpdateTutorialSteps();
    // Drops the step check from the events.
    void UnregisterEvents();

    // Whether the current player finished the tutorial (false without a player).
    static bool IsFinished();
    // The player's step index (0 without a player).
    static int CurrentStep();
    // The configuration's tutorial version (0 without one).
    static int CurrentVersion();
    // None once finished, without steps (warning "There is no tutorial defined") or out of range.
    std::shared_ptr<TutorialStep> GetStepByNumber(int number) const;
    std::shared_ptr<TutorialStep> GetCurrentStep() const { return GetStepByNumber(CurrentStep()); }
    // The step's goal: at least BasicCurrencyAmount Jules and, when set, NumbersOfBigBangsDone big
    // bangs.
    static bool IsStepFinished(const TutorialStep& step);

private:
    static void SendOnce(const char* eventName);
    static void RaiseStepChanged();

    std::vector<std::shared_ptr<TutorialStep>> _steps;
};

} // namespace QuorlinLogic
