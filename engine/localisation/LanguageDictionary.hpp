#pragma once
// The translation lookup of the game: the main dictionary (English) and the dictionary of the
// language the player chose, both process-wide. A key is looked up in the chosen dictionary, then
// in English; a key in neither reads as "###" (with a warning).
//
// Translation files are flat JSON objects of upper-case keys to texts, at the resource path
// "translations/{code}/language"; texts may hold composite placeholders ({0}, {1}, ...). Further
// files of the same form can be merged into either dictionary, later files winning.
//
// Only the known language codes reach a resource path; any other code (an old or tampered stored
// setting) reads as "EN". A text whose placeholders do not fit the given arguments is logged and
// shown unformatted. Nothing here throws. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/localisation/SystemLanguage.hpp"
#include "engine/resources/TextAsset.hpp"

namespace Harrowby {

class LanguageDictionary {
public:
    using Dictionary = std::unordered_map<std::string, std::string>;
    // Replaces in-game markers of a translated text before it is formatted.
    using ReplaceInGameMarkers = std::function<std::string(const std::string&)>;
    using SystemLanguageSource = std::function<SystemLanguage()>;
    // The device's locale name (such as "hi_IN"), or none.
    using LocaleSource = std::function<std::optional<std::string>()>;
    enum class MergeTarget { Main, Chosen };

    static constexpr const char* LanguagePath = "translations/{0}/language";
    static constexpr const char* MISSING_TEXT = "###";

    // "EN", "FR", "GE", "IT", "JP", "KR", "PL", "PR", "RU", "ES", "ZH", "ZH_TR", "HN".
    static const std::vector<std::string>& KnownLanguageCodes();
    static bool IsKnownLanguageCode(std::string_view code);
    // The code itself when it is known, "EN" for an empty code, and "EN" (with a warning) otherwise.
    static std::string SanitizeLanguageCode(std::string_view code);

    // The code that fits the device's system language; a language outside the table asks
    // GetLanguage(): a locale starting with "hi" gives "HN", anything else "EN".
    static std::string GetDefaultSystemLanguage();
    // The device's locale name, or none when it cannot be read.
    static std::optional<std::string> GetLanguage();
    // Sources of the two device queries; an empty function restores the reading of the process
    // locale (LC_ALL, LC_MESSAGES, LANG).
    static void SetSystemLanguageSource(SystemLanguageSource source);
    static void SetLocaleSource(LocaleSource source);

    // Loads the main dictionary once (a failed load is not retried).
    static void Initialize();
    static bool IsInitialized();
    // Loads the chosen language's dictionary and raises OnTranslationChanged. When its file is
    // missing, no chosen dictionary remains (lookups read English) and no event is raised.
    static void ChooseLanguage(const std::string& code);
    // The code of the chosen dictionary, or none when there is none.
    static std::optional<std::string> ChosenLanguageCode();

    static std::string Get(const std::string& key);
    // The translation, passed through the marker replacer (when set) and formatted with the
    // parameters; a text that does not format is logged and answered unformatted.
    static std::string Get(const std::string& key, const std::vector<std::string>& parameters);
    // Whether the chosen or the main dictionary holds the key (no warning, no loading).
    static bool Contains(const std::string& key);
    static std::string GetMainLanguageCountryCode() { return "EN"; }

    static void AddAdditionalMainBaseLangFile(const std::string& path);
    static void AddAditionalTranslationLangFile(const std::string& path);
    // Merges the file at exactly that resource path into the target; existing keys get the new text.
    static void AddAditionalLangFile(const std::string& path, MergeTarget target);

    // The file at forcedPath when it is not empty, else the language file of the (sanitised) name.
    static std::shared_ptr<TextAsset> LoadLanguage(const std::string& name, const std::string& forcedPath = "");
    // The dictionary of a translation file, or none (after an error line) when it does not parse.
    static std::optional<Dictionary> DeserializeAsset(const std::shared_ptr<TextAsset>& resource);
    static void RegisterDictionary(const Dictionary& dictionary);
    static void RegisterChosenLanguage(const Dictionary& dictionary);
    static void SetMarkerReplacer(ReplaceInGameMarkers function);

    // Drops both dictionaries, the marker replacer and the initialised flag; used when a host
    // shuts down and by tests. The device sources are kept.
    static void Reset();

private:
    struct State;
    static State& Instance();
    static std::string LookUp(const std::string& key);
};

} // namespace Harrowby
