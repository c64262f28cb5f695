#pragma once
// The server configuration "SoulOfTheGodConfig" (built-in copy: the packaged "player/soul_config").
// Its fields come with the soul of the god; until then the record is carried as its JSON.
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct SoulOfTheGodConfigModel : Platform::Json::RawJson { };

} // namespace QuorlinLogic
