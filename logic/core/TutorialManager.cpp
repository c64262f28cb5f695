/*
 * Leads the player through an ordered list of tutorial steps. Only that list is held here: the
 * step index, finished flag and played version live on the player, fetched from GameManager in
 * each method that needs them. The list must be loaded before the tutorial starts, because the
 * subscribed events run a check that looks up the current step, tests its goal and advances the
 * index. Each change of progress ends by raising the step-changed event.
 */
#include "logic/core/TutorialManager.hpp"

#include <algorithm>
#include <limits>

#include "engine/core/IAnalizer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"

namespace QuorlinLogic {

void TutorialManager::Initialize(const GameSave& save)
{
    _steps.clear();
    if (save.TutorialSteps) {
        for (const auto& step : *save.TutorialSteps) {
            if (step)
                _steps.push_back(step);
        }
    }
    // Player::TutorialStep is a position in this sorted list, not an Id: steps with Ids 30, 10 and
    // 20 end up at 2, 0 and 1. The stable sort keeps steps with equal Ids in the save's order, so
    // the index means the same step after a reload.
    std::stable_sort(_steps.begin(), _steps.end(), [](const auto& a, const auto& b) { return a->Id < b->Id; });
}

void TutorialManager::Initialize(const GameSave* save)
{
    if (!save) {
        LogicLog::Error("Given save is null in tutorial manager");
        return;
    }
    Initialize(*save);
}

void TutorialManager::ValidateVersion()
{
    ValidateTutorialVersion(CurrentVersion());
}

void TutorialManager::ValidateTutorialVersion(int version)
{
    Player* player = GameManager::Player();
    // Version 0 marks a player who has not started yet and stays eligible. With version 3 given, a
    // player on 2 is marked finished, while one on 3 or 0 is left as is.
    if (!player || player->PlayedTutorialVersion == version || player->PlayedTutorialVersion == 0)
        return;
    // This flag also turns a check that is still subscribed into a no-op, as UpdateTutorialSteps
    // returns on it.
    player->IsTutorialFinished = true;
    RaiseStepChanged();
    SendOnce("TutorialFinished");
    SendOnce("tutorial_complete");
}

void TutorialManager::TryStartTutorial()
{
    Player* player = GameManager::Player();
    if (!player || player->IsTutorialFinished)
        return;
    SendOnce("tutorial_begin");
    player->PlayedTutorialVersion = CurrentVersion();
    auto& events = GameManager::EventManager();
    // The lambda captures this object, so the subscriptions must be removed before the object goes
    // away.
    auto check = [this] { UpdateTutorialSteps(); };
    UnregisterEvents();
    events.OnCurrencyChanged.Add(this, check);
    events.OnResearchesStateChanged.Add(this, check);
    events.OnBigBangDone.Add(this, check);
    events.OnIncomeStateChanged.Add(this, check);
    RaiseStepChanged();
}

void TutorialManager::UnregisterEvents()
{
    auto& events = GameManager::EventManager();
    events.OnCurrencyChanged.Remove(this);
    events.OnResearchesStateChanged.Remove(this);
    events.OnBigBangDone.Remove(this);
    events.OnIncomeStateChanged.Remove(this);
}

void TutorialManager::UpdateTutorialSteps()
{
    Player* player = GameManager::Player();
    if (!player || player->IsTutorialFinished)
        return;
    std::shared_ptr<TutorialStep> step = GetCurrentStep();
    if (!step) {
        LogicLog::Warning("Can't get current tutorial step even if tutorial is not finished");
        return;
    }
    if (!IsStepFinished(*step))
        return;
    // The guard keeps the increment from overflowing a signed int.
    if (player->TutorialStep < std::numeric_limits<int>::max())
        ++player->TutorialStep;
    // With three steps, finishing index 2 makes the index 3, which has no step, so the tutorial
    // ends. The lookup has to come before the flag is set, since GetStepByNumber returns null for
    // a finished player whatever the index.
    if (!GetStepByNumber(player->TutorialStep)) {
        player->IsTutorialFinished = true;
        SendOnce("TutorialFinished");
        SendOnce("tutorial_complete");
        // The privacy policy popup is the client's to show on OnTutorialStepChanged.
    }
    // Raised last, so listeners already see the new index and, after the last step, the finished
    // flag.
    RaiseStepChanged();
}

bool TutorialManager::IsFinished()
{
    const Player* player = GameManager::Player();
    return player && player->IsTutorialFinished;
}

int TutorialManager::CurrentStep()
{
    const Player* player = GameManager::Player();
    return player ? player->TutorialStep : 0;
}

int TutorialManager::CurrentVersion()
{
    const Config* config = GameManager::Config();
    return config ? config->TutorialVersion : 0;
}

std::shared_ptr<TutorialStep> TutorialManager::GetStepByNumber(int number) const
{
    if (IsFinished())
        return nullptr;
    if (_steps.empty()) {
        LogicLog::Warning("There is no tutorial defined");
        return nullptr;
    }
    if (number < 0 || static_cast<std::size_t>(number) >= _steps.size())
        return nullptr;
    return _steps[static_cast<std::size_t>(number)];
}

bool TutorialManager::IsStepFinished(const TutorialStep& step)
{
    if (!GameManager::Pocket().Jules().IsEnough(step.BasicCurrencyAmount))
        return false;
    // Zero skips this condition. Otherwise the total must reach the number: with 2 set, a player
    // with 1 big bang fails and one with 2 passes.
    if (step.NumbersOfBigBangsDone != 0) {
        const Player* player = GameManager::Player();
        if (!player || static_cast<long long>(player->NumberOfDoneBigBangs) < step.NumbersOfBigBangsDone)
            return false;
    }
    if (step.Requirement && !step.Requirement->IsUnlocked())
        return false;
    return true;
}

void TutorialManager::SendOnce(const char* eventName)
{
    if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
        analizer->SendEvent(eventName, true);
}

void TutorialManager::RaiseStepChanged()
{
    // The index is read at the moment of the call, so callers must update the player first.
    GameManager::EventManager().OnTutorialStepChanged.Invoke(CurrentStep());
}

} // namespace QuorlinLogic
