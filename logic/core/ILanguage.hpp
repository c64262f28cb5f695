#pragma once
#include <string>
#include <vector>

namespace QuorlinLogic {

// Localised texts: the text of an upper-case key formatted with the parameters.
class ILanguage {
public:
    virtual ~ILanguage() = default;
    virtual std::string Get(const std::string& tag, const std::vector<std::string>& parameters = {}) = 0;
};

} // namespace QuorlinLogic
