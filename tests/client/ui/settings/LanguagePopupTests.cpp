// The language choice: stored codes are checked before any path is made from them, only packaged
// languages are listed, choosing one stores and loads it (with its automatic translations for any
// but English), and closing the list never gives privacy consent.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "client/services/Language.hpp"
#include "client/ui/settings/LanguagePopup.hpp"
#include "client/ui/settings/SettingsFixture.hpp"
#include "client/ui/settings/SettingsPanel.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "engine/resources/TextAsset.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

// These tests drive the language list through real taps on the built shell and read back the
// stored code, the dictionary and the shown labels. The base fixture opens the list from the
// settings panel, with English as the one packaged language. A derived fixture registers Polish
// texts before the shell is built, so the list then has two slots. The dictionary and the resource
// registry are reached through static calls and outlive a test, so the teardown puts both back.
constexpr const char* LIST = "Shell/Popups/ChooseLanguagePopup/Window/Content/";

class LanguagePopupTest : public Testing::SettingsFixture {
protected:
    void TearDown() override
    {
        // Runs for the tests that registered no Polish texts too. The registry and the chosen
        // language are shared by the whole process, so a Polish entry left here would change the
        // packaged codes the next test sees.
        Harrowby::ResourceRegistry::Unregister("translations/PL/language");
        Harrowby::ResourceRegistry::Unregister("translations/PL/autoTranslated");
        Harrowby::LanguageDictionary::ChooseLanguage("EN");
        SettingsFixture::TearDown();
    }

    // Goes the way a player does: panel first, 0.3 s (30 frames of 0.01 s) for it to appear, then
    // its language button. The assertion stops a test from reading slots of a list that never
    // opened.
    void OpenList()
    {
        SettingsPanelBehaviour::Open();
        Run(0.3);
        Tap("Shell/Popups/Settings/Window/Content/Language/Button");
        ASSERT_TRUE(Driver->IsActive("Shell/Popups/ChooseLanguagePopup/Window"));
    }

    bool Selected(int slot) const
    {
        return Driver->IsActive(std::string(LIST) + "Slot[" + std::to_string(slot) + "]/Selected");
    }
};

// A second packaged language, registered before the popups are built.
class TwoLanguagesTest : public LanguagePopupTest {
protected:
    // The base SetUp calls this before it loads the save and builds the popups. SETTINGS is only
    // in the main file and SOUND only in the extra one, so a test can tell which of the two was
    // loaded.
    void BeforeLoad() override
    {
        Harrowby::ResourceRegistry::Register("translations/PL/language",
            std::make_shared<Harrowby::TextAsset>("translations/PL/language", R"({"SETTINGS": "Ustawienia"})"));
        Harrowby::ResourceRegistry::Register("translations/PL/autoTranslated",
            std::make_shared<Harrowby::TextAsset>("translations/PL/autoTranslated", R"({"SOUND": "Dzwiek"})"));
    }
};

TEST_F(LanguagePopupTest, StoredCodesAreCheckedBeforeAnyPathIsMadeAndEnglishStandsIn)
{
    struct Case {
        const char* Stored;
        const char* Shown;
        int Warnings; // lines about the code
    };
    // An empty code means nothing was chosen, so it falls back to English silently. The last three
    // are malformed and cost one warning each, even the one that ends in a packaged code.
    const Case cases[] = {
        {"", "EN", 0},
        {"EN", "EN", 0},
        {"../x", "EN", 1},
        {"EN;rm", "EN", 1},
        {"translations/EN", "EN", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        ::Testing::LogCapture log;
        EXPECT_EQ(PackagedLanguages::Resolve(c.Stored), c.Shown);
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning), c.Warnings);
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << "no path was made of it";
    }
    // A known language without packaged texts: English, with one warning in the whole process.
    ::Testing::LogCapture log;
    EXPECT_EQ(PackagedLanguages::Resolve("FR"), "EN");
    EXPECT_EQ(PackagedLanguages::Resolve("FR"), "EN");
    // At most one, not exactly one: the warning comes once per process, so an earlier test may
    // have used it up and the count here is then 0.
    EXPECT_LE(log.CountContaining("are not packaged"), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    EXPECT_EQ(PackagedLanguages::Codes(), std::vector<std::string>{"EN"}) << "only English is packaged";
}

