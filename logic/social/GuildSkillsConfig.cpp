#include "logic/social/GuildSkillsConfig.hpp"

#include "logic/backend/Backend.hpp"
#include "logic/backend/NetworkConfig.hpp"
#include "logic/core/GameManager.hpp"

namespace QuorlinLogic {

const std::vector<GuildSkillModel>& GuildSkillsConfig::GetGuildSkillModels()
{
    if (_models)
        return *_models;
    std::vector<double> values(BUILT_IN_VALUES.begin(), BUILT_IN_VALUES.end());
    const std::shared_ptr<NetworkConfig> tunables = GameManager::Backend().NetworkConfiguration();
    if (tunables && tunables->GuildSkillsValues && tunables->GuildSkillsValues->size() >= BUILT_IN_VALUES.size())
        values = *tunables->GuildSkillsValues;
    _models.emplace();
    for (int type = 1; type <= static_cast<int>(BUILT_IN_VALUES.size()); ++type)
        _models->push_back({static_cast<GuildSkillType>(type), values[static_cast<std::size_t>(type - 1)]});
    return *_models;
}

const GuildSkillModel* GuildSkillsConfig::GetByType(GuildSkillType type)
{
    for (const GuildSkillModel& model : GetGuildSkillModels())
        if (model.Type == type)
            return &model;
    return nullptr;
}

} // namespace QuorlinLogic
