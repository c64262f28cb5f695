/*
 * Holds one shared pointer per configuration asset for the whole process; the setters replace it
 * and the getters return a reference to the slot itself, so a kept reference shows later
 * replacements.
 */
#include "logic/core/ConfigurationStore.hpp"

#include <utility>

namespace QuorlinLogic {
namespace {

std::shared_ptr<const EventsMainConfig>& StoredEventsConfig()
{
    // Created empty on the first call, so registration does not depend on the initialisation order
    // of other globals.
    static std::shared_ptr<const EventsMainConfig> config;
    return config;
}

std::shared_ptr<const ChatEmojisConfig>& StoredChatEmojisConfig()
{
    static std::shared_ptr<const ChatEmojisConfig> config;
    return config;
}

} // namespace

void ConfigurationStore::SetChatEmojisConfig(std::shared_ptr<const ChatEmojisConfig> config)
{
    StoredChatEmojisConfig() = std::move(config);
}

const std::shared_ptr<const ChatEmojisConfig>& ConfigurationStore::GetChatEmojisConfig()
{
    return StoredChatEmojisConfig();
}

void ConfigurationStore::SetEventsConfig(std::shared_ptr<const EventsMainConfig> config)
{
    StoredEventsConfig() = std::move(config);
}

const std::shared_ptr<const EventsMainConfig>& ConfigurationStore::EventsConfig()
{
    return StoredEventsConfig();
}

} // namespace QuorlinLogic
