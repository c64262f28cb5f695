#pragma once
// A tiny clean game data for the client's tests: one income object of a fixed price of 3 Jules that
// pays 1 Jule a second and 150 Watts a purchase, one Watt making one experience, levels at 100 and
// a trillion experience, only the first age, two skills at level 2 and every list present but empty,
// so that nothing of an earlier game stays in the managers.
#include <string>

namespace Velmora::Testing {

inline std::string TinyGameData(
    const std::string& playerJson = "{}", int wattsPerObject = 150, long long objectCost = 3, int amount = 0)
{
    return R"({"Version":1,"Player":)" + playerJson + R"(,
 "Config":{"Version":1,"ExperiencePerWatt":1,"LevelThresholds":[100,1000000000000],"CurrentLastAgeType":15,
   "TimeBetweenGifts":300},
 "IterationData":{"CurrentAgeType":1},
 "IncomeObjects":{"1":{"Id":1,"IncomeCurrencyType":2,"InitialAmountPerSecond":1,"InitialObjectCost":)"
        + std::to_string(objectCost) + R"(,
   "CostModifierPerAmount":1.0,"WattsPerObject":)"
        + std::to_string(wattsPerObject) + R"(,"TimeForIncome":1,"Amount":)" + std::to_string(amount) + R"(}},
 "Ages":{"101":{"Id":101,"Type":1,"Name":"AGE_ARCHEAN_NAME","InventionCost":0,"InventionTime":0,
   "Reward":{"IsClaimed":false,"ItemIdsAmount":{}}}},
 "Skills":[{"Id":1,"UnlockRequirement":{"Level":2},"Type":10,"Modifier":0.1},
           {"Id":2,"UnlockRequirement":{"Level":2},"Type":1,"Modifier":0.1}],
 "Researches":[],"Species":[],"GiftTemplates":[],"TutorialSteps":[],"Loots":[],"Quests":[],
 "Achievements":[],"SpecialOffers":[],"ShopProducts":[],"Crafts":[],"DailyTasks":[],"DailyMilestones":[]})";
}

} // namespace Velmora::Testing
