#pragma once
// The save record, which is at the same time the clean game data: every game model, the
// configuration, the run's state and the player's record.
//
// How "none" is kept:
// - Records that can be none (Player, Config, IterationData) are shared pointers: the facade shares
//   the very objects with the managers that read them, and a save text with null or without the
//   member leaves them none (Player is made by the constructor, so only a null or a text that
//   carries none replaces it).
// - Every collection is optional: the constructor leaves it none (written as null), which the
//   managers tell apart from a present but empty collection. Their elements are shared pointers
//   because the managers hold the very model objects of the loaded save, not copies, and fill the
//   save back from them at each save.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "logic/core/Config.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/IncomeModyfierModel.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/Specie.hpp"
#include "logic/items/CraftModel.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/Loot.hpp"
#include "logic/progression/Achievement.hpp"
#include "logic/progression/DailyTaskModel.hpp"
#include "logic/progression/MilestoneModel.hpp"
#include "logic/progression/Quest.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct GameSave {
    int Version = 0; // version of the game data
    std::shared_ptr<QuorlinLogic::Player> Player = std::make_shared<QuorlinLogic::Player>();
    ModelMap<int, Age> Ages;
    ModelMap<int, IncomeObject> IncomeObjects;
    IncomeModyfierModelsByCurrency CurrModifiers;
    ModelMap<int, ItemModel> ItemTemplates;
    ModelList<Quest> Quests;
    ModelList<Achievement> Achievements;
    ModelList<Research> Researches;
    ModelList<Specie> Species;
    ModelList<NpcOffer> SpecialOffers;
    ModelList<Gift> GiftTemplates;
    ModelList<TutorialStep> TutorialSteps;
    ModelList<ShopProduct> ShopProducts;
    std::shared_ptr<QuorlinLogic::Config> Config;
    std::shared_ptr<QuorlinLogic::IterationData> IterationData;
    ModelList<Skill> Skills;
    ModelMap<int, Modifier> Modifiers;
    ModelList<CraftModel> Crafts;
    ModelList<Loot> Loots;
    ModelList<DailyTaskModel> DailyTasks;
    ModelList<MilestoneModel> DailyMilestones;

    HARROWBY_JSON_FIELDS(Version, Player, Ages, IncomeObjects, CurrModifiers, ItemTemplates, Quests, Achievements,
        Researches, Species, SpecialOffers, GiftTemplates, TutorialSteps, ShopProducts, Config, IterationData, Skills,
        Modifiers, Crafts, Loots, DailyTasks, DailyMilestones);
};

} // namespace QuorlinLogic
