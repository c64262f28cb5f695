// Data check of the shipped English dictionary: it loads through the resource root of the build,
// every translation key that the engine, the logic or the client names in its sources has an
// English text, and every text formats.
//
// Keys are found in the .hpp and .cpp files as quoted upper-case words joined by underscores
// ("NOT_ENOUGH_GEMS_ALERT"), and as any quoted upper-case word handed straight to a lookup or an
// alert (Get("UNKNOWN"), Show(...), Translate(...), Localise(...)); the few such literals that are
// no translation keys are listed below.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/localisation/CompositeFormat.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "platform/resources/Resources.hpp"

namespace Harrowby {
namespace {

namespace fs = std::filesystem;

// Upper-case literals of the sources that are not translation keys.
bool IsNoKey(const std::string& literal)
{
    // Locale environment variables and analytics event names.
    static const std::set<std::string> names = {"LC_ALL", "LC_MESSAGES", "XP_VIDEO_WATCHED"};
    return names.contains(literal) || literal.starts_with("VELMORA_") // environment variables and macros
        || LanguageDictionary::IsKnownLanguageCode(literal); // "ZH_TR"
}

fs::path SourceRoot()
{
    return fs::path(VELMORA_TEST_DATA_DIR).parent_path().parent_path();
}

// <build>/resources, found from the test executable in <build>/tests.
fs::path BuildResources()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path() : (executable.parent_path() / ".." / "resources").lexically_normal();
}

std::set<std::string> KeysUsedInSources()
{
    static const std::regex joined("\"([A-Z][A-Z0-9]*(?:_[A-Z0-9]+)+)\"");
    static const std::regex passed("(?:Get|Show|Translate|Localise)\\(\"([A-Z][A-Z0-9_]*)\"");
    std::set<std::string> keys;
    for (const char* layer : {"engine", "logic", "client"}) {
        fs::path folder = SourceRoot() / layer;
        if (!fs::is_directory(folder))
            continue;
        for (const auto& entry : fs::recursive_directory_iterator(folder)) {
            const auto extension = entry.path().extension();
            if (!entry.is_regular_file() || (extension != ".hpp" && extension != ".cpp"))
                continue;
            std::ifstream file(entry.path());
            std::stringstream text;
            text << file.rdbuf();
            const std::string content = text.str();
            for (const std::regex* pattern : {&joined, &passed}) {
                for (std::sregex_iterator it(content.begin(), content.end(), *pattern), end; it != end; ++it) {
                    std::string key = (*it)[1].str();
                    if (!IsNoKey(key))
                        keys.insert(key);
                }
            }
        }
    }
    return keys;
}

class EnglishDictionaryDataTest : public ::testing::Test {
protected:
    Testing::CoreLogCapture Capture;

    void SetUp() override
    {
        fs::path resources = BuildResources();
        ASSERT_TRUE(fs::exists(resources / "translations/EN/language.json"))
            << resources << " holds no English dictionary; build the velmora_resources target";
        Platform::Resources::SetRoot(resources.string());
        LanguageDictionary::Reset();
        LanguageDictionary::Initialize();
    }
    void TearDown() override
    {
        LanguageDictionary::Reset();
        Platform::Resources::SetRoot("");
    }
};

TEST_F(EnglishDictionaryDataTest, EveryKeyUsedInTheSourcesHasAnEnglishText)
{
    ASSERT_TRUE(Capture.Lines(Platform::LogLevel::Error).empty()) << "the English dictionary did not load";
    const auto keys = KeysUsedInSources();
    ASSERT_TRUE(keys.contains("NOT_ENOUGH_GEMS_ALERT")) << "the source scan found nothing; looked in " << SourceRoot();
    ASSERT_TRUE(keys.contains("DAILY_TASK_DESCRIPTION_BLESS_FREIND"));
    ASSERT_TRUE(keys.contains("UNKNOWN"));
    for (const auto& key : keys)
        EXPECT_TRUE(LanguageDictionary::Contains(key)) << key << " has no English text";
}

TEST_F(EnglishDictionaryDataTest, EveryEnglishTextFormats)
{
    std::ifstream file(BuildResources() / "translations/EN/language.json");
    std::stringstream text;
    text << file.rdbuf();
    auto dictionary = LanguageDictionary::DeserializeAsset(std::make_shared<TextAsset>("EN", text.str()));
    ASSERT_TRUE(dictionary.has_value());
    const std::vector<std::string> arguments(10, "x");
    // Upper case with underscores; a few keys join two words with a hyphen ("TOP-UP").
    static const std::regex keyShape("[A-Z][A-Z0-9_]*(-[A-Z0-9_]+)*");
    for (const auto& [key, english] : *dictionary) {
        EXPECT_TRUE(std::regex_match(key, keyShape)) << key;
        EXPECT_FALSE(english.empty()) << key;
        std::string error;
        EXPECT_TRUE(CompositeFormat::Format(english, arguments, &error).has_value()) << key << ": " << error;
    }
}

// Two entries of one key load without complaint, the later one silently hiding the other's text
// (a merge of two screens' keys makes such pairs), so the shipped file names each key once.
TEST_F(EnglishDictionaryDataTest, NoKeyIsWrittenTwice)
{
    std::ifstream file(SourceRoot() / "client/resources/translations/EN/language.json");
    ASSERT_TRUE(file.is_open());
    static const std::regex entry("^\\s*\"([^\"]+)\"\\s*:");
    std::set<std::string> seen;
    std::string line;
    while (std::getline(file, line)) {
        std::smatch match;
        if (std::regex_search(line, match, entry)) {
            EXPECT_TRUE(seen.insert(match[1]).second) << match[1] << " is written twice";
        }
    }
    EXPECT_GT(seen.size(), 100u);
}

} // namespace
} // namespace Harrowby
