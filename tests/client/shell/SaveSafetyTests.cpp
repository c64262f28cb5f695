// The client's load when the store or the save is damaged: a failed read never starts a new game
// or writes anything, a bad record costs only itself (the loaded text is kept aside once, and the
// object comes back from the clean data), and a missing player comes back from its copy.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/TinyGameData.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/Ages.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
#include "logic/economy/Researches.hpp"
#include "logic/economy/SkillTree.hpp"
#include "logic/economy/Species.hpp"
#include "logic/progression/AchievementsManager.hpp"
#include "logic/progression/Quests.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/kv/DeviceStore.hpp"
#include "support/FaultyKeyValueStore.hpp"
#include "support/LogCapture.hpp"

namespace {

using Platform::StoreRead;
using QuorlinLogic::GameManager;
using Velmora::Settings;
using Velmora::Testing::TinyGameData;

constexpr const char* PLAYER_COPY_KEY = "gs_player_save";
constexpr const char* PLAYER_COPY = R"({"Experience":250,"Premium":17})";

class SaveSafetyTest : public Velmora::Testing::ClientLoadTest {
protected:
    std::shared_ptr<Testing::FaultyKeyValueStore> Faulty = std::make_shared<Testing::FaultyKeyValueStore>();
    Testing::LogCapture Log;

    void SetUp() override
    {
        ClientLoadTest::SetUp();
        Faulty->Inner = Store;
        Platform::DeviceStore::Install(Faulty);
        Settings::SetBusyRetryLimit(std::chrono::milliseconds(200));
    }

    void TearDown() override
    {
        Settings::SetCleanGameData(std::nullopt);
        Settings::SetBusyRetryLimit(Settings::DEFAULT_BUSY_RETRY_LIMIT);
        ClientLoadTest::TearDown();
    }

    // The stored texts whose keys start with the prefix of kept saves.
    std::vector<std::string> KeptSaves() const
    {
        std::vector<std::string> kept;
        for (const std::string& key : Store->Keys())
            if (key.starts_with(Settings::CORRUPT_SAVE_KEY_PREFIX))
                kept.push_back(Store->Get(key).value_or(""));
        return kept;
    }

    QuorlinLogic::GameSave Stored() const
    {
        QuorlinLogic::GameSave save;
        EXPECT_TRUE(Harrowby::JsonSerializer().TryDeserialize(StoredSave(), save));
        return save;
    }
};

// A read of the save that fails — busy, an I/O error, a corrupt page; once or always — never lets a
// new game start: the load stops and writes nothing, except that a store busy for a moment is
// waited for and then loads the stored game.
TEST_F(SaveSafetyTest, AFailedReadOfTheStoreStopsTheLoadAndWritesNothing)
{
    using Outcome = StoreRead::Outcome;
    constexpr int ONCE = 1;
    constexpr int ALWAYS = Testing::FaultyKeyValueStore::ALWAYS;
    struct Case {
        const char* Name;
        const char* Key;
        Outcome Fault;
        int Times;
        const char* Error;
        bool Loads;
    };
    const Case cases[] = {
        {"busy once", Settings::GAME_SAVE_KEY, Outcome::Busy, ONCE, "database is locked", true},
        {"busy always", Settings::GAME_SAVE_KEY, Outcome::Busy, ALWAYS, "database is locked", false},
        {"I/O error once", Settings::GAME_SAVE_KEY, Outcome::Failed, ONCE, "disk I/O error", false},
        {"I/O error always", Settings::GAME_SAVE_KEY, Outcome::Failed, ALWAYS, "disk I/O error", false},
        {"corrupt once", Settings::GAME_SAVE_KEY, Outcome::Failed, ONCE, "database disk image is malformed", false},
        {"corrupt always", Settings::GAME_SAVE_KEY, Outcome::Failed, ALWAYS, "database disk image is malformed", false},
    };
    const std::string save = TinyGameData(R"({"Experience":250,"Premium":17})", 150, 3, 4);
    // A loaded game starts its tutorial, whose once-only analytics event is remembered in the store:
    // a write of the analytics, not of the game, which is what this test watches.
    GameManager::RegisterAnalizer(nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameManager::ResetState();
        Store->Set(Settings::GAME_SAVE_KEY, save);
        Store->Set(PLAYER_COPY_KEY, PLAYER_COPY);
        Faulty->ReadFaults.clear();
        Faulty->FailReads(c.Key, c.Fault, c.Times, c.Error);
        Faulty->Writes = 0;

        EXPECT_EQ(Game->LoadSave(), c.Loads);
        EXPECT_EQ(Faulty->Writes, 0) << "the load writes nothing";
        if (c.Loads) {
            ASSERT_NE(GameManager::Player(), nullptr);
            EXPECT_EQ(GameManager::Player()->Experience, 250) << "the stored game, not a new one";
            EXPECT_EQ(GameManager::IncomeObjects().GetById(1)->Amount, 4);
        } else {
            EXPECT_EQ(GameManager::CurrentSave(), nullptr);
            EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, c.Error)) << "the error names the cause";
            // Quitting, as the game does next, must not write a new game either.
            Game->OnApplicationQuit();
            EXPECT_EQ(Faulty->Writes, 0);
        }
        EXPECT_EQ(StoredSave(), save);
        EXPECT_EQ(Store->Get(PLAYER_COPY_KEY), PLAYER_COPY);
        EXPECT_TRUE(KeptSaves().empty());
    }
}

