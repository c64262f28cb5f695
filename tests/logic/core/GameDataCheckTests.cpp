// Data check of the packaged clean game data (<build>/resources, generated from client/gamedata):
// it reads into the save record without loss, every id one model names in another resolves, the
// curves grow, a clean run can reach every research, income object and age from the start, and
// every text key the data names has an English text in the packaged dictionary.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/JsonSerializer.hpp"
#include "logic/core/Config.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/IterationData.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/economy/Age.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/Modifier.hpp"
#include "logic/economy/Research.hpp"
#include "logic/economy/Skill.hpp"
#include "logic/economy/SkillType.hpp"
#include "logic/economy/Specie.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/ItemModel.hpp"
#include "logic/items/Loot.hpp"
#include "logic/items/Requirements.hpp"
#include "logic/items/Reward.hpp"
#include "logic/items/RewardModel.hpp"
#include "logic/progression/DailyLoginCalendar.hpp"
#include "logic/progression/DailyTaskModel.hpp"
#include "logic/progression/MilestoneModel.hpp"
#include "logic/progression/TaskType.hpp"
#include "logic/support/JsonContainment.hpp"
#include "logic/support/PackagedGameData.hpp"
#include "platform/json/JsonDocument.hpp"

namespace QuorlinLogic::Testing {
namespace {

// The data is read once for the whole suite and shared through static members, and the tests only
// read it. SetUp proves before each test that the top-level members are present, which is why the
// tests dereference them without checks of their own. A new test that uses another optional member
// of the save should have it added to that list.
class GameDataCheck : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Text = new std::string(ReadPackagedGameData());
        Data = new GameSave();
        // An empty text is not parsed at all. A failure is only remembered here and reported by
        // SetUp, so every test of the suite shows the reason instead of working on an empty
        // record.
        Loaded = !Text->empty() && Harrowby::JsonSerializer().TryDeserialize(*Text, *Data);
    }
    static void TearDownTestSuite()
    {
        delete Data;
        delete Text;
    }

    void SetUp() override
    {
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs on
        // data that did not load.
        ASSERT_TRUE(Loaded) << "no readable game data in " << PackagedResources()
                            << "; build the velmora_resources target";
        // Tests the pointers and optionals only. Lists may still be empty here, so a test that
        // needs entries checks for them itself.
        ASSERT_TRUE(Data->Config && Data->IterationData && Data->Researches && Data->Ages && Data->IncomeObjects
            && Data->Species && Data->Skills && Data->ItemTemplates && Data->GiftTemplates && Data->Loots
            && Data->TutorialSteps && Data->Modifiers && Data->Quests && Data->Achievements && Data->Crafts
            && Data->DailyTasks && Data->DailyMilestones && Data->SpecialOffers && Data->ShopProducts)
            << "every list and map of the save must be present";
    }

    static const Config& TheConfig() { return *Data->Config; }
    static std::map<int, std::shared_ptr<Research>> ResearchesById()
    {
        // emplace keeps the first record of an id and drops later ones. A repeated id therefore
        // makes this map smaller than the list, which the id test uses to find repeats.
        std::map<int, std::shared_ptr<Research>> byId;
        for (const auto& research : *Data->Researches)
            byId.emplace(research->Id, research);
        return byId;
    }
    static std::map<AgeType, std::shared_ptr<Age>> AgesByType()
    {
        // Keyed by the type and not by the id, so iterating gives the ages in the order of the
        // enum. The checks on growing costs depend on that order.
        std::map<AgeType, std::shared_ptr<Age>> byType;
        for (const auto& [id, age] : *Data->Ages)
            byType.emplace(age->Type, age);
        return byType;
    }
    // Every requirement set of the data with the record that carries it.
    static std::vector<std::pair<std::string, const Requirements*>> AllRequirements()
    {
        // The pointers lead into the shared Data and stay valid until the suite is torn down.
        // Records whose requirement is an optional pointer are left out when it is null, so no
        // entry is null.
        std::vector<std::pair<std::string, const Requirements*>> all;
        for (const auto& research : *Data->Researches)
            all.emplace_back("research " + std::to_string(research->Id), &research->Requirements);
        for (const auto& [id, age] : *Data->Ages)
            all.emplace_back("age " + std::to_string(id), &age->Requirements);
        for (const auto& [id, object] : *Data->IncomeObjects) {
            if (object->Requirements)
                all.emplace_back("income object " + std::to_string(id), object->Requirements.get());
        }
        for (const auto& skill : *Data->Skills) {
            if (skill->UnlockRequirement)
                all.emplace_back("skill " + std::to_string(skill->Id), skill->UnlockRequirement.get());
        }
        for (const auto& gift : *Data->GiftTemplates) {
            if (gift->Requirement)
                all.emplace_back("gift " + std::to_string(gift->Id), gift->Requirement.get());
        }
        for (const auto& step : *Data->TutorialSteps) {
            if (step->Requirement)
                all.emplace_back("tutorial step " + std::to_string(step->Id), step->Requirement.get());
        }
        for (const auto& quest : *Data->Quests) {
            // A quest carries two sets, the goal that completes it and the condition that unlocks
            // it, and both may name ids. The second gets its own label so that a failure tells
            // them apart.
            all.emplace_back("quest " + std::to_string(quest->Id), &quest->QuestRequirement);
            all.emplace_back("quest " + std::to_string(quest->Id) + " unlock", &quest->UnlockInfo);
        }
        for (const auto& achievement : *Data->Achievements) {
            all.emplace_back("achievement " + std::to_string(achievement->Id), &achievement->QuestRequirement);
            all.emplace_back("achievement " + std::to_string(achievement->Id) + " unlock", &achievement->UnlockInfo);
        }
        return all;
    }

