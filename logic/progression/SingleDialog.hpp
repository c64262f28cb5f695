#pragma once
// One dialog of a non-player character, carried by OnDialogReceived to the NPC panel: the keys are
// shown one after the other, as written when Untranslated is set.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class SingleDialog {
public:
    std::int32_t NpcId = 0;
    std::vector<std::string> DialogTags;
    bool Untranslated = false;

    HARROWBY_JSON_FIELDS(NpcId, DialogTags, Untranslated);
};

} // namespace QuorlinLogic
