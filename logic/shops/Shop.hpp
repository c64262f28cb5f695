#pragma once
// The real-money product catalogue (local products of the game data and the server's list) and
// the single purchase gate of the logic, Shop::Buy, with the rules of the VIP package.
//
// Every real-money purchase of the logic goes through Buy with the payload of Payload(). The
// registered buy operation (the client's store wrapper) answers once, on the main thread; the gate
// makes sure a completion runs at most once (a second answer is logged and ignored) and, after a
// true answer, saves the game durably once the completion returned, so the store confirms the
// transaction only after the goods are on disk. A completion that throws leaves it open.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "logic/core/GameSave.hpp"
#include "logic/core/ModelCollections.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/ShopRemoteData.hpp"

namespace QuorlinLogic {

class Shop {
public:
    using ResultCallback = std::function<void(bool)>;
    // The outcome with the store's transaction id of an accepted purchase (empty otherwise).
    using PurchaseCallback = std::function<void(bool bought, const std::string& transactionId)>;
    // The store's buy operation: product id, the result callback (called once), the payload.
    using BuyProduct
        = std::function<void(const std::string& productId, PurchaseCallback result, const std::string& payload)>;

    void Initialize(const GameSave& save) { Update(save.ShopProducts); }
    // Replaces the local catalogue: each product under its id, a later duplicate replacing an
    // earlier one; no list leaves it empty.
    void Update(const ModelList<ShopProduct>& products);
    // Keeps the server's product list, replacing any earlier one.
    void AddRemoteData(std::shared_ptr<ShopRemoteData> remoteData) { _remoteData = std::move(remoteData); }
    const std::shared_ptr<ShopRemoteData>& RemoteData() const { return _remoteData; }
    void RegisterBuyDelegate(BuyProduct buy) { _buyProductDelegate = std::move(buy); }
    bool HasBuyDelegate() const { return static_cast<bool>(_buyProductDelegate); }

    // Hands the purchase to the store. Without a result callback nothing happens; without a
    // registered buy operation or with an empty product id the result is false.
    void Buy(const std::string& id, ResultCallback result, const std::string& payload);
    // The same, telling the accepted purchase's store transaction id.
    void BuyWithTransaction(const std::string& id, PurchaseCallback result, const std::string& payload);
    // "PackageID: {id}, UserId: {the backend user id of the logic settings}".
    static std::string Payload(int packageId) { return Payload(std::to_string(packageId)); }
    static std::string Payload(const std::string& packageId);

    // The local product of that id, else the server product; none with an error line.
    std::shared_ptr<ShopProduct> GetById(int productId) const;
    // Among the local and then the server products, in id order, the first featured one that can
    // be shown in that slot; none with an error line.
    std::shared_ptr<ShopProduct> GetFeatured(int slotNumber);
    bool IsAnyFeaturedProductAvailable();
    // A new list of the featured products that can be shown, local then server, in id order.
    std::vector<std::shared_ptr<ShopProduct>> GetAllFeatured();
    // The first local product that breaks the piggy bank; none with an error line.
    std::shared_ptr<ShopProduct> GetPiggyBankProduct() const;
    // The local products and then the server products, in id order.
    std::vector<std::shared_ptr<ShopProduct>> GetAll() const;

    // Not while a bought VIP status waits for its registration; a player who is not VIP may buy;
    // a VIP player only in the last DiscountPossibility seconds of the status.
    bool IsVipPackageAbleToBeBought() const;
    // The VIP seconds left are above 0 and at most DiscountPossibility.
    bool IsVipPackageDiscountAvailable() const;
    // The store product the VIP screen sells now: the discounted package when the discount
    // applies, else the normal one; empty without the VIP settings.
    std::string CurrentVipPackageId() const;
    // What the VIP screen does: buys the current VIP package and, on success, keeps the
    // registration waiting with the purchase's transaction id and registers it with the server
    // (Settings::ExtendVipValidity, retried while it waits). `result` hears whether it was bought.
    void BuyVipPackage(ResultCallback result);

    // Logs "SHOP: " followed by the message as an error.
    static void LogError(const std::string& message);

private:
    // Fills _productsOperationList with the featured products that can be shown.
    void CollectFeatured();

    std::map<int, std::shared_ptr<ShopProduct>> _shopProducts;
    // The working list every featured query reuses.
    std::vector<std::shared_ptr<ShopProduct>> _productsOperationList;
    std::shared_ptr<ShopRemoteData> _remoteData;
    BuyProduct _buyProductDelegate;
};

} // namespace QuorlinLogic