    static inline std::string* Text = nullptr;
    // Plain pointers, created in SetUpTestSuite and deleted in TearDownTestSuite, so the record
    // lives exactly as long as the suite and not until the program ends.
    static inline GameSave* Data = nullptr;
    static inline bool Loaded = false;
};

TEST_F(GameDataCheck, ThePackagedFileReadsIntoTheSaveRecordWithoutLoss)
{
    ExpectReadWithoutLoss(*Text, *Data, "GameSave");
}

TEST_F(GameDataCheck, TheValuesThePlayAndTheClientTestsRelyOnAreKept)
{
    // Throws when object 1 is missing, which the test framework reports as a failure of this test.
    const auto first = Data->IncomeObjects->at(1);
    EXPECT_EQ(first->InitialObjectCost, 15);
    EXPECT_EQ(first->InitialAmountPerSecond, 1);
    EXPECT_FLOAT_EQ(first->CostModifierPerAmount, 1.07f);
    EXPECT_EQ(first->WattsPerObject, 1);
    EXPECT_FLOAT_EQ(first->TimeForIncome, 4);
    EXPECT_EQ(first->IncomeCurrencyType, CurrencyType::Basic);
    // The first object must be buyable without any research. A missing requirement set and an
    // empty list both count as free.
    EXPECT_TRUE(!first->Requirements || first->Requirements->RequiredResearches.empty());

    const auto research = ResearchesById().at(1);
    EXPECT_EQ(research->IncomeObjectTargetId, 1);
    EXPECT_DOUBLE_EQ(research->InventionCost, 100);
    EXPECT_DOUBLE_EQ(research->InventionTime, 30);
    // Built from defaults with a single entry, object 1 five times. Comparing the serialized texts
    // covers every serialized member at once, so an extra level, age or item on research 1 would
    // show up as a difference.
    Requirements fiveArcheans;
    fiveArcheans.RequiredIncomeObjects = {{1, 5}};
    EXPECT_EQ(Harrowby::JsonSerializer().Serialize(research->Requirements),
        Harrowby::JsonSerializer().Serialize(fiveArcheans))
        << "research 1 needs five Archeans and nothing else";

    EXPECT_EQ(Data->IterationData->CurrentAgeType, AgeType::Archean);
    EXPECT_EQ(TheConfig().CurrentLastAgeType, AgeType::Unknown) << "every age must be reachable";
    // The streamed part is evaluated only when the check fails, that is when a value is present,
    // so the dereference never meets an empty optional.
    EXPECT_FALSE(TheConfig().FindInvalidMember().has_value()) << *TheConfig().FindInvalidMember();
}

