/*
 * Decides which languages can be shown and switches the dictionary to one. A language counts as
 * packaged when the dictionary knows its code and its text file is found. Resolve turns a stored
 * code into a usable one, falling back to the main language, and Choose loads the given code
 * without checking it, so resolve it first.
 */
#include "client/services/Language.hpp"

#include <atomic>
#include <utility>

#include "engine/resources/ResourceRegistry.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace Velmora {
namespace {

constexpr std::pair<std::string_view, std::string_view> NAMES[] = {{"EN", "English"}, {"FR", "Français"},
    {"GE", "Deutsch"}, {"IT", "Italiano"}, {"JP", "日本語"}, {"KR", "한국어"}, {"PL", "Polski"}, {"PR", "Português"},
    {"RU", "Русский"}, {"ES", "Español"}, {"ZH", "简体中文"}, {"ZH_TR", "繁體中文"}, {"HN", "हिन्दी"}};

// Shared by the whole process: the first language found without texts is logged, later ones are
// not.
std::atomic<bool> g_warnedMissingTexts{false};

} // namespace

bool PackagedLanguages::IsPackaged(std::string_view code)
{
    // Checked first, so an unknown code does not become part of a resource path.
    if (!Harrowby::LanguageDictionary::IsKnownLanguageCode(code))
        return false;
    const std::string path = "translations/" + std::string(code) + "/language";
    return Harrowby::ResourceRegistry::Contains(path) || Platform::Resources::LoadOptionalText(path).has_value();
}

std::vector<std::string> PackagedLanguages::Codes()
{
    std::vector<std::string> codes;
    for (const std::string& code : Harrowby::LanguageDictionary::KnownLanguageCodes())
        if (IsPackaged(code))
            codes.push_back(code);
    return codes;
}

std::string PackagedLanguages::Resolve(std::string_view stored)
{
    const std::string main = Harrowby::LanguageDictionary::GetMainLanguageCountryCode();
    // Unknown codes become the main language here (with the dictionary's warning).
    std::string code = Harrowby::LanguageDictionary::SanitizeLanguageCode(stored);
    // The main language is accepted without looking for its file, because it is itself the
    // fallback.
    if (code == main || IsPackaged(code))
        return code;
    // The exchange reads and sets the flag in one step, so two threads cannot both log.
    if (!g_warnedMissingTexts.exchange(true))
        Platform::LogSink::Write(
            Platform::LogLevel::Warning, "The texts of the language " + code + " are not packaged; English is shown");
    return main;
}

std::string PackagedLanguages::Name(std::string_view code)
{
    // The match is exact, case included: "PL" gives "Polski", while "pl" comes back unchanged.
    for (const auto& [known, name] : NAMES)
        if (known == code)
            return std::string(name);
    return std::string(code);
}

void PackagedLanguages::Choose(const std::string& code)
{
    // The language is chosen before its extra texts are merged in; for "PL" those come from
    // "translations/PL/autoTranslated".
    Harrowby::LanguageDictionary::ChooseLanguage(code);
    if (code == Harrowby::LanguageDictionary::GetMainLanguageCountryCode())
        return;
    // A language may come without automatic translations: only a packaged file is merged.
    const std::string extra = "translations/" + code + "/autoTranslated";
    if (Harrowby::ResourceRegistry::Contains(extra) || Platform::Resources::LoadOptionalText(extra).has_value())
        Harrowby::LanguageDictionary::AddAditionalTranslationLangFile(extra);
}

} // namespace Velmora
