#pragma once
// The one condition record of the game. Game data attaches it to quests, achievements, researches,
// ages, income objects, skills, tutorial steps, shop products, offers, gifts, the login calendar and
// the app review prompt; the client uses it for feature locks.
//
// It answers three questions, each computed afresh from the current game state: whether every
// condition holds (IsUnlocked), how far the player has come (Progress, in units of the conditions'
// counts) and a coloured, localised description with a check mark per condition (ToString).
//
// Every condition is met while its field is unset (0, false, empty). A condition that needs a
// record that is not there (no player, no run data, no guild data) is not met and says so with a
// warning; nothing here throws.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "logic/economy/AgeType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class Requirements {
public:
    // Localisation keys of the description lines; the first format argument of each is the colour.
    static constexpr std::string_view RequiredWattsFormat = "REQ_DESC_WATTS";
    static constexpr std::string_view RequiredJulesIncomeFormat = "REQ_DESC_INC_JULES";
    static constexpr std::string_view RequiredIncomeObjectAmountDesc = "REQ_DESC_INC_OBJ";
    static constexpr std::string_view RequiredQuestsDesc = "REQ_DESC_QUEST";
    static constexpr std::string_view RequiredResearchesDesc = "REQ_DESC_RESEARCHES";
    static constexpr std::string_view RequiredAgeDesc = "REQ_DESC_AGE_TYPE";
    static constexpr std::string_view RequiredLevel = "REQ_DESC_LEVEL";
    static constexpr std::string_view RequiredPrestigeCount = "REQ_DESC_PRESTIGES";
    static constexpr std::string_view RequiredSpecie = "REQ_DESC_SPECIE";
    static constexpr std::string_view RequiredAchievementDesc = "REQ_DESC_ACHIEVEMENT";
    static constexpr std::string_view RequiredNumberOfClickDesc = "REQ_DESC_NUMBER_OF_CLICKS";
    static constexpr std::string_view RequiredNumberOfEnhancesDesc = "REQ_DESC_NUMBER_OF_ENHANCES";
    static constexpr std::string_view RequredNumberOfAvatarsDesc = "REQ_DESC_NUMBER_OF_AVATARS";
    static constexpr std::string_view RequiredNumberOfTrophiesDesc = "REQ_DESC_NUMBER_OF_TROPHIES";
    static constexpr std::string_view RequiredNumberOfGiftsSendedDesc = "REQ_DESC_NUMBER_OF_GIFTS";
    static constexpr std::string_view RequiredNumberOfBlessingsGivenDesc = "REQ_DESC_NUMBER_OF_BLESSINGS";
    static constexpr std::string_view RequiredGuildDonationsNumberDesc = "REQ_DESC_NUMBER_OF_GUILD_DONATIONS";
    static constexpr std::string_view RequiredGuildPartyMilestonesClaimedDesc
        = "REQ_DESC_NUMBER_OF_GUILD_PARTY_MILESTONES_CLAIMED";
    static constexpr std::string_view RequiredFinishedQuestsDesc = "REQ_DESC_FINISHED_QUESTS";
    static constexpr std::string_view RequiredBoughtIncomeObjectsDesc = "REQ_DESC_BOUGHT_INCOME_OBJECTS";
    static constexpr std::string_view RequiredAmountOfUnlockedSpeciesDesc = "REQ_DESC_AMOUNT_OF_UNLOCKED_SPECIES";
    static constexpr std::string_view RequiredItemDesc = "REQ_DESC_ITEM";
    static constexpr std::string_view IsMeetingRequirementsColor = "#004D17FF";
    static constexpr std::string_view IsNotMeetingRequirementsColor = "#6C0000FF";

    // The client's sprite indexes of the check marks (CheckChecked and CheckEmpty).
    static constexpr int CHECK_CHECKED_SPRITE_INDEX = 7;
    static constexpr int CHECK_EMPTY_SPRITE_INDEX = 6;
    // Avatars every player has without owning an avatar item.
    static constexpr std::uint32_t FREE_AVATARS = 3;

    std::int64_t RequiredWatts = 0; // Watts to own
    std::int64_t RequiredJulesIncome = 0; // Jules income per second to reach
    std::int32_t Level = 0; // player level to reach
    std::int32_t PrestigesDone = 0; // big bangs done
    std::uint32_t RequiredAmountOfUnlockedSpecies = 0;
    bool IsPayer = false; // the player must have bought something
    bool IsNonPayer = false; // the player must not have bought anything
    bool IsInGuild = false;
    bool IsGuildLeader = false;
    std::uint64_t BoughtIncomeObjects = 0; // income objects bought in total
    std::uint64_t FinishedQuests = 0; // quests finished in total
    std::uint64_t DoneResearches = 0; // carried in the data; no condition reads it
    std::uint64_t NumberOfClicks = 0; // taps in total
    std::uint64_t NumberOfEnhances = 0; // soul enhancements in total
    std::uint32_t NumberOfAvatars = 0; // avatars owned, the free ones included
    std::uint32_t NumberOfTrophies = 0;
    std::uint32_t NumberOfGiftsSended = 0;
    std::uint32_t NumberOfBlessingsGiven = 0;
    std::uint32_t GuildDonationsNumber = 0;
    std::uint32_t GuildPartyMilestonesClaimed = 0;
    std::uint32_t EventId = 0; // carried in the data; no condition reads it
    std::map<int, int> RequiredIncomeObjects; // income object id to the amount of it to own
    std::vector<int> RequiredResearches; // research ids to finish
    std::vector<int> RequiredQuests; // quest ids to finish
    AgeType MinimumAge = AgeType::Unknown; // age to reach
    std::vector<int> RequiredSpecies; // species ids to unlock
    std::vector<int> RequiredAchievements; // achievement ids to finish
    std::map<int, double> RequiredItems; // item template id to the amount to own

    HARROWBY_JSON_FIELDS(RequiredWatts, RequiredJulesIncome, Level, PrestigesDone, RequiredAmountOfUnlockedSpecies,
        IsPayer, IsNonPayer, IsInGuild, IsGuildLeader, BoughtIncomeObjects, FinishedQuests, DoneResearches,
        NumberOfClicks, NumberOfEnhances, NumberOfAvatars, NumberOfTrophies, NumberOfGiftsSended,
        NumberOfBlessingsGiven, GuildDonationsNumber, GuildPartyMilestonesClaimed, EventId, RequiredIncomeObjects,
        RequiredResearches, RequiredQuests, MinimumAge, RequiredSpecies, RequiredAchievements, RequiredItems);

    // Every condition holds; checked in a fixed order, stopping at the first that fails.
    bool IsUnlocked() const;
    // The player's level is at least Level (research lists read it too).
    bool IsMeetingMinimumLevelRequirement() const;

    // The number of progress units the conditions ask for.
    std::uint64_t RequirementsNumber() const;
    // The units reached. Counters add the player's whole value, so this can exceed
    // RequirementsNumber.
    std::uint64_t CurrentProgress() const;
    // CurrentProgress / RequirementsNumber in single precision (can exceed 1); 0 with an error line
    // when nothing is asked for.
    float Progress() const;

    // One line per set condition: the check mark, a space and the localised text of its key with the
    // colour and the values, each ended by a line break. Empty when nothing is set.
    std::string ToString() const;

