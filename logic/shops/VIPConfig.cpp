/*
 * Keeps the one registered VIP settings asset in a function-local static; readers get a raw
 * pointer that may end when another asset is registered.
 */
#include "logic/shops/VIPConfig.hpp"

#include <utility>

namespace QuorlinLogic {
namespace {

// Main thread only.
std::shared_ptr<const VIPConfig>& RegisteredVipConfig()
{
    static std::shared_ptr<const VIPConfig> config;
    return config;
}

} // namespace

void ConfigAssets::RegisterVipConfig(std::shared_ptr<const VIPConfig> config)
{
    RegisteredVipConfig() = std::move(config);
}

const VIPConfig* ConfigAssets::VipConfig()
{
    return RegisteredVipConfig().get();
}

} // namespace QuorlinLogic
