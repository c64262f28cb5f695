#pragma once
// The player's lasting record: everything that survives a big bang. It is the Player member of the
// save, handed out as GameManager::Player, mirrored to the device store under "gs_player_save" and
// sent to the backend as the cloud save. Many features write their own fields directly; the
// operations below are the record's own.
//
// The constructor leaves every number 0, every flag false and every collection none; collections
// are optional (written as null while none) and are made on first use. Inventories are held by
// shared pointer, because the inventory objects are shared with the screens that show them.
//
// Amount rules: a number that is not finite never enters the record (the operation logs and keeps
// the old value), and counters saturate at the limits of their types.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "logic/core/OfferPurchaseData.hpp"
#include "logic/core/OwnedSubscriptions.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/progression/TaskTypeNames.hpp"
#include "logic/shops/GameShopType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class ExtraLevelInformation;
struct GameSave;

class Player : public std::enable_shared_from_this<Player> {
public:
    double Timestamp = 0; // time of the last Save
    std::uint64_t BoughtIncomeObjects = 0;
    double Experience = 0; // only the big bang adds to it
    double BiggestIncomePerSecond = 0;
    std::optional<std::set<int>> UnlockedSpecies;
    std::optional<std::set<int>> UnlockedAchievements;
    std::optional<std::set<int>> ClaimedAchievements;
    std::optional<std::set<int>> ActiveSkills;
    std::optional<std::set<int>> SkillsLevel; // levels on which a skill was chosen (one per level)
    std::optional<std::set<int>> DisplayedSpecialOffers;
    std::optional<std::set<int>> ClaimedDailyLoginCalendar;
    std::optional<std::set<int>> BoostedParties;
    std::optional<std::map<int, double>> CraftsCooldowns; // craft id to the time of its last craft
    double CraftsReset = 0;
    double LastSpecialOfferDisplay = 0;
    int LastSpecialOfferId = 0;
    int CurrentDailyLoginCalendarDay = 0;
    std::optional<std::map<int, int>> CraftsToday;
    float PiggyBank = 0; // gems saved, with fractions
    std::optional<std::map<int, int>> BoughtShopProducts; // store product id to times bought
    int PlayedTutorialVersion = 0;
    bool IsTutorialFinished = false;
    bool IsGuildPromotionPanelAlreadyShown = false;
    bool IsAppReviewAlreadySeen = false;
    int TutorialStep = 0;
    std::uint64_t NumberOfClicks = 0;
    std::uint32_t NumberOfEnhances = 0;
    std::uint32_t NumberOfCrafts = 0;
    std::uint64_t NumberOfResearches = 0;
    std::uint32_t NumberOfDoneBigBangs = 0;
    int NumberOfDoneSkillResetsByGems = 0;
    std::uint32_t NumberOfRefreshedShops = 0;
    std::uint32_t NumberOfGuildDonations = 0;
    std::uint32_t NumberOfGuildPartyMilestonesClaimed = 0;
    std::uint32_t NumberOfBlessingsGiven = 0;
    std::uint32_t NumberOfGiftsSended = 0;
    bool SpecialOfferIsBought = false;
    double LastDailyLoginCalendarDayTimeTs = 0;
    double LastExpBoosterCollectTs = 0;
    std::optional<std::set<int>> BoughtGuildPartyPackages;
    std::optional<std::map<GameShopType, double>> ShopCreationTimestamp;
    std::optional<std::map<GameShopType, int>> ShopsGemsRefreshCount;
    std::optional<std::map<GameShopType, std::vector<int>>> ChosenShopSlots;
    std::optional<std::map<GameShopType, std::vector<int>>> BoughtShopSlots;
    std::uint32_t FinishedQuests = 0;
    double TotalEarnedWatts = 0;
    double TotalEarnedGems = 0;
    std::int64_t Premium = 0; // the gems, whole; refreshed from the Premium wallet at each save
    std::shared_ptr<Inventory> SaveAbleInventory;
    std::shared_ptr<Inventory> Trophies;
    std::shared_ptr<Inventory> Avatars;
    double LastDailyTasksReset = 0;
    double LastShopsRefreshPriceReset = 0;
    std::optional<std::set<int>> ClaimedDailyMilestones;
    std::optional<std::set<int>> ClaimedDailyTasks;
    std::optional<std::map<TaskType, double>> DailyTasksProgress;
    std::optional<std::set<int>> PinnedDailyTasks;
    bool DailyTasksClaimed = false;
    bool IsNextBigBangBoosted = false;
    std::optional<std::map<int, OfferPurchaseData>> SpecialOfferIdToPurchasesData;

