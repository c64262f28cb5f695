// Translation lookup over a scratch resource root: the chosen language before English, merges,
// missing files and keys, placeholders, language codes and the device-language table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/CoreTestSupport.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/localisation/CompositeFormat.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
namespace {

namespace fs = std::filesystem;
using Platform::LogLevel;

// Every test gets its own temporary resource tree with a fresh engine on top. The dictionary is
// reached through static calls, so state left by one test would reach the next unless SetUp and
// TearDown both clear it.
class LanguageDictionaryTest : public Testing::HostFixture {
protected:
    fs::path Scratch;
    // Counts OnTranslationChanged. A test that chooses a language as mere preparation sets this
    // back to zero before it measures.
    int TranslationEvents = 0;

    void SetUp() override
    {
        // mkdtemp replaces the six X characters in place, so it needs a writable buffer; the
        // string holds the real directory name only after the call.
        std::string pattern = (fs::temp_directory_path() / "harrowby-lang-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        Scratch = pattern;
        // ONLY_EN has no French entry, which exercises the step back to English. BAD holds a brace
        // that opens no valid placeholder.
        Write("translations/EN/language.json",
            R"({"HELLO": "Hello", "ONLY_EN": "English only", "WITH_ARGS": "{0} has {1} gems", "BAD": "100{ % off"})");
        Write("translations/FR/language.json", R"({"HELLO": "Bonjour", "WITH_ARGS": "{0} a {1} gemmes"})");
        // HELLO is repeated here with another text, so a merge that kept the older entry would
        // still read "Hello" and be noticed.
        Write("translations/EN/autoTranslated.json", R"({"HELLO": "Hi", "EXTRA": "Extra"})");
        Write("translations/FR/autoTranslated.json", R"({"EXTRA": "En plus"})");
        // This is valid JSON, but the value is a number where a string is expected, so it fails at
        // deserialising and not at finding the file.
        Write("translations/broken.json", R"({"HELLO": 5})");
        Write("secret/language.json", R"({"HELLO": "outside"})");
        Platform::Resources::SetRoot((Scratch / "root").string());
        // Reset comes after the root is set and before the first lookup, so that what gets loaded
        // is read from this test's files.
        LanguageDictionary::Reset();
        GameMaster::Initialize(std::make_shared<JsonSerializer>());
        // The event manager is reached through GameMaster, so this subscription has to follow
        // Initialize.
        GameMaster::EventManager()->OnTranslationChanged.Add(this, [this] { ++TranslationEvents; });
    }
    void TearDown() override
    {
        LanguageDictionary::Reset();
        // Both sources are static settings. A callable left here would go on answering in later
        // tests.
        LanguageDictionary::SetSystemLanguageSource(nullptr);
        LanguageDictionary::SetLocaleSource(nullptr);
        // The handler added in SetUp captures this fixture, so the engine is shut down while the
        // fixture still exists.
        GameMaster::Shutdown();
        Platform::Resources::SetRoot("");
        std::error_code ignored;
        // The overload with an error code does not throw on a failed deletion, so a leftover
        // directory cannot fail a test that passed.
        fs::remove_all(Scratch, ignored);
    }
    // Paths here are relative to the resource root and carry the .json ending, whereas the
    // dictionary's merge calls name the same files without it.
    void Write(const std::string& path, const std::string& text)
    {
        fs::path file = Scratch / "root" / path;
        // An ofstream does not create missing directories, and without them the write would fail
        // silently.
        fs::create_directories(file.parent_path());
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a lookup can read the file.
        std::ofstream(file) << text;
    }
    // Counts lines, not occurrences. A short fragment also matches longer messages, so a common
    // prefix gives the total over several keys.
    int Warnings(const std::string& fragment) const
    {
        int count = 0;
        for (const auto& line : Capture.Lines(LogLevel::Warning))
            count += line.find(fragment) != std::string::npos ? 1 : 0;
        return count;
    }
};

TEST_F(LanguageDictionaryTest, ChosenLanguageComesBeforeEnglish)
{
    EXPECT_EQ(LanguageDictionary::Get("HELLO"), "Hello"); // the first lookup loads English
    LanguageDictionary::ChooseLanguage("FR");
    // One event for two loads: the English load caused by the first lookup raises none, only the
    // choice of French does.
    EXPECT_EQ(TranslationEvents, 1);
    EXPECT_EQ(LanguageDictionary::ChosenLanguageCode(), std::optional<std::string>("FR"));
    EXPECT_EQ(LanguageDictionary::Get("HELLO"), "Bonjour");
    EXPECT_EQ(LanguageDictionary::Get("ONLY_EN"), "English only");
    // The pattern is the French one: {0} becomes Ana and {1} becomes 5 in "{0} a {1} gemmes".
    EXPECT_EQ(LanguageDictionary::Get("WITH_ARGS", {"Ana", "5"}), "Ana a 5 gemmes");
}

TEST_F(LanguageDictionaryTest, MissingKeysReadAsHashesWithOneWarningEach)
{
    LanguageDictionary::Initialize();
    EXPECT_EQ(LanguageDictionary::Get("NOPE"), "###");
    EXPECT_EQ(LanguageDictionary::Get("NOPE", {"x"}), "###");
    EXPECT_EQ(LanguageDictionary::Get(""), "###");
    // Two lookups of NOPE give two warnings, so a missing key is reported on every call and not
    // just the first, with or without arguments.
    EXPECT_EQ(Warnings("Language dictionary doesn't contains key: NOPE"), 2);
    // The bare prefix matches the two NOPE lines and the one for the empty key, hence 3.
    EXPECT_EQ(Warnings("Language dictionary doesn't contains key: "), 3);
}

TEST_F(LanguageDictionaryTest, MissingLanguageFallsBackToEnglishWithoutEvent)
{
    // French goes first so that the failed choice has something to drop. If it were kept, HELLO
    // would still read "Bonjour" below.
    LanguageDictionary::ChooseLanguage("FR");
    TranslationEvents = 0;
    LanguageDictionary::ChooseLanguage("JP"); // a known code without a file
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Cannot load correct translation file"));
    EXPECT_EQ(TranslationEvents, 0);
    // The failed language leaves no chosen code, unlike an unknown code, which is turned into EN.
    EXPECT_EQ(LanguageDictionary::ChosenLanguageCode(), std::nullopt);
    EXPECT_EQ(LanguageDictionary::Get("HELLO"), "Hello");
}

TEST_F(LanguageDictionaryTest, UnknownLanguageCodesReadAsEnglish)
{
    // The codes cover path parts, a folder name outside translations, wrong letter case and a
    // known code with a tail. Matching is therefore exact: "fr" does not select FR.
    for (const std::string code : {"../../secret", "secret", "fr", "EN/../FR", "ZH_TR_X"}) {
        LanguageDictionary::ChooseLanguage(code);
        EXPECT_EQ(LanguageDictionary::ChosenLanguageCode(), std::optional<std::string>("EN")) << code;
        EXPECT_EQ(LanguageDictionary::Get("HELLO"), "Hello") << code;
    }
    EXPECT_TRUE(Capture.Contains(LogLevel::Warning, "Unknown language code 'secret'; using EN"));
    EXPECT_EQ(LanguageDictionary::SanitizeLanguageCode(""), "EN");
    // Known codes must come back unchanged, otherwise a listed language could never be chosen.
    for (const auto& code : LanguageDictionary::KnownLanguageCodes())
        EXPECT_EQ(LanguageDictionary::SanitizeLanguageCode(code), code);
}

TEST_F(LanguageDictionaryTest, MergedFilesOverwriteAndBadFilesChangeNothing)
{
    // No lookup precedes this merge, yet ONLY_EN resolves at the end of the test, so adding a file
    // must not stand in for the main English file.
    LanguageDictionary::AddAdditionalMainBaseLangFile("translations/EN/autoTranslated");
    EXPECT_EQ(LanguageDictionary::Get("HELLO"), "Hi");
    EXPECT_EQ(LanguageDictionary::Get("EXTRA"), "Extra");

    // No chosen dictionary yet: the merge target does not exist.
    LanguageDictionary::AddAditionalTranslationLangFile("translations/FR/autoTranslated");
    EXPECT_TRUE(Capture.Contains(LogLevel::Error,
        "There was exception during addition of the additional language file: translations/FR/autoTranslated \r\n "));
    // Choosing French creates the dictionary that was absent above, so the same call now succeeds
    // and EXTRA reads from it instead of the English "Extra".
    LanguageDictionary::ChooseLanguage("FR");
    LanguageDictionary::AddAditionalTranslationLangFile("translations/FR/autoTranslated");
    EXPECT_EQ(LanguageDictionary::Get("EXTRA"), "En plus");

    // A path without a file has its own message, distinct from the one for a file that exists but
    // does not deserialise.
    LanguageDictionary::AddAdditionalMainBaseLangFile("translations/none");
    EXPECT_TRUE(Capture.Contains(
        LogLevel::Error, "Can't add additionl translation because the path is incorrect: translations/none"));
    LanguageDictionary::AddAdditionalMainBaseLangFile("translations/broken");
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "Cannot deserialize dictionary of translation keys"));
    // After the failed merges the English entries are still there: a bad file must not leave the
    // dictionary emptied.
    EXPECT_EQ(LanguageDictionary::Get("ONLY_EN"), "English only");
}

TEST_F(LanguageDictionaryTest, BadPlaceholdersAreLoggedAndShownUnformatted)
{
    // One argument fills only index 0, so {1} has no value. The raw text is shown rather than
    // "###", because the key itself was found.
    EXPECT_EQ(LanguageDictionary::Get("WITH_ARGS", {"Ana"}), "{0} has {1} gems");
    EXPECT_EQ(LanguageDictionary::Get("BAD", {"x"}), "100{ % off");
    // One error for each of the two failed formats above; the fallback text must not be reported a
    // second time.
    EXPECT_EQ(Capture.Lines(LogLevel::Error).size(), 2u);
    EXPECT_TRUE(Capture.Contains(LogLevel::Error, "The translation of WITH_ARGS cannot be formatted"));

    LanguageDictionary::SetMarkerReplacer([](const std::string& text) { return "[" + text + "]"; });
    // The replacer receives the text after formatting, so the brackets surround the filled-in
    // sentence.
    EXPECT_EQ(LanguageDictionary::Get("WITH_ARGS", {"Ana", "5"}), "[Ana has 5 gems]");
    // A replacer that throws must not take the label down with it: the lookup returns the text as
    // it was before replacement.
    LanguageDictionary::SetMarkerReplacer([](const std::string&) -> std::string { throw std::runtime_error("x"); });
    EXPECT_EQ(LanguageDictionary::Get("HELLO", {}), "Hello");
}

TEST_F(LanguageDictionaryTest, MissingEnglishFileIsTriedOnce)
{
    // SetUp loads no English, so removing the file now means that the first lookup already finds
    // it gone.
    fs::remove(Scratch / "root/translations/EN/language.json");
    EXPECT_EQ(LanguageDictionary::Get("HELLO"), "###");
    EXPECT_EQ(LanguageDictionary::Get("HELLO"), "###");
    int failures = 0;
    for (const auto& line : Capture.Lines(LogLevel::Error))
        failures += line == "Cannot load correct translation file" ? 1 : 0;
    // Two lookups but one load error: the failed attempt is remembered, so a missing file does not
    // cause a read on each later lookup.
    EXPECT_EQ(failures, 1);
}

TEST(CompositeFormatTest, PlaceholdersAlignmentAndEscapes)
{
    const std::vector<std::string> args = {"a", "bc"};
    // A missing expected value means the format is refused as a whole. With two arguments, {2} is
    // out of range. In "{1,4}|{0,-3}|" a positive width pads on the left and a negative one on the
    // right: "bc" becomes "  bc" and "a" becomes "a  ". The N2 specifier has no effect on a
    // string, doubled braces stand for single ones, and the last index is too large for a 32-bit
    // integer.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
        {"{0}-{1}-{0}", "a-bc-a"},
        {"{1,4}|{0,-3}|", "  bc|a  |"},
        {"{0:N2} {1 }", "a bc"},
        {"{{0}} }}", "{0} }"},
        {"plain", "plain"},
        {"{2}", std::nullopt},
        {"{", std::nullopt},
        {"}", std::nullopt},
        {"{x}", std::nullopt},
        {"{0", std::nullopt},
        {"{0,}", std::nullopt},
        {"{99999999999}", std::nullopt},
    };
    for (const auto& [format, expected] : cases)
        EXPECT_EQ(CompositeFormat::Format(format, args), expected) << format;
}

