#pragma once
// One message of an engine chat record.
#include <cstdint>
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace Harrowby {

struct ChatMessageModel {
    std::uint64_t Number = 0;
    // Unix seconds.
    double Timestamp = 0;
    std::string Name;
    std::string Message;
    std::string UserId;

    HARROWBY_JSON_FIELDS(Number, Timestamp, Name, Message, UserId);
};

} // namespace Harrowby
