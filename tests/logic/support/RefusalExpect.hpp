#pragma once
// A refusal as the recorded alerts of LogicFacadeFixture hold it once shown: "KEY",
// "KEY:first argument", "!text", or nothing for a refusal without an alert. The refusal tests ask
// a query, then run the operation and compare what it showed with this.
#include <string>
#include <vector>

#include "logic/core/Refusal.hpp"

namespace QuorlinLogic::Testing {

inline std::vector<std::string> AsShown(const Refused& refusal)
{
    if (!refusal || !refusal->HasAlert())
        return {};
    if (refusal->IsUntranslated)
        return {"!" + refusal->AlertKey};
    return {refusal->Arguments.empty() ? refusal->AlertKey : refusal->AlertKey + ":" + refusal->Arguments.front()};
}

} // namespace QuorlinLogic::Testing
