// The condition record: every condition met when unset, met and short of it; progress units; the
// coloured, localised description; and what happens when the data it reads is missing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "logic/core/ILanguage.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/items/Items.hpp"
#include "logic/items/Requirements.hpp"
#include "logic/social/Guild.hpp"
#include "logic/support/LogCapture.hpp"
#include "logic/support/LogicFacadeFixture.hpp"

namespace QuorlinLogic {
namespace {

using Platform::LogLevel;

// Writes a key with its parameters as "KEY(a|b|c)", so that a test sees every argument.
class EchoLanguage : public ILanguage {
public:
    // A key without parameters still gets its brackets, which is why names that are looked up
    // themselves appear as "RESEARCH_7()" or "UNKNOWN()" inside the expected lines.
    // Get("REQ_DESC_LEVEL", {MET, "2"}) gives "REQ_DESC_LEVEL(#004D17FF|2)".
    std::string Get(const std::string& tag, const std::vector<std::string>& parameters) override
    {
        std::string text = tag + "(";
        for (std::size_t i = 0; i < parameters.size(); ++i)
            text += (i ? "|" : "") + parameters[i];
        return text + ")";
    }
};

constexpr int TROPHY_TEMPLATE = 20;
constexpr int AVATAR_TEMPLATE_A = 30;
constexpr int AVATAR_TEMPLATE_B = 31;
constexpr int GENERIC_TEMPLATE = 7;
// SetUp gives no record and no template this id, so it stands for data that points nowhere. Adding
// a record with it would break the tests on unknown ids.
constexpr int UNKNOWN_ID = 9901;

// The colour is handed to the language as the first parameter of a line's key, so it shows up
// inside the brackets. The two marks below are put in front of the key and do not pass through the
// language.
const std::string MET = "#004D17FF";
const std::string SHORT = "#6C0000FF";
const std::string CHECKED = " <sprite=\"text_icons\" index=7> ";
const std::string EMPTY = " <sprite=\"text_icons\" index=6> ";

// A game with one of everything a requirement can point at: income object 1, research 7, quest 4,
// achievement 8 (both with a goal out of reach), species 5 (and 1, 2), the age Kambr and item
// templates for a generic item, a trophy and two avatars. Nothing is reached yet.
class RequirementsFixture : public Testing::LogicFacadeFixture {
protected:
    std::shared_ptr<EchoLanguage> Language = std::make_shared<EchoLanguage>();

    // The records go into the save before the base SetUp runs; the run data, the templates and the
    // language are set after it. Save->IterationData is dereferenced here only once the base SetUp
    // has returned.
    void SetUp() override
    {
        // This object gets no name, and its description line therefore reads "UNKNOWN()" in the
        // tests below.
        auto incomeObject = std::make_shared<IncomeObject>();
        incomeObject->Id = 1;
        Save->IncomeObjects = std::map<int, std::shared_ptr<IncomeObject>>{{1, incomeObject}};

        auto research = std::make_shared<Research>();
        research->Id = 7;
        research->Name = "RESEARCH_7";
        Save->Researches = std::vector<std::shared_ptr<Research>>{research};

        auto quest = std::make_shared<Quest>();
        quest->Id = 4;
        quest->Name = "QUEST_4";
        // The tests claim the quest through this pointer (Reward->IsClaimed), so the quest needs a
        // reward object even though it grants nothing here.
        quest->Reward = std::make_shared<Reward>();
        // Goals never reached here: the quest and the achievement are done only once claimed.
        quest->QuestRequirement.NumberOfClicks = 1000000;
        Save->Quests = std::vector<std::shared_ptr<Quest>>{quest};

        auto achievement = std::make_shared<Achievement>();
        achievement->Id = 8;
        achievement->Name = "ACHIEVEMENT_8";
        achievement->QuestRequirement.NumberOfClicks = 1000000;
        Save->Achievements = std::vector<std::shared_ptr<Achievement>>{achievement};

        // The species list is optional and has to exist before anything can be pushed into it.
        Save->Species.emplace();
        for (int id : {1, 2, 5}) {
            auto specie = std::make_shared<Specie>();
            specie->Id = id;
            specie->Name = "SPECIE_" + std::to_string(id);
            Save->Species->push_back(specie);
        }

        // The one age with a record. A minimum age of another type can still be compared with the
        // run's age, but has no name to describe it with.
        auto kambr = std::make_shared<Age>();
        kambr->Id = 3;
        kambr->Type = AgeType::Kambr;
        kambr->Name = "AGE_KAMBR";
        Save->Ages = std::map<int, std::shared_ptr<Age>>{{3, kambr}};

        LogicFacadeFixture::SetUp();
        // The starting age lies between the two that the tests ask for: Archean is already passed,
        // Kambr is not reached.
        Save->IterationData->CurrentAgeType = AgeType::Proterozoik;
        // The income objects manager keeps the objects of earlier loads; silence them so that the
        // Jules income is this test's own.
        if (auto kept = GameManager::IncomeObjects().GetSave())
            for (const auto& [id, object] : *kept)
                if (object && object != incomeObject)
                    object->Amount = 0;

        auto templates = std::make_shared<ItemTemplates>();
        // The type decides which of the player's inventories is counted for progress, and the name
        // tag goes through the language: template 7 is described as "ITEM_7()".
        auto addTemplate = [&](int id, ItemType type) {
            auto model = std::make_shared<ItemModel>();
            model->Id = id;
            model->Type = type;
            model->NameTag = "ITEM_" + std::to_string(id);
            templates->Items.push_back(model);
        };
        addTemplate(GENERIC_TEMPLATE, ItemType::Generic);
        addTemplate(TROPHY_TEMPLATE, ItemType::Trophy);
        addTemplate(AVATAR_TEMPLATE_A, ItemType::Avatar);
        addTemplate(AVATAR_TEMPLATE_B, ItemType::Avatar);
        GameManager::Items().Refresh(templates);
        GameManager::RegisterLanguage(Language);
    }

