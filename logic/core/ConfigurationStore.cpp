#include "logic/core/ConfigurationStore.hpp"

#include <utility>

namespace QuorlinLogic {
namespace {

std::shared_ptr<const EventsMainConfig>& StoredEventsConfig()
{
    static std::shared_ptr<const EventsMainConfig> config;
    return config;
}

} // namespace

void ConfigurationStore::SetEventsConfig(std::shared_ptr<const EventsMainConfig> config)
{
    StoredEventsConfig() = std::move(config);
}

const std::shared_ptr<const EventsMainConfig>& ConfigurationStore::EventsConfig()
{
    return StoredEventsConfig();
}

} // namespace QuorlinLogic
