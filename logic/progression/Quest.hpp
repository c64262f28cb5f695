#pragma once
// A quest of the save ("Quests"); its reward's IsClaimed is the quest's claimed state. The goal and
// unlock requirements, and the quest rules, come with the quests feature.
#include <memory>
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Quest {
public:
    virtual ~Quest() = default;

    int Id = 0;
    int GraphicId = 0;
    std::string Name;
    std::string Description;
    std::shared_ptr<QuorlinLogic::Reward> Reward;

    HARROWBY_JSON_FIELDS(Id, GraphicId, Name, Description, Reward);

    // The reward exists and was claimed.
    virtual bool IsClaimed() const { return Reward && Reward->IsClaimed; }
    // Claimed. The quest's goal, which also makes it done once met, comes with the quests feature.
    bool IsDone() const { return IsClaimed(); }
    // The localised name; the key itself while no language is registered.
    std::string GetTranslatedName() const
    {
        ILanguage* language = GameManager::Language();
        return language ? language->Get(Name) : Name;
    }
};

} // namespace QuorlinLogic
