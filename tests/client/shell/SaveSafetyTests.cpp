// The client's load when the store or the save is damaged: a failed read never starts a new game
// or writes anything, a bad record costs only itself (the loaded text is kept aside once), and a
// missing player comes back from its copy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ClientSettings.hpp"
#include "client/shell/TinyGameData.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/GameSave.hpp"
#include "logic/core/Player.hpp"
#include "logic/economy/IncomeObject.hpp"
#include "logic/economy/IncomeObjects.hpp"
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