TEST_F(GameDataCheck, EveryIdThatOneModelNamesResolves)
{
    // The sets of known ids are collected first, because the checks further down look up
    // references in both directions and between several kinds of record.
    const auto researches = ResearchesById();
    const auto ages = AgesByType();
    std::set<int> species;
    for (const auto& specie : *Data->Species)
        species.insert(specie->Id);
    auto isItem = [&](int id) { return Data->ItemTemplates->contains(id); };
    std::set<int> quests;
    // insert reports false when the id is already in the set, so filling the set and finding
    // repeats happen in one pass.
    for (const auto& quest : *Data->Quests)
        EXPECT_TRUE(quests.insert(quest->Id).second) << "quest " << quest->Id << ": the id repeats";
    std::set<int> achievements;
    for (const auto& achievement : *Data->Achievements)
        EXPECT_TRUE(achievements.insert(achievement->Id).second)
            << "achievement " << achievement->Id << ": the id repeats";

    EXPECT_EQ(researches.size(), Data->Researches->size()) << "research ids repeat";
    EXPECT_EQ(species.size(), Data->Species->size()) << "species ids repeat";
    // These maps store the id twice, as the key and inside the record. Lookups go by key while
    // messages and other records use the member, so the two must agree.
    for (const auto& [id, age] : *Data->Ages)
        EXPECT_EQ(age->Id, id);
    for (const auto& [id, object] : *Data->IncomeObjects)
        EXPECT_EQ(object->Id, id);
    for (const auto& [id, item] : *Data->ItemTemplates)
        EXPECT_EQ(item->Id, id);

    // Counts how many researches unlock each species. Reading it with the index operator later
    // gives 0 for a species that no research names, and so fails the check for exactly one.
    std::map<int, int> unlockersOfSpecie;
    for (const auto& research : *Data->Researches) {
        // A target of 0 or less means that the research improves no income object, so there is
        // nothing to look up.
        if (research->IncomeObjectTargetId > 0) {
            EXPECT_TRUE(Data->IncomeObjects->contains(research->IncomeObjectTargetId)) << "research " << research->Id;
        }
        if (research->SpecieIdToUnlock != 0) {
            EXPECT_TRUE(species.contains(research->SpecieIdToUnlock)) << "research " << research->Id;
            ++unlockersOfSpecie[research->SpecieIdToUnlock];
        }
        // One required research at most: a second one in the list would not be linked to its
        // dependent, as the message says.
        EXPECT_LE(research->Requirements.RequiredResearches.size(), 1u)
            << "research " << research->Id << ": more than one required research is not linked as a dependent";
    }
    for (const auto& specie : *Data->Species) {
        EXPECT_TRUE(ages.contains(specie->BelongAge)) << "species " << specie->Id;
        EXPECT_EQ(unlockersOfSpecie[specie->Id], 1) << "species " << specie->Id << " needs exactly one research";
    }
    for (const auto& [owner, requirements] : AllRequirements()) {
        for (int id : requirements->RequiredResearches)
            EXPECT_TRUE(researches.contains(id)) << owner << " needs research " << id;
        for (const auto& [id, amount] : requirements->RequiredIncomeObjects) {
            EXPECT_TRUE(Data->IncomeObjects->contains(id)) << owner << " needs object " << id;
            EXPECT_GT(amount, 0) << owner;
        }
        // Unknown stands for no minimum age and is therefore not looked up.
        if (requirements->MinimumAge != AgeType::Unknown) {
            EXPECT_TRUE(ages.contains(requirements->MinimumAge)) << owner;
        }
        for (int id : requirements->RequiredSpecies)
            EXPECT_TRUE(species.contains(id)) << owner << " needs species " << id;
        for (const auto& [id, amount] : requirements->RequiredItems)
            EXPECT_TRUE(isItem(id)) << owner << " needs item " << id;
        for (int id : requirements->RequiredQuests)
            EXPECT_TRUE(quests.contains(id)) << owner << " needs quest " << id;
        for (int id : requirements->RequiredAchievements)
            EXPECT_TRUE(achievements.contains(id)) << owner << " needs achievement " << id;
    }
    // The rewards of the quests and achievements are items that exist.
    for (const auto& quest : *Data->Quests) {
        // Fatal, because the lines below read through the pointer. The empty list is refused as
        // well: the loop over the items would pass without checking anything.
        ASSERT_TRUE(quest->Reward && !quest->Reward->ItemIdsAmount.empty()) << "quest " << quest->Id;
        EXPECT_FALSE(quest->Reward->IsClaimed) << "quest " << quest->Id;
        for (const auto& [id, amount] : quest->Reward->ItemIdsAmount)
            EXPECT_TRUE(isItem(id) && amount > 0) << "quest " << quest->Id << " gives item " << id;
    }
    for (const auto& achievement : *Data->Achievements) {
        ASSERT_TRUE(achievement->Reward && !achievement->Reward->ItemIdsAmount.empty())
            << "achievement " << achievement->Id;
        for (const auto& [id, amount] : achievement->Reward->ItemIdsAmount)
            EXPECT_TRUE(isItem(id) && amount > 0) << "achievement " << achievement->Id << " gives item " << id;
    }
    // The tutorial overlay lights up objects and researches that exist.
    for (const auto& step : *Data->TutorialSteps) {
        // Steps without a helper setup light up nothing and are skipped.
        if (!step->HelpersSetup)
            continue;
        for (const auto& helper : step->HelpersSetup->IncomeObjectHelpers)
            EXPECT_TRUE(Data->IncomeObjects->contains(helper.IncomeObjectTargetId)) << "tutorial step " << step->Id;
        // The research id matters only while its highlight is enabled, so it may hold any value
        // otherwise.
        if (step->HelpersSetup->IsResearchLigtUpEnabled) {
            EXPECT_TRUE(researches.contains(step->HelpersSetup->ResearchId)) << "tutorial step " << step->Id;
        }
    }
    // An income object other than the first is unlocked by a research that improves it.
    for (const auto& [id, object] : *Data->IncomeObjects) {
        if (id == 1)
            continue;
        // The size is checked before front() is called, and fatally, since front() on an empty
        // list is undefined. Exactly one entry is wanted, so that the unlocking research is
        // unambiguous.
        ASSERT_TRUE(object->Requirements && object->Requirements->RequiredResearches.size() == 1u)
            << "income object " << id << " needs its unlock research";
        const int unlock = object->Requirements->RequiredResearches.front();
        ASSERT_TRUE(researches.contains(unlock)) << "income object " << id;
        // Closes the circle: the object names the research, and the research must name the same
        // object as its target. A research that exists but belongs to another object fails here.
        EXPECT_EQ(researches.at(unlock)->IncomeObjectTargetId, id) << "income object " << id;
    }

    // Items named by rewards, loot tables, gifts and the configuration.
    auto rewardItemsExist = [&](const Reward* reward, const std::string& owner) {
        // A fatal check inside a lambda leaves only the lambda, so the owners that follow are
        // still checked after one without a reward.
        ASSERT_NE(reward, nullptr) << owner;
        for (const auto& [id, amount] : reward->ItemIdsAmount)
            EXPECT_TRUE(isItem(id)) << owner << " gives item " << id;
    };
    for (const auto& [id, age] : *Data->Ages)
        rewardItemsExist(age->Reward.get(), "age " + std::to_string(id));
    for (const auto& gift : *Data->GiftTemplates)
        rewardItemsExist(gift->OfferedItems.get(), "gift " + std::to_string(gift->Id));
    // This reward is optional in the configuration. When it is set, its items must exist like any
    // others.
    if (TheConfig().DailyTasksReward)
        rewardItemsExist(TheConfig().DailyTasksReward.get(), "the daily tasks reward");
    std::set<int> loots;
    for (const auto& loot : *Data->Loots) {
        loots.insert(loot->Id);
        EXPECT_FALSE(loot->ChanceToReward.empty()) << "loot " << loot->Id;
        // Each entry pairs a weight with the items of one outcome. A weight of 0 or less is
        // refused, and so is a table with no outcomes at all.
        for (const auto& [weight, outcome] : loot->ChanceToReward) {
            EXPECT_GT(weight, 0) << "loot " << loot->Id;
            for (const auto& [id, amount] : outcome)
                EXPECT_TRUE(isItem(id)) << "loot " << loot->Id << " gives item " << id;
        }
    }
    for (const auto& [id, item] : *Data->ItemTemplates) {
        // Runs after the loot ids are collected above. Only packages that are not server items
        // need a loot table in this data.
        if (item->Type == ItemType::Package && !item->IsServerItem) {
            EXPECT_TRUE(loots.contains(item->LootId)) << "package " << id;
        }
        // A gift item sent to a friend delivers its package: without one the send is refused.
        if (item->Type == ItemType::Gift) {
            EXPECT_TRUE(item->PackageReward && !item->PackageReward->Items.empty()) << "gift item " << id;
            if (item->PackageReward) {
                for (const auto& content : item->PackageReward->Items) {
                    EXPECT_TRUE(isItem(content.TemplateId) && content.Amount > 0)
                        << "gift item " << id << " packs item " << content.TemplateId;
                }
            }
        }
        for (int modifier : item->ModifiersList)
            EXPECT_TRUE(Data->Modifiers->contains(modifier)) << "item " << id << " names modifier " << modifier;
    }
    // The templates 1, 2 and 3 stand for the currencies and must exist even if no other record
    // names them.
    for (int currency : {1, 2, 3})
        EXPECT_TRUE(isItem(currency)) << "currency template " << currency;
    // Pairs each configured id with its member name, so that a failure says which setting is
    // wrong. A new item id in the configuration needs a row here to be checked.
    const std::pair<const char*, int> configured[] = {
        {"TicketItemId", TheConfig().TicketItemId},
        {"AutobotItemId", TheConfig().AutobotItemId},
        {"ExpBoostPotionItemId", TheConfig().ExpBoostPotionItemId},
        {"IdOfitemThatResetsSkillTree", TheConfig().IdOfitemThatResetsSkillTree},
        {"AutoresearchItemId", TheConfig().AutoresearchItemId},
        {"MinePotionId", TheConfig().MinePotionId},
        {"GreenMineElementId", TheConfig().GreenMineElementId},
        {"IceMineElementId", TheConfig().IceMineElementId},
        {"YellowMineElementId", TheConfig().YellowMineElementId},
        {"FireMineElementId", TheConfig().FireMineElementId},
    };
    for (const auto& [name, id] : configured)
        EXPECT_TRUE(isItem(id)) << "Config." << name << " names item " << id;
    // For these two settings existing is not enough: the template must also have the right type.
    EXPECT_EQ(Data->ItemTemplates->at(TheConfig().AutobotItemId)->Type, ItemType::AutoClickBot);
    EXPECT_EQ(Data->ItemTemplates->at(TheConfig().AutoresearchItemId)->Type, ItemType::AutoResearchBot);
    ASSERT_TRUE(TheConfig().RemovedItemsIds.has_value());
    // The opposite of the checks above: an id listed as removed must not have a template any more.
    for (int id : *TheConfig().RemovedItemsIds)
        EXPECT_FALSE(isItem(id)) << "removed item " << id << " still has a template";
}