    HARROWBY_JSON_FIELDS(Timestamp, BoughtIncomeObjects, Experience, BiggestIncomePerSecond, UnlockedSpecies,
        UnlockedAchievements, ClaimedAchievements, ActiveSkills, SkillsLevel, DisplayedSpecialOffers,
        ClaimedDailyLoginCalendar, BoostedParties, CraftsCooldowns, CraftsReset, LastSpecialOfferDisplay,
        LastSpecialOfferId, CurrentDailyLoginCalendarDay, CraftsToday, PiggyBank, BoughtShopProducts,
        PlayedTutorialVersion, IsTutorialFinished, IsGuildPromotionPanelAlreadyShown, IsAppReviewAlreadySeen,
        TutorialStep, NumberOfClicks, NumberOfEnhances, NumberOfCrafts, NumberOfResearches, NumberOfDoneBigBangs,
        NumberOfDoneSkillResetsByGems, NumberOfRefreshedShops, NumberOfGuildDonations,
        NumberOfGuildPartyMilestonesClaimed, NumberOfBlessingsGiven, NumberOfGiftsSended, SpecialOfferIsBought,
        LastDailyLoginCalendarDayTimeTs, LastExpBoosterCollectTs, BoughtGuildPartyPackages, ShopCreationTimestamp,
        ShopsGemsRefreshCount, ChosenShopSlots, BoughtShopSlots, FinishedQuests, TotalEarnedWatts, TotalEarnedGems,
        Premium, SaveAbleInventory, Trophies, Avatars, LastDailyTasksReset, LastShopsRefreshPriceReset,
        ClaimedDailyMilestones, ClaimedDailyTasks, DailyTasksProgress, PinnedDailyTasks, DailyTasksClaimed,
        IsNextBigBangBoosted, SpecialOfferIdToPurchasesData);

    // The gems a skill tree reset costs while the configuration gives no price list.
    static constexpr int DEFAULT_SKILL_TREE_RESET_GEMS_COST = 100;
    // Seconds after the last price change before a special offer's price index steps down, when
    // the remote configuration gives none ("special_offer_price_index_decrement_time").
    static constexpr double DEFAULT_PRICE_INDEX_DECREMENT_TIME = 604800;

    // A copy shares the inventories and does not take over the event subscriptions; the
    // subscriptions end with the record.

    // Collections made on first use.
    Inventory& GetInventory();
    Inventory& GetTrophies();
    Inventory& GetAvatars();
    std::set<int>& GetPinnedDailyTasks();
    std::set<int>& GetClaimedDailyMilestones();

    // Set membership; false for id 0 and while the set is none.
    bool IsAchievementUnlocked(int id) const;
    bool IsAchievementClaimed(int id) const;
    bool IsSkillActive(int id) const;
    bool IsSkillChosenOnLevel(int level) const;
    bool HadSeenOffer(int id) const;

    // Counters.
    std::uint32_t NumberOfQuests() const { return FinishedQuests; }
    // Adds a positive amount; anything else changes nothing.
    void IncomeObjectBought(int amount);
    // One more finished quest, one more on the day's Quest task, then OnQuestsStateChanged.
    void QuestFinished();
    void IncrementSendedBlessStatiscitcsCount();
    void IncrementClaimedGuildPartyMilestonesStatistics();
    void IncrementGuildDonationStatisticsValue();
    void IncrementSendGiftsStatisticsCount(std::uint32_t amount);
    int CountOfBoughtProducts(int id) const;
    void IncrementBoughtProducts(int id);
    // Whether any store product was bought.
    bool IsPayer() const;
    void MarkSpecialOfferAsDisplayed(int id);
    // Adds to the day's progress of the kind, then raises DailyTaskStateChanged with the kind. An
    // amount that is not finite is refused with an error line and raises nothing.
    void IncrementDailyTaskProgress(TaskType type, double amount);
    void IncrementTaskProgress(TaskType type, double amount) { IncrementDailyTaskProgress(type, amount); }

    // Special offers with several prices.
    void RegisterOfferBought(int id, int lastPriceIndex);
    int GetOfferPriceIndex(int id) const;
    // Steps the price index of every offer down by one (not below 0) once the remote decay time
    // has passed since its last change, and stamps the change with the server clock.
    void RefreshOfferPurchaseDatas();

    // Unlocks and skills.
    void UnlockSpecie(int id);
    void UnlockAchievement(int id);
    void ClaimAchievement(int id);
    void ActivateSkill(int id, int level);
    // Spends one skill tree reset item from the main inventory and drops the chosen skills.
    void ResetActiveSkills();
    // The gem price of the next reset: the entry at the number of resets made, the last entry once
    // that number reaches the end. Without a price list (none or empty) the warning "Skill Tree
    // reset gems cost array is not specified" and DEFAULT_SKILL_TREE_RESET_GEMS_COST.
    int GemsSkillTreeResetCost() const;
    void ResetActiveSkillsByGems();
    // A number that changes whenever the chosen skills may have changed; sums over the chosen
    // skills are cached under it. Numbers come from one counter shared by every record, so two
    // records hold the same number only when one is a copy of the other.
    std::uint64_t SkillsVersion() const { return _skillsVersion; }
    // Every writer of ActiveSkills outside the record's own operations (a load, a test) calls this.
    void SkillsChanged();

