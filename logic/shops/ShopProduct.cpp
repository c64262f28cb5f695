#include "logic/shops/ShopProduct.hpp"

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
    // The unlock requirement joins this test with the requirements feature.
    return !IsLimitedInTime || IsValidTime();
}

bool ShopProduct::IsAbleToBeBought() const
{
    Player* player = GameManager::Player();
    if (IsPiggyBank)
        return player && player->GetPiggyBankValue() > 0;
    if (IsLimited && player && player->CountOfBoughtProducts(Id) >= BuyLimit)
        return false;
    return IsAbleToBeShown();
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
    const std::string payload = "PackageID: " + std::to_string(Id) + ", UserId: " + GameManager::Settings().UserId();
    const int id = Id;
    GameManager::Shop().Buy(
        ShopProductId,
        [id, result = std::move(result)](bool bought) {
            result(bought);
            if (!bought)
                return;
            if (Player* player = GameManager::Player())
                player->IncrementBoughtProducts(id);
            // The paid and bonus rewards are claimed here with the rewards feature.
        },
        payload);
}

} // namespace QuorlinLogic
