#pragma once
// The client's texts for the logic: the language dictionary's text of the key, formatted with the
// parameters.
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

} // namespace Velmora
