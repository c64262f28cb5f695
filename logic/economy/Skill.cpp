/*
 * Answers a skill's state from the current player and the skill's unlock requirement; a choice is
 * recorded in the player, so the skill itself never changes.
 */
#include "logic/economy/Skill.hpp"

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"

namespace QuorlinLogic {

bool Skill::IsChosen() const
{
    const Player* player = GameManager::Player();
    return player && player->IsSkillActive(Id);
}

int Skill::RequiredLevel() const
{
    if (!UnlockRequirement) {
        LogicLog::Error("Skill unlock requirement is null");
        return UNREACHABLE_LEVEL;
    }
    return UnlockRequirement->Level;
}

bool Skill::IsAbleToChoose() const
{
    const Player* player = GameManager::Player();
    if (!player || Id <= 0 || !UnlockRequirement)
        return false;
    // The requirement is already known to exist here, so RequiredLevel gives its real level and
    // logs no error.
    return !player->IsSkillChosenOnLevel(RequiredLevel()) && UnlockRequirement->IsUnlocked();
}

void Skill::Choose() const
{
    if (!IsAbleToChoose()) {
        LogicLog::Warning("Cannot choose skill, it is not able to choose");
        return;
    }
    GameManager::Player()->ActivateSkill(Id, RequiredLevel());
}

} // namespace QuorlinLogic
