/*
 * Decides whether the player meets a set of conditions, measures how far along they are, and
 * describes the conditions as coloured text. Each condition has its own check, which passes when
 * its field is unset; IsUnlocked joins the checks in a fixed order. Progress divides
 * CurrentProgress by RequirementsNumber, which walk the same fields separately and must count them
 * in the same units. ToString uses the checks, or the objects' own state, to mark each line.
 * Player and game state is read through GameManager on every call and nothing is cached here.
 */
#include "logic/items/Requirements.hpp"

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <utility>

#include "logic/backend/Backend.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/SafeMath.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/Species.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/ItemType.hpp"
#include "logic/items/Items.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/Quests.hpp"
#include "logic/social/Guilds.hpp"

namespace QuorlinLogic {

namespace {

using SafeMath::SaturatingAdd;
using SafeMath::SaturatingCast;

// The player record, or none after a warning naming the condition that cannot be checked.
const Player* PlayerFor(std::string_view condition)
{
    const Player* player = GameManager::Player();
    if (!player)
        LogicLog::Warning("Requirement " + std::string(condition) + " cannot be checked without a player record");
    return player;
}

// A counter condition: unset (0) is met; otherwise the player's value reaches it. Without a player
// it is not met.
template <class Required, class Getter>
bool CounterMet(Required required, std::string_view condition, Getter playerValue)
{
    // Tested before the player is looked up, so an unset condition logs no warning.
    if (required == 0)
        return true;
    const Player* player = PlayerFor(condition);
    // Both sides are widened to 64 unsigned bits, so counters of different widths compare without
    // a mixed-sign comparison. The getter runs only with a player present.
    return player && static_cast<std::uint64_t>(playerValue(*player)) >= static_cast<std::uint64_t>(required);
}

// The number of items an inventory lists (entries with a known template and an amount).
std::uint64_t ItemCount(const std::shared_ptr<Inventory>& inventory)
{
    // Counts entries and not their amounts: one entry with an amount of 5 counts once. A null
    // inventory counts as empty.
    return inventory ? static_cast<std::uint64_t>(inventory->GetItems().size()) : 0;
}

std::uint64_t UnlockedSpeciesCount(const Player& player)
{
    return player.UnlockedSpecies ? static_cast<std::uint64_t>(player.UnlockedSpecies->size()) : 0;
}

std::uint64_t AvatarCount(const Player& player)
{
    // The free avatars are not in the inventory, so they are added here. A requirement equal to
    // FREE_AVATARS is therefore met with an empty avatar inventory.
    return SaturatingAdd<std::uint64_t>(ItemCount(player.Avatars), Requirements::FREE_AVATARS);
}

std::string Localise(std::string_view key, const std::vector<std::string>& parameters)
{
    ILanguage* language = GameManager::Language();
    // Without a language the bare key is returned and the parameters, the colour among them, do
    // not appear in the text.
    return language ? language->Get(std::string(key), parameters) : std::string(key);
}

std::string Colour(bool isMet)
{
    return std::string(isMet ? Requirements::IsMeetingRequirementsColor : Requirements::IsNotMeetingRequirementsColor);
}

// A required amount cut toward zero to whole units; negative and not-a-number amounts give none.
std::uint64_t WholeUnits(double amount)
{
    // 2.9 gives 2 and 0.5 gives 0, so a required amount below one unit adds nothing to the
    // progress counts.
    return SaturatingCast<std::uint64_t>(amount);
}

} // namespace

// --- Conditions, in the order IsUnlocked checks them -------------------------------------------

bool Requirements::IsEnoughWatts() const
{
    // Zero or less means unset, and the wallet is then not asked at all.
    return RequiredWatts <= 0 || GameManager::Pocket().Watts().IsEnough(static_cast<double>(RequiredWatts));
}

bool Requirements::IsPlayerPayer() const
{
    if (!IsPayer)
        return true;
    const Player* player = PlayerFor("IsPayer");
    return player && player->IsPayer();
}

bool Requirements::IsPlayerNonPayer() const
{
    if (!IsNonPayer)
        return true;
    const Player* player = PlayerFor("IsNonPayer");
    // Not the plain opposite of IsPlayerPayer: without a player record both fail. Setting IsPayer
    // and IsNonPayer together makes a requirement nobody can meet.
    return player && !player->IsPayer();
}

bool Requirements::IsPlayerInGuild() const
{
    if (!IsInGuild)
        return true;
    return Guilds::IsInGuild();
}

bool Requirements::IsRequiredIncomeMet() const
{
    // Compares the income per second and not the balance, so spending the currency does not by
    // itself undo this condition.
    return RequiredJulesIncome <= 0
        || GameManager::Pocket().Jules().GetIncomePerSecond(true) >= static_cast<double>(RequiredJulesIncome);
}

bool Requirements::IsEnoughClicks() const
{
    return CounterMet(NumberOfClicks, "NumberOfClicks", [](const Player& p) { return p.NumberOfClicks; });
}

bool Requirements::IsEnoughEnhances() const
{
    return CounterMet(NumberOfEnhances, "NumberOfEnhances", [](const Player& p) { return p.NumberOfEnhances; });
}

bool Requirements::IsEnoughAvatars() const
{
    return CounterMet(NumberOfAvatars, "NumberOfAvatars", [](const Player& p) { return AvatarCount(p); });
}

bool Requirements::IsEnoughTrophies() const
{
    // Different trophies are what counts here. The amount owned of one particular trophy is asked
    // for through RequiredItems.
    return CounterMet(NumberOfTrophies, "NumberOfTrophies", [](const Player& p) { return ItemCount(p.Trophies); });
}

bool Requirements::IsEnoughBlessingsGiven() const
{
    return CounterMet(
        NumberOfBlessingsGiven, "NumberOfBlessingsGiven", [](const Player& p) { return p.NumberOfBlessingsGiven; });
}

bool Requirements::IsEnoguhGuildDonationsSended() const
{
    return CounterMet(
        GuildDonationsNumber, "GuildDonationsNumber", [](const Player& p) { return p.NumberOfGuildDonations; });
}

bool Requirements::IsEnoughGuildPartyMilestonesObtained() const
{
    return CounterMet(GuildPartyMilestonesClaimed, "GuildPartyMilestonesClaimed",
        [](const Player& p) { return p.NumberOfGuildPartyMilestonesClaimed; });
}

bool Requirements::IsEnoughGiftsSended() const
{
    return CounterMet(
        NumberOfGiftsSended, "NumberOfGiftsSended", [](const Player& p) { return p.NumberOfGiftsSended; });
}

bool Requirements::IsPlayerGuildLeader() const
{
    if (!IsGuildLeader)
        return true;
    // The login test comes first, so the guild data is asked only for a logged-in user. A
    // logged-out player is not a leader here, whatever their guild.
    return GameManager::Backend().IsLoggedIn() && GameManager::Backend().Guilds().IsLeader();
}

bool Requirements::AreIncomeObjectsCreated() const
{
    // An empty list is met without asking the manager. The research, quest and achievement checks
    // follow the same pattern.
    return RequiredIncomeObjects.empty() || GameManager::IncomeObjects().AreCreated(RequiredIncomeObjects);
}

bool Requirements::IsRequiredResearchesInvented() const
{
    return RequiredResearches.empty() || GameManager::Researches().AreInvented(RequiredResearches);
}

bool Requirements::AreQuestsDone() const
{
    return RequiredQuests.empty() || GameManager::Quests().AreDone(RequiredQuests);
}

bool Requirements::IsAgeUnlocked() const
{
    if (MinimumAge == AgeType::Unknown)
        return true;
    // The current age is asked for only once the run's data exists. Before that a set MinimumAge
    // counts as not met, while an unset one has already passed above.
    if (!GameManager::IterationData()) {
        LogicLog::Warning("Requirement MinimumAge cannot be checked without the run's data");
        return false;
    }
    // Ages compare by their enum values, so those must ascend in the order of play. Any age later
    // than the required one passes too.
    return GameManager::Ages().CurrentAge() >= MinimumAge;
}

bool Requirements::IsMeetingMinimumLevelRequirement() const
{
    if (Level <= 0)
        return true; // every player is at least at level 1
    const Player* player = PlayerFor("Level");
    return player && player->GetCurrentLevel() >= Level;
}

bool Requirements::ArePrestigeCountDone() const
{
    if (PrestigesDone <= 0)
        return true;
    const Player* player = PlayerFor("PrestigesDone");
    // PrestigesDone is compared in signed 64 bits, after the test above has let zero and negative
    // values pass as unset.
    return player && static_cast<std::int64_t>(player->NumberOfDoneBigBangs) >= PrestigesDone;
}

bool Requirements::AreSpeciesUnlocked() const
{
    const Species& species = GameManager::Species();
    // An empty list skips the loop and is met. The loop stops at the first locked species, so
    // unknown ids listed after it are not logged.
    for (int id : RequiredSpecies) {
        auto specie = species.GetById(id);
        if (!specie) {
            LogicLog::Error("Can't find specie with id:" + std::to_string(id));
            continue; // a species the game does not know cannot hold the player back
        }
        if (!specie->IsUnlocked())
            return false;
    }
    return true;
}

bool Requirements::AreAllRequiredAchievementsUnlocked() const
{
    return RequiredAchievements.empty() || GameManager::Achievements().AreDone(RequiredAchievements);
}

bool Requirements::AreBoughtIncomeObjectsMetRequairement() const
{
    return CounterMet(
        BoughtIncomeObjects, "BoughtIncomeObjects", [](const Player& p) { return p.BoughtIncomeObjects; });
}

bool Requirements::AreFinishedQuestsMetRequairement() const
{
    return CounterMet(FinishedQuests, "FinishedQuests", [](const Player& p) { return p.FinishedQuests; });
}

bool Requirements::AreAmountOfSpeciesMetRequairement() const
{
    if (RequiredAmountOfUnlockedSpecies == 0)
        return true;
    const Player* player = PlayerFor("RequiredAmountOfUnlockedSpecies");
    // The requirement is at least 1 here, so a missing list of species fails just as an empty one
    // would.
    return player && player->UnlockedSpecies && player->UnlockedSpecies->size() >= RequiredAmountOfUnlockedSpecies;
}

bool Requirements::AreItemsMetRequirement() const
{
    // No entries means met. The search stops at the first entry that falls short, so a missing
    // player record gives one warning and not one per item.
    return std::all_of(RequiredItems.begin(), RequiredItems.end(),
        [](const auto& entry) { return ItemIsMeetingRequirements(entry.first, entry.second); });
}

bool Requirements::ItemIsMeetingRequirements(int id, double amount)
{
    // An entry needs the player record even when its amount is 0. ToString calls this check too,
    // so each listed item with a known template may log the warning there.
    const Player* player = PlayerFor("RequiredItems");
    if (!player)
        return false;
    // Each inventory is checked on its own: amounts split over both do not add up.
    return (player->SaveAbleInventory && player->SaveAbleInventory->IsEnough(id, amount))
        || (player->Trophies && player->Trophies->IsEnough(id, amount));
}

bool Requirements::IsUnlocked() const
{
    // The age, the researches and the objects are what most often keep a research or a quest
    // locked, and the costly checks. They are asked first when that cannot change what is logged:
    // with a player record and the run's data, every condition before the age's in the order
    // below (the income, guild and quest ones apart) checks silently, so an early "no" is the
    // answer and the log of the whole order.
    if ((MinimumAge != AgeType::Unknown || !RequiredResearches.empty() || !RequiredIncomeObjects.empty())
        && RequiredJulesIncome <= 0 && !IsInGuild && !IsGuildLeader && RequiredQuests.empty() && GameManager::Player()
        && GameManager::IterationData()
        && (!IsAgeUnlocked() || !IsRequiredResearchesInvented() || !AreIncomeObjectsCreated()))
        return false;
    // The chain stops at the first unmet condition, so the order decides which warnings are logged
    // and which costly checks run. A new condition placed before IsAgeUnlocked must either check
    // silently when a player and the run's data exist, or be ruled out in the early test above;
    // otherwise that test would swallow its log lines. When the early test passes, the age,
    // research and object checks are simply asked again here.
    return IsEnoughWatts() && IsPlayerPayer() && IsPlayerNonPayer() && IsPlayerInGuild() && IsRequiredIncomeMet()
        && IsEnoughClicks() && IsEnoughEnhances() && IsEnoughAvatars() && IsEnoughTrophies() && IsEnoughBlessingsGiven()
        && IsEnoguhGuildDonationsSended() && IsEnoughGuildPartyMilestonesObtained() && IsEnoughGiftsSended()
        && IsPlayerGuildLeader() && AreIncomeObjectsCreated() && IsRequiredResearchesInvented() && AreQuestsDone()
        && IsAgeUnlocked() && IsMeetingMinimumLevelRequirement() && ArePrestigeCountDone() && AreSpeciesUnlocked()
        && AreAllRequiredAchievementsUnlocked() && AreBoughtIncomeObjectsMetRequairement()
        && AreFinishedQuestsMetRequairement() && AreAmountOfSpeciesMetRequairement() && AreItemsMetRequirement();
}

// --- Progress ------------------------------------------------------------------------------------

std::uint64_t Requirements::RequirementsNumber() const
{
    // Yes-or-no conditions weigh one unit, counters and items weigh their whole required amount.
    // NumberOfClicks 100 with Level 5 gives 101 units: 100 for the clicks and 1 for the level.
    // Large counters therefore dominate the progress.
    std::uint64_t units = 0;
    // Saturates at the maximum. A sum that wrapped round would leave a small divisor and a far too
    // high progress.
    auto add = [&units](std::uint64_t value) { units = SaturatingAdd(units, value); };

    // The payer, guild membership and guild leader conditions add no unit here or in
    // CurrentProgress; only IsUnlocked looks at them.
    add(RequiredWatts > 0 ? 1 : 0);
    add(RequiredJulesIncome > 0 ? 1 : 0);
    for (const auto& [id, amount] : RequiredItems)
        add(WholeUnits(amount));
    // The list needs one element type, so the other counters are converted to 64 bits. The braces
    // make the compiler refuse a conversion that could lose a value. Unset counters add 0.
    for (std::uint64_t counter : {NumberOfEnhances, std::uint64_t{RequiredAmountOfUnlockedSpecies}, NumberOfClicks,
             BoughtIncomeObjects, FinishedQuests, std::uint64_t{NumberOfAvatars}, std::uint64_t{NumberOfTrophies},
             std::uint64_t{NumberOfGiftsSended}, std::uint64_t{NumberOfBlessingsGiven},
             std::uint64_t{GuildDonationsNumber}, std::uint64_t{GuildPartyMilestonesClaimed}})
        add(counter);

    // An object counts one unit whatever amount is required. Ids the game does not know add
    // nothing, here and in the lists below, so they cannot hold the progress back.
    for (const auto& [id, amount] : RequiredIncomeObjects)
        add(GameManager::IncomeObjects().GetById(id) ? 1 : 0);
    for (int id : RequiredResearches)
        add(GameManager::Researches().GetById(id) ? 1 : 0);
    for (int id : RequiredSpecies)
        add(GameManager::Species().GetById(id) ? 1 : 0);
    for (int id : RequiredQuests)
        add(GameManager::Quests().GetById(id) ? 1 : 0);
    for (int id : RequiredAchievements)
        add(GameManager::Achievements().GetById(id) ? 1 : 0);

    add(Level > 0 ? 1 : 0);
    add(PrestigesDone > 0 ? 1 : 0);
    add(MinimumAge != AgeType::Unknown ? 1 : 0);
    return units;
}

std::uint64_t Requirements::CurrentProgress() const
{
    std::uint64_t units = 0;
    auto add = [&units](std::uint64_t value) { units = SaturatingAdd(units, value); };

    // The test for a set field is repeated because the check also passes when the field is unset.
    // Without it, an unset condition would add a unit that RequirementsNumber never counted.
    add(RequiredWatts > 0 && IsEnoughWatts() ? 1 : 0);
    add(RequiredJulesIncome > 0 && IsRequiredIncomeMet() ? 1 : 0);

    const Player* player = GameManager::Player();
    for (const auto& [id, amount] : RequiredItems) {
        auto itemTemplate = GameManager::Items().TryGetTemplateById(id);
        // Without a player nothing is owned, so the item adds nothing. No warning is logged here,
        // unlike in ItemIsMeetingRequirements.
        if (!itemTemplate || !player)
            continue;
        // The template's type picks the one inventory to read, whereas ItemIsMeetingRequirements
        // tries both.
        const auto& inventory = itemTemplate->Type == ItemType::Trophy ? player->Trophies : player->SaveAbleInventory;
        const double owned = inventory ? inventory->GetAmount(id) : 0;
        // Capped at the required amount and then cut to whole units. With 5 required, owning 7.8
        // adds 5 and owning 3.9 adds 3.
        add(WholeUnits(std::min(amount, owned)));
    }

    // Each counter adds the player's whole value, uncapped.
    if (player) {
        // With 100 clicks required and 250 made this adds 250. If that is the only condition,
        // Progress answers 2.5, so a caller must not take 1 as its upper limit. Unset counters
        // must add nothing, because they have no share in the divisor.
        auto addCounter = [&add](std::uint64_t required, std::uint64_t playerValue) {
            if (required != 0)
                add(playerValue);
        };
        addCounter(NumberOfClicks, player->NumberOfClicks);
        addCounter(NumberOfEnhances, player->NumberOfEnhances);
        addCounter(RequiredAmountOfUnlockedSpecies, UnlockedSpeciesCount(*player));
        addCounter(BoughtIncomeObjects, player->BoughtIncomeObjects);
        addCounter(FinishedQuests, player->FinishedQuests);
        // Uses the same count as IsEnoughAvatars, free avatars included, so the progress and the
        // check agree.
        addCounter(NumberOfAvatars, AvatarCount(*player));
        addCounter(NumberOfTrophies, ItemCount(player->Trophies));
        addCounter(NumberOfGiftsSended, player->NumberOfGiftsSended);
        addCounter(NumberOfBlessingsGiven, player->NumberOfBlessingsGiven);
        addCounter(GuildDonationsNumber, player->NumberOfGuildDonations);
        addCounter(GuildPartyMilestonesClaimed, player->NumberOfGuildPartyMilestonesClaimed);
    }

    for (const auto& [id, amount] : RequiredIncomeObjects) {
        auto incomeObject = GameManager::IncomeObjects().GetById(id);
        // All or nothing: owning 9 of 10 required adds 0, since RequirementsNumber gives the
        // object a single unit.
        add(incomeObject && incomeObject->Amount >= amount ? 1 : 0);
    }
    for (int id : RequiredResearches) {
        auto research = GameManager::Researches().GetById(id);
        add(research && research->IsInvented() ? 1 : 0);
    }
    for (int id : RequiredSpecies) {
        auto specie = GameManager::Species().GetById(id);
        add(specie && specie->IsUnlocked() ? 1 : 0);
    }
    for (int id : RequiredQuests) {
        auto quest = GameManager::Quests().GetById(id);
        add(quest && quest->IsDone() ? 1 : 0);
    }
    for (int id : RequiredAchievements) {
        auto achievement = GameManager::Achievements().GetById(id);
        add(achievement && achievement->IsDone() ? 1 : 0);
    }

    // Guarded like the first two lines: an unset age, prestige count or level passes its check but
    // has no unit to earn.
    add(MinimumAge != AgeType::Unknown && IsAgeUnlocked() ? 1 : 0);
    add(PrestigesDone > 0 && ArePrestigeCountDone() ? 1 : 0);
    add(Level > 0 && IsMeetingMinimumLevelRequirement() ? 1 : 0);
    return units;
}

float Requirements::Progress() const
{
    const std::uint64_t number = RequirementsNumber();
    // Avoids dividing by zero. This happens with no conditions at all, and also when just
    // uncounted ones are set, such as IsInGuild alone.
    if (number == 0) {
        LogicLog::Error("Requirements Number is 0");
        return 0;
    }
    // Converted before dividing, as whole numbers would cut the fraction off. NumberOfClicks 3 and
    // Level 5 make 4 units; a player at level 2 with 2 clicks has earned 2 of them, which gives
    // 0.5.
    return static_cast<float>(CurrentProgress()) / static_cast<float>(number);
}

// --- Description ---------------------------------------------------------------------------------

std::string Requirements::GetIconCorrectIcon(bool isMet)
{
    // The tag is read by the client's text display, which draws the numbered picture from the
    // text_icons set. The leading space is part of the result.
    return " <sprite=\"text_icons\" index="
        + std::to_string(isMet ? CHECK_CHECKED_SPRITE_INDEX : CHECK_EMPTY_SPRITE_INDEX) + ">";
}

std::string Requirements::ToString() const
{
    std::string text;
    auto line = [&text](bool isMet, std::string_view key, std::vector<std::string> values) {
        // The colour goes in front, so it is the first parameter of every localised line and the
        // condition's own values start at the second. The translated texts rely on this order. The
        // list is taken by value because it is changed here.
        values.insert(values.begin(), Colour(isMet));
        text += GetIconCorrectIcon(isMet);
        text += ' ';
        text += Localise(key, values);
        text += '\n';
    };
    // The caller has already run the check by the time this is called, even for an unset counter.
    // That costs little and logs nothing, as an unset counter passes at once.
    auto counterLine = [&line](std::uint64_t required, bool isMet, std::string_view key) {
        if (required != 0)
            line(isMet, key, {std::to_string(required)});
    };

    // The lines come in a display order that differs from the order of IsUnlocked. Payer and guild
    // conditions get no line, so a text with every box checked does not prove that IsUnlocked
    // holds.
    if (RequiredWatts > 0)
        line(IsEnoughWatts(), RequiredWattsFormat, {std::to_string(RequiredWatts)});
    if (RequiredJulesIncome > 0)
        line(IsRequiredIncomeMet(), RequiredJulesIncomeFormat,
            {StringFormat::FormatJulesCurrency(static_cast<double>(RequiredJulesIncome))});
    counterLine(
        RequiredAmountOfUnlockedSpecies, AreAmountOfSpeciesMetRequairement(), RequiredAmountOfUnlockedSpeciesDesc);
    counterLine(BoughtIncomeObjects, AreBoughtIncomeObjectsMetRequairement(), RequiredBoughtIncomeObjectsDesc);
    counterLine(FinishedQuests, AreFinishedQuestsMetRequairement(), RequiredFinishedQuestsDesc);
    counterLine(NumberOfClicks, IsEnoughClicks(), RequiredNumberOfClickDesc);
    counterLine(NumberOfEnhances, IsEnoughEnhances(), RequiredNumberOfEnhancesDesc);
    counterLine(NumberOfAvatars, IsEnoughAvatars(), RequredNumberOfAvatarsDesc);
    counterLine(NumberOfTrophies, IsEnoughTrophies(), RequiredNumberOfTrophiesDesc);
    counterLine(NumberOfBlessingsGiven, IsEnoughBlessingsGiven(), RequiredNumberOfBlessingsGivenDesc);
    counterLine(NumberOfGiftsSended, IsEnoughGiftsSended(), RequiredNumberOfGiftsSendedDesc);
    counterLine(GuildDonationsNumber, IsEnoguhGuildDonationsSended(), RequiredGuildDonationsNumberDesc);
    counterLine(
        GuildPartyMilestonesClaimed, IsEnoughGuildPartyMilestonesObtained(), RequiredGuildPartyMilestonesClaimedDesc);

    for (const auto& [id, amount] : RequiredItems) {
        auto itemTemplate = GameManager::Items().TryGetTemplateById(id);
        if (!itemTemplate)
            continue;
        // An amount of 1 or less is passed as an empty text and not left out, so the line always
        // gets three parameters: colour, name and amount.
        line(ItemIsMeetingRequirements(id, amount), RequiredItemDesc,
            {Localise(itemTemplate->NameTag, {}), amount > 1 ? StringFormat::FormatCurrency(amount) : std::string()});
    }
    for (const auto& [id, amount] : RequiredIncomeObjects) {
        auto incomeObject = GameManager::IncomeObjects().GetById(id);
        // Objects the game does not know get no line. The amount comes before the name here, the
        // reverse of the item line above.
        if (incomeObject)
            line(incomeObject->Amount >= amount, RequiredIncomeObjectAmountDesc,
                {std::to_string(amount), incomeObject->GetCurrentName()});
    }
    for (int id : RequiredResearches) {
        auto research = GameManager::Researches().GetById(id);
        if (research)
            line(research->IsInvented(), RequiredResearchesDesc, {research->GetName()});
    }
    for (int id : RequiredAchievements) {
        auto achievement = GameManager::Achievements().GetById(id);
        if (achievement)
            line(achievement->IsDone(), RequiredAchievementDesc, {achievement->GetTranslatedName()});
    }
    for (int id : RequiredQuests) {
        auto quest = GameManager::Quests().GetById(id);
        if (quest)
            line(quest->IsDone(), RequiredQuestsDesc, {quest->GetTranslatedName()});
    }
    for (int id : RequiredSpecies) {
        auto specie = GameManager::Species().GetById(id);
        // An unknown species is logged but not shown, which fits AreSpeciesUnlocked, where it does
        // not hold the player back.
        if (!specie) {
            LogicLog::Warning("Can't find specie by id:" + std::to_string(id));
            continue;
        }
        line(specie->IsUnlocked(), RequiredSpecie, {specie->GetName()});
    }
    if (MinimumAge != AgeType::Unknown) {
        auto age = GameManager::Ages().GetByType(MinimumAge);
        // An age without a record in Ages gets no line, although IsUnlocked still checks it.
        if (age)
            line(IsAgeUnlocked(), RequiredAgeDesc, {age->GetName()});
    }
    if (Level > 0)
        line(IsMeetingMinimumLevelRequirement(), RequiredLevel, {std::to_string(Level)});
    if (PrestigesDone > 0)
        line(ArePrestigeCountDone(), RequiredPrestigeCount, {std::to_string(PrestigesDone)});
    // Empty when no condition with a line is set; otherwise it ends with a line break, which a
    // caller joining texts must allow for.
    return text;
}

} // namespace QuorlinLogic
