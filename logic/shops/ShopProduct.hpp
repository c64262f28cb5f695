#pragma once
// A store product of the game data ("ShopProducts") or of the server's product list: its time
// window, buy limit, unlock requirement and the rewards a purchase grants. Buying goes through the
// shop's single purchase gate (Shop::Buy).
#include <functional>
#include <memory>
#include <string>

#include "logic/items/Requirements.hpp"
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
    // The condition to show the product; none (as a record may say) counts as met.
    std::shared_ptr<Requirements> UnlockRequeirements = std::make_shared<Requirements>();
    std::shared_ptr<Reward> PaidProducts;
    std::shared_ptr<Reward> BonusProducts; // may be none

    HARROWBY_JSON_FIELDS(Id, FlashSaleIconId, GraphicId, ShopProductId, DeveloperProductName, IsPiggyBank, IsFeatured,
        FeatureSlot, IsLimited, BuyLimit, IsLimitedInTime, StartTimestamp, EndTimestamp, Duration, UnlockRequeirements,
        PaidProducts, BonusProducts);

    // StartTimestamp <= now <= EndTimestamp on the device clock, both ends inclusive.
    bool IsValidTime() const;
    // Inside its window (when it has one) and unlocked.
    bool IsAbleToBeShown() const;
    // The piggy bank product: whether the piggy bank holds a whole gem, nothing else. Others: not
    // over the buy limit, and able to be shown.
    bool IsAbleToBeBought() const;
    // Whole seconds to the window's end on the device clock; 0 without a window or once past.
    int TimeLeft() const;

    // Buys the product through Shop::Buy. `result` hears whether it was bought first; then a true
    // purchase is counted and PaidProducts and BonusProducts are granted (not marked claimed, so
    // the next purchase grants them again). A product that cannot be bought answers false at once
    // without reaching the store.
    void Buy(std::function<void(bool)> result);

    // Takes the store id, limits, window, picture and requirement of `model` and merges its rewards
    // (UpdateReward for each).
    void Update(const ShopProduct& model);
    void UpdatePaidProducts(const std::shared_ptr<Reward>& reward) { UpdateReward(PaidProducts, reward); }
    void UpdateBonusProducts(const std::shared_ptr<Reward>& reward) { UpdateReward(BonusProducts, reward); }
    // No own reward: takes `toUpdate`; both: the own reward takes its contents and stays the same
    // object; no `toUpdate`: the own reward is dropped.
    static void UpdateReward(std::shared_ptr<Reward>& own, const std::shared_ptr<Reward>& toUpdate);
};

} // namespace QuorlinLogic