TEST_F(GameDataCheck, TheCurvesGrow)
{
    ASSERT_TRUE(TheConfig().LevelThresholds.has_value());
    const auto& thresholds = *TheConfig().LevelThresholds;
    // Twenty thresholds make 21 levels, because level 1 needs none. Other tests in the suite use
    // the same count for the highest level and for the levels that offer skills.
    ASSERT_EQ(thresholds.size(), 20u);
    EXPECT_GT(thresholds.front(), 0u);
    // Starts at 1 so that each threshold has one before it. Equal neighbours fail too, as they
    // would make a player skip a level.
    for (std::size_t i = 1; i < thresholds.size(); ++i)
        EXPECT_GT(thresholds[i], thresholds[i - 1]) << "level threshold " << i;

    // Along each research chain of one income object, every research costs more and takes longer
    // than the one it needs.
    const auto researches = ResearchesById();
    for (const auto& [id, research] : researches) {
        int previous = 0;
        // Writes the required research into previous and returns false when there is none, so the
        // first research of a chain is skipped.
        if (!research->TryGetRequiredResearch(previous))
            continue;
        const auto& before = researches.at(previous);
        // A research may depend on one that improves another object. Costs are not compared across
        // such a step, only within the chain of one object.
        if (before->IncomeObjectTargetId != research->IncomeObjectTargetId)
            continue;
        EXPECT_GT(research->InventionCost, before->InventionCost) << "research " << id << " after " << previous;
        EXPECT_GT(research->InventionTime, before->InventionTime) << "research " << id << " after " << previous;
    }

    const auto ages = AgesByType();
    ASSERT_EQ(ages.size(), 15u);
    // The map is sorted by type, so counting up from 1 proves that the types are 1 to 15 without a
    // gap. Together with the size check, no age is missing and none is doubled.
    int expected = 1;
    for (const auto& [type, age] : ages)
        EXPECT_EQ(static_cast<int>(type), expected++) << "the ages are Archean to Holocene, one each";
    // Begins at the second age and compares each with its predecessor. std::next is valid here
    // because the fatal size check has ruled out an empty map.
    for (auto it = std::next(ages.begin()); it != ages.end(); ++it) {
        const auto& before = std::prev(it)->second;
        EXPECT_GT(it->second->InventionCost, before->InventionCost) << "age " << it->second->Id;
        EXPECT_GT(it->second->InventionTime, before->InventionTime) << "age " << it->second->Id;
    }
    EXPECT_EQ(ages.at(AgeType::Archean)->InventionCost, 0) << "the start costs nothing";

    // Objects are compared in the order of their ids, so a higher id has to mean both a higher
    // first price and a higher income. The first one has no predecessor and only sets the pointer.
    const IncomeObject* previous = nullptr;
    for (const auto& [id, object] : *Data->IncomeObjects) {
        if (previous) {
            EXPECT_GT(object->InitialObjectCost, previous->InitialObjectCost) << "income object " << id;
            EXPECT_GT(object->InitialAmountPerSecond, previous->InitialAmountPerSecond) << "income object " << id;
        }
        previous = object.get();
    }
}

