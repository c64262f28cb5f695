#pragma once
// What the logic reads of the client's store of editor-made configuration assets. The client
// loads each asset from its packaged resources at start-up and registers it here; until then the
// logic reads none and the features that need an asset stay empty.
#include <memory>

namespace QuorlinLogic {

struct EventsMainConfig;
struct ChatEmojisConfig;

class ConfigurationStore {
public:
    // Replaces the events configuration; none unregisters it.
    static void SetEventsConfig(std::shared_ptr<const EventsMainConfig> config);
    // The events configuration, none before the client registered one.
    static const std::shared_ptr<const EventsMainConfig>& EventsConfig();
    // The chat's emoji list; none before the client registered one.
    static void SetChatEmojisConfig(std::shared_ptr<const ChatEmojisConfig> config);
    static const std::shared_ptr<const ChatEmojisConfig>& GetChatEmojisConfig();
};

} // namespace QuorlinLogic
