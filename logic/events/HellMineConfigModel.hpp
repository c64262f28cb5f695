#pragma once
// The server configuration "HellMineConfig". Its fields come with the hell mine; until then the
// record is carried as the JSON the server sent.
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct HellMineConfigModel : Platform::Json::RawJson { };

} // namespace QuorlinLogic
