#pragma once
// The guild party's records: today's party (the envelope's "guildParty"), its ingredients and
// milestones, and the server configuration "GuildPartyConfig" with its nested milestone lists and
// the seasonal ranking rewards. A milestone is the record the daily milestones use too. The JSON
// keys are the field names; a list the server leaves out stays none.
#include <memory>
#include <optional>
#include <vector>

#include "logic/items/RewardModel.hpp"
#include "logic/progression/MilestoneModel.hpp"
#include "logic/social/GuildModels.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct GuildPartyIngredientModel {
    int ItemId = 0; // item template id
    int TierId = 0;
    float CooldownPerItem = 0; // seconds of cooldown per inserted item
    double PointsPerItem = 0;
    double PossibleAmountToInsert = 0; // the largest amount one insert may carry

    HARROWBY_JSON_FIELDS(ItemId, TierId, CooldownPerItem, PointsPerItem, PossibleAmountToInsert);
};

// Today's party.
struct GuildPartyModel {
    int Id = 0;
    double CreatedTs = 0; // server time of creation
    int Season = 0;
    RecordList<GuildPartyIngredientModel> Ingredients;
    RecordList<MilestoneModel> Milestones;

    HARROWBY_JSON_FIELDS(Id, CreatedTs, Season, Ingredients, Milestones);
};

struct NestedMilestoneModel {
    RecordList<MilestoneModel> Milestones;

    HARROWBY_JSON_FIELDS(Milestones);
};

struct RankingRewardModel {
    int FirstPlace = 0;
    int LastPlace = 0;
    RewardModel Reward;

    HARROWBY_JSON_FIELDS(FirstPlace, LastPlace, Reward);
};

// The client reads GuildPartyTime and RankingRewards; the rest describes the parties the server
// creates.
struct GuildPartyConfigModel {
    int LastId = 0;
    int Season = 0;
    RecordList<GuildPartyIngredientModel> GuildPartyIngredientModels;
    std::optional<std::vector<int>> TierItemNumbers;
    double GuildPartyTime = 0; // seconds a party stays open
    RecordList<NestedMilestoneModel> Milestones;
    RecordList<RankingRewardModel> RankingRewards;

    HARROWBY_JSON_FIELDS(
        LastId, Season, GuildPartyIngredientModels, TierItemNumbers, GuildPartyTime, Milestones, RankingRewards);
};

} // namespace QuorlinLogic
