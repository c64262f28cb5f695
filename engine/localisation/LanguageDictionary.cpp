/*
 * Turns translation keys into texts by searching two dictionaries, first the chosen language's and
 * then the main one. Both sit in one process-wide state, together with the device sources and the
 * marker replacer. The first lookup loads the main dictionary, while ChooseLanguage fills the
 * chosen one and announces the change. A translation file passes from the resource loader through
 * the deserializer and is then registered as a whole dictionary or merged into one that exists.
 * The Get with parameters adds marker replacement and placeholder formatting to the plain lookup.
 */
#include "engine/localisation/LanguageDictionary.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/IJsonSerializer.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/core/Log.hpp"
#include "engine/localisation/CompositeFormat.hpp"
#include "engine/resources/ResourceLoader.hpp"

namespace Harrowby {
namespace {

constexpr const char* CANNOT_LOAD = "Cannot load correct translation file";

// The locale of the process, as the desktop's stand-in for the device locale: the first of
// LC_ALL, LC_MESSAGES and LANG that is set, without its encoding ("hi_IN.UTF-8" gives "hi_IN").
std::optional<std::string> ProcessLocale()
{
    // The first variable that is set decides alone. With LC_ALL=C and LANG=fr_FR the answer is
    // none, because "C" ends the search instead of passing on to LANG.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value)
            continue;
        std::string locale(value);
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale.empty() || locale == "C" || locale == "POSIX")
            return std::nullopt;
        return locale;
    }
    return std::nullopt;
}

// Changes only the ASCII capitals, so the result does not depend on the C locale, and the bytes of
// multi-byte characters stay as they are.
std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}

