#pragma once
// The client's side of the shops: the loading step that hands the packaged shop, in-app offer and
// VIP configurations to the logic, and the desktop store the root's IapStore runs over.
//
// The desktop store (LocalStore) offers the products of the packaged store catalogue
// ("config/store_products": the game's store products and the two VIP packages, with the price
// texts it shows, each id after the store's id prefix) and answers with scripted outcomes (the
// headless game's "store-next").
#include <memory>
#include <optional>
#include <string>

#include "platform/store/StoreTypes.hpp"

namespace Platform {
class LocalStore;
} // namespace Platform

namespace Velmora {
class ConfigAssetsManager;
}

namespace Velmora::StoreFront {

constexpr const char* STORE_CATALOGUE_RESOURCE = "config/store_products";
constexpr const char* VIP_CONFIGURATION_RESOURCE = "config/vip_config";

// The first loading phase: refreshes GameManager::Shops from the packaged shop configurations,
// GameManager::SpecialOffersManager from the in-app offers, and registers the VIP settings. A
// configuration that cannot be read leaves its feature empty, after an error line. The holder,
// when given, keeps what was read for the screens.
void LoadConfigurations(ConfigAssetsManager* assets = nullptr);

// A new desktop store with the packaged catalogue's price table under the id prefix (an empty
// table, after an error line, when the catalogue cannot be read); kept as LocalStore().
std::shared_ptr<Platform::LocalStore> MakeLocalStore(const std::string& storeIdPrefix);
// Forgets the desktop store (its root is going away).
void Forget();
// The root's store has answered its start-up (a frame after the wake-up) and sells.
bool IsReady();
// The desktop store of the running root, for scripts and tests; none before MakeLocalStore.
Platform::LocalStore* LocalStore();
// The root store's product for a product id of the game data (the store knows it under the id
// prefix); none before the store is ready, for an unknown or an empty id. A product the store
// answers is one it sells.
std::optional<Platform::StoreProduct> Product(const std::string& gameProductId);
// Its localised price text; empty without the product.
std::string PriceText(const std::string& gameProductId);

} // namespace Velmora::StoreFront
