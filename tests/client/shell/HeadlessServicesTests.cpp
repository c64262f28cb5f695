// The headless game with its platform stand-ins: the services file, the recorders in the data
// folder, and the pause, resume and notifications commands.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "client/shell/HeadlessProcessFixture.hpp"
#include "platform/json/JsonDocument.hpp"

namespace {

namespace fs = std::filesystem;
using Velmora::Testing::HeadlessProcessTest;
using Velmora::Testing::RunResult;

// Runs the headless game as a process of its own on short scripts and judges it by its exit
// status, its output and the files it leaves in the data folder. The splitter of lines serves both
// the count of scheduled notifications in the output and the reading of a recorder's file. Files
// are read after a run has returned, and a later run in the same test finds what an earlier one
// left in the folder.
std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The number of notifications in each "notifications" line of the output.
std::vector<std::size_t> ScheduledCounts(const std::string& out)
{
    std::vector<std::size_t> counts;
    for (const std::string& line : LinesOf(out)) {
        // The match is on the exact start of the line, so state lines and other output are passed
        // over.
        if (!line.starts_with(R"({"Scheduled":)"))
            continue;
        auto document = Platform::JsonDocument::Parse(line);
        EXPECT_TRUE(document.IsValid()) << line;
        counts.push_back(document.Root().Find("Scheduled")->Size());
    }
    return counts;
}

class HeadlessServicesTest : public HeadlessProcessTest { };

TEST_F(HeadlessServicesTest, PauseSchedulesResumeCancelsAndQuitSchedulesAgain)
{
    RunResult run = RunScript("tap 5\nnotifications\npause\nnotifications\nresume\nnotifications\nadvance 1\n");
    ASSERT_EQ(run.Status, 0) << run.Err;
    // None before the pause, three after it, none after the resume. The extra parentheses keep the
    // macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(ScheduledCounts(run.Out), (std::vector<std::size_t>{0, 3, 0}));

    // Every recorder writes parsable lines into the data folder; quitting scheduled again.
    const std::string notifications = Read(fs::path(DataDir()) / "notifications.jsonl");
    // The script ends resumed with nothing scheduled, so sends beyond the pause's three can only
    // come from the quit: 3 + 3 = 6.
    std::size_t sends = 0;
    for (const std::string& line : LinesOf(notifications)) {
        auto document = Platform::JsonDocument::Parse(line);
        ASSERT_TRUE(document.IsValid()) << line;
        if (line.find(R"("Operation":"send")") != std::string::npos)
            ++sends;
    }
    EXPECT_EQ(sends, 6u) << "three at the pause, three at the quit";
    for (const char* file : {"analytics-engine.jsonl", "analytics-social.jsonl"}) {
        SCOPED_TRACE(file);
        const std::string text = Read(fs::path(DataDir()) / file);
        EXPECT_NE(text.find(R"({"Event":"tutorial_begin"})"), std::string::npos) << text;
    }
    EXPECT_TRUE(fs::exists(fs::path(DataDir()) / "realtime-database.sqlite"));

    EXPECT_EQ(RunScript("pause now\n").Status, 1);
}

TEST_F(HeadlessServicesTest, TheServicesFileConfiguresTheStandInsAndABadOneIsAnErrorLine)
{
    // No game has run on this folder yet, and a file stream does not create directories.
    fs::create_directories(DataDir());
    // The stream is a temporary: it closes at the end of this statement, so the text is on disk
    // before the game starts.
    std::ofstream(fs::path(DataDir()) / "services.json") << R"({"CloudAvailable": false})";
    RunResult offline = RunScript("advance 1\n");
    ASSERT_EQ(offline.Status, 0) << offline.Err;
    EXPECT_FALSE(fs::exists(fs::path(DataDir()) / "realtime-database.sqlite")) << "no cloud, no database";
    EXPECT_EQ(Read(fs::path(DataDir()) / "analytics-cloud.jsonl"), "");

    const std::string bad = Write("bad-services.json", R"({"Translator": "loud"})");
    RunResult run = RunScript("advance 1\n", {"--services", bad});
    ASSERT_EQ(run.Status, 0) << run.Err;
    EXPECT_NE(run.Err.find("The services file is not used"), std::string::npos) << run.Err;
    // The folder still holds services.json with the cloud off, so a database here shows that the
    // refused file gave way to the defaults and not to that one.
    EXPECT_TRUE(fs::exists(fs::path(DataDir()) / "realtime-database.sqlite")) << "the defaults: cloud available";

    // A file that is not there is no reason to stop either: the game runs, exits 0 and reports it.
    RunResult missing = RunScript("advance 1\n", {"--services", (Dir / "missing.json").string()});
    ASSERT_EQ(missing.Status, 0) << missing.Err;
    EXPECT_NE(missing.Err.find("cannot be read"), std::string::npos) << missing.Err;
}

} // namespace