TEST_F(GameDataCheck, ACleanRunStartsFromNothingAndReachesEveryResearchObjectAndAge)
{
    for (const auto& [id, object] : *Data->IncomeObjects) {
        EXPECT_EQ(object->Amount, 0) << "income object " << id;
        EXPECT_EQ(object->EnhanceStep, 0) << "income object " << id;
        EXPECT_FALSE(object->IsAutomaticalyCreated) << "income object " << id;
        // 1 is the neutral factor: the object earns its plain income until something improves it.
        EXPECT_DOUBLE_EQ(object->CurrentIncomeModifier, 1) << "income object " << id;
    }
    for (const auto& research : *Data->Researches)
        EXPECT_LE(research->InventionStartTimestamp, 0) << "research " << research->Id << " is started";

    // Grows what a run can reach until nothing new is reachable: a research once its requirements
    // can be met, an object once its requirements can be met, an age once the previous one and
    // its requirements are reached. Levels come from big bangs, so any level up to the top counts.
    const int topLevel = static_cast<int>(TheConfig().LevelThresholds->size()) + 1;
    std::set<int> researches;
    std::set<int> objects;
    // The age of the clean run is the seed. It has to be put in by hand, because the loop admits
    // an age only after the one before it.
    std::set<AgeType> ages = {Data->IterationData->CurrentAgeType};
    std::set<int> species;
    // The sets are captured by reference, so the same call can fail in one round and succeed in
    // the next once something new has been reached.
    auto canMeet = [&](const Requirements& requirements) {
        for (int id : requirements.RequiredResearches) {
            if (!researches.contains(id))
                return false;
        }
        // The amount is not looked at: once an object can be bought, any number of it is taken to
        // be a matter of time.
        for (const auto& [id, amount] : requirements.RequiredIncomeObjects) {
            if (!objects.contains(id))
                return false;
        }
        for (int id : requirements.RequiredSpecies) {
            if (!species.contains(id))
                return false;
        }
        // Requirements on items, quests and the other counters play no part here, only researches,
        // objects, species, age and level do.
        return (requirements.MinimumAge == AgeType::Unknown || ages.contains(requirements.MinimumAge))
            && requirements.Level <= topLevel;
    };
    // Repeats until a whole round adds nothing. The sets only ever grow and the data is finite, so
    // the loop ends, and the order in which records are visited cannot change the result. Two
    // researches that need each other are never added and are reported below.
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [id, object] : *Data->IncomeObjects) {
            // Reached only for an object not yet in the set, so insert returns true and the
            // assignment can never turn grew back to false. The same holds for the researches and
            // ages below.
            if (!objects.contains(id) && (!object->Requirements || canMeet(*object->Requirements)))
                grew = objects.insert(id).second;
        }
        for (const auto& research : *Data->Researches) {
            if (!researches.contains(research->Id) && canMeet(research->Requirements)) {
                grew = researches.insert(research->Id).second;
                // A species becomes available together with the research that unlocks it, so later
                // requirements on that species can be met from here on.
                if (research->SpecieIdToUnlock != 0)
                    species.insert(research->SpecieIdToUnlock);
            }
        }
        for (const auto& [id, age] : *Data->Ages) {
            // The age one step lower in the enum. For the type with value 3 this is 2, so ages
            // open strictly one after another and cannot be skipped.
            const auto previous = static_cast<AgeType>(static_cast<int>(age->Type) - 1);
            if (!ages.contains(age->Type) && ages.contains(previous) && canMeet(age->Requirements))
                grew = ages.insert(age->Type).second;
        }
    }
    // Whatever is still absent from the sets after the last round can never be reached in a run.
    // Each record is reported by itself, so one broken link may show as several failures along its
    // chain.
    for (const auto& research : *Data->Researches)
        EXPECT_TRUE(researches.contains(research->Id)) << "research " << research->Id << " cannot be reached";
    for (const auto& [id, object] : *Data->IncomeObjects)
        EXPECT_TRUE(objects.contains(id)) << "income object " << id << " cannot be reached";
    for (const auto& [id, age] : *Data->Ages)
        EXPECT_TRUE(ages.contains(age->Type)) << "age " << id << " cannot be reached";
}