// One row of the device table. A Locale without a value means that the device reports none.
struct DeviceCase {
    SystemLanguage Language;
    std::optional<std::string> Locale;
    std::string Expected;
};

TEST(DeviceLanguageTest, SystemLanguageTable)
{
    // GE, JP and KR differ from the ISO language codes de, ja and ko, so they must not be
    // "corrected" here alone. Plain Chinese yields EN, since only the simplified and traditional
    // values have codes. A Hindi locale gives HN for Other, Unknown and even English.
    const std::vector<DeviceCase> cases = {
        {SystemLanguage::French, "fr_FR", "FR"},
        {SystemLanguage::German, std::nullopt, "GE"},
        {SystemLanguage::Italian, std::nullopt, "IT"},
        {SystemLanguage::Japanese, std::nullopt, "JP"},
        {SystemLanguage::Korean, std::nullopt, "KR"},
        {SystemLanguage::Polish, std::nullopt, "PL"},
        {SystemLanguage::Portuguese, std::nullopt, "PR"},
        {SystemLanguage::Russian, std::nullopt, "RU"},
        {SystemLanguage::Spanish, std::nullopt, "ES"},
        {SystemLanguage::ChineseSimplified, std::nullopt, "ZH"},
        {SystemLanguage::ChineseTraditional, std::nullopt, "ZH_TR"},
        {SystemLanguage::Chinese, "zh", "EN"},
        {SystemLanguage::Other, "hi_IN", "HN"},
        {SystemLanguage::Unknown, "hi", "HN"},
        {SystemLanguage::Other, "en_GB", "EN"},
        {SystemLanguage::Other, std::nullopt, "EN"},
        {SystemLanguage::English, "hi_IN", "HN"},
    };
    for (const auto& c : cases) {
        // The lambdas refer to the row inside cases, so that table has to outlive both sources.
        LanguageDictionary::SetSystemLanguageSource([&c] { return c.Language; });
        LanguageDictionary::SetLocaleSource([&c] { return c.Locale; });
        EXPECT_EQ(LanguageDictionary::GetDefaultSystemLanguage(), c.Expected) << static_cast<int>(c.Language);
    }
    // The system source still answers with the last row, English, so the result below shows that a
    // throwing locale is treated as an absent one.
    LanguageDictionary::SetLocaleSource([]() -> std::optional<std::string> { throw std::runtime_error("bridge"); });
    EXPECT_EQ(LanguageDictionary::GetLanguage(), std::nullopt);
    EXPECT_EQ(LanguageDictionary::GetDefaultSystemLanguage(), "EN");
    // This test has no fixture to clear the static sources, and they refer to rows that vanish
    // when the test ends.
    LanguageDictionary::SetSystemLanguageSource(nullptr);
    LanguageDictionary::SetLocaleSource(nullptr);
}

