#include "client/shell/ClientSettings.hpp"

#include <cmath>
#include <utility>

#include "engine/data/PlayerData.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace Velmora {
namespace {

std::optional<std::string>& CleanGameDataOverride()
{
    static std::optional<std::string> text;
    return text;
}

} // namespace

std::optional<std::string> Settings::GameSave()
{
    std::optional<std::string> stored = Harrowby::PlayerData::LoadData(GAME_SAVE_KEY);
    if (stored && !stored->empty())
        return stored;
    std::optional<std::string> clean = LoadClearGameConfig();
    if (clean)
        SaveGame(*clean);
    return clean;
}

void Settings::SaveGame(const std::string& text)
{
    Harrowby::PlayerData::SaveData(GAME_SAVE_KEY, text);
}

std::optional<std::string> Settings::LoadClearGameConfig()
{
    if (CleanGameDataOverride())
        return CleanGameDataOverride();
    return Platform::Resources::LoadText(CLEAN_GAME_DATA_RESOURCE);
}

void Settings::SetCleanGameData(std::optional<std::string> text)
{
    CleanGameDataOverride() = std::move(text);
}

std::string Settings::KeepCorruptSave(const std::string& text, double unixTime)
{
    std::string key = CORRUPT_SAVE_KEY_PREFIX + std::to_string(static_cast<long long>(std::floor(unixTime)));
    // Two failures in the same second must not overwrite the first copy.
    for (int suffix = 1; Harrowby::PlayerData::LoadData(key); ++suffix)
        key = CORRUPT_SAVE_KEY_PREFIX + std::to_string(static_cast<long long>(std::floor(unixTime))) + "_"
            + std::to_string(suffix);
    Harrowby::PlayerData::SaveData(key, text);
    Platform::LogSink::Write(Platform::LogLevel::Error,
        "The stored save (" + std::to_string(text.size()) + " bytes) cannot be read; it is kept under " + key);
    return key;
}

} // namespace Velmora
