#pragma once
// An engine chat record: its id, the number of its last message and the messages.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/ChatMessageModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace Harrowby {

struct ChatModel {
    std::uint64_t LastMessage = 0;
    std::string ChatId;
    std::vector<ChatMessageModel> Messages;

    HARROWBY_JSON_FIELDS(LastMessage, ChatId, Messages);
};

} // namespace Harrowby
