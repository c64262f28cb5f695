#pragma once
// The server configuration "GuildPartyConfig". Its fields come with the guild party; until then
// the record is carried as the JSON the server sent.
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct GuildPartyConfigModel : Platform::Json::RawJson { };

} // namespace QuorlinLogic
