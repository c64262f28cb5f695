#pragma once
// The client's texts for the logic: the language dictionary's text of the key, formatted with the
// parameters.
//
// PackagedLanguages: the languages the player may choose, those whose texts are packaged with the
// client. A stored choice is checked against the known codes before any resource path is made
// from it; a known code whose texts are not packaged falls back to English with one warning.
#include <string>
#include <string_view>
#include <vector>

#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/ILanguage.hpp"

namespace Velmora {

class Language : public QuorlinLogic::ILanguage {
public:
    std::string Get(const std::string& tag, const std::vector<std::string>& parameters = {}) override
    {
        return Harrowby::LanguageDictionary::Get(tag, parameters);
    }
};

class PackagedLanguages {
public:
    // The known codes whose "translations/{code}/language" is packaged, in the known codes' order.
    static std::vector<std::string> Codes();
    static bool IsPackaged(std::string_view code);
    // The language to show for a stored choice: the code when it is known and packaged; "EN" for an
    // empty text, an unknown code (a warning) or a code without texts (one warning per process).
    static std::string Resolve(std::string_view stored);
    // The language's own name ("English", "Deutsch"), the code itself for a code without one.
    static std::string Name(std::string_view code);
    // Loads the language (merging its automatic translations for any but the main one).
    static void Choose(const std::string& code);
};

} // namespace Velmora