    // The language and the templates are registered on the shared facade, not on this object, so
    // they would outlive the test. They are replaced with nothing and with an empty list before
    // the base clears up.
    void TearDown() override
    {
        GameManager::RegisterLanguage(nullptr);
        GameManager::Items().Refresh(std::make_shared<ItemTemplates>());
        LogicFacadeFixture::TearDown();
    }

public:
    // Helpers for the condition table.
    GameSave& TheSave() { return *Save; }
    std::shared_ptr<IncomeObject> IncomeObjectOne() { return Save->IncomeObjects->at(1); }
    std::shared_ptr<Research> ResearchSeven() { return Save->Researches->front(); }

    // The invention started 100 ago and takes 50, so it ended 50 before the present clock value.
    // Research 7 counts as finished without the clock being moved.
    void InventResearchSeven()
    {
        ResearchSeven()->InventionStartTimestamp = Now - 100;
        ResearchSeven()->CalculatedInventionTime = 50;
    }
    // Replaces the whole map of one inventory and leaves the others as they were. The map is
    // written behind the inventory's back, so the cached values must be cleared afterwards, or a
    // count taken earlier in the test could be answered again.
    void SetOwned(Inventory& inventory, std::map<int, double> amounts)
    {
        inventory.ItemIdToAmount = std::move(amounts);
        inventory.ClearCached();
    }
};

// One condition: how to ask for it, the state just short of it, the state that meets it, and the
// description line it gives (key and values after the colour; no key for the flags without one).
struct ConditionCase {
    // Also the last part of the test's name, so it must be unique in the table and made of letters
    // and digits without spaces, as GoogleTest demands.
    const char* Name;
    // Applied to a record that is otherwise at its defaults, so a failing case points to this one
    // condition.
    std::function<void(Requirements&)> Require;
    // Runs first, on the same player and save that Meet changes afterwards. Meet therefore has to
    // overwrite whatever this leaves behind that would keep the condition unmet.
    std::function<void(RequirementsFixture&, Player&)> Short;
    std::function<void(RequirementsFixture&, Player&)> Meet;
    std::string Key;
    // Written the way EchoLanguage joins parameters, with "|" between them and without the colour:
    // object 1 wanted three times is "3|UNKNOWN()", the amount before the name.
    std::string Values;
};

// The fixture is an ordinary one, so the parameter interface is mixed in here to make GetParam
// available to the TEST_P below.
class RequirementCondition : public RequirementsFixture, public ::testing::WithParamInterface<ConditionCase> { };

// For conditions that the fixture's starting state already falls short of, such as a research not
// yet invented or a quest not yet claimed.
void Nothing(RequirementsFixture&, Player&) { }

// Numeric cases sit one below the threshold and then exactly on it (99 and 100 Watts for 100),
// which pins the comparison to "at least" and not "more than". The table is built outside the
// tests, so the lambdas may touch the game only when they are called.
const ConditionCase CONDITIONS[] = {
    {"Watts", [](Requirements& r) { r.RequiredWatts = 100; },
        [](RequirementsFixture&, Player&) { GameManager::Pocket().Watts().Initialize(99); },
        [](RequirementsFixture&, Player&) { GameManager::Pocket().Watts().Initialize(100); }, "REQ_DESC_WATTS", "100"},
    {"Payer", [](Requirements& r) { r.IsPayer = true; }, Nothing,
        [](RequirementsFixture&, Player& p) {
            p.BoughtShopProducts = std::map<int, int>{{3, 1}};
        },
        "", ""},
    {"NonPayer", [](Requirements& r) { r.IsNonPayer = true; },
        [](RequirementsFixture&, Player& p) {
            p.BoughtShopProducts = std::map<int, int>{{3, 1}};
        },
        [](RequirementsFixture&, Player& p) {
            // A product entry with a count of 0 is no purchase: the same key with 1 makes the
            // player a payer, with 0 a non-payer. Checking just for an entry in the map would fail
            // here.
            p.BoughtShopProducts = std::map<int, int>{{3, 0}};
        },
        "", ""},
    {"Clicks", [](Requirements& r) { r.NumberOfClicks = 100; },
        [](RequirementsFixture&, Player& p) { p.NumberOfClicks = 99; },
        [](RequirementsFixture&, Player& p) { p.NumberOfClicks = 100; }, "REQ_DESC_NUMBER_OF_CLICKS", "100"},
    {"Enhances", [](Requirements& r) { r.NumberOfEnhances = 10; },
        [](RequirementsFixture&, Player& p) { p.NumberOfEnhances = 9; },
        [](RequirementsFixture&, Player& p) { p.NumberOfEnhances = 10; }, "REQ_DESC_NUMBER_OF_ENHANCES", "10"},
    // Three avatars are free: two owned avatar items make five.
    {"Avatars", [](Requirements& r) { r.NumberOfAvatars = 5; },
        [](RequirementsFixture& f, Player& p) {
            // One owned item and the three free ones make 4, one short of the 5 asked for.
            f.SetOwned(p.GetAvatars(), {{AVATAR_TEMPLATE_A, 1}});
        },
        [](RequirementsFixture& f, Player& p) {
            f.SetOwned(p.GetAvatars(), {{AVATAR_TEMPLATE_A, 1}, {AVATAR_TEMPLATE_B, 1}});
        },
        "REQ_DESC_NUMBER_OF_AVATARS", "5"},
    // Trophies count items, not amounts.
    {"Trophies", [](Requirements& r) { r.NumberOfTrophies = 1; },
        [](RequirementsFixture& f, Player& p) {
            // Five pieces of an id without a template give no trophy at all, so neither the entry
            // nor its amount is enough.
            f.SetOwned(p.GetTrophies(), {{UNKNOWN_ID, 5}});
        },
        [](RequirementsFixture& f, Player& p) {
            f.SetOwned(p.GetTrophies(), {{TROPHY_TEMPLATE, 1}});
        },
        "REQ_DESC_NUMBER_OF_TROPHIES", "1"},
    {"BlessingsGiven", [](Requirements& r) { r.NumberOfBlessingsGiven = 3; },
        [](RequirementsFixture&, Player& p) { p.NumberOfBlessingsGiven = 2; },
        [](RequirementsFixture&, Player& p) { p.NumberOfBlessingsGiven = 3; }, "REQ_DESC_NUMBER_OF_BLESSINGS", "3"},
    {"GuildDonations", [](Requirements& r) { r.GuildDonationsNumber = 4; },
        [](RequirementsFixture&, Player& p) { p.NumberOfGuildDonations = 3; },
        [](RequirementsFixture&, Player& p) { p.NumberOfGuildDonations = 4; }, "REQ_DESC_NUMBER_OF_GUILD_DONATIONS",
        "4"},
    {"GuildPartyMilestones", [](Requirements& r) { r.GuildPartyMilestonesClaimed = 2; },
        [](RequirementsFixture&, Player& p) { p.NumberOfGuildPartyMilestonesClaimed = 1; },
        [](RequirementsFixture&, Player& p) { p.NumberOfGuildPartyMilestonesClaimed = 2; },
        "REQ_DESC_NUMBER_OF_GUILD_PARTY_MILESTONES_CLAIMED", "2"},
    {"GiftsSent", [](Requirements& r) { r.NumberOfGiftsSended = 5; },
        [](RequirementsFixture&, Player& p) { p.NumberOfGiftsSended = 4; },
        [](RequirementsFixture&, Player& p) { p.NumberOfGiftsSended = 5; }, "REQ_DESC_NUMBER_OF_GIFTS", "5"},
    {"IncomeObjects",
        [](Requirements& r) {
            r.RequiredIncomeObjects = {{1, 3}};
        },
        [](RequirementsFixture& f, Player&) { f.IncomeObjectOne()->Amount = 2; },
        [](RequirementsFixture& f, Player&) { f.IncomeObjectOne()->Amount = 3; }, "REQ_DESC_INC_OBJ", "3|UNKNOWN()"},
    {"Researches", [](Requirements& r) { r.RequiredResearches = {7}; }, Nothing,
        [](RequirementsFixture& f, Player&) { f.InventResearchSeven(); }, "REQ_DESC_RESEARCHES", "RESEARCH_7()"},
    {"Quests", [](Requirements& r) { r.RequiredQuests = {4}; }, Nothing,
        [](RequirementsFixture& f, Player&) { f.TheSave().Quests->front()->Reward->IsClaimed = true; },
        "REQ_DESC_QUEST", "QUEST_4()"},
    {"MinimumAge", [](Requirements& r) { r.MinimumAge = AgeType::Kambr; }, Nothing,
        [](RequirementsFixture& f, Player&) { f.TheSave().IterationData->CurrentAgeType = AgeType::Kambr; },
        "REQ_DESC_AGE_TYPE", "AGE_KAMBR()"},
    // The first threshold is 10 experience.
    {"Level", [](Requirements& r) { r.Level = 2; }, [](RequirementsFixture&, Player& p) { p.Experience = 9; },
        [](RequirementsFixture&, Player& p) { p.Experience = 10; }, "REQ_DESC_LEVEL", "2"},
    {"BigBangs", [](Requirements& r) { r.PrestigesDone = 2; },
        [](RequirementsFixture&, Player& p) { p.NumberOfDoneBigBangs = 1; },
        [](RequirementsFixture&, Player& p) { p.NumberOfDoneBigBangs = 2; }, "REQ_DESC_PRESTIGES", "2"},
    {"Species", [](Requirements& r) { r.RequiredSpecies = {5}; },
        [](RequirementsFixture&, Player& p) {
            // Two species are unlocked, but not the one asked for: the ids matter here, not how
            // many there are. The count has its own condition further down.
            p.UnlockedSpecies = std::set<int>{1, 2};
        },
        [](RequirementsFixture&, Player& p) { p.UnlockedSpecies = std::set<int>{5}; }, "REQ_DESC_SPECIE", "SPECIE_5()"},
    {"Achievements", [](Requirements& r) { r.RequiredAchievements = {8}; }, Nothing,
        [](RequirementsFixture&, Player& p) { p.ClaimAchievement(8); }, "REQ_DESC_ACHIEVEMENT", "ACHIEVEMENT_8()"},
    {"BoughtIncomeObjects", [](Requirements& r) { r.BoughtIncomeObjects = 10; },
        [](RequirementsFixture&, Player& p) { p.BoughtIncomeObjects = 9; },
        [](RequirementsFixture&, Player& p) { p.BoughtIncomeObjects = 10; }, "REQ_DESC_BOUGHT_INCOME_OBJECTS", "10"},
    {"FinishedQuests", [](Requirements& r) { r.FinishedQuests = 3; },
        [](RequirementsFixture&, Player& p) { p.FinishedQuests = 2; },
        [](RequirementsFixture&, Player& p) { p.FinishedQuests = 3; }, "REQ_DESC_FINISHED_QUESTS", "3"},
    // Without a set of unlocked species the count is not met.
    {"UnlockedSpeciesCount", [](Requirements& r) { r.RequiredAmountOfUnlockedSpecies = 2; }, Nothing,
        [](RequirementsFixture&, Player& p) {
            p.UnlockedSpecies = std::set<int>{1, 2};
        },
        "REQ_DESC_AMOUNT_OF_UNLOCKED_SPECIES", "2"},
    // Each inventory on its own: 4 in the main inventory and 6 trophies are not 10.
    {"Items",
        [](Requirements& r) {
            r.RequiredItems = {{GENERIC_TEMPLATE, 10}};
        },
        [](RequirementsFixture& f, Player& p) {
            f.SetOwned(p.GetInventory(), {{GENERIC_TEMPLATE, 4}});
            f.SetOwned(p.GetTrophies(), {{GENERIC_TEMPLATE, 6}});
        },
        [](RequirementsFixture& f, Player& p) {
            // The main inventory still holds its 4; the trophies alone now reach 10. The check
            // accepts the amount from an inventory that is not the generic template's own, whereas
            // the progress units count only the template's own inventory.
            f.SetOwned(p.GetTrophies(), {{GENERIC_TEMPLATE, 10}});
        },
        "REQ_DESC_ITEM", "ITEM_7()|10"},
};

// Asks one and the same record three times: unset, short of the condition and at it. The answer
// and the text must follow the game's present state, so a result remembered inside the record
// would fail the last step.
TEST_P(RequirementCondition, IsNotMetShortOfItAndMetAtIt)
{
    const ConditionCase& condition = GetParam();
    // With these thresholds 9 experience is still level 1 and 10 is level 2, which the Level case
    // relies on.
    TheConfig().LevelThresholds = std::vector<std::uint64_t>{10, 20};
    Requirements requirement;
    EXPECT_TRUE(requirement.IsUnlocked()) << "unset";
    condition.Require(requirement);
    // Builds the whole expected text, since a record with one condition has one line. Clicks short
    // of 100 give the empty mark, then "REQ_DESC_NUMBER_OF_CLICKS(#6C0000FF|100)" and a newline; a
    // flag without a key gives an empty text.
    auto line = [&](const std::string& colour, const std::string& mark) {
        return condition.Key.empty() ? std::string()
                                     : mark + condition.Key + "(" + colour + "|" + condition.Values + ")\n";
    };

    condition.Short(*this, ThePlayer());
    EXPECT_FALSE(requirement.IsUnlocked()) << "short of it";
    EXPECT_EQ(requirement.ToString(), line(SHORT, EMPTY));

    condition.Meet(*this, ThePlayer());
    EXPECT_TRUE(requirement.IsUnlocked()) << "at it";
    EXPECT_EQ(requirement.ToString(), line(MET, CHECKED));
}

INSTANTIATE_TEST_SUITE_P(EveryCondition, RequirementCondition, ::testing::ValuesIn(CONDITIONS),
    [](const ::testing::TestParamInfo<ConditionCase>& info) { return std::string(info.param.Name); });

// --- The conditions the table cannot reach ---------------------------------------------------------

TEST_F(RequirementsFixture, GuildConditionsNeedALoggedInUserInAGuildAndItsLeadership)
{
    // The id that the guild's leader is compared with. It is set back to empty at the end because
    // the settings belong to the shared facade.
    GameManager::Settings().SetUserId("user-1");
    for (bool leader : {false, true}) {
        SCOPED_TRACE(leader ? "leader" : "member");
        Requirements requirement;
        (leader ? requirement.IsGuildLeader : requirement.IsInGuild) = true;
        EXPECT_FALSE(requirement.IsUnlocked());
        EXPECT_EQ(requirement.ToString(), ""); // the flags have no line
        LogInWithVip(0);
        EXPECT_FALSE(requirement.IsUnlocked()); // no guild id
        // From here on the user has a guild id but no guild object yet: the membership flag is
        // met, the leadership flag is not.
        GameManager::Backend().LoggedInUser()->Data()->GuildId = "guild-1";
        // Membership is the user's guild id; leadership needs the guild object naming the player.
        EXPECT_EQ(requirement.IsUnlocked(), !leader);
        // The player is a member in both records and only the leader differs. Being listed among
        // the members must not pass for leadership, so the leader flag is met in the second round
        // alone.
        for (const char* leaderId : {"user-2", "user-1"}) {
            auto record = std::make_shared<GuildModel>();
            record->GuildId = "guild-1";
            record->Members.emplace();
            for (const char* id : {"user-1", "user-2"}) {
                auto member = std::make_shared<SafeUserModel>();
                member->UserId = id;
                record->Members->push_back(member);
            }
            record->Leader = std::make_shared<SafeUserModel>();
            record->Leader->UserId = leaderId;
            GameManager::Backend().Guilds().SetMyGuild(std::make_shared<Guild>(record));
            EXPECT_EQ(requirement.IsUnlocked(), !leader || std::string(leaderId) == "user-1") << leaderId;
        }
        // The login goes before the guild object, which shows that a guild that is still held does
        // not satisfy either flag by itself.
        GameManager::Backend().SetLoggedInUser(nullptr);
        EXPECT_FALSE(requirement.IsUnlocked()); // logged out, with the guild object still held
        // The second pass expects leadership to fail while there is no guild object. A guild left
        // over from the first pass, led by user-1, would satisfy it too early.
        GameManager::Backend().Guilds().SetMyGuild(nullptr);
    }
    GameManager::Settings().SetUserId("");
}

TEST_F(RequirementsFixture, JulesIncomeIsComparedWithTheIncomeWithoutDynamicModifiers)
{
    Requirements requirement;
    requirement.RequiredJulesIncome = 1;
    // Relies on SetUp having set the amounts of objects kept from earlier loads to 0; otherwise
    // their income could already reach 1.
    ASSERT_LT(GameManager::Pocket().Jules().GetIncomePerSecond(true), 1); // nothing earns yet
    EXPECT_FALSE(requirement.IsUnlocked());
    EXPECT_EQ(requirement.ToString(), EMPTY + "REQ_DESC_INC_JULES(" + SHORT + "|1)\n");

    IncomeObject& earner = *IncomeObjectOne();
    // The currency is set before the manager is initialised again, because that is the step which
    // lists the object under its currency.
    earner.IncomeCurrencyType = CurrencyType::Basic;
    earner.InitialAmountPerSecond = 1000;
    earner.Amount = 2;
    ASSERT_TRUE(GameManager::IncomeObjects().Initialize(*Save)); // list it under the Jules
    const double income = GameManager::Pocket().Jules().GetIncomePerSecond(true);
    // Keeps the requirement derived from this at 2 or more. A floor of 0 would ask for nothing and
    // be met whatever the income is.
    ASSERT_GE(income, 2);
    // The floor is the largest whole requirement that the income still meets, and one more is
    // already out of reach. An income of 2000.4 would meet 2000 but not 2001. This holds without
    // knowing the exact income.
    requirement.RequiredJulesIncome = static_cast<std::int64_t>(std::floor(income));
    EXPECT_TRUE(requirement.IsUnlocked());
    requirement.RequiredJulesIncome += 1;
    EXPECT_FALSE(requirement.IsUnlocked());

    requirement.RequiredJulesIncome = 0;
    EXPECT_TRUE(requirement.IsUnlocked());
    requirement.RequiredJulesIncome = -5; // at or below 0 asks for nothing
    EXPECT_TRUE(requirement.IsUnlocked());
    EXPECT_EQ(requirement.ToString(), "");
}

TEST_F(RequirementsFixture, IdsThatPointToNothing)
{
    Testing::LogCapture log;
    // An unknown species does not lock the record. The check reports it as an error and passes
    // over it, while the description reports it as a warning and leaves the line out.
    Requirements species;
    species.RequiredSpecies = {UNKNOWN_ID};
    EXPECT_TRUE(species.IsUnlocked());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't find specie with id:99"));
    EXPECT_EQ(species.ToString(), "");
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Can't find specie by id:99"));

    Requirements achievements; // an unknown achievement counts as done
    achievements.RequiredAchievements = {UNKNOWN_ID};
    EXPECT_TRUE(achievements.IsUnlocked());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't get achievement by id"));

    // Unknown quests, researches and income objects fail their list checks.
    Requirements quests;
    quests.RequiredQuests = {UNKNOWN_ID};
    EXPECT_FALSE(quests.IsUnlocked());
    Requirements researches;
    researches.RequiredResearches = {UNKNOWN_ID};
    EXPECT_FALSE(researches.IsUnlocked());
    Requirements incomeObjects;
    incomeObjects.RequiredIncomeObjects = {{UNKNOWN_ID, 1}};
    EXPECT_FALSE(incomeObjects.IsUnlocked());

    // None of them adds a unit or a line.
    Requirements all;
    // Five kinds of unknown id at once, next to a level that is met from the start. The level is
    // there so that the count and the text have exactly one unit and one line to show; alone, the
    // unknown ids would leave both empty.
    all.RequiredSpecies = all.RequiredAchievements = all.RequiredQuests = all.RequiredResearches = {UNKNOWN_ID};
    all.RequiredIncomeObjects = {{UNKNOWN_ID, 1}};
    all.Level = 1;
    EXPECT_EQ(all.RequirementsNumber(), 1u);
    EXPECT_EQ(all.ToString(), CHECKED + "REQ_DESC_LEVEL(" + MET + "|1)\n");
}

TEST_F(RequirementsFixture, TheAgeResearchAndObjectConditionsAreAnsweredAndLoggedAsInTheirOrder)
{
    Testing::LogCapture log;
    // Unmet age (the run is in the Proterozoik), research 7 not finished, object 1 not owned; the
    // unknown species after them is logged only when the checks come that far.
    Requirements locked;
    locked.MinimumAge = AgeType::Kambr;
    locked.RequiredResearches = {7};
    locked.RequiredIncomeObjects = {{1, 1}};
    locked.RequiredSpecies = {UNKNOWN_ID};
    EXPECT_FALSE(locked.IsUnlocked());
    // The unknown species is used as a marker: it logs an error as soon as it is checked. No error
    // means that the checks stopped before they came to it.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);

    Save->IterationData->CurrentAgeType = AgeType::Kambr;
    EXPECT_FALSE(locked.IsUnlocked());
    InventResearchSeven();
    EXPECT_FALSE(locked.IsUnlocked());
    IncomeObjectOne()->Amount = 1;
    // Read before the next call, so it covers the locked answers so far: with the age, then the
    // research, then the object still missing, the species was not looked at.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(locked.IsUnlocked());
    EXPECT_TRUE(log.Has(LogLevel::Error, "Can't find specie with id:99"));

    // All three met, a condition before them not: still locked.
    locked.NumberOfClicks = 5;
    EXPECT_FALSE(locked.IsUnlocked());
    // The last open condition is met through the facade's player, and the record unlocks again
    // with its unknown species still in it.
    GameManager::Player()->NumberOfClicks = 5;
    EXPECT_TRUE(locked.IsUnlocked());
}

TEST_F(RequirementsFixture, MissingRecordsAreNotMetWithAWarningAndNeverCrash)
{
    Requirements age;
    // The fixture's run is already past this age, so the refusal below comes from the missing run
    // data and not from an age that is too early.
    age.MinimumAge = AgeType::Archean;
    GameManager::ResetState(); // no save: no player and no run data
    ASSERT_EQ(GameManager::Player(), nullptr);
    ASSERT_EQ(GameManager::IterationData(), nullptr);

    Testing::LogCapture log;
    EXPECT_FALSE(age.IsUnlocked());
    EXPECT_TRUE(log.Has(LogLevel::Warning, "MinimumAge"));

    // These conditions read the player, who is gone. Two of them look as if they should hold with
    // nobody there, being a non-payer and owning 0 of an item, and even those are not met.
    for (auto require : std::vector<std::function<void(Requirements&)>>{[](Requirements& r) { r.NumberOfClicks = 1; },
             [](Requirements& r) { r.IsPayer = true; }, [](Requirements& r) { r.IsNonPayer = true; },
             [](Requirements& r) { r.Level = 1; }, [](Requirements& r) { r.RequiredAmountOfUnlockedSpecies = 1; },
             [](Requirements& r) {
                 r.RequiredItems = {{GENERIC_TEMPLATE, 0}};
             }}) {
        Requirements requirement;
        require(requirement);
        // Empties the log for each record, so that the single warning counted below comes from
        // this IsUnlocked call. Progress and ToString run after the count and may log what they
        // like.
        log.Clear();
        EXPECT_FALSE(requirement.IsUnlocked());
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_NO_FATAL_FAILURE(requirement.Progress());
        EXPECT_NO_FATAL_FAILURE(requirement.ToString());
    }
    EXPECT_TRUE(Requirements().IsUnlocked());
}

// --- Progress ------------------------------------------------------------------------------------

TEST_F(RequirementsFixture, AnEmptyRecordIsUnlockedAndHasNoProgressUnits)
{
    Testing::LogCapture log;
    Requirements requirement; // MinimumAge Unknown and Level 0: neither counted nor described
    EXPECT_TRUE(requirement.IsUnlocked());
    EXPECT_EQ(requirement.RequirementsNumber(), 0u);
    // With no units there is nothing to divide by; the result is a plain 0 and an error in the
    // log, not the NaN that 0 / 0 would give.
    EXPECT_EQ(requirement.Progress(), 0.0f);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Requirements Number is 0"));
    EXPECT_EQ(requirement.ToString(), "");
}

TEST_F(RequirementsFixture, CountersAddThePlayersWholeValueSoProgressCanPassOne)
{
    Requirements requirement;
    requirement.NumberOfClicks = 100;
    ThePlayer().NumberOfClicks = 250;
    EXPECT_EQ(requirement.RequirementsNumber(), 100u);
    EXPECT_EQ(requirement.CurrentProgress(), 250u);
    // 250 clicks over 100 units give 2.5. The counter is not cut to what is asked, so anything
    // that shows this as a share has to expect values above 1.
    EXPECT_FLOAT_EQ(requirement.Progress(), 2.5f);

    Requirements avatars; // two owned avatar items and the three free ones
    avatars.NumberOfAvatars = 10;
    // Avatars count by entry and not by amount: two entries and the three free ones make 5. Adding
    // up the amounts 1 and 4 would give 8.
    SetOwned(ThePlayer().GetAvatars(), {{AVATAR_TEMPLATE_A, 1}, {AVATAR_TEMPLATE_B, 4}});
    EXPECT_EQ(avatars.CurrentProgress(), 5u);
    EXPECT_FLOAT_EQ(avatars.Progress(), 0.5f);
}

TEST_F(RequirementsFixture, ItemUnitsAreTheOwnedAmountOfTheTemplatesOwnInventory)
{
    // Each inventory also holds an amount of the other one's template. The 50 and the 6 are there
    // to be ignored, and would show up in the sums below if the wrong inventory were read.
    SetOwned(ThePlayer().GetInventory(), {{GENERIC_TEMPLATE, 4}, {TROPHY_TEMPLATE, 50}});
    SetOwned(ThePlayer().GetTrophies(), {{GENERIC_TEMPLATE, 6}, {TROPHY_TEMPLATE, 2.7}});

    Requirements requirement;
    // A generic template counts the main inventory, a trophy the trophies (2.7 cut to 2), and an
    // unknown template asks for its units but can reach none.
    requirement.RequiredItems = {{GENERIC_TEMPLATE, 10}, {TROPHY_TEMPLATE, 5.9}, {UNKNOWN_ID, 3}};
    EXPECT_FALSE(requirement.IsUnlocked());
    // 5.9 is cut to 5, as owned amounts are cut, which makes 18 units in all.
    EXPECT_EQ(requirement.RequirementsNumber(), 10u + 5u + 3u);
    EXPECT_EQ(requirement.CurrentProgress(), 4u + 2u);

    // Owning more than asked counts only what is asked.
    SetOwned(ThePlayer().GetInventory(), {{GENERIC_TEMPLATE, 40}});
    // 40 owned of 10 asked count as 10. Without this limit a surplus of one item would hide the
    // lack of another, unlike the player counters, which are added whole.
    EXPECT_EQ(requirement.CurrentProgress(), 10u + 2u);

    // Amounts that are not a count of units add nothing instead of wrapping around.
    Requirements odd;
    // Neither value can be turned into an unsigned count: -4 lies below its range and NaN is no
    // number. Both give 0 units, and the 40 generic items still owned add no progress to them.
    odd.RequiredItems = {{GENERIC_TEMPLATE, -4}, {TROPHY_TEMPLATE, std::nan("")}};
    EXPECT_EQ(odd.RequirementsNumber(), 0u);
    EXPECT_EQ(odd.CurrentProgress(), 0u);
}

TEST_F(RequirementsFixture, EveryConditionHasItsUnitsAndReachesThemWhenMet)
{
    TheConfig().LevelThresholds = std::vector<std::uint64_t>{10};
    Requirements requirement;
    requirement.RequiredWatts = 5;
    requirement.RequiredJulesIncome = 1;
    requirement.RequiredIncomeObjects = {{1, 2}};
    requirement.RequiredResearches = {7};
    requirement.RequiredQuests = {4};
    requirement.RequiredAchievements = {8};
    requirement.RequiredSpecies = {5};
    requirement.MinimumAge = AgeType::Kambr;
    requirement.Level = 2;
    requirement.PrestigesDone = 1;
    requirement.IsPayer = requirement.IsInGuild = true; // flags add nothing
    requirement.DoneResearches = 40; // carried only
    requirement.EventId = 3;
    // Ten conditions give ten units. 5 Watts, two of object 1 and level 2 count as one unit each,
    // met or not met, unlike clicks or items, which count by their amount.
    EXPECT_EQ(requirement.RequirementsNumber(), 10u);
    EXPECT_EQ(requirement.CurrentProgress(), 0u);

    GameManager::Pocket().Watts().Initialize(5);
    IncomeObjectOne()->Amount = 2;
    InventResearchSeven();
    Save->Quests->front()->Reward->IsClaimed = true;
    ThePlayer().ClaimAchievement(8);
    ThePlayer().UnlockedSpecies = std::set<int>{5};
    // An age later than the one asked for also meets it.
    Save->IterationData->CurrentAgeType = AgeType::Jura;
    ThePlayer().Experience = 10;
    ThePlayer().NumberOfDoneBigBangs = 1;
    EXPECT_EQ(requirement.CurrentProgress(), 9u); // all but the income
    // 9 of 10 units. The income needs an object that earns, which this test does not set up.
    EXPECT_FLOAT_EQ(requirement.Progress(), 0.9f);
}

// --- Description ---------------------------------------------------------------------------------

TEST_F(RequirementsFixture, DescriptionLinesComeInTheirOrderEachColouredByItsCondition)
{
    // The conditions are set in an order that differs from the expected text, so the order of the
    // lines must come from ToString itself. Some are met and others not, and a met condition keeps
    // its line.
    TheConfig().LevelThresholds = std::vector<std::uint64_t>{10};
    Requirements requirement;
    requirement.PrestigesDone = 1;
    requirement.Level = 1;
    requirement.MinimumAge = AgeType::Kambr;
    requirement.RequiredSpecies = {5};
    requirement.RequiredQuests = {4};
    requirement.RequiredAchievements = {8};
    requirement.RequiredResearches = {7};
    requirement.RequiredIncomeObjects = {{1, 1}};
    // The items are kept in a map sorted by id, so template 7 comes before 20 in the text although
    // it is listed second here. 1500 is shortened to "1.5k", and an amount of 1 is left blank.
    requirement.RequiredItems = {{TROPHY_TEMPLATE, 1}, {GENERIC_TEMPLATE, 1500}};
    requirement.GuildPartyMilestonesClaimed = 1;
    requirement.GuildDonationsNumber = 1;
    requirement.NumberOfGiftsSended = 1;
    requirement.NumberOfBlessingsGiven = 1;
    requirement.NumberOfTrophies = 1;
    // Met without owning any avatar, because the three free ones are counted.
    requirement.NumberOfAvatars = 1;
    requirement.NumberOfEnhances = 1;
    requirement.NumberOfClicks = 1;
    requirement.FinishedQuests = 1;
    requirement.BoughtIncomeObjects = 1;
    requirement.RequiredAmountOfUnlockedSpecies = 1;
    requirement.RequiredJulesIncome = 2500;
    requirement.RequiredWatts = 3;

    ThePlayer().NumberOfClicks = 1;
    // Serves two conditions: species 5 itself and the number of unlocked species.
    ThePlayer().UnlockedSpecies = std::set<int>{5};
    // One trophy meets both the trophy count and the item condition for template 20.
    SetOwned(ThePlayer().GetTrophies(), {{TROPHY_TEMPLATE, 1}});
    ThePlayer().Experience = 3; // level 1

    auto met = [](const std::string& key, const std::string& values) {
        return CHECKED + key + "(" + MET + "|" + values + ")\n";
    };
    auto open = [](const std::string& key, const std::string& values) {
        return EMPTY + key + "(" + SHORT + "|" + values + ")\n";
    };
    EXPECT_EQ(requirement.ToString(),
        open("REQ_DESC_WATTS", "3") + open("REQ_DESC_INC_JULES", "2.5k")
            + met("REQ_DESC_AMOUNT_OF_UNLOCKED_SPECIES", "1") + open("REQ_DESC_BOUGHT_INCOME_OBJECTS", "1")
            + open("REQ_DESC_FINISHED_QUESTS", "1") + met("REQ_DESC_NUMBER_OF_CLICKS", "1")
            + open("REQ_DESC_NUMBER_OF_ENHANCES", "1") + met("REQ_DESC_NUMBER_OF_AVATARS", "1")
            + met("REQ_DESC_NUMBER_OF_TROPHIES", "1") + open("REQ_DESC_NUMBER_OF_BLESSINGS", "1")
            + open("REQ_DESC_NUMBER_OF_GIFTS", "1") + open("REQ_DESC_NUMBER_OF_GUILD_DONATIONS", "1")
            + open("REQ_DESC_NUMBER_OF_GUILD_PARTY_MILESTONES_CLAIMED", "1") + open("REQ_DESC_ITEM", "ITEM_7()|1.5k")
            + met("REQ_DESC_ITEM", "ITEM_20()|") + open("REQ_DESC_INC_OBJ", "1|UNKNOWN()")
            + open("REQ_DESC_RESEARCHES", "RESEARCH_7()") + open("REQ_DESC_ACHIEVEMENT", "ACHIEVEMENT_8()")
            + open("REQ_DESC_QUEST", "QUEST_4()") + met("REQ_DESC_SPECIE", "SPECIE_5()")
            + open("REQ_DESC_AGE_TYPE", "AGE_KAMBR()") + met("REQ_DESC_LEVEL", "1") + open("REQ_DESC_PRESTIGES", "1"));
}

TEST_F(RequirementsFixture, AnItemAmountIsShownOnlyAboveOne)
{
    // Nothing is owned, so the lines are all unmet. The amount's parameter is passed even when it
    // is blank, which leaves a closing "|" after the name: a translated text that expects the
    // parameter still finds it.
    for (const auto& [amount, shown] : std::vector<std::pair<double, std::string>>{{1, ""}, {2, "2"}, {0.5, ""}}) {
        Requirements requirement;
        requirement.RequiredItems = {{GENERIC_TEMPLATE, amount}};
        EXPECT_EQ(requirement.ToString(), EMPTY + "REQ_DESC_ITEM(" + SHORT + "|ITEM_7()|" + shown + ")\n") << amount;
    }
}

TEST_F(RequirementsFixture, AnAgeWithoutItsRecordHasNoLineButStillCounts)
{
    Requirements requirement;
    requirement.MinimumAge = AgeType::Archean; // no age record of that type
    // The line needs the name from the age record, while the check and the units compare only the
    // age types. A missing record therefore hides the condition from the player without changing
    // the result.
    EXPECT_EQ(requirement.ToString(), "");
    EXPECT_TRUE(requirement.IsUnlocked()); // the run is in Proterozoik, past Archean
    EXPECT_EQ(requirement.RequirementsNumber(), 1u);
    EXPECT_EQ(requirement.CurrentProgress(), 1u);
}

TEST_F(RequirementsFixture, WithoutALanguageTheLinesAreTheKeys)
{
    // With no language the parameters are dropped along with the brackets, so the amount, the name
    // and the colour are lost. Just the mark in front still tells whether a condition is met.
    GameManager::RegisterLanguage(nullptr);
    Requirements requirement;
    requirement.RequiredWatts = 1;
    requirement.RequiredResearches = {7};
    EXPECT_EQ(requirement.ToString(), EMPTY + "REQ_DESC_WATTS\n" + EMPTY + "REQ_DESC_RESEARCHES\n");
}

// --- Game data -----------------------------------------------------------------------------------

TEST_F(RequirementsFixture, ReadsFromGameDataKeepingDefaultsForWhatIsLeftOut)
{
    Requirements requirement;
    // The text mixes the awkward forms on purpose: an age given by its number, integer ids written
    // as string keys, a null in place of a list, and a field the record does not know, which must
    // not make the reading fail.
    ASSERT_TRUE(GameManager::Serializer()->TryDeserialize(
        R"({"Level":3,"MinimumAge":2,"IsPayer":true,"NumberOfClicks":12,"RequiredIncomeObjects":{"1":4},)"
        R"("RequiredItems":{"7":2.5},"RequiredSpecies":null,"RequiredQuests":[4,5],"Unrelated":1})",
        requirement));
    EXPECT_EQ(requirement.Level, 3);
    EXPECT_EQ(requirement.MinimumAge, AgeType::Proterozoik);
    EXPECT_TRUE(requirement.IsPayer);
    EXPECT_EQ(requirement.NumberOfClicks, 12u);
    EXPECT_EQ(requirement.RequiredIncomeObjects, (std::map<int, int>{{1, 4}}));
    EXPECT_EQ(requirement.RequiredItems, (std::map<int, double>{{7, 2.5}}));
    EXPECT_EQ(requirement.RequiredQuests, (std::vector<int>{4, 5}));
    EXPECT_TRUE(requirement.RequiredSpecies.empty()); // absent species are no species
    // Not mentioned in the text, so it keeps the default that asks for nothing, as does the flag
    // below.
    EXPECT_EQ(requirement.RequiredWatts, 0);
    EXPECT_FALSE(requirement.IsNonPayer);
}

} // namespace
} // namespace QuorlinLogic