TEST_F(LanguagePopupTest, TheListSelectsTheShownLanguageAndStoresItAgain)
{
    struct Case {
        const char* Stored; // none: nothing stored
        const char* StoredAfter;
    };
    // Stored values are JSON text, so the inner quotes belong to them: the first case is a stored
    // empty string, not a missing key.
    for (const Case& c : {Case{"\"\"", "\"EN\""}, Case{"\"../x\"", "\"EN\""}, Case{"\"EN\"", "\"EN\""}}) {
        SCOPED_TRACE(c.Stored);
        Store->Set("player_chosen_language", c.Stored);
        OpenList();
        EXPECT_TRUE(Selected(0));
        EXPECT_EQ(Driver->PlainText(std::string(LIST) + "Slot[0]/Name"), "English");
        // No slot has been tapped yet, so opening the list is by itself enough to replace an empty
        // or malformed code with "EN".
        EXPECT_EQ(Stored("player_chosen_language"), c.StoredAfter);
        // Both popups are closed so that the next case opens them afresh and resolves its own
        // stored code.
        Tap("Shell/Popups/ChooseLanguagePopup/Window/Close");
        Tap("Shell/Popups/Settings/Window/Close");
    }
}

TEST_F(LanguagePopupTest, ClosingTheListGivesNoConsent)
{
    OpenList();
    // Taps the slot that is already selected, so the test covers choosing as well as closing
    // before it looks at the consent key.
    Tap(std::string(LIST) + "Slot[0]");
    Tap("Shell/Popups/ChooseLanguagePopup/Window/Close");
    EXPECT_FALSE(Driver->IsActive("Shell/Popups/ChooseLanguagePopup/Window"));
    EXPECT_EQ(Stored("is_gdpr_accepted"), "") << "consent comes only from accepting the privacy policy";
}

TEST_F(TwoLanguagesTest, ChoosingALanguageStoresLoadsAndRelabelsAndOnlyOthersMergeTheirExtraTexts)
{
    // The order matters: slot 0 is English and slot 1 is Polish in the taps below.
    ASSERT_EQ(PackagedLanguages::Codes(), (std::vector<std::string>{"EN", "PL"}));
    OpenList();
    EXPECT_TRUE(Selected(0));
    EXPECT_FALSE(Selected(1));
    Tap(std::string(LIST) + "Slot[1]");
    EXPECT_FALSE(Selected(0));
    EXPECT_TRUE(Selected(1));
    EXPECT_EQ(Stored("player_chosen_language"), "\"PL\"");
    EXPECT_EQ(Harrowby::LanguageDictionary::ChosenLanguageCode(), "PL");
    EXPECT_EQ(Harrowby::LanguageDictionary::Get("SOUND"), "Dzwiek") << "the extra file was merged";
    // The panel under the list shows the new language when it comes back.
    Tap("Shell/Popups/ChooseLanguagePopup/Window/Close");
    EXPECT_EQ(Driver->PlainText("Shell/Popups/Settings/Window/Title"), "Ustawienia");
    EXPECT_EQ(Driver->PlainText("Shell/Popups/Settings/Window/Content/Language/Button/Label"), "Polski");

    ::Testing::LogCapture log;
    // The capture begins after the Polish load, so a line naming the extra file could only come
    // from the switch back to English.
    Tap("Shell/Popups/Settings/Window/Content/Language/Button");
    Tap(std::string(LIST) + "Slot[0]");
    EXPECT_EQ(Stored("player_chosen_language"), "\"EN\"");
    // The English text also shows that the merged Polish entry did not survive the switch.
    EXPECT_EQ(Harrowby::LanguageDictionary::Get("SOUND"), "Sound") << "English merges nothing extra";
    EXPECT_FALSE(log.Contains("autoTranslated"));
}

} // namespace
} // namespace Velmora
