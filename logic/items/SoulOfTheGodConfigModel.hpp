#pragma once
// The soul of the god configuration: the server configuration "SoulOfTheGodConfig", stored on the
// device under "SoulConfig", with the packaged "player/soul_config" as its built-in copy. JSON keys
// are the field names. The server's answers to the soul's requests are here too.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

// One effect: each enhance of it adds Value once, up to Cap levels.
struct SoulEffectConfigModel {
    std::int32_t EnhanceId = 0; // a SoulOfTheGodEnhanceType value
    std::int32_t EnhanceStoneItemId = 0; // template id of the effect's enhance stone (a server item)
    double Value = 0; // the effect of one level
    std::int32_t Cap = 0; // the highest level; below 1 means no cap

    HARROWBY_JSON_FIELDS(EnhanceId, EnhanceStoneItemId, Value, Cap);
};

// A booster the player may add to an enhance attempt (kept in the local inventory).
struct SoulEnhanceBoosterItemConfigModel {
    std::int32_t ItemId = 0;
    std::int32_t BoostValue = 0; // percent points added to the chance

    HARROWBY_JSON_FIELDS(ItemId, BoostValue);
};

struct SoulOfTheGodConfigModel {
    // Success chance in percent by the number of enhances made so far.
    std::vector<std::int32_t> Chances;
    std::vector<SoulEnhanceBoosterItemConfigModel> Boosters;
    std::vector<SoulEffectConfigModel> Effects;
    std::int32_t CatalystId = 0;
    float CatalystBaseChance = 0; // the server's; not read here
    float CatalystMineLevelChanceUpgrade = 0; // the server's; not read here
    double CatalystPerLevelReset = 0; // catalysts granted per enhance at a reset
    std::int32_t EssenceId = 0;
    float EssenceMineLevelChanceUpgrade = 0; // the server's; not read here
    float EssenceBaseChance = 0; // the server's; not read here
    double EssencePerLevelReset = 0;
    std::int32_t ActivityBoxId = 0;
    double ActivityBoxesPerLevelReset = 0;

    HARROWBY_JSON_FIELDS(Chances, Boosters, Effects, CatalystId, CatalystBaseChance, CatalystMineLevelChanceUpgrade,
        CatalystPerLevelReset, EssenceId, EssenceMineLevelChanceUpgrade, EssenceBaseChance, EssencePerLevelReset,
        ActivityBoxId, ActivityBoxesPerLevelReset);
};

// The data of a stone craft's answer.
struct SoulOfTheGodCraftResultModel {
    bool Result = false; // the craft was made
    std::string AlertMessage; // shown as it is when not empty
    std::string AlertTag; // a localisation key, shown when not empty

    HARROWBY_JSON_FIELDS(Result, AlertMessage, AlertTag);
};

// The data of an enhance attempt's answer.
struct SoulOfTheGodEnhanceResultModel {
    std::int32_t Result = 0; // 1 success, another non-zero value a failed roll, 0 no result
    std::string AlertMessage;

    HARROWBY_JSON_FIELDS(Result, AlertMessage);
};

} // namespace QuorlinLogic