// When the save must be replaced (it is not a save), the player's copy must be read first; a copy
// that cannot be read stops the load rather than making a new player over it.
TEST_F(SaveSafetyTest, AFailedReadOfThePlayerCopyStopsTheLoadToo)
{
    Store->Set(Settings::GAME_SAVE_KEY, "garbage");
    Store->Set(PLAYER_COPY_KEY, PLAYER_COPY);
    Faulty->FailReads(PLAYER_COPY_KEY, StoreRead::Outcome::Failed);
    EXPECT_FALSE(Game->LoadSave());
    Game->OnApplicationQuit();
    EXPECT_EQ(Faulty->Writes, 0);
    EXPECT_EQ(StoredSave(), "garbage");
    EXPECT_EQ(Store->Get(PLAYER_COPY_KEY), PLAYER_COPY);
}

// A save with one valid income object beside one bad record keeps the valid one through a forced
// save, and the loaded text is kept aside once before that save.
TEST_F(SaveSafetyTest, OneBadRecordCostsOnlyItselfAndTheTextIsKeptAsideOnce)
{
    struct Case {
        const char* Name;
        const char* Record;
    };
    const Case cases[] = {
        {"unknown currency", R"("2":{"Id":2,"IncomeCurrencyType":9,"TimeForIncome":1,"Amount":3})"},
        {"not a record", R"("2":"an object that is a text")"},
        {"key that is not an id", R"("two":{"Id":2,"IncomeCurrencyType":2})"},
        {"member of the wrong kind", R"("2":{"Id":2,"IncomeCurrencyType":2,"TimeForIncome":1,"Amount":"three"})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameManager::ResetState();
        for (const std::string& key : Store->Keys())
            Store->Remove(key);
        std::string save = TinyGameData("{}", 150, 3, 4);
        const std::string objects = R"("IncomeObjects":{)";
        save.insert(save.find(objects) + objects.size(), std::string(c.Record) + ",");
        Store->Set(Settings::GAME_SAVE_KEY, save);

        ASSERT_TRUE(Game->LoadSave());
        ASSERT_NE(GameManager::IncomeObjects().GetById(1), nullptr);
        EXPECT_EQ(GameManager::IncomeObjects().GetById(1)->Amount, 4);
        EXPECT_EQ(KeptSaves(), std::vector<std::string>{save});
        EXPECT_TRUE(Log.Has(Platform::LogLevel::Error, "IncomeObjects")) << "the log names the section";

        // A second start before anything was saved keeps nothing twice.
        ASSERT_TRUE(Game->LoadSave());
        EXPECT_EQ(KeptSaves().size(), 1u);

        Game->OnApplicationQuit();
        QuorlinLogic::GameSave written = Stored();
        ASSERT_TRUE(written.IncomeObjects);
        ASSERT_TRUE(written.IncomeObjects->contains(1));
        EXPECT_EQ(written.IncomeObjects->at(1)->Amount, 4);
        EXPECT_EQ(KeptSaves(), std::vector<std::string>{save});
    }
}

// A game data with two objects (ids 1 and 2) in each family the load restores. Each record carries a
// mark that tells the save's (`saved`) from the clean data's: a purchase count, a name or a modifier.
struct Family {
    const char* Section;
    const char* Noun; // as the warning names an object of the family
    int First; // the id of the first object; the second is the next one
    bool Keyed; // an object by id rather than a list
    const char* Mark;
    std::function<std::string(int id, bool saved)> Record;
    std::function<bool(int id)> InGame; // none: the family lives in the record only
};

const std::vector<Family>& Families()
{
    static const std::vector<Family> families = {
        {"IncomeObjects", "income object", 1, true, "Amount",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id)
                    + R"(,"IncomeCurrencyType":2,"InitialAmountPerSecond":1,"InitialObjectCost":3,)"
                      R"("CostModifierPerAmount":1.0,"WattsPerObject":150,"TimeForIncome":1,"Amount":)"
                    + (saved ? "4" : "0") + "}";
            },
            [](int id) { return GameManager::IncomeObjects().GetById(id) != nullptr; }},
        {"Ages", "age", 101, true, "Name",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"Type":)" + std::to_string(id - 100) + R"(,"Name":")"
                    + (saved ? "saved" : "clean") + R"(","Reward":{"IsClaimed":false,"ItemIdsAmount":{}}})";
            },
            [](int id) { return GameManager::Ages().GetById(id) != nullptr; }},
        {"Researches", "research", 1, false, "Name",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"Name":")" + (saved ? "saved" : "clean") + R"("})";
            },
            [](int id) { return GameManager::Researches().GetById(id) != nullptr; }},
        {"Species", "species", 1, false, "Name",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"BelongAge":1,"Name":")" + (saved ? "saved" : "clean")
                    + R"("})";
            },
            [](int id) { return GameManager::Species().GetById(id) != nullptr; }},
        {"Skills", "skill", 1, false, "Modifier",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"UnlockRequirement":{"Level":2},"Type":10,"Modifier":)"
                    + (saved ? "0.25" : "0.5") + "}";
            },
            [](int id) { return GameManager::Skills().GetById(id) != nullptr; }},
        {"ItemTemplates", "item template", 1, true, "NameTag",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"NameTag":")" + (saved ? "saved" : "clean") + R"("})";
            },
            nullptr},
        {"Quests", "quest", 1, false, "Name",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"Name":")" + (saved ? "saved" : "clean")
                    + R"(","Reward":{"IsClaimed":false,"ItemIdsAmount":{}}})";
            },
            [](int id) { return GameManager::Quests().GetById(id) != nullptr; }},
        {"Achievements", "achievement", 1, false, "Name",
            [](int id, bool saved) {
                return R"({"Id":)" + std::to_string(id) + R"(,"Name":")" + (saved ? "saved" : "clean")
                    + R"(","StarsNumber":1})";
            },
            [](int id) { return GameManager::Achievements().GetById(id) != nullptr; }},
    };
    return families;
}