    // Piggy bank.
    void AddToPiggyBank(std::int64_t spentGems, bool dontChangeAmount);
    // The piggy bank rounded down, held within the int range.
    int GetPiggyBankValue() const;
    // Buys the piggy bank product; on success its whole gems go to the Premium wallet and the
    // piggy bank is emptied. `onFinish` gets the purchase's answer. The pay-out reaches the record
    // only while it is still held by a shared pointer (as the save holds it).
    void BreakPiggyBank(std::function<void(bool)> onFinish);

    // VIP, from the logged-in user's server record.
    int GetVipValiditySecondsLeft() const;
    bool IsVip() const { return GetVipValiditySecondsLeft() > 0; }

    // Persistence and start-up.
    void Initialize();
    void RegisterEvents();
    void OnIncomeChanged();
    // Premium = the Premium wallet rounded half to even (held within the 64-bit range; a wallet
    // that is not finite leaves Premium unchanged with an error line).
    void UpdateCurrencies();
    void Save();
    // Save, then the record as JSON; empty when no serializer is registered.
    std::string SaveAndGet();
    // Offers the player record the server returned at log-in to the local copy under
    // "gs_player_save"; an empty text does nothing, an unreadable one logs a warning.
    static void UpdatePlayerSave(const std::string& text);
    // Drops the main and trophy inventories and resets the income objects' caches.
    void DeleteInventory();

    // Levels (PlayersMath over Experience and the current save's thresholds). The level is cached;
    // the cache is also dropped when Experience or the configuration changed behind its back.
    int GetCurrentLevel() const;
    double GetExpOnCurrentLevel() const;
    std::uint64_t GetExpNeededForNextLevel() const;
    float GetCurrentProgress() const;
    bool IsMaxLevelReached() const;
    // The number of configured thresholds (0 without any).
    int GetMaximalLevel() const;
    // The income bonus of extra levels: 0 without a logged-in user, else from the user's extra-level
    // information (its extra experience); the overload takes the extra levels directly.
    double GetExtraExperienceBoostValue() const;
    static double GetExtraExperienceBoostValue(const ExtraLevelInformation* information);
    // Adds a positive, finite amount to Experience; anything else is logged and ignored.
    void AddExperience(double amount);

    // Big bang. The run's Watts (times Config.ExperiencePerWatt, raised by the skill tree and the
    // main inventory) become experience, rounded down.
    double GetExpToAddAfterBigBang() const;
    // e + e * "exp_boost_multiplier_value" percent (default 50), rounded down.
    static double GetBoostedExtValue(double experience);
    // e + e * the sum of the running events' experience boosters (not rounded).
    static double GetEventModifiedExp(double experience);
    bool IsAbleToMakeBigBang() const;
    // Turns the Watts into experience, keeps the player record, the achievements and the running
    // income multipliers, starts the run again from the clean game data (GameManager::OverrideSave,
    // which saves at once) and raises OnBigBangDone. Boosted only while a potion is owned; a boost
    // flag without a potion is cleared and the big bang is plain. A logged-in player's cloud save
    // is uploaded afterwards (Backend::UpdateCloudSave, without a result).
    void MakeBigBang();
    void PrepareNeededDataWhichHaveToStayBetweenPrestige(GameSave& save);
    // The experience booster video: "exp_boost_video_cooldown" hours (default 6) after the last claim.
    int GetSecondsLeftOfExpBoostCooldown() const;
    bool IsAbleToClaimExpBooster() const { return GetSecondsLeftOfExpBoostCooldown() <= 0; }

    static constexpr double DEFAULT_EXP_BOOST_PERCENT = 50;
    static constexpr std::int64_t DEFAULT_EXP_BOOST_VIDEO_COOLDOWN_HOURS = 6;
    static constexpr double DEFAULT_BOOST_PER_EXTRA_LEVEL = 0.05;

private:
    void DropActiveSkills();

    // The cached level with the experience and configuration it was computed for.
    struct LevelCache {
        int Level = 0;
        double Experience = 0;
        const void* Config = nullptr;
    };
    mutable std::optional<LevelCache> _cachedLevel;

    static std::uint64_t NextSkillsVersion();
    std::uint64_t _skillsVersion = NextSkillsVersion();

    OwnedSubscriptions _subscriptions;
};

} // namespace QuorlinLogic
