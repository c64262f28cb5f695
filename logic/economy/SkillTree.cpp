/*
 * Files the save's skills by id, level and type, then turns the player's active skills into one
 * sum per type and applies it to a value. Initialize must run first, since the lookups read only
 * its tables. Each AddModifier overload goes through the double one, which asks GetModifier for
 * the sum.
 */
#include "logic/economy/SkillTree.hpp"

#include <cmath>
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"

namespace QuorlinLogic {

void SkillTree::Initialize(const GameSave& save)
{
    _skills.clear();
    _skillsForLevel.clear();
    _skillsOfType.clear();
    // The player's skills version does not change with the tables, so sums of the old skills would
    // otherwise still count as current.
    _cachedSums = {};
    if (!save.Skills)
        return;
    for (const auto& skill : *save.Skills) {
        if (!skill)
            continue;
        _skills[skill->Id] = skill;
        // A skill without a requirement is filed under level 999, with an error line from
        // RequiredLevel.
        _skillsForLevel[skill->RequiredLevel()].push_back(skill);
        _skillsOfType[skill->Type].push_back(skill);
    }
}

std::shared_ptr<Skill> SkillTree::GetById(int id) const
{
    auto found = _skills.find(id);
    if (found == _skills.end()) {
        LogicLog::Error("Can't find skill by id: " + std::to_string(id));
        return nullptr;
    }
    return found->second;
}

const SkillTree::SkillList* SkillTree::GetSkillsForLevel(int lvl) const
{
    auto found = _skillsForLevel.find(lvl);
    return found == _skillsForLevel.end() ? nullptr : &found->second;
}

int SkillTree::GetHighestLevelWhereSkillAvaiable() const
{
    // The map is sorted by level, so its last key is the highest.
    return _skillsForLevel.empty() ? 0 : _skillsForLevel.rbegin()->first;
}

float SkillTree::ComputeModifier(SkillType type, const Player& player) const
{
    auto found = _skillsOfType.find(type);
    if (found == _skillsOfType.end())
        return 0;
    // Skill::IsChosen for each, with the player looked up once.
    float sum = 0;
    for (const auto& skill : found->second)
        if (player.IsSkillActive(skill->Id))
            sum += skill->Modifier;
    return sum;
}

float SkillTree::GetModifier(SkillType type) const
{
    const Player* player = GameManager::Player();
    if (!player)
        return 0;
    const auto index = static_cast<std::uint32_t>(type);
    // A negative type turns into a huge unsigned index, so it is computed uncached here instead of
    // reading outside the array.
    if (index >= CACHED_TYPES)
        return ComputeModifier(type, *player);
    CachedSum& cached = _cachedSums[index];
    const std::uint64_t version = player->SkillsVersion();
    if (cached.Version != version) {
        cached.Sum = ComputeModifier(type, *player);
        cached.Version = version;
    }
    return cached.Sum;
}

void SkillTree::AddModifier(double& value, SkillType type) const
{
    const double sum = GetModifier(type);
    if (sum == 0)
        return;
    switch (type) {
    case SkillType::ResearchTimeModifier:
        // Seconds, not a share: 60 with a sum of 5 gives 55. Nothing here stops the result from
        // falling below 0.
        value -= sum;
        return;
    case SkillType::IncomeTimeModifier:
    case SkillType::GuildDonateCooldownModifier:
    case SkillType::GiftsCooldownModifier:
    case SkillType::AeonProcessCostModifier:
        // A share of the value: 200 with a sum of 0.25 gives 150, where the default case gives
        // 250.
        value -= value * sum;
        return;
    default:
        value += value * sum;
        return;
    }
}

void SkillTree::AddModifier(std::int64_t& value, SkillType type) const
{
    double wide = static_cast<double>(value);
    AddModifier(wide, type);
    // The floor rounds gains and cuts alike downwards: 10 with a sum of 0.25 becomes 12 when
    // raised and 7 when cut.
    value = SafeMath::SaturatingCast<std::int64_t>(std::floor(wide));
}

void SkillTree::AddModifier(std::int32_t& value, SkillType type) const
{
    double wide = value;
    AddModifier(wide, type);
    value = SafeMath::SaturatingCast<std::int32_t>(std::floor(wide));
}

void SkillTree::AddModifier(float& value, SkillType type) const
{
    double wide = value;
    AddModifier(wide, type);
    value = static_cast<float>(wide);
}

} // namespace QuorlinLogic