// The game data, as the clean data or as a save (`saved` marks); `damaged`, when given, stands in
// for the record of object 2 of the family `damagedSection`.
std::string FamiliesGameData(bool saved, const std::string& damagedSection = "", const std::string& damaged = "")
{
    std::string text = R"({"Version":1,"Player":{},)"
                       R"("Config":{"Version":1,"ExperiencePerWatt":1,"LevelThresholds":[100,1000000000000],)"
                       R"("CurrentLastAgeType":15,"TimeBetweenGifts":300},"IterationData":{"CurrentAgeType":1})";
    for (const Family& family : Families()) {
        const int first = family.First;
        text += std::string(",\"") + family.Section + "\":" + (family.Keyed ? "{" : "[");
        for (int id = first; id <= first + 1; ++id) {
            if (id != first)
                text += ",";
            if (family.Keyed)
                text += "\"" + std::to_string(id) + "\":";
            const bool damage = id == first + 1 && damagedSection == family.Section;
            text += damage ? damaged : family.Record(id, saved);
        }
        text += family.Keyed ? "}" : "]";
    }
    return text
        + R"(,"GiftTemplates":[],"TutorialSteps":[],"Loots":[],"SpecialOffers":[],"ShopProducts":[],"Crafts":[],)"
          R"("DailyTasks":[],"DailyMilestones":[]})";
}

// The mark of object `id` of a family in a save text; none when the object is not there.
std::optional<std::string> MarkOf(const std::string& saveText, const Family& family, int id)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(saveText);
    std::optional<Platform::JsonNode> records = document.Root().Find(family.Section);
    if (!records)
        return std::nullopt;
    std::optional<Platform::JsonNode> record;
    if (family.Keyed) {
        record = records->Find(std::to_string(id));
    } else {
        for (const Platform::JsonNode& element : records->Elements())
            if (std::optional<Platform::JsonNode> recordId = element.Find("Id");
                recordId && recordId->AsInteger<int>() == id)
                record = element;
    }
    if (!record)
        return std::nullopt;
    std::optional<Platform::JsonNode> mark = record->Find(family.Mark);
    return mark ? std::optional<std::string>(mark->CompactText()) : std::nullopt;
}

