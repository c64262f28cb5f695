#pragma once
// One chat message as the realtime database stores it (members matched by name).
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class ChatMessageModel {
public:
    enum class SenderType { Unknown = 0, Officer = 1, Leader = 2 };

    std::string UserId;
    int Avatar = 0;
    int Frame = 0;
    std::string Nick;
    // Milliseconds since the Unix epoch (the database's own clock).
    double Ts = 0;
    std::string Msg;
    SenderType Tp = SenderType::Unknown;

    double GetTimestampInSeconds() const { return Ts / 1000.0; }

    HARROWBY_JSON_FIELDS(UserId, Avatar, Frame, Nick, Ts, Msg, Tp);
};

} // namespace QuorlinLogic