TEST_F(GameDataCheck, TheSkillTreeOffersAChoiceOnEveryLevelAndKeepsTheCutsSmall)
{
    std::map<int, int> choicesPerLevel;
    std::map<SkillType, double> sums;
    std::set<int> ids;
    for (const auto& skill : *Data->Skills) {
        // Fatal, since the level is read through this pointer below. Skills without a requirement
        // would belong to no level.
        ASSERT_TRUE(skill->UnlockRequirement) << "skill " << skill->Id;
        EXPECT_GT(skill->Id, 0);
        EXPECT_TRUE(ids.insert(skill->Id).second) << "skill id " << skill->Id << " repeats";
        EXPECT_GT(skill->Modifier, 0) << "skill " << skill->Id;
        ++choicesPerLevel[skill->UnlockRequirement->Level];
        // Adds up the strength of all skills of one type, as if a player had taken every one of
        // them.
        sums[skill->Type] += skill->Modifier;
    }
    for (int level = 2; level <= 20; ++level) {
        // The index operator yields 0 for a level that no skill names, so a gap in the tree fails
        // the lower bound. Two or three skills per level are accepted.
        EXPECT_GE(choicesPerLevel[level], 2) << "level " << level;
        EXPECT_LE(choicesPerLevel[level], 3) << "level " << level;
    }
    // The map is sorted and the loop above adds no level below 2, so a skill placed on level 1 or
    // lower would appear as the first key.
    EXPECT_EQ(choicesPerLevel.begin()->first, 2);
    EXPECT_LT(sums[SkillType::AeonProcessCostModifier], 0.7) << "all age cost cuts together";
    EXPECT_LT(sums[SkillType::IncomeTimeModifier], 0.5) << "all income time cuts together";
}

TEST_F(GameDataCheck, TheDailyTasksCountActivitiesAndTheirPointsReachEveryMilestone)
{
    ASSERT_TRUE(Data->DailyTasks && !Data->DailyTasks->empty());
    ASSERT_TRUE(Data->DailyMilestones && !Data->DailyMilestones->empty());
    std::set<int> ids;
    // The most points that a player can collect in one day, with every task done once.
    long long points = 0;
    for (const auto& task : *Data->DailyTasks) {
        const std::string owner = "daily task " + std::to_string(task->Id);
        EXPECT_TRUE(ids.insert(task->Id).second) << owner << ": the id repeats";
        EXPECT_NE(task->Type, TaskType::Unknown) << owner;
        // A required value of 0 would be met before the player has done anything.
        EXPECT_GT(task->ReqValue, 0) << owner;
        EXPECT_GT(task->DailyPoints, 0) << owner;
        for (const auto& [item, amount] : task->Reward) {
            EXPECT_TRUE(Data->ItemTemplates->contains(item)) << owner << " shows item " << item;
            EXPECT_GT(amount, 0) << owner;
        }
        points += task->DailyPoints;
    }
    // The set is used again for the milestones, whose ids may be the same as those of the tasks.
    ids.clear();
    int previous = 0;
    for (const auto& milestone : *Data->DailyMilestones) {
        const std::string owner = "daily milestone " + std::to_string(milestone->Id);
        EXPECT_TRUE(ids.insert(milestone->Id).second) << owner << ": the id repeats";
        // Comparing with the previous score, which starts at 0, makes the list strictly rising and
        // its first score positive. The milestones must therefore stand in the data in that order.
        EXPECT_GT(milestone->RequiredScore, previous) << owner << ": the scores grow";
        // If the day's tasks gave 20, 30 and 50 points, a milestone at 100 would pass and one at
        // 120 could never be reached.
        EXPECT_LE(milestone->RequiredScore, points) << owner << ": the day's tasks can reach it";
        EXPECT_LE(milestone->RequiredScore, TheConfig().DailyTasksMaxProgress) << owner;
        previous = milestone->RequiredScore;
        ASSERT_TRUE(milestone->Reward && !milestone->Reward->Items.empty()) << owner;
        for (const auto& item : milestone->Reward->Items)
            EXPECT_TRUE(Data->ItemTemplates->contains(item.TemplateId)) << owner << " gives item " << item.TemplateId;
    }
    // The day's bar is full, and its badge rests, at the score that reaches the last milestone.
    EXPECT_EQ(TheConfig().DailyTasksMaxProgress, previous);
}

