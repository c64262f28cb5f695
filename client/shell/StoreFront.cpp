/*
 * Loads the shop, offer and VIP configurations into the game logic, and builds and remembers the
 * desktop store with its price table. Each configuration is read on its own, so one that fails
 * does not stop the others. The store and its id prefix are kept in two statics shared by the
 * functions here. Product lookups ask the store of GameMaster rather than the remembered one, but
 * use the remembered prefix, so MakeLocalStore must run before them.
 */
#include "client/shell/StoreFront.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/ConfigAssetsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "engine/core/IapStore.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "logic/shops/StoreCatalogue.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/store/LocalStore.hpp"

namespace Velmora::StoreFront {
namespace {

using QuorlinLogic::GameManager;

void Error(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

// Gives null after an error line, both for a missing text and for one that does not parse; a
// partly filled record is dropped rather than returned.
template <class T> std::shared_ptr<T> Read(const std::optional<std::string>& text, const char* what)
{
    auto record = std::make_shared<T>();
    if (!text || !Harrowby::JsonSerializer().TryDeserialize(*text, *record)) {
        Error(std::string("The ") + what + " cannot be read");
        return nullptr;
    }
    return record;
}

// Returned by reference so that callers can replace or reset the one shared pointer.
std::shared_ptr<Platform::LocalStore>& Current()
{
    static std::shared_ptr<Platform::LocalStore> store;
    return store;
}

std::string& CurrentPrefix()
{
    static std::string prefix;
    return prefix;
}

} // namespace

void LoadConfigurations(ConfigAssetsManager* assets)
{
    std::optional<QuorlinLogic::GameShopConfigurations> shops = Velmora::Settings::ShopConfigs();
    if (!shops)
        Error("The shop configurations cannot be read; no game shop is open");
    // The optional is tested before its content is moved out; afterwards only the shared pointer
    // may be used.
    auto shopConfigs = shops ? std::make_shared<QuorlinLogic::GameShopConfigurations>(std::move(*shops)) : nullptr;
    if (assets)
        assets->InGameShopConfig = shopConfigs;
    // Called even with null, so that a failed read also reaches the shops. The holder and the
    // logic share one object, not two copies.
    GameManager::Shops().Refresh(std::move(shopConfigs));

    std::shared_ptr<QuorlinLogic::SpecialOffersConfiguration> offers = Read<QuorlinLogic::SpecialOffersConfiguration>(
        Velmora::Settings::FreshIaoff(), "in-app offers configuration");
    if (assets)
        assets->InApps = offers;
    GameManager::SpecialOffersManager().Refresh(std::move(offers));

    std::shared_ptr<QuorlinLogic::VIPConfig> vip
        = Read<QuorlinLogic::VIPConfig>(Platform::Resources::LoadText(VIP_CONFIGURATION_RESOURCE), "VIP configuration");
    if (assets)
        assets->VipConfig = vip;
    // The holder takes its share first because the pointer is moved away here.
    QuorlinLogic::ConfigAssets::RegisterVipConfig(std::move(vip));
}

std::shared_ptr<Platform::LocalStore> MakeLocalStore(const std::string& storeIdPrefix)
{
    std::shared_ptr<QuorlinLogic::StoreCatalogue> catalogue = Read<QuorlinLogic::StoreCatalogue>(
        Platform::Resources::LoadText(STORE_CATALOGUE_RESOURCE), "store catalogue");
    std::vector<Platform::StoreProduct> table;
    // Without a catalogue the table stays empty, yet a store is still made, so callers always get
    // one.
    if (catalogue) {
        for (const auto& entry : catalogue->Products) {
            Platform::StoreProduct product;
            // The prefix is put straight before the catalogue id: "pre." and "gems" make
            // "pre.gems". Product must build its key the same way.
            product.Id = storeIdPrefix + entry.Id;
            product.LocalizedPriceString = entry.LocalizedPriceString;
            product.LocalizedPrice = entry.LocalizedPrice;
            product.IsoCurrencyCode = entry.IsoCurrencyCode;
            product.LocalizedTitle = entry.LocalizedTitle;
            product.LocalizedDescription = entry.LocalizedDescription;
            table.push_back(std::move(product));
        }
    }
    Current() = std::make_shared<Platform::LocalStore>(std::move(table));
    // Set together with the store so that lookups use the prefix its table was built with.
    CurrentPrefix() = storeIdPrefix;
    return Current();
}

// Lets go of this file's share only: the store lives on while another owner holds it. The prefix
// is kept.
void Forget()
{
    Current().reset();
}

bool IsReady()
{
    Harrowby::IapStore* store = Velmora::GameMaster::Store();
    return store && store->IsInitialized();
}

// The caller does not own the result, which may dangle after Forget or a new MakeLocalStore.
Platform::LocalStore* LocalStore()
{
    return Current().get();
}

std::optional<Platform::StoreProduct> Product(const std::string& gameProductId)
{
    Harrowby::IapStore* store = Velmora::GameMaster::Store();
    // An empty id is turned away here, as otherwise the bare prefix would be looked up.
    if (!store || gameProductId.empty())
        return std::nullopt;
    return store->GetProduct(CurrentPrefix() + gameProductId);
}

std::string PriceText(const std::string& gameProductId)
{
    std::optional<Platform::StoreProduct> product = Product(gameProductId);
    return product ? product->LocalizedPriceString : std::string();
}

} // namespace Velmora::StoreFront
