#include "logic/social/Users.hpp"

#include <memory>

#include "logic/backend/RequestCatalogue.hpp"
#include "logic/backend/RequestResponse.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/items/ReedemCode.hpp"

namespace QuorlinLogic {

std::size_t Users::Utf16Length(const std::string& text)
{
    std::size_t units = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 1;
        if (lead >= 0xF0 && lead <= 0xF4)
            length = 4;
        else if (lead >= 0xE0)
            length = lead <= 0xEF ? 3 : 1;
        else if (lead >= 0xC2)
            length = 2;
        bool valid = length > 1 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k)
            valid = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        if (!valid) {
            ++units;
            ++i;
            continue;
        }
        units += length == 4 ? 2 : 1; // beyond the basic plane: a surrogate pair
        i += length;
    }
    return units;
}

void Users::RedeemCoupon(const std::string& coupon)
{
    if (Utf16Length(coupon) != COUPON_LENGTH) {
        AlertManager::Show("WRONG_COUPON_CHARACTERS_COUNT", {std::to_string(COUPON_LENGTH)});
        return;
    }
    InputBlocker::Block();
    auto request = std::make_shared<GetCouponRequest>(coupon, [](const RequestResponse* response) {
        InputBlocker::Unblock();
        if (!response || !response->IsOk()) {
            if (response)
                Request::ClaimEnvelopeReward(*response);
            AlertManager::Show("WE_CANT_CONNECT_TO_SERVER");
            return;
        }
        const ReedemCode code = response->GetData<ReedemCode>().value_or(ReedemCode{"wrong", std::nullopt, 0});
        const RedeemCodeStatus status = code.GetStatus();
        std::shared_ptr<Reward> reward = status == RedeemCodeStatus::Ok ? code.GetReward() : nullptr;
        // One reward, granted once: the data's, else the envelope's.
        if (reward)
            reward->Claim(false, 1, false);
        else
            Request::ClaimEnvelopeReward(*response);
        if (status == RedeemCodeStatus::Claimed) {
            AlertManager::Show("CLAIMED_COUPON_CODE");
            return;
        }
        if (reward)
            return;
        AlertManager::Show("WRONG_COUPON_CODE");
    });
    request->Send();
}

} // namespace QuorlinLogic
