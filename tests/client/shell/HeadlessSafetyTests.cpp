// The headless game as a whole process guarding the player's save: files that are not saves, a
// second game on the same data folder, a store that cannot be written, a save that fails.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/DataFolder.hpp"
#include "client/shell/HeadlessProcessFixture.hpp"
#include "client/shell/TinyGameData.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/Utf8.hpp"
#include "support/LoopbackServer.hpp"
#include "support/StatefulBackend.hpp"
#include "support/StatefulGuilds.hpp"

namespace {

namespace fs = std::filesystem;
using Velmora::Testing::HeadlessProcessTest;
using Velmora::Testing::RunResult;

std::string StorePath(const std::string& dataDir)
{
    return (fs::path(dataDir) / "device_store.sqlite3").string();
}

// What the store file holds, byte for byte (the store closes its log into the file on exit).
std::string StoreBytes(const std::string& dataDir)
{
    return HeadlessProcessTest::Read(StorePath(dataDir));
}

// Reads one key with a connection of its own that only reads, as a backup tool would.
std::optional<std::string> ReadOnly(const std::string& dataDir, const std::string& key)
{
    sqlite3* db = nullptr;
    std::optional<std::string> value;
    if (sqlite3_open_v2(StorePath(dataDir).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM kv WHERE key = ?1", -1, &statement, nullptr) == SQLITE_OK) {
            sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(statement) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Only a text with the members every save has replaces the stored save; anything else is an
// error before the store is touched.
TEST_F(HeadlessProcessTest, OnlyASaveGivenWithSaveReplacesTheStoredOne)
{
    ASSERT_EQ(RunScript("tap 20\nbuy 1 single\nstate\n").Status, 0);
    const std::string before = StoreBytes(DataDir());
    ASSERT_FALSE(before.empty());

    struct Case {
        const char* Name;
        std::string Text;
        int Status;
    };
    const Case cases[] = {
        {"empty object", "{}", 1},
        {"unrelated object", R"({"name":"shopping list","items":[1,2,3],"Version":"two"})", 1},
        {"null player", R"({"Player":null})", 1},
        {"a save without its player", Velmora::Testing::TinyGameData("null"), 1},
        {"an array", "[1,2,3]", 1},
        {"a valid save", Velmora::Testing::TinyGameData(R"({"Experience":150})", 150, 3, 4), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        RunResult run = RunScript("state\n", {"--save", Write("given.json", c.Text)});
        EXPECT_EQ(run.Status, c.Status) << run.Err;
        if (c.Status != 0) {
            EXPECT_NE(run.Err.find("does not read as a save"), std::string::npos) << run.Err;
            EXPECT_EQ(run.Out, "");
            EXPECT_EQ(StoreBytes(DataDir()), before) << "the store is unchanged";
        } else {
            ASSERT_EQ(run.States().size(), 1u);
            EXPECT_EQ(run.States()[0].Experience, 150);
            EXPECT_NE(StoreBytes(DataDir()), before);
        }
    }
}

// A stored save holding number texts that once crashed the reader at every start (hundreds of
// digits near the smallest doubles) or misread (a zero with an exponent) loads with their values.
TEST_F(HeadlessProcessTest, AStoredSavesNumbersReadAsTheirValueHoweverWritten)
{
    const std::string tiny = "0." + std::string(300, '4') + "1e-444";
    const std::string save = Velmora::Testing::TinyGameData(
        R"({"Experience":150,"Tiny":)" + tiny + R"(,"Zero":0e93,"AlsoZero":[0.0e100]})", 150, 3, 4);
    ASSERT_EQ(RunScript("state\n").Status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath(DataDir()).c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(db, "UPDATE kv SET value = ?1 WHERE key = 'player_game_save'", -1, &statement, nullptr),
        SQLITE_OK);
    sqlite3_bind_text(statement, 1, save.c_str(), static_cast<int>(save.size()), SQLITE_TRANSIENT);
    EXPECT_EQ(sqlite3_step(statement), SQLITE_DONE);
    sqlite3_finalize(statement);
    sqlite3_close(db);

    RunResult run = RunScript("state\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    ASSERT_EQ(run.States().size(), 1u);
    EXPECT_EQ(run.States()[0].Experience, 150) << "the stored save was loaded";
    EXPECT_EQ(run.Err.find("cannot be read"), std::string::npos) << run.Err;
}

// A second game on the same data folder stops at once with the message (also after a lock file
// beside the store was deleted), while the first plays on unharmed; tools that only read the store
// are not blocked; games on different folders both run.
TEST_F(HeadlessProcessTest, OneDataFolderServesOneGameAtATime)
{
    auto first = Start(DataDir(), "first");
    ASSERT_TRUE(first->Started());
    first->Send("tap 20\nbuy 1 single\nsave\nstate\n");
    ASSERT_TRUE(first->WaitFor("\"IncomeObjects\"")) << "the first game loaded and played";

    // Deleting the lock file beside the store (where the lock once was) side-steps nothing: the
    // lock is held on the folder itself.
    fs::remove(StorePath(DataDir()) + ".lock");

    RunResult second = RunScript("tap 50\nstate\n");
    EXPECT_EQ(second.Status, 1);
    EXPECT_NE(second.Err.find(Velmora::DataFolder::ANOTHER_GAME_RUNNING), std::string::npos) << second.Err;
    EXPECT_EQ(second.Out, "");

    std::optional<std::string> stored = ReadOnly(DataDir(), "player_game_save");
    ASSERT_TRUE(stored) << "a reader of the store is not blocked";
    EXPECT_NE(stored->find("\"IncomeObjects\""), std::string::npos);

    const std::string otherFolder = (Dir / "other").string();
    RunResult elsewhere = Run(ScriptOptions(otherFolder), "tap 2\nstate\n");
    EXPECT_EQ(elsewhere.Status, 0) << elsewhere.Err;

    first->Send("tap 2\nstate\n");
    RunResult firstRun = first->Finish();
    ASSERT_EQ(firstRun.Status, 0) << firstRun.Err;
    std::vector<Velmora::GameState> states = firstRun.States();
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[1].IncomeObjects.at(1), 1);

    // The next game on the folder continues from the first one's play, untouched by the second.
    std::vector<Velmora::GameState> after = RunScript("state\n").States();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].IncomeObjects.at(1), 1);
    EXPECT_EQ(after[0].Jules, states[1].Jules);
}

// A store the game cannot write is refused at the start (the path and the reason), untouched.
TEST_F(HeadlessProcessTest, AStoreThatCannotBeWrittenRefusesToStart)
{
    ASSERT_EQ(RunScript("tap 3\nstate\n").Status, 0);
    const std::string before = StoreBytes(DataDir());
    // Root writes any file: the game then runs as the unprivileged user, for whom the file mode
    // counts, in a folder open to it.
    if (::geteuid() == 0) {
        CommandPrefix = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
        fs::permissions(Dir, fs::perms::all);
        fs::permissions(DataDir(), fs::perms::all);
    }
    fs::permissions(StorePath(DataDir()), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    RunResult run = RunScript("tap 3\nstate\n");
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find(StorePath(DataDir())), std::string::npos) << run.Err;
    EXPECT_NE(run.Err.find("cannot be written"), std::string::npos) << run.Err;
    EXPECT_EQ(run.Out, "");
    EXPECT_EQ(StoreBytes(DataDir()), before);
}

// A save the store refuses while the game runs (another program holds the store for writing for
// longer than the game waits) is an error; the game plays on, saves at the end, and exits 1.
TEST_F(HeadlessProcessTest, ASaveThatFailsWhileTheGameRunsMakesItExitOne)
{
    ASSERT_EQ(RunScript("state\n").Status, 0);
    auto game = Start(DataDir(), "game");
    game->Send("tap 3\nstate\n");
    ASSERT_TRUE(game->WaitFor("\"Jules\""));

    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath(DataDir()).c_str(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    game->Send("save\n");
    EXPECT_TRUE(game->WaitFor("the game was not saved", true));
    sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(holder);

    game->Send("tap 2\nstate\n");
    RunResult run = game->Finish();
    EXPECT_EQ(run.Status, 1);
    EXPECT_NE(run.Err.find("could not be saved 1 times"), std::string::npos) << run.Err;
    ASSERT_EQ(run.States().size(), 2u);

    // The save at the end went through.
    std::vector<Velmora::GameState> after = RunScript("state\n").States();
    ASSERT_EQ(after.size(), 1u);
    EXPECT_EQ(after[0].Jules, run.States()[1].Jules);
}

// Names that are not UTF-8 (a guild named "\xff\xfeab", the overlong "\xc0\xafab" as a nickname) never
// make the game's text invalid: the state line, the stored save and the request forms are valid
// UTF-8 and the JSON among them parses back, with U+FFFD in place of each bad sequence.
TEST_F(HeadlessProcessTest, NamesThatAreNotUtf8LeaveEveryTextValid)
{
    Testing::LoopbackServer server;
    Testing::StatefulBackend backend(server);
    Testing::StatefulGuilds guilds(backend);
    backend.SetConfig("NetworkConfig", "{}");
    backend.SetCoupon("GUILDGEMS", R"({"2":1000000,"3":600})");
    const std::string guildName = "\xff\xfe"
                                  "ab";
    const std::string nickName = "\xc0\xaf"
                                 "abc";
    RunResult run = RunScript("login\nawait 10\ncoupon GUILDGEMS\nawait 10\nguild create " + guildName
            + " BLD\nawait 10\nnick " + nickName + "\nawait 10\nsave\nstate\n",
        {"--backend", backend.BaseUrl()});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Out.find("guild create true\n"), std::string::npos) << run.Out;

    const auto validJson = [](const std::string& text) {
        return Platform::Utf8::IsValid(text) && Platform::JsonDocument::Parse(text).IsValid();
    };
    EXPECT_TRUE(Platform::Utf8::IsValid(run.Out));
    std::vector<Velmora::GameState> states = run.States();
    ASSERT_EQ(states.size(), 1u);
    const std::string state = run.Out.substr(run.Out.rfind("\n{") + 1);
    EXPECT_TRUE(validJson(state)) << state;
    const std::string fffd = "\xef\xbf\xbd";
    ASSERT_TRUE(states[0].Online.Guild);
    EXPECT_EQ(states[0].Online.Guild->Name, fffd + fffd + "ab");

    std::optional<std::string> stored = ReadOnly(DataDir(), "player_game_save");
    ASSERT_TRUE(stored);
    EXPECT_TRUE(validJson(*stored));

    int forms = 0;
    int nickNames = 0;
    for (const Testing::RecordedRequest& request : server.Requests()) {
        for (const auto& [name, value] : request.Params) {
            EXPECT_TRUE(Platform::Utf8::IsValid(value)) << request.Path << " " << name;
            if (name == "save") {
                EXPECT_TRUE(validJson(value)) << request.Path;
                ++forms;
            }
            nickNames += value == fffd + fffd + "abc" ? 1 : 0;
        }
    }
    EXPECT_GT(forms, 0) << "a form carried the save";
    EXPECT_EQ(nickNames, 1) << "the nickname went repaired";
}

} // namespace
