#pragma once
// The server's answer to a coupon (the data of the coupon request). The JSON keys are the field
// names.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "logic/items/RedeemCodeStatus.hpp"
#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct ReedemCode {
    std::string Status;
    std::optional<std::map<int, double>> Reward; // template id to amount; none when the code gives nothing
    int Id = 0;

    HARROWBY_JSON_FIELDS(Status, Reward, Id);

    // "ok", "wrong" and "claimed" exactly (case-sensitive); any other text is Wrong.
    RedeemCodeStatus GetStatus() const
    {
        if (Status == "ok")
            return RedeemCodeStatus::Ok;
        if (Status == "claimed")
            return RedeemCodeStatus::Claimed;
        return RedeemCodeStatus::Wrong;
    }

    // A new reward over the code's items; none when the answer has no reward.
    std::shared_ptr<QuorlinLogic::Reward> GetReward() const
    {
        if (!Reward)
            return nullptr;
        auto reward = std::make_shared<QuorlinLogic::Reward>();
        reward->ItemIdsAmount = *Reward;
        return reward;
    }
};

} // namespace QuorlinLogic
