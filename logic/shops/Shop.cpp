#include "logic/shops/Shop.hpp"

#include "logic/core/LogicLog.hpp"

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

void Shop::Buy(const std::string& id, ResultCallback result, const std::string& payload)
{
    if (!result) {
        LogError("result action is not given.");
        return;
    }
    if (!_buyProductDelegate) {
        LogError(" buy product delegate is not registered");
        result(false);
        return;
    }
    if (id.empty()) {
        LogError("given product id is null or empty");
        result(false);
        return;
    }
    _buyProductDelegate(id, std::move(result), payload);
}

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

std::shared_ptr<ShopProduct> Shop::GetPiggyBankProduct() const
{
    for (const auto& [id, product] : _shopProducts) {
        if (product && product->IsPiggyBank)
            return product;
    }
    LogicLog::Error("Didn't find piggy bank product");
    return nullptr;
}

void Shop::LogError(const std::string& message)
{
    LogicLog::Error("SHOP: " + message);
}

} // namespace QuorlinLogic
