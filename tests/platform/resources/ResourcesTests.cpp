/*
 * Checks how Resources turns a resource name into file text: which file name wins, which paths are
 * refused, how symbolic links are treated and where the root comes from. The fixture builds a real
 * directory tree for a test, points the process-wide root at it and clears both afterwards.
 * LogLines counts what is logged while it lives, which lets a test tell a refused path (an error)
 * from a missing file (a warning).
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace {

namespace fs = std::filesystem;
using Platform::LogLevel;
using Platform::Resources;

class LogLines {
public:
    LogLines()
    {
        Platform::LogSink::SetEchoEnabled(false);
        // The observer captures this, so the destructor has to remove it before the counters go
        // away.
        _id = Platform::LogSink::AddObserver([this](LogLevel level, std::string_view) {
            if (level == LogLevel::Error)
                ++Errors;
            if (level == LogLevel::Warning)
                ++Warnings;
        });
    }
    ~LogLines()
    {
        Platform::LogSink::RemoveObserver(_id);
        Platform::LogSink::SetEchoEnabled(true);
    }
    int Errors = 0;
    int Warnings = 0;

private:
    int _id = 0;
};

// A scratch tree: <scratch>/root is the resource root, <scratch>/secret.txt lies outside it.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp replaces the six X in place, so the pattern must be a writable string;
        // afterwards it holds the real path.
        std::string pattern = (fs::temp_directory_path() / "velmora-res-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        _scratch = pattern;
        _root = _scratch / "root";
        Write(_root / "player/dlcal.json", "calendar");
        Write(_root / "notes.txt", "notes");
        Write(_root / "plain", "plain");
        Write(_root / "both", "exact");
        Write(_root / "both.json", "json");
        Write(_root / "order.json", "json first");
        Write(_root / "order.txt", "txt second");
        Write(_root / "empty.txt", "");
        fs::create_directories(_root / "player/folder");
        Write(_scratch / "secret.txt", "secret");
        Resources::SetRoot(_root.string());
    }
    void TearDown() override
    {
        Resources::SetRoot("");
        // The error_code overload reports a failed removal without throwing out of the teardown.
        std::error_code ignored;
        fs::remove_all(_scratch, ignored);
    }
    static void Write(const fs::path& file, const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    fs::path _scratch;
    fs::path _root;
};

TEST_F(ResourcesTest, FindsTheResourceAsGivenOrWithAnExtension)
{
    struct Case {
        const char* Path;
        std::optional<std::string> Expected;
    };
    // "both" exists as given and beats both.json, while "order" has no exact file and takes .json
    // before .txt. An empty file gives an empty string, not nullopt; a directory counts as
    // missing.
    const Case cases[] = {
        {"player/dlcal", "calendar"},
        {"player/dlcal.json", "calendar"},
        {"notes", "notes"},
        {"plain", "plain"},
        {"both", "exact"},
        {"order", "json first"},
        {"empty", ""},
        {"player/missing", std::nullopt},
        {"player/folder", std::nullopt},
        {"player", std::nullopt},
    };
    LogLines log;
    for (const auto& testCase : cases)
        EXPECT_EQ(Resources::LoadText(testCase.Path), testCase.Expected) << testCase.Path;
    EXPECT_EQ(log.Errors, 0);
    // The three are player/missing, player/folder and player.
    EXPECT_EQ(log.Warnings, 3) << "each missing resource is a warning";

    // A resource the package may leave out answers the same, and its absence is no warning.
    LogLines optional;
    for (const auto& testCase : cases)
        EXPECT_EQ(Resources::LoadOptionalText(testCase.Path), testCase.Expected) << testCase.Path;
    EXPECT_EQ(optional.Errors, 0);
    EXPECT_EQ(optional.Warnings, 0);
    EXPECT_FALSE(Resources::LoadOptionalText("../secret"));
    EXPECT_EQ(optional.Errors, 1) << "a refused path is still an error";
}

TEST_F(ResourcesTest, RefusesPathsThatLeaveTheRoot)
{
    // Some of these would reach a real file inside the root, such as player/../notes, and are
    // refused for their form alone. The string with a NUL needs its length, 5 + 1 + 4 = 10, or it
    // would end at "notes".
    const std::string refused[] = {
        "",
        "../secret",
        "player/../../secret",
        "player/../notes",
        "./notes",
        "player/./dlcal",
        (_scratch / "secret.txt").string(),
        "/notes",
        "player//dlcal",
        "player/",
        "player\\dlcal",
        "..\\secret",
        std::string("notes\0.txt", 10),
        "player/dl\ncal",
        "notes\x7f",
    };
    for (const auto& path : refused) {
        // A fresh counter for this path: the check and the load together must log one error.
        LogLines log;
        EXPECT_FALSE(Resources::IsAllowedPath(path)) << path;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt) << path;
        EXPECT_EQ(log.Errors, 1) << path;
    }
    EXPECT_TRUE(Resources::IsAllowedPath("player/dlcal"));
}

TEST_F(ResourcesTest, DoesNotFollowLinksOutOfTheRoot)
{
    // "escape" leaves the root by a linked file, "outside/secret" by a linked directory. "inside"
    // is a link too, but its target lies within the root, so it loads.
    fs::create_symlink(_scratch / "secret.txt", _root / "escape.txt");
    fs::create_directory_symlink(_scratch, _root / "outside");
    fs::create_symlink(_root / "notes.txt", _root / "inside.txt");
    LogLines log;
    EXPECT_EQ(Resources::LoadText("escape"), std::nullopt);
    EXPECT_EQ(Resources::LoadText("outside/secret"), std::nullopt);
    EXPECT_EQ(log.Errors, 2);
    EXPECT_EQ(Resources::LoadText("inside"), "notes");
}

TEST_F(ResourcesTest, RootComesFromTheSettingThenTheEnvironment)
{
    const fs::path other = _scratch / "other";
    Write(other / "notes.txt", "other notes");
    const char* old = std::getenv(Resources::ENVIRONMENT_VARIABLE);
    // Copied before setenv runs, since that call may invalidate the pointer getenv returned.
    const std::optional<std::string> oldValue = old ? std::optional<std::string>(old) : std::nullopt;
    ::setenv(Resources::ENVIRONMENT_VARIABLE, other.c_str(), 1);

    EXPECT_EQ(Resources::Root(), _root.string());
    EXPECT_EQ(Resources::LoadText("notes"), "notes");

    // An empty setting hands the choice to the environment variable.
    Resources::SetRoot("");
    EXPECT_EQ(Resources::Root(), other.string());
    EXPECT_EQ(Resources::LoadText("notes"), "other notes");

    {
        LogLines log;
        // A root that does not exist is warned about and not taken, so the environment still
        // decides.
        Resources::SetRoot((_scratch / "no-such-dir").string());
        EXPECT_EQ(Resources::Root(), other.string());
        EXPECT_EQ(log.Warnings, 1);
    }

    // The environment belongs to the whole process, so later tests must find it as it was,
    // including unset.
    if (oldValue)
        ::setenv(Resources::ENVIRONMENT_VARIABLE, oldValue->c_str(), 1);
    else
        ::unsetenv(Resources::ENVIRONMENT_VARIABLE);
}

} // namespace
