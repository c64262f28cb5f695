#pragma once
// The real-money product catalogue (local products of the game data and the server's list) and
// the single purchase gate of the logic, Shop::Buy.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/ShopRemoteData.hpp"

namespace QuorlinLogic {

class Shop {
public:
    using ResultCallback = std::function<void(bool)>;
    // The store's buy operation: product id, the result callback (called once), the payload.
    using BuyProduct
        = std::function<void(const std::string& productId, ResultCallback result, const std::string& payload)>;

    void Initialize(const GameSave& save) { Update(save.ShopProducts); }
    // Replaces the local catalogue: each product under its id, a later duplicate replacing an
    // earlier one; no list leaves it empty.
    void Update(const ModelList<ShopProduct>& products);
    // Keeps the server's product list, replacing any earlier one.
    void AddRemoteData(std::shared_ptr<ShopRemoteData> remoteData) { _remoteData = std::move(remoteData); }
    void RegisterBuyDelegate(BuyProduct buy) { _buyProductDelegate = std::move(buy); }

    // Hands the purchase to the store. Without a result callback nothing happens; without a
    // registered buy operation or with an empty product id the result is false.
    void Buy(const std::string& id, ResultCallback result, const std::string& payload);

    // The local product of that id, else the server product; none with an error line.
    std::shared_ptr<ShopProduct> GetById(int productId) const;
    // The first local product that breaks the piggy bank; none with an error line.
    std::shared_ptr<ShopProduct> GetPiggyBankProduct() const;

    // Logs "SHOP: " followed by the message as an error.
    static void LogError(const std::string& message);

private:
    std::map<int, std::shared_ptr<ShopProduct>> _shopProducts;
    std::shared_ptr<ShopRemoteData> _remoteData;
    BuyProduct _buyProductDelegate;
};

} // namespace QuorlinLogic
