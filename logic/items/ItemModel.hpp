#pragma once
// An item template of the game data ("ItemTemplates", keyed by id): the engine's item model with
// what the logic's items need.
#include <memory>
#include <string>
#include <vector>

#include "engine/data/ItemModel.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/items/RewardModel.hpp"
#include "logic/items/TargetPlace.hpp"
#include "logic/items/TextIcon.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class ItemModel : public Harrowby::ItemModel {
public:
    std::string Graphic; // the client's picture of the item, by resource name
    std::string NameTag;
    std::string DescriptionTag;
    TargetPlace Target = TargetPlace::Unknown;
    ItemType Type = ItemType::Generic;
    std::shared_ptr<IncomeModyfierModel> IncomeModyfier; // for multiplier items: the boost granted
    bool IsStackable = false; // trophies: the modifiers scale with the owned amount
    std::vector<int> ModifiersList; // ids of Modifier records
    int LootId = 0; // the loot table a local package opens
    std::shared_ptr<RewardModel> PackageReward; // contents of a gift item sent to another player
    bool IsServerItem = false;
    bool IsGuildItem = false;
    double RewardPopOffsetTime = 0;
    TextIcon Icon = TextIcon::Unknown;

    HARROWBY_JSON_FIELDS_WITH_BASE(Harrowby::ItemModel, Graphic, NameTag, DescriptionTag, Target, Type, IncomeModyfier,
        IsStackable, ModifiersList, LootId, PackageReward, IsServerItem, IsGuildItem, RewardPopOffsetTime, Icon);
};

} // namespace QuorlinLogic
