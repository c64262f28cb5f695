#pragma once
// A guild's join settings. Requests carry them as compact JSON with exactly these two members in
// this order: {"IsFreeToJoin":true,"MinLevel":5}.
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct GuildSettingsModel {
    bool IsFreeToJoin = false; // players join without applying
    int MinLevel = 0; // the player level needed to apply

    HARROWBY_JSON_FIELDS(IsFreeToJoin, MinLevel);
};

} // namespace QuorlinLogic
