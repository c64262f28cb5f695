#pragma once
// The game configuration: tunables of the game data, with the defaults below for every member the
// data does not carry.
//
// Lists that the data may leave out are optional: none (written as null) is "not specified", which
// the rules that read them tell apart from a list that is present.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "logic/economy/AgeType.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct Config {
    int Version = 0; // a newer configuration is taken only with a higher version
    int TutorialVersion = 0;
    int ResearchWatchAdSecondsValue = 1800; // research time one rewarded video removes
    int MinimumSecondsForAd = 300;
    int PremiumCostOfDailyTaskSkip = 0;
    int SecondsBetweenGifts = 120;
    float PiggyBankModifier = 1.0f; // share of spent gems that go into the piggy bank
    float ModifierPerEnhanceStep = 0.05f;
    float ExperiencePerWatt = 0;
    int MaxAllButtonCost = 2;
    int ClaimAllGiftsCost = 2;
    int MaxAllButtonMinLevel = 5;
    int AutobotItemId = 50;
    int AutoresearchItemId = 118;
    int DefaultAvatarId = 36;
    std::optional<std::vector<std::uint64_t>> LevelThresholds; // experience per level, level 1 first
    std::optional<std::vector<int>> SkillTreeResetGemsCost; // the last entry repeats
    std::optional<std::vector<int>> GameShopRefreshGemsCost; // the last entry repeats
    int NumberOfDailyTasksPerDay = 3;
    int TicketItemId = 88;
    int GuildPartySpecialOfferId = 25;
    int EnhanceSpecialOfferId = 37;
    int MineSpecialOfferId = 38;
    int ExpBoostPotionItemId = 116;
    int MinePotionId = 119;
    int GreenMineElementId = 120;
    int IceMineElementId = 121;
    int YellowMineElementId = 122;
    int FireMineElementId = 123;
    std::optional<std::vector<int>> ListOfMineTrophiesIds;
    std::optional<std::vector<int>> EnhantBoostersItemIds;
    std::optional<std::vector<int>> RemovedItemsIds = std::vector<int>{118}; // dropped from the inventories
    int DailyTasksMaxProgress = 10000;
    double TimeBetweenGifts = 0; // seconds
    double MaxSecondsOffPassiveIncome = 3600; // cap of the offline income before skills
    AgeType CurrentLastAgeType = AgeType::Unknown; // the last age of this version
    int IdOfitemThatResetsSkillTree = 0;
    std::shared_ptr<Reward> DailyTasksReward;
    std::optional<std::vector<int>> AlwaysUnlockedAvatars;
    std::optional<std::vector<int>> GemsPricesForMultipleCraftsAmount; // entry 0 for two, ...; the last repeats

    HARROWBY_JSON_FIELDS(Version, TutorialVersion, ResearchWatchAdSecondsValue, MinimumSecondsForAd,
        PremiumCostOfDailyTaskSkip, SecondsBetweenGifts, PiggyBankModifier, ModifierPerEnhanceStep, ExperiencePerWatt,
        MaxAllButtonCost, ClaimAllGiftsCost, MaxAllButtonMinLevel, AutobotItemId, AutoresearchItemId, DefaultAvatarId,
        LevelThresholds, SkillTreeResetGemsCost, GameShopRefreshGemsCost, NumberOfDailyTasksPerDay, TicketItemId,
        GuildPartySpecialOfferId, EnhanceSpecialOfferId, MineSpecialOfferId, ExpBoostPotionItemId, MinePotionId,
        GreenMineElementId, IceMineElementId, YellowMineElementId, FireMineElementId, ListOfMineTrophiesIds,
        EnhantBoostersItemIds, RemovedItemsIds, DailyTasksMaxProgress, TimeBetweenGifts, MaxSecondsOffPassiveIncome,
        CurrentLastAgeType, IdOfitemThatResetsSkillTree, DailyTasksReward, AlwaysUnlockedAvatars,
        GemsPricesForMultipleCraftsAmount);

    // Checks a configuration that comes from outside (the cloud or newer game data): every number
    // finite, counts, prices, times and ids not negative (lists included), the piggy bank share and
    // the per-step and per-Watt factors not negative, and the last age a known age. Answers none
    // when every member passes, else the name of the first member that fails; a caller rejects
    // such a configuration whole.
    std::optional<std::string> FindInvalidMember() const;
};

} // namespace QuorlinLogic
