#pragma once
// The in-game shops' configuration records as the client packages them ("player/shop_conf"): one
// model per shop with its slots. The game shops feature builds its shops from these.
#include <cstdint>
#include <string>
#include <vector>

#include "logic/items/ItemAmountModel.hpp"
#include "logic/shops/GameShopType.hpp"
#include "platform/json/JsonMapping.hpp"

namespace QuorlinLogic {

struct GameShopSlotModel {
    std::int32_t Id = 0;
    // Draw weight.
    std::int32_t Chance = 100;
    bool IsUnlimited = false;
    ItemAmountModel ToBuy;
    // A template id of 0 or less means no price (only slots for video or money).
    ItemAmountModel PriceModel;
    bool IsForVideo = false;
    bool IsForMoney = false;
    std::string ProductId;

    HARROWBY_JSON_FIELDS(Id, Chance, IsUnlimited, ToBuy, PriceModel, IsForVideo, IsForMoney, ProductId);
};

struct GameShopConfigurationModel {
    GameShopType Type = GameShopType::Unknown;
    bool AreSlotsRandomized = false;
    std::int32_t NumberOfSlotsToChoose = 0;
    std::vector<GameShopSlotModel> Slots;
    // Seconds between two refreshes; at most 0.001 means the shop has no timer.
    double RefreshTime = 0;
    bool IsAbleToBeRefreshedByGems = false;

    HARROWBY_JSON_FIELDS(
        Type, AreSlotsRandomized, NumberOfSlotsToChoose, Slots, RefreshTime, IsAbleToBeRefreshedByGems);
};

struct GameShopConfigurations {
    std::vector<GameShopConfigurationModel> GameShops;

    HARROWBY_JSON_FIELDS(GameShops);
};

} // namespace QuorlinLogic