// The goal counters of a requirement, in a fixed order, for comparing the levels of a chain.
std::vector<std::int64_t> Goals(const Requirements& r)
{
    // Two results are compared position by position, so both sides have to come from this
    // function. Lists of ids, such as the required researches or items, are not part of it. A new
    // counter has to be added here, or a chain in which it shrinks will go unnoticed.
    return {r.RequiredWatts, r.RequiredJulesIncome, r.Level, r.PrestigesDone,
        static_cast<std::int64_t>(r.RequiredAmountOfUnlockedSpecies), static_cast<std::int64_t>(r.BoughtIncomeObjects),
        static_cast<std::int64_t>(r.FinishedQuests), static_cast<std::int64_t>(r.NumberOfClicks),
        static_cast<std::int64_t>(r.NumberOfEnhances), r.NumberOfAvatars, r.NumberOfTrophies, r.NumberOfGiftsSended,
        r.NumberOfBlessingsGiven, r.GuildDonationsNumber, r.GuildPartyMilestonesClaimed,
        static_cast<std::int64_t>(r.MinimumAge)};
}

TEST_F(GameDataCheck, QuestsHaveGoalsAndEveryAchievementChainRisesThroughThreeStars)
{
    // A goal left empty is met at once.
    const std::string none = Harrowby::JsonSerializer().Serialize(Requirements());
    // A goal counts as set when its serialized text differs from that of a default Requirements
    // object. This covers every serialized member, including the lists that Goals leaves out.
    auto hasGoal = [&](const Requirements& goal) { return Harrowby::JsonSerializer().Serialize(goal) != none; };
    ASSERT_FALSE(Data->Quests->empty());
    for (const auto& quest : *Data->Quests)
        EXPECT_TRUE(hasGoal(quest->QuestRequirement)) << "quest " << quest->Id << " has no goal";
    ASSERT_FALSE(Data->Achievements->empty());
    std::map<int, std::shared_ptr<Achievement>> byId;
    std::set<std::string> platformIds;
    for (const auto& achievement : *Data->Achievements) {
        byId.emplace(achievement->Id, achievement);
        EXPECT_FALSE(achievement->AchievementID.empty()) << "achievement " << achievement->Id;
        // The platform ids must be unique as well, since two records that shared one would stand
        // for the same achievement there.
        EXPECT_TRUE(platformIds.insert(achievement->AchievementID).second)
            << "achievement " << achievement->Id << ": AchievementID " << achievement->AchievementID << " repeats";
        EXPECT_TRUE(hasGoal(achievement->QuestRequirement)) << "achievement " << achievement->Id << " has no goal";
    }
    // A chain is star 1, then each level unlocked by the one below it, up to star 3.
    std::set<int> inChains;
    // Starts one chain from each achievement with one star. The higher levels are not starting
    // points and are found only through the links between them.
    for (const auto& achievement : *Data->Achievements) {
        if (achievement->StarsNumber != 1)
            continue;
        std::vector<std::shared_ptr<Achievement>> chain{achievement};
        for (int star = 2; star <= 3; ++star) {
            std::shared_ptr<Achievement> next;
            // The next level is the one whose unlock list holds exactly the id of the current last
            // one. If two candidates matched, the later would be taken and the other left in no
            // chain, which the count at the end of this test reports.
            for (const auto& candidate : *Data->Achievements)
                if (candidate->UnlockInfo.RequiredAchievements == std::vector<int>{chain.back()->Id})
                    next = candidate;
            ASSERT_TRUE(next) << "the chain of achievement " << achievement->Id << " has no star " << star;
            // The link and the star number are independent data, so a level that is linked
            // correctly but carries the wrong number is caught here.
            EXPECT_EQ(next->StarsNumber, star) << "achievement " << next->Id;
            chain.push_back(next);
        }
        for (std::size_t i = 0; i < chain.size(); ++i) {
            EXPECT_TRUE(chain[i]->IsChained) << "achievement " << chain[i]->Id;
            // The set is shared by all chains, so an achievement reached from two starting points
            // is noticed the second time.
            EXPECT_TRUE(inChains.insert(chain[i]->Id).second) << "achievement " << chain[i]->Id << " is in two chains";
            if (i == 0)
                continue;
            const std::vector<std::int64_t> lower = Goals(chain[i - 1]->QuestRequirement);
            const std::vector<std::int64_t> upper = Goals(chain[i]->QuestRequirement);
            // Goals may stay equal but not fall: 100, 500 and 500 clicks pass, while 500 followed
            // by 100 fails. With i = 1 the message speaks of the step from star 1 to star 2.
            for (std::size_t g = 0; g < lower.size(); ++g)
                EXPECT_GE(upper[g], lower[g]) << "achievement " << chain[i]->Id << ": a goal shrinks from star " << i;
        }
    }
    // Each id was added once, so equal sizes mean that no achievement is left outside. One whose
    // star number is neither 1 nor part of a linked chain would make the set smaller than the
    // list.
    EXPECT_EQ(inChains.size(), Data->Achievements->size()) << "every achievement is one level of a chain";
}

