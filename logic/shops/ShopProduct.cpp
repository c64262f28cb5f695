/*
 * Decides from the device clock, the buy limit and the unlock requirement whether a product can be
 * shown or bought, and grants its rewards after a purchase. Buy checks first, then leaves the rest
 * to a completion that the shop gate runs. Update merges a newer model into the existing object,
 * so holders of the product see the new values.
 */
#include "logic/shops/ShopProduct.hpp"

#include <cmath>
#include <memory>
#include <string>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/core/Timer.hpp"
#include "logic/shops/Shop.hpp"

namespace QuorlinLogic {

bool ShopProduct::IsValidTime() const
{
    const double now = Timer::Timestamp();
    return StartTimestamp <= now && now <= EndTimestamp;
}

bool ShopProduct::IsAbleToBeShown() const
{
    if (IsLimitedInTime && !IsValidTime())
        return false;
    return !UnlockRequeirements || UnlockRequeirements->IsUnlocked();
}

bool ShopProduct::IsAbleToBeBought() const
{
    Player* player = GameManager::Player();
    // Returns before the limit and window checks, so neither applies to the piggy bank.
    if (IsPiggyBank)
        return player && player->GetPiggyBankValue() > 0;
    // With a BuyLimit of 3, a count of 2 still passes and a count of 3 is refused. Without a
    // player there is no count, and the limit is not applied.
    if (IsLimited && player && player->CountOfBoughtProducts(Id) >= BuyLimit)
        return false;
    return IsAbleToBeShown();
}

int ShopProduct::TimeLeft() const
{
    if (!IsLimitedInTime)
        return 0;
    const double left = EndTimestamp - Timer::Timestamp();
    // Written as a negation so that a NaN also gives 0.
    if (!(left > 0))
        return 0;
    // The cap keeps the conversion to int defined for a window that ends very far away. Fractions
    // are cut: 59.9 gives 59, and 0.4 gives 0 although the window is still open.
    return left >= 2147483647.0 ? 2147483647 : static_cast<int>(std::trunc(left));
}

void ShopProduct::Buy(std::function<void(bool)> result)
{
    if (!result) {
        LogicLog::Error("Given result action is null");
        return;
    }
    if (!IsAbleToBeBought()) {
        result(false);
        return;
    }
    // The payload carries the catalogue id, while the store itself is given ShopProductId.
    const std::string payload = Shop::Payload(Id);
    const int id = Id;
    // The rewards are read when the answer comes: an Update in between merges into the same
    // objects, and a product dropped from the catalogue still pays what was bought.
    std::shared_ptr<Reward> paid = PaidProducts;
    std::shared_ptr<Reward> bonus = BonusProducts;
    GameManager::Shop().Buy(
        ShopProductId,
        [id, paid, bonus, result = std::move(result)](bool bought) {
            result(bought);
            if (!bought)
                return;
            if (Player* player = GameManager::Player())
                player->IncrementBoughtProducts(id);
            if (paid)
                paid->Claim(true, 1, false);
            if (bonus)
                bonus->Claim(true, 1, false);
        },
        payload);
}

// Id, the piggy bank flag and the feature fields keep their own values.
void ShopProduct::Update(const ShopProduct& model)
{
    ShopProductId = model.ShopProductId;
    IsLimited = model.IsLimited;
    IsLimitedInTime = model.IsLimitedInTime;
    BuyLimit = model.BuyLimit;
    StartTimestamp = model.StartTimestamp;
    EndTimestamp = model.EndTimestamp;
    GraphicId = model.GraphicId;
    UnlockRequeirements = model.UnlockRequeirements;
    UpdatePaidProducts(model.PaidProducts);
    UpdateBonusProducts(model.BonusProducts);
}

void ShopProduct::UpdateReward(std::shared_ptr<Reward>& own, const std::shared_ptr<Reward>& toUpdate)
{
    if (!toUpdate) {
        own.reset();
        return;
    }
    if (!own) {
        own = toUpdate;
        return;
    }
    // The own reward may be the very object of the model, since an earlier call can have adopted
    // it; merging it into itself is skipped.
    if (own != toUpdate)
        own->UpdateModel(*toUpdate);
}

} // namespace QuorlinLogic