private:
    bool IsEnoughWatts() const;
    bool IsPlayerPayer() const;
    bool IsPlayerNonPayer() const;
    bool IsPlayerInGuild() const;
    bool IsRequiredIncomeMet() const;
    bool IsEnoughClicks() const;
    bool IsEnoughEnhances() const;
    bool IsEnoughAvatars() const;
    bool IsEnoughTrophies() const;
    bool IsEnoughBlessingsGiven() const;
    bool IsEnoguhGuildDonationsSended() const;
    bool IsEnoughGuildPartyMilestonesObtained() const;
    bool IsEnoughGiftsSended() const;
    bool IsPlayerGuildLeader() const;
    bool AreIncomeObjectsCreated() const;
    bool IsRequiredResearchesInvented() const;
    bool AreQuestsDone() const;
    bool IsAgeUnlocked() const;
    bool ArePrestigeCountDone() const;
    bool AreSpeciesUnlocked() const;
    bool AreAllRequiredAchievementsUnlocked() const;
    bool AreBoughtIncomeObjectsMetRequairement() const;
    bool AreFinishedQuestsMetRequairement() const;
    bool AreAmountOfSpeciesMetRequairement() const;
    bool AreItemsMetRequirement() const;

    // The main inventory, or else the trophies, holds at least `amount` of the template.
    static bool ItemIsMeetingRequirements(int id, double amount);
    // The check mark text, with its leading space.
    static std::string GetIconCorrectIcon(bool isMet);
};

} // namespace QuorlinLogic
