#pragma once
// The guild craft log's format in the realtime database: under "CraftLogs/{event id}/{guild id}",
// one child per craft a member made (its key means nothing to the client), a JSON object with
// exactly these members. The client only reads the log.
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct GuildCraftEventLogLineModel {
    int I = 0; // template id of the crafted item
    std::string Id; // backend user id of the member who crafted
    double A = 0; // amount crafted
    double Ts = 0; // time of the craft, Unix seconds of the server; the children are ordered by it
    std::string N; // the member's nickname at the time

    HARROWBY_JSON_FIELDS(I, Id, A, Ts, N);
};

// The guild record's "GuildCraftEventSave" (GuildCraftEventSaveModel, logic/social/GuildModels.hpp)
// carries lines of this format; the client keeps them as the server sent them and does not read them.

} // namespace QuorlinLogic
