/*
 * Answers catalogue queries from two id maps, the local products before the server's, and passes
 * purchases to the registered store operation. Buy and BuyVipPackage both end in
 * BuyWithTransaction, which wraps the caller's completion so that it runs once and is followed by
 * a save. Completions therefore have to grant their goods before they return. The featured queries
 * share one working list that CollectFeatured refills, so each of them overwrites what the
 * previous one collected.
 */
#include "logic/shops/Shop.hpp"

#include <utility>

#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/shops/VIPConfig.hpp"

namespace QuorlinLogic {

void Shop::Update(const ModelList<ShopProduct>& products)
{
    _shopProducts.clear();
    if (!products)
        return;
    for (const auto& product : *products) {
        if (product)
            _shopProducts[product->Id] = product;
    }
}

// Adapts the plain callback to the form with a transaction id and drops that id. A missing
// callback stays empty here, so that BuyWithTransaction logs it and stops before the store is
// reached.
void Shop::Buy(const std::string& id, ResultCallback result, const std::string& payload)
{
    PurchaseCallback withTransaction;
    if (result)
        withTransaction = [result = std::move(result)](bool bought, const std::string&) { result(bought); };
    BuyWithTransaction(id, std::move(withTransaction), payload);
}

void Shop::BuyWithTransaction(const std::string& id, PurchaseCallback result, const std::string& payload)
{
    if (!result) {
        LogError("result action is not given.");
        return;
    }
    // From here on a refused purchase still answers false, so a caller waiting for its result is
    // not left hanging.
    if (!_buyProductDelegate) {
        LogError(" buy product delegate is not registered");
        result(false, std::string());
        return;
    }
    if (id.empty()) {
        LogError("given product id is null or empty");
        result(false, std::string());
        return;
    }
    // The flag sits behind a shared pointer because std::function can be copied: the copies of the
    // callback then see the same flag, where a bool captured by value would be separate in each
    // copy.
    auto answered = std::make_shared<bool>(false);
    _buyProductDelegate(
        id,
        [id, answered, result = std::move(result)](bool bought, const std::string& transactionId) {
            if (*answered) {
                LogError("the purchase of " + id + " was answered again; nothing is granted twice");
                return;
            }
            *answered = true;
            // The flag is already set, so a second answer that arrives while this completion still
            // runs is ignored too. The save below must stay after this call, otherwise it would
            // write the state without the goods.
            result(bought, transactionId);
            // The goods are granted: they reach the disk before the store confirms the purchase.
            if (bought && !GameManager::SaveGame(true))
                LogError("the game could not be saved after the purchase of " + id);
        },
        payload);
}

std::string Shop::Payload(const std::string& packageId)
{
    return "PackageID: " + packageId + ", UserId: " + GameManager::Settings().UserId();
}

// A local product hides a server product of the same id, and an empty entry counts as not found.
std::shared_ptr<ShopProduct> Shop::GetById(int productId) const
{
    if (auto found = _shopProducts.find(productId); found != _shopProducts.end() && found->second)
        return found->second;
    if (_remoteData) {
        auto found = _remoteData->RemoteProducts.find(productId);
        if (found != _remoteData->RemoteProducts.end() && found->second)
            return found->second;
    }
    LogicLog::Error("Can't get shop product by id: " + std::to_string(productId));
    return nullptr;
}

// Refilled for each query because whether a product can be shown depends on the clock and on its
// unlock requirement, so an earlier list may be out of date. Local products go in first, which
// gives them precedence in GetFeatured when two products claim one slot.
void Shop::CollectFeatured()
{
    _productsOperationList.clear();
    auto collect = [this](const std::map<int, std::shared_ptr<ShopProduct>>& products) {
        for (const auto& [id, product] : products)
            if (product && product->IsFeatured && product->IsAbleToBeShown())
                _productsOperationList.push_back(product);
    };
    collect(_shopProducts);
    if (_remoteData)
        collect(_remoteData->RemoteProducts);
}

std::shared_ptr<ShopProduct> Shop::GetFeatured(int slotNumber)
{
    CollectFeatured();
    for (const auto& product : _productsOperationList)
        if (product->FeatureSlot == slotNumber)
            return product;
    LogicLog::Error("Didn't find featured product for slot Number:" + std::to_string(slotNumber));
    return nullptr;
}

bool Shop::IsAnyFeaturedProductAvailable()
{
    CollectFeatured();
    return !_productsOperationList.empty();
}

// Returns a copy, so a later featured query that refills the working list does not change what the
// caller holds.
std::vector<std::shared_ptr<ShopProduct>> Shop::GetAllFeatured()
{
    CollectFeatured();
    return _productsOperationList;
}

std::shared_ptr<ShopProduct> Shop::GetPiggyBankProduct() const
{
    for (const auto& [id, product] : _shopProducts) {
        if (product && product->IsPiggyBank)
            return product;
    }
    LogicLog::Error("Didn't find piggy bank product");
    return nullptr;
}

std::vector<std::shared_ptr<ShopProduct>> Shop::GetAll() const
{
    std::vector<std::shared_ptr<ShopProduct>> all;
    for (const auto& [id, product] : _shopProducts)
        if (product)
            all.push_back(product);
    if (_remoteData)
        for (const auto& [id, product] : _remoteData->RemoteProducts)
            if (product)
                all.push_back(product);
    return all;
}

namespace {

// Without the VIP settings the default of a newly made VIPConfig applies, so the date rules still
// work; CurrentVipPackageId then has no product to sell.
double DiscountPossibility()
{
    const VIPConfig* config = ConfigAssets::VipConfig();
    return config ? config->DiscountPossibility : VIPConfig().DiscountPossibility;
}

// No player counts as not being VIP, with 0 seconds left.
int VipSecondsLeft()
{
    Player* player = GameManager::Player();
    return player ? player->GetVipValiditySecondsLeft() : 0;
}

} // namespace

// With a DiscountPossibility of 100, a player with 101 seconds left cannot buy, one with 100 can
// buy at the discount, and one with 0 can buy the normal package.
bool Shop::IsVipPackageAbleToBeBought() const
{
    if (GameManager::Settings().IsVipWaitingForRegistration())
        return false;
    const int left = VipSecondsLeft();
    if (left <= 0)
        return true;
    return left <= DiscountPossibility();
}

bool Shop::IsVipPackageDiscountAvailable() const
{
    const int left = VipSecondsLeft();
    return left > 0 && left <= DiscountPossibility();
}

std::string Shop::CurrentVipPackageId() const
{
    const VIPConfig* config = ConfigAssets::VipConfig();
    if (!config)
        return std::string();
    return IsVipPackageDiscountAvailable() ? config->VipPackageSpecialOffer : config->VipPackageId;
}

// Without VIP settings the product id is empty, and BuyWithTransaction answers false.
void Shop::BuyVipPackage(ResultCallback result)
{
    if (!result) {
        LogError("result action is not given.");
        return;
    }
    if (!IsVipPackageAbleToBeBought()) {
        result(false);
        return;
    }
    // Read once, so the store and the payload name the same package even if the discount period
    // begins or ends meanwhile.
    const std::string productId = CurrentVipPackageId();
    BuyWithTransaction(
        productId,
        [result = std::move(result)](bool bought, const std::string& transactionId) {
            if (bought) {
                Settings& settings = GameManager::Settings();
                if (transactionId.empty())
                    LogError("the VIP purchase came without a transaction id; it cannot be registered");
                else
                    settings.SetVipWaitingForRegistration(transactionId);
            }
            // The waiting registration is stored before the caller hears of the purchase, and the
            // registration with the server starts only afterwards. All of it runs inside the
            // completion, before the shop's save.
            result(bought);
            if (bought)
                GameManager::Settings().ExtendVipValidity();
        },
        Payload(productId));
}

void Shop::LogError(const std::string& message)
{
    LogicLog::Error("SHOP: " + message);
}

} // namespace QuorlinLogic