// Takes the part before the first "_" or "-" as the language, so "pt_BR" is looked up as "pt". No
// locale gives Unknown and a language outside the table gives Other; GetDefaultSystemLanguage
// handles both in its default branch.
SystemLanguage ProcessSystemLanguage()
{
    auto locale = ProcessLocale();
    if (!locale)
        return SystemLanguage::Unknown;
    std::string name = Lower(*locale);
    std::string language = name.substr(0, name.find_first_of("_-"));
    // Chinese needs more than the language part, since script and region select the variant:
    // "zh_TW" is Traditional, "zh_CN" is Simplified, and a bare "zh" stays Chinese.
    if (language == "zh") {
        if (name.find("hant") != std::string::npos || name.find("_tw") != std::string::npos
            || name.find("_hk") != std::string::npos || name.find("_mo") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        if (name.find("hans") != std::string::npos || name.find("_cn") != std::string::npos
            || name.find("_sg") != std::string::npos)
            return SystemLanguage::ChineseSimplified;
        return SystemLanguage::Chinese;
    }
    static const std::unordered_map<std::string, SystemLanguage> languages = {
        {"en", SystemLanguage::English},
        {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
        {"it", SystemLanguage::Italian},
        {"ja", SystemLanguage::Japanese},
        {"ko", SystemLanguage::Korean},
        {"pl", SystemLanguage::Polish},
        {"pt", SystemLanguage::Portuguese},
        {"ru", SystemLanguage::Russian},
        {"es", SystemLanguage::Spanish},
    };
    auto found = languages.find(language);
    return found != languages.end() ? found->second : SystemLanguage::Other;
}

std::string LanguageFilePath(const std::string& code)
{
    std::string path = LanguageDictionary::LanguagePath;
    // The 3 is the length of "{0}", so "FR" gives "translations/FR/language". LanguagePath must
    // keep that marker: without it find returns npos and replace throws.
    path.replace(path.find("{0}"), 3, code);
    return path;
}

const IJsonSerializer& Serializer()
{
    // The game master's serializer when there is one; the library's own before it exists.
    static const JsonSerializer fallback;
    // Asked on each call rather than remembered, so a serializer that the game master gains later
    // is picked up.
    if (GameMaster::IsInitialized()) {
        if (const IJsonSerializer* serializer = GameMaster::Serializer())
            return *serializer;
    }
    return fallback;
}

} // namespace

// The state behind the static methods. An absent dictionary differs from an empty one: merging
// needs a dictionary that is present, even if it has no entries.
struct LanguageDictionary::State {
    // Says that loading was attempted, not that it succeeded; LanguageDictionary can still be
    // empty of a value.
    bool IsInitialized = false;
    std::optional<Dictionary> LanguageDictionary;
    std::optional<Dictionary> ChosenLanguage;
    // Set by ChooseLanguage after the dictionary is registered, and holds the sanitised code, not
    // the one asked for.
    std::optional<std::string> ChosenCode;
    ReplaceInGameMarkers ReplaceMarkersFunc;
    SystemLanguageSource SystemLanguage;
    LocaleSource Locale;
};

LanguageDictionary::State& LanguageDictionary::Instance()
{
    // Built on first use, so callers that run during static initialisation also find a constructed
    // state.
    static State state;
    return state;
}

const std::vector<std::string>& LanguageDictionary::KnownLanguageCodes()
{
    static const std::vector<std::string> codes
        = {"EN", "FR", "GE", "IT", "JP", "KR", "PL", "PR", "RU", "ES", "ZH", "ZH_TR", "HN"};
    return codes;
}

bool LanguageDictionary::IsKnownLanguageCode(std::string_view code)
{
    const auto& codes = KnownLanguageCodes();
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The match is exact and case-sensitive: "FR" passes, while "fr" is unknown and becomes "EN".
std::string LanguageDictionary::SanitizeLanguageCode(std::string_view code)
{
    if (code.empty())
        return GetMainLanguageCountryCode();
    if (IsKnownLanguageCode(code))
        return std::string(code);
    // Only printable characters of a short code reach the log; the rest is not worth showing.
    std::string shown;
    // Control characters and bytes outside ASCII become "?", so a code with a line break cannot
    // split the log line.
    for (char c : code.substr(0, 16))
        shown.push_back(c >= 0x20 && c < 0x7f ? c : '?');
    Log::Warning("Unknown language code '" + shown + "'; using " + GetMainLanguageCountryCode());
    return GetMainLanguageCountryCode();
}

void LanguageDictionary::SetSystemLanguageSource(SystemLanguageSource source)
{
    Instance().SystemLanguage = std::move(source);
}

void LanguageDictionary::SetLocaleSource(LocaleSource source)
{
    Instance().Locale = std::move(source);
}

std::optional<std::string> LanguageDictionary::GetLanguage()
{
    try {
        // An installed source replaces the process locale completely. When it answers none, the
        // environment is not consulted.
        auto locale = Instance().Locale ? Instance().Locale() : ProcessLocale();
        if (locale && locale->empty())
            return std::nullopt;
        return locale;
    } catch (...) {
        // The source is a function supplied from outside and may throw; a failure counts as no
        // locale.
        return std::nullopt;
    }
}

// Maps the system language to a translation code. A language without its own case falls through to
// the locale name, which is how Hindi is recognised.
std::string LanguageDictionary::GetDefaultSystemLanguage()
{
    SystemLanguage language = SystemLanguage::Unknown;
    try {
        language = Instance().SystemLanguage ? Instance().SystemLanguage() : ProcessSystemLanguage();
    } catch (...) {
        language = SystemLanguage::Unknown;
    }
    switch (language) {
    case SystemLanguage::French:
        return "FR";
    case SystemLanguage::German:
        return "GE";
    case SystemLanguage::Italian:
        return "IT";
    case SystemLanguage::Japanese:
        return "JP";
    case SystemLanguage::Korean:
        return "KR";
    case SystemLanguage::Polish:
        return "PL";
    case SystemLanguage::Portuguese:
        return "PR";
    case SystemLanguage::Russian:
        return "RU";
    case SystemLanguage::Spanish:
        return "ES";
    case SystemLanguage::ChineseSimplified:
        return "ZH";
    case SystemLanguage::ChineseTraditional:
        return "ZH_TR";
    default:
        break;
    }
    auto locale = GetLanguage();
    // Searching backwards from position 0 can only match at the start, so this is a prefix test:
    // "hi_IN" fits.
    if (locale && locale->rfind("hi", 0) == 0)
        return "HN";
    return GetMainLanguageCountryCode();
}

void LanguageDictionary::Initialize()
{
    State& state = Instance();
    if (state.IsInitialized)
        return;
    // Set before loading so that a failed attempt counts too. Otherwise each later lookup would
    // try the file again and log the same error.
    state.IsInitialized = true;
    auto resource = LoadLanguage(GetMainLanguageCountryCode());
    if (!resource) {
        Log::Error(CANNOT_LOAD);
        return;
    }
    if (auto dictionary = DeserializeAsset(resource))
        RegisterDictionary(*dictionary);
}

bool LanguageDictionary::IsInitialized()
{
    return Instance().IsInitialized;
}

void LanguageDictionary::ChooseLanguage(const std::string& code)
{
    State& state = Instance();
    // The old choice is dropped before anything can fail, so a missing or unreadable file leaves
    // neither a dictionary nor a code from the previous language.
    state.ChosenLanguage.reset();
    state.ChosenCode.reset();
    // Sanitised here although LoadLanguage does it as well, because ChosenCode must name the
    // language really loaded: an unknown code is stored as "EN".
    std::string sanitized = SanitizeLanguageCode(code);
    auto resource = LoadLanguage(sanitized);
    if (!resource) {
        Log::Error(CANNOT_LOAD);
        return;
    }
    auto dictionary = DeserializeAsset(resource);
    if (!dictionary)
        return;
    RegisterChosenLanguage(*dictionary);
    state.ChosenCode = sanitized;
    // Raised last, so listeners that read their texts again already get the new dictionary and
    // code. Without a game master the language changes silently.
    if (GameMaster::IsInitialized()) {
        if (auto* events = GameMaster::EventManager())
            events->RaiseTranslationChanged();
    }
}

std::optional<std::string> LanguageDictionary::ChosenLanguageCode()
{
    return Instance().ChosenCode;
}

// Both Get overloads come through here. The main dictionary is loaded on demand, and an empty key
// matches nothing. A key present with an empty text counts as found, so the chosen language's
// empty text is returned and English is not tried.
std::string LanguageDictionary::LookUp(const std::string& key)
{
    State& state = Instance();
    if (!state.IsInitialized)
        Initialize();
    if (!key.empty()) {
        if (state.ChosenLanguage) {
            auto found = state.ChosenLanguage->find(key);
            if (found != state.ChosenLanguage->end())
                return found->second;
        }
        if (state.LanguageDictionary) {
            auto found = state.LanguageDictionary->find(key);
            if (found != state.LanguageDictionary->end())
                return found->second;
        }
    }
    Log::Warning("Language dictionary doesn't contains key: " + key);
    return MISSING_TEXT;
}

std::string LanguageDictionary::Get(const std::string& key)
{
    return LookUp(key);
}

std::string LanguageDictionary::Get(const std::string& key, const std::vector<std::string>& parameters)
{
    std::string text = LookUp(key);
    // Works on a copy of the function, so a replacer that calls SetMarkerReplacer or Reset does
    // not destroy itself while running.
    if (ReplaceInGameMarkers replacer = Instance().ReplaceMarkersFunc) {
        try {
            // Assigned only when the replacer returns, so after an exception the text is still the
            // looked-up one and goes on to formatting. Placeholders that the replacer inserts are
            // formatted too.
            text = replacer(text);
        } catch (const std::exception& error) {
            Log::Error("Replacing the markers of the translation of " + key + " failed: " + error.what());
        } catch (...) {
            Log::Error("Replacing the markers of the translation of " + key + " failed");
        }
    }
    std::string error;
    auto formatted = CompositeFormat::Format(text, parameters, &error);
    if (!formatted) {
        Log::Error("The translation of " + key + " cannot be formatted (" + error + "); it is shown unformatted");
        return text;
    }
    return std::move(*formatted);
}

// Before the first load this can answer false for a key that Get would find, since Get initialises
// and this does not.
bool LanguageDictionary::Contains(const std::string& key)
{
    const State& state = Instance();
    return (state.ChosenLanguage && state.ChosenLanguage->contains(key))
        || (state.LanguageDictionary && state.LanguageDictionary->contains(key));
}

void LanguageDictionary::AddAdditionalMainBaseLangFile(const std::string& path)
{
    AddAditionalLangFile(path, MergeTarget::Main);
}

void LanguageDictionary::AddAditionalTranslationLangFile(const std::string& path)
{
    AddAditionalLangFile(path, MergeTarget::Chosen);
}

void LanguageDictionary::AddAditionalLangFile(const std::string& path, MergeTarget target)
{
    // Must come before the merge: there would be no main dictionary to merge into, and a later
    // first load would replace the merged entries.
    Initialize();
    auto resource = LoadLanguage("", path);
    if (!resource) {
        Log::Error("Can't add additionl translation because the path is incorrect: " + path);
        return;
    }
    auto failed = [&path](const std::string& failure) {
        Log::Error("There was exception during addition of the additional language file: " + path + " \r\n " + failure);
    };
    auto dictionary = DeserializeAsset(resource);
    if (!dictionary) {
        failed("the file is not a dictionary of translation keys");
        return;
    }
    State& state = Instance();
    // A reference into the state, so the merge below changes the live dictionary. Entries merged
    // into the chosen dictionary are lost at the next ChooseLanguage.
    std::optional<Dictionary>& into = target == MergeTarget::Main ? state.LanguageDictionary : state.ChosenLanguage;
    if (!into) {
        failed(target == MergeTarget::Main ? "there is no main dictionary" : "there is no chosen language dictionary");
        return;
    }
    for (auto& [key, text] : *dictionary)
        (*into)[key] = std::move(text);
}

std::shared_ptr<TextAsset> LanguageDictionary::LoadLanguage(const std::string& name, const std::string& forcedPath)
{
    // A forced path is used as given, without the check of language codes. With both arguments
    // empty the main language file is loaded.
    const std::string path = forcedPath.empty() ? LanguageFilePath(SanitizeLanguageCode(name)) : forcedPath;
    return ResourceLoader::Load<TextAsset>(path);
}

std::optional<LanguageDictionary::Dictionary> LanguageDictionary::DeserializeAsset(
    const std::shared_ptr<TextAsset>& resource)
{
    // Answers none without logging, as the callers report a missing resource with their own
    // message.
    if (!resource)
        return std::nullopt;
    Dictionary dictionary;
    if (!Serializer().TryDeserialize(resource->Text(), dictionary)) {
        Log::Error("Cannot deserialize dictionary of translation keys");
        return std::nullopt;
    }
    return dictionary;
}

// Replaces the whole dictionary, merged entries included, and leaves IsInitialized alone. If it is
// called before Initialize, a successful load there overwrites what was registered.
void LanguageDictionary::RegisterDictionary(const Dictionary& dictionary)
{
    Instance().LanguageDictionary = dictionary;
}

// Sets the dictionary alone. The code and the change event belong to ChooseLanguage, so after a
// direct call ChosenLanguageCode does not follow.
void LanguageDictionary::RegisterChosenLanguage(const Dictionary& dictionary)
{
    Instance().ChosenLanguage = dictionary;
}

void LanguageDictionary::SetMarkerReplacer(ReplaceInGameMarkers function)
{
    Instance().ReplaceMarkersFunc = std::move(function);
}

void LanguageDictionary::Reset()
{
    State& state = Instance();
    // Clearing the flag makes the next lookup load the main dictionary again; the player's
    // language has to be chosen anew.
    state.IsInitialized = false;
    state.LanguageDictionary.reset();
    state.ChosenLanguage.reset();
    state.ChosenCode.reset();
    state.ReplaceMarkersFunc = nullptr;
}

} // namespace Harrowby