// A record of any family that does not read, or that its manager cannot take, loses only its own
// progress: after the load every object of the clean data is in the game and in the next save,
// the readable ones as saved and the lost one from the clean data, with one warning naming it, and
// the loaded text is kept aside once.
TEST_F(SaveSafetyTest, AnObjectWhoseRecordIsLostComesBackFromTheCleanData)
{
    struct Case {
        const Family& Lost;
        std::string Damaged;
    };
    const std::vector<Family>& families = Families();
    std::vector<Case> cases;
    for (const Family& family : families)
        cases.push_back({family, R"("a record that is a text")"});
    // Records that read but that their managers cannot take.
    std::string unknownCurrency = families[0].Record(2, true);
    unknownCurrency.replace(unknownCurrency.find("\"IncomeCurrencyType\":2"), 22, "\"IncomeCurrencyType\":9");
    cases.push_back({families[0], unknownCurrency});
    cases.push_back({families[2], R"({"Id":0,"Name":"saved"})"});
    cases.push_back({families[3], R"({"Id":0,"BelongAge":1,"Name":"saved"})"});

    const std::string clean = FamiliesGameData(false);
    Settings::SetCleanGameData(clean);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Lost.Section) + ": " + c.Damaged);
        GameManager::ResetState();
        for (const std::string& key : Store->Keys())
            Store->Remove(key);
        Log.Clear();
        const std::string save = FamiliesGameData(true, c.Lost.Section, c.Damaged);
        Store->Set(Settings::GAME_SAVE_KEY, save);

        ASSERT_TRUE(Game->LoadSave());
        const std::string warning = std::string("The ") + c.Lost.Noun + " " + std::to_string(c.Lost.First + 1);
        EXPECT_EQ(Log.CountContaining(warning + " was lost from the save"), 1) << warning;
        EXPECT_EQ(Log.CountContaining(" was lost from the save"), 1) << "only the lost object is named";
        for (const Family& family : families)
            if (family.InGame) {
                EXPECT_TRUE(family.InGame(family.First)) << family.Section;
                EXPECT_TRUE(family.InGame(family.First + 1)) << family.Section;
            }

        Game->OnApplicationQuit();
        const std::string written = StoredSave();
        for (const Family& family : families) {
            SCOPED_TRACE(family.Section);
            const bool lost = &family == &c.Lost;
            EXPECT_EQ(MarkOf(written, family, family.First), MarkOf(save, family, family.First))
                << "the readable one as saved";
            EXPECT_EQ(MarkOf(written, family, family.First + 1), MarkOf(lost ? clean : save, family, family.First + 1));
        }
        EXPECT_EQ(KeptSaves(), std::vector<std::string>{save});

        // The next start finds nothing lost and keeps nothing again.
        GameManager::ResetState();
        Log.Clear();
        ASSERT_TRUE(Game->LoadSave());
        EXPECT_EQ(Log.CountContaining(" was lost from the save"), 0);
        EXPECT_EQ(KeptSaves().size(), 1u);
    }
}

// A save whose player alone is missing keeps the rest of the game and takes the player from its
// copy; without a readable copy the text is kept aside before a new player starts.
TEST_F(SaveSafetyTest, AMissingPlayerComesBackFromItsCopy)
{
    const std::string complete = TinyGameData("null", 150, 3, 4);
    const std::string withoutPlayer = [&] {
        std::string text = complete;
        text.erase(text.find(R"("Player":null,)"), std::string(R"("Player":null,)").size());
        return text;
    }();
    struct Case {
        const char* Name;
        std::string Save;
        const char* Copy; // none: no copy stored
        double Experience;
        bool KeptAside;
    };
    const Case cases[] = {
        {"null player, copy", complete, PLAYER_COPY, 250, false},
        {"missing player, copy", withoutPlayer, PLAYER_COPY, 250, false},
        {"player that is a number, copy", TinyGameData("5", 150, 3, 4), PLAYER_COPY, 250, false},
        {"null player, no copy", complete, nullptr, 0, true},
        {"null player, unreadable copy", complete, "not a player", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GameManager::ResetState();
        GameManager::Settings().SetPlayerSave(nullptr);
        for (const std::string& key : Store->Keys())
            Store->Remove(key);
        Store->Set(Settings::GAME_SAVE_KEY, c.Save);
        if (c.Copy)
            Store->Set(PLAYER_COPY_KEY, c.Copy);

        ASSERT_TRUE(Game->LoadSave());
        ASSERT_NE(GameManager::Player(), nullptr);
        EXPECT_EQ(GameManager::Player()->Experience, c.Experience);
        EXPECT_EQ(GameManager::IncomeObjects().GetById(1)->Amount, 4) << "the rest of the save is kept";
        EXPECT_EQ(KeptSaves(), c.KeptAside ? std::vector<std::string>{c.Save} : std::vector<std::string>{});
    }
}

} // namespace
