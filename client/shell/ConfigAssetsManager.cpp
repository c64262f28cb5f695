/*
 * Loads the mine looks from packaged JSON into shared records and picks one by mine number.
 * LoadMineConfigs has to run before GetConfig can answer with a look it loads, and callers must
 * expect null for one that is absent or unreadable.
 */
#include "client/shell/ConfigAssetsManager.hpp"

#include <optional>

#include "engine/core/JsonSerializer.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace Velmora {

std::shared_ptr<const MineConfig> ConfigAssetsManager::GetConfig(QuorlinLogic::MineType type) const
{
    return GetConfig(static_cast<int>(type));
}

std::shared_ptr<const MineConfig> ConfigAssetsManager::GetConfig(int mineTypeNumber) const
{
    switch (mineTypeNumber) {
    case 0:
        return _greenMineConfig;
    case 1:
        return _iceMineConfig;
    case 3:
        return _yellowMineConfig;
    default:
        return _fireMineConfig;
    }
}

void ConfigAssetsManager::LoadMineConfigs()
{
    // Without a root the fields keep what they held; with one, all four are assigned again, so a
    // look that fails to load this time becomes null.
    if (!Platform::Resources::Root())
        return;
    const auto load = [](const char* kind) -> std::shared_ptr<const MineConfig> {
        const std::string path = std::string(MINE_CONFIG_RESOURCE_PREFIX) + kind;
        std::optional<std::string> text = Platform::Resources::LoadOptionalText(path);
        if (!text)
            return nullptr; // not packaged
        auto config = std::make_shared<MineConfig>();
        // Parsing fills a fresh record, so a failed read drops it and the other looks still load.
        if (!Harrowby::JsonSerializer().TryDeserialize(*text, *config)) {
            Platform::LogSink::Write(Platform::LogLevel::Error, "The mine look " + path + " cannot be read");
            return nullptr;
        }
        return config;
    };
    _fireMineConfig = load("fire");
    _greenMineConfig = load("green");
    _iceMineConfig = load("ice");
    _yellowMineConfig = load("yellow");
}

} // namespace Velmora
