#pragma once
// A row of a player ranking; the JSON keys are the field names.
#include <string>

#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct UserScoreModel {
    std::string UserId;
    std::string NickName;
    int Avatar = 0;
    int Frame = 0;
    double Experience = 0;
    int Rank = 0; // place, 1 = first
    double Score = 0;
    double VipValidity = 0;
    double ExtraExperience = 0;

    HARROWBY_JSON_FIELDS(UserId, NickName, Avatar, Frame, Experience, Rank, Score, VipValidity, ExtraExperience);
};

} // namespace QuorlinLogic
