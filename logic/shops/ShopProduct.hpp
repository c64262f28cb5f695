#pragma once
// A store product of the game data ("ShopProducts") or of the server's product list. Buying goes
// through the shop's single purchase gate (Shop::Buy).
//
// The unlock requirement, and the claiming of the granted rewards after a purchase, come with the
// requirements and rewards features; until then every product counts as unlocked and a purchase
// only counts itself in the player record.
#include <functional>
#include <memory>
#include <string>

#include "logic/items/Reward.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

class ShopProduct {
public:
    int Id = 0; // unique across local and server products
    int FlashSaleIconId = 0;
    int GraphicId = 0;
    std::string ShopProductId; // the store's product id
    std::string DeveloperProductName;
    bool IsPiggyBank = false; // the product breaks the piggy bank
    bool IsFeatured = false;
    int FeatureSlot = 0;
    bool IsLimited = false;
    int BuyLimit = 0;
    bool IsLimitedInTime = false;
    double StartTimestamp = 0; // device clock seconds
    double EndTimestamp = 0;
    double Duration = 0;
    std::shared_ptr<Reward> PaidProducts;
    std::shared_ptr<Reward> BonusProducts; // may be none

    HARROWBY_JSON_FIELDS(Id, FlashSaleIconId, GraphicId, ShopProductId, DeveloperProductName, IsPiggyBank, IsFeatured,
        FeatureSlot, IsLimited, BuyLimit, IsLimitedInTime, StartTimestamp, EndTimestamp, Duration, PaidProducts,
        BonusProducts);

    // StartTimestamp <= now <= EndTimestamp on the device clock.
    bool IsValidTime() const;
    bool IsAbleToBeShown() const;
    // The piggy bank product: whether the piggy bank holds a whole gem. Others: not over the buy
    // limit, and able to be shown.
    bool IsAbleToBeBought() const;
    // Buys the product through Shop::Buy; `result` is called once with whether it was bought. A
    // product that cannot be bought answers false at once.
    void Buy(std::function<void(bool)> result);
};

} // namespace QuorlinLogic
