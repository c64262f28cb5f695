#pragma once
// The VIP settings, an editor-made asset the client holds. The logic reads it through
// ConfigAssets::VipConfig, none until the client registers one (then every rule that reads it
// acts as without the asset).
#include <memory>
#include <string>

#include "logic/items/RewardModel.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct VIPConfig {
    std::string VipPackageId; // store product id of the VIP package
    std::string VipPackageSpecialOffer; // store product id of the discounted renewal
    // Added to the experience modifier of a guild donation while the player is VIP.
    float DonateBoost = 0.2f;
    double Validity = 2592000; // one VIP period, seconds
    double DiscountPossibility = 259200; // the last part of a period in which the discount applies
    std::shared_ptr<RewardModel> EverydayReward;

    HARROWBY_JSON_FIELDS(
        VipPackageId, VipPackageSpecialOffer, DonateBoost, Validity, DiscountPossibility, EverydayReward);
};

// The client's editor-made configuration assets that the logic reads.
class ConfigAssets {
public:
    // Replaces the registered asset; none unregisters it.
    static void RegisterVipConfig(std::shared_ptr<const VIPConfig> config);
    static const VIPConfig* VipConfig();
};

} // namespace QuorlinLogic