TEST_F(LanguageDictionaryTest, ATranslatedLabelFollowsTheLanguageWhileEnabled)
{
    Platform::SceneObject* object = Host.CreateObject("Label");
    // The object is inactive while it is put together, so the key is in place before the
    // translator is first enabled.
    object->SetActive(false);
    auto* text = object->AddComponent<Platform::Text>();
    auto* translator = object->AddComponent<TranslatorBehaviour>();
    translator->_textTag = "HELLO";
    object->SetActive(true);
    EXPECT_EQ(text->GetText(), "Hello") << "translated as it is enabled";
    LanguageDictionary::ChooseLanguage("FR");
    EXPECT_EQ(text->GetText(), "Bonjour") << "and again on a change of language";

    // Disabled, it no longer listens; enabled again, it catches up.
    translator->SetEnabled(false);
    // The change happens while nobody listens, so the label keeps the French text until the
    // translator is enabled again.
    LanguageDictionary::ChooseLanguage("EN");
    EXPECT_EQ(text->GetText(), "Bonjour");
    translator->SetEnabled(true);
    EXPECT_EQ(text->GetText(), "Hello");

    // The Android key wins when set; a new key is shown at once.
    translator->_androidTextTag = "ONLY_EN";
    // Writing the field does not refresh the label by itself, hence the explicit call.
    translator->Translate();
    EXPECT_EQ(text->GetText(), "English only");
    // The Android key set above is still ONLY_EN as this call starts, so SetKey has to prevail
    // over it for the new text to show.
    translator->SetKey("WITH_ARGS");
    EXPECT_EQ(text->GetText(), "{0} has {1} gems") << "no arguments: the text as it is";

    // A translator added to a live label wakes before its key is given: nothing is looked up,
    // the text stays, and the key given next is shown.
    Platform::SceneObject* live = Host.CreateObject("Live");
    auto* liveText = live->AddComponent<Platform::Text>();
    liveText->SetText("kept");
    auto* liveTranslator = live->AddComponent<TranslatorBehaviour>();
    EXPECT_EQ(liveText->GetText(), "kept");
    // A lookup with the empty key would have logged this warning, so its absence proves that none
    // was made.
    EXPECT_FALSE(Capture.Contains(LogLevel::Warning, "doesn't contains key"));
    liveTranslator->SetKey("HELLO");
    EXPECT_EQ(liveText->GetText(), "Hello");

    // A label still showing when the engine stops goes quietly.
    GameMaster::Shutdown();
    // Deactivation makes the translator stop listening at a time when the engine, and its event
    // manager, are already gone.
    object->SetActive(false);
    EXPECT_EQ(Capture.Count(LogLevel::Exception), 0);
}

TEST_F(LanguageDictionaryTest, ATranslatorWithoutATextSaysSoAndDoesNothing)
{
    Platform::SceneObject* object = Host.CreateObject("Bare");
    // Left inactive, so the single error counted below comes from the direct call to Translate and
    // not from enabling.
    object->SetActive(false);
    auto* translator = object->AddComponent<TranslatorBehaviour>();
    translator->_textTag = "HELLO";
    translator->Translate();
    EXPECT_EQ(Capture.Count(LogLevel::Error), 1);
    EXPECT_NE(Capture.Lines(LogLevel::Error).front().find("Text Component is null"), std::string::npos);
}

} // namespace
} // namespace Harrowby
