#pragma once
// The server's record of the logged-in user: the values the logic reads of it. The backend feature
// completes the record.
#include <memory>
#include <string>

#include "engine/data/InventoryModel.hpp"
#include "logic/core/NetworkSave.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct UserModel {
    std::string UserId;
    std::string NickName;
    int Avatar = 0; // 0 when none
    int Frame = 0; // 0 when none
    double VipValidity = 0; // server time until which VIP holds
    std::shared_ptr<QuorlinLogic::NetworkSave> NetworkSave;
    std::shared_ptr<Harrowby::InventoryModel> Inventory; // the server inventory (event tokens, action items)

    HARROWBY_JSON_FIELDS(UserId, NickName, Avatar, Frame, VipValidity, NetworkSave, Inventory);
};

} // namespace QuorlinLogic
