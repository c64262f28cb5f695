#pragma once
// The client's texts for the logic. Until the translation dictionaries are loaded, a key reads as
// itself with its parameters appended, so messages stay legible and nothing is lost.
#include "logic/core/ILanguage.hpp"

namespace Velmora {

class Language : public QuorlinLogic::ILanguage {
public:
    std::string Get(const std::string& tag, const std::vector<std::string>& parameters = {}) override
    {
        std::string text = tag;
        for (const auto& parameter : parameters)
            text.append(" ").append(parameter);
        return text;
    }
};

} // namespace Velmora
