#pragma once
// Another player's public record as the server sends it; the JSON keys are the field names.
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct SafeUserModel {
    std::string UserId;
    int Avatar = 0;
    int Frame = 0;
    std::string NickName;
    std::string Stats; // JSON statistics
    std::string YesterdayStats;
    double LastActive = 0; // server time of the last activity
    double CreatedAt = 0;
    std::string GuildId;
    double Experience = 0;
    double DonatedExp = 0;
    double VipValidity = 0;
    int MineFloor = 0;
    std::optional<std::vector<int>> Enhances;
    double ExtraExperience = 0;

    HARROWBY_JSON_FIELDS(UserId, Avatar, Frame, NickName, Stats, YesterdayStats, LastActive, CreatedAt, GuildId,
        Experience, DonatedExp, VipValidity, MineFloor, Enhances, ExtraExperience);
};

} // namespace QuorlinLogic