TEST_F(GameDataCheck, TheLoginCalendarRunsDayByDayWithRewardsThatNeverShrink)
{
    // The calendar is a packaged file of its own and not part of the save, so it is read and
    // parsed here. The shared Data is still needed below for the item templates.
    const std::string text = ReadPackagedFile("player/dlcal.json");
    ASSERT_FALSE(text.empty()) << "no packaged daily login calendar";
    DailyLoginCalendarConfig calendar;
    ASSERT_TRUE(Harrowby::JsonSerializer().TryDeserialize(text, calendar));
    ExpectReadWithoutLoss(text, calendar, "DailyLoginCalendarConfig");
    ASSERT_FALSE(calendar.Days.empty());
    // The items and amounts of the day before. It is empty for the first day, so that day has
    // nothing to be compared with.
    std::map<int, double> previous;
    for (std::size_t i = 0; i < calendar.Days.size(); ++i) {
        const DailyLoginCalendarSlot& day = calendar.Days[i];
        // The number must match the position in the list, since the index starts at 0 and the days
        // at 1.
        EXPECT_EQ(day.DayNumber, static_cast<int>(i) + 1) << "the days run 1..N without gaps";
        ASSERT_TRUE(day.Reward && !day.Reward->ItemIdsAmount.empty()) << "day " << day.DayNumber;
        EXPECT_FALSE(day.Reward->IsClaimed) << "day " << day.DayNumber;
        for (const auto& [id, amount] : day.Reward->ItemIdsAmount) {
            EXPECT_TRUE(Data->ItemTemplates->contains(id)) << "day " << day.DayNumber << " gives item " << id;
            EXPECT_GT(amount, 0) << "day " << day.DayNumber;
        }
        // Looks for each item of the day before in today's reward. If one day gives 10 of an item,
        // the next must give at least 10 of the same item. New items may join, but an item that
        // has once been given may not disappear later.
        for (const auto& [id, amount] : previous) {
            auto found = day.Reward->ItemIdsAmount.find(id);
            EXPECT_TRUE(found != day.Reward->ItemIdsAmount.end() && found->second >= amount)
                << "day " << day.DayNumber << " gives less of item " << id << " than the day before";
        }
        // Replaces the whole map, so each day is compared with its direct predecessor only. That
        // is enough, because a chain of steps that never fall cannot fall overall.
        previous = day.Reward->ItemIdsAmount;
    }
}

TEST_F(GameDataCheck, EveryTextKeyTheDataUsesHasAnEnglishText)
{
    Platform::JsonDocument english = Platform::JsonDocument::Parse(ReadPackagedFile("translations/EN/language.json"));
    ASSERT_TRUE(english.IsValid()) << "no packaged English dictionary";
    std::vector<std::pair<std::string, std::string>> keys; // key and the record that names it
    // Keeps the owner next to the key. The same key may be added by several records, and each of
    // them is then named in the failure.
    auto add = [&](const std::string& key, const std::string& owner) { keys.emplace_back(key, owner); };
    for (const auto& [id, age] : *Data->Ages) {
        add(age->Name, "age " + std::to_string(id));
        add(age->Description, "age " + std::to_string(id));
    }
    for (const auto& research : *Data->Researches) {
        const std::string owner = "research " + std::to_string(research->Id);
        add(research->Name, owner);
        add(research->Description, owner);
        // The texts for the income object are needed only when the research has one, by the same
        // test for a target as in the id check.
        if (research->IncomeObjectTargetId > 0) {
            add(research->IncomeObjectName, owner);
            add(research->IncomeObjectDescription, owner);
        }
    }
    for (const auto& specie : *Data->Species) {
        add(specie->Name, "species " + std::to_string(specie->Id));
        add(specie->Description, "species " + std::to_string(specie->Id));
    }
    for (const auto& [id, item] : *Data->ItemTemplates) {
        add(item->NameTag, "item " + std::to_string(id));
        add(item->DescriptionTag, "item " + std::to_string(id));
    }
    for (const auto& step : *Data->TutorialSteps) {
        // A step may have several lines of dialogue or none, and each line is a key of its own.
        for (const auto& tag : step->NpcDialogTags)
            add(tag, "tutorial step " + std::to_string(step->Id));
    }
    for (const auto& [id, modifier] : *Data->Modifiers)
        add(modifier->Name, "modifier " + std::to_string(id));
    for (const auto& quest : *Data->Quests) {
        add(quest->Name, "quest " + std::to_string(quest->Id));
        add(quest->Description, "quest " + std::to_string(quest->Id));
    }
    for (const auto& achievement : *Data->Achievements) {
        add(achievement->Name, "achievement " + std::to_string(achievement->Id));
        add(achievement->Description, "achievement " + std::to_string(achievement->Id));
    }
    // Guards against a check that passes because hardly any keys were collected. It is fatal, so
    // the loop below does not run on such a list.
    ASSERT_GT(keys.size(), 100u);
    for (const auto& [key, owner] : keys) {
        // The conditions are tested from left to right: the key exists, its value is a string, and
        // the string is not empty. Only then is AsString dereferenced, so a number or an object
        // under the key is reported as a missing text.
        std::optional<Platform::JsonNode> text = english.Root().Find(key);
        EXPECT_TRUE(text && text->IsString() && !text->AsString()->empty())
            << owner << " names \"" << key << "\", which has no English text";
    }
}

} // namespace
} // namespace QuorlinLogic::Testing
