/*
 * Gives an age its own price, start conditions and completion on top of the general research
 * behaviour. Completion is polled through EvaluateFinish, which raises the run's age through Ages,
 * tells listeners and counts the player's task, while Update merges game data into an age without
 * touching its progress.
 */
#include "logic/economy/Age.hpp"

#include "logic/core/Config.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/SkillTree.hpp"

namespace QuorlinLogic {

double Age::GetInventionCost() const
{
    // With a cost of 1000 and a modifier of 0.2 the price is 1000 - 200 = 800.
    return InventionCost - InventionCost * GameManager::Skills().GetModifier(SkillType::AeonProcessCostModifier);
}

bool Age::IsLastAgeOfVersion() const
{
    const Config* config = GameManager::Config();
    return config && Type == config->CurrentLastAgeType;
}

bool Age::InventCanBeStarted() const
{
    const Ages& ages = GameManager::Ages();
    return ages.IsInitialized() && !ages.IsInventing() && IsFreeToStart() && !IsLastAgeOfVersion();
}

bool Age::CanBeAccelerated() const
{
    return GameManager::Ages().IsInitialized() && Requirements.IsUnlocked() && !IsInvented() && IsInProgress()
        && GameManager::Pocket().Premium().IsEnough(static_cast<double>(CurrentAccelerationCost()))
        && !IsLastAgeOfVersion();
}

bool Age::EvaluateFinish()
{
    if (!IsInvented() || IsInventedAlready)
        return false;
    GameManager::Ages().SetAge(Type);
    GameManager::EventManager().OnResearchesStateChanged.Invoke();
    GameManager::EventManager().OnAgeStateChanged.Invoke();
    // Set after the events, so their listeners still see false here; from then on, the check at
    // the top makes repeated evaluations do nothing.
    IsInventedAlready = true;
    if (Player* player = GameManager::Player())
        player->IncrementTaskProgress(TaskType::ProcessAeon, 1);
    return true;
}

void Age::Update(const Age* model)
{
    if (!model) {
        LogicLog::Error("Given model to update is null for Age");
        return;
    }
    if (model->Id != Id)
        return;
    Name = model->Name;
    Description = model->Description;
    Type = model->Type;
    InventionCost = model->InventionCost;
    InventionTime = model->InventionTime;
    Requirements = model->Requirements;
    // A model without a reward leaves the present one in place.
    if (!model->Reward)
        return;
    // An existing reward is changed in place, so its holders see the new values; a missing one is
    // created as a separate object from the model's.
    if (Reward)
        Reward->UpdateModel(*model->Reward);
    else
        Reward = std::make_shared<QuorlinLogic::Reward>(*model->Reward);
}

} // namespace QuorlinLogic
