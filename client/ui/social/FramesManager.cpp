/*
 * Answers which frame configuration belongs to an id, reading the packaged catalogue at the first
 * need. Lookups go from GetFrameConfig through its map to Config and then to a linear search in
 * FramesConfig. SetConfig has to clear the map along with swapping the catalogue, or ids already
 * asked for would keep their old answers.
 */
#include "client/ui/social/FramesManager.hpp"

#include "engine/core/JsonSerializer.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"

namespace Velmora {

Platform::Color FramesConfig::FrameConfig::GetDetailsColor() const
{
    // Missing components count as 1, one by one: {0.5, 0.2} gives red 0.5, green 0.2, blue 1 and
    // alpha 1.
    const auto part = [this](std::size_t i) { return i < DetailsColor.size() ? DetailsColor[i] : 1.0f; };
    return {part(0), part(1), part(2), part(3)};
}

std::optional<FramesConfig::FrameConfig> FramesConfig::GetConfig(int id) const
{
    for (const FrameConfig& frame : FramesList)
        if (frame.Id == id)
            return frame;
    Platform::LogSink::Write(Platform::LogLevel::Warning, "Frame config not found");
    return std::nullopt;
}

std::shared_ptr<const FramesConfig> FramesConfig::LoadPackaged()
{
    // Without a resource root the result is none with no error line, unlike a catalogue that is
    // absent or does not parse.
    if (!Platform::Resources::Root())
        return nullptr;
    std::optional<std::string> text = Platform::Resources::LoadOptionalText(RESOURCE);
    auto config = std::make_shared<FramesConfig>();
    if (!text || !Harrowby::JsonSerializer().TryDeserialize(*text, *config)) {
        Platform::LogSink::Write(
            Platform::LogLevel::Error, std::string("The avatar frames ") + RESOURCE + " cannot be read");
        return nullptr;
    }
    return config;
}

const FramesConfig* FramesManager::Config()
{
    if (!_framesConfig && !_loaded)
        _framesConfig = FramesConfig::LoadPackaged();
    // Set even after a failed load, so the file is tried once and later calls return null at once.
    _loaded = true;
    return _framesConfig.get();
}

void FramesManager::SetConfig(std::shared_ptr<const FramesConfig> config)
{
    _framesConfig = std::move(config);
    _loaded = true;
    _cashedFrames.clear();
}

std::optional<FramesConfig::FrameConfig> FramesManager::GetFrameConfig(int id)
{
    if (auto found = _cashedFrames.find(id); found != _cashedFrames.end())
        return found->second;
    const FramesConfig* config = Config();
    std::optional<FramesConfig::FrameConfig> frame = config ? config->GetConfig(id) : std::nullopt;
    if (!config)
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Frame config not found");
    // A miss is stored too, so its warning is logged once per id and not at each lookup.
    _cashedFrames.emplace(id, frame);
    return frame;
}

std::vector<FramesConfig::FrameConfig> FramesManager::GetAllFramesConfigs()
{
    std::vector<FramesConfig::FrameConfig> all;
    const FramesConfig* config = Config();
    const int count = config ? static_cast<int>(config->FramesList.size()) : 0;
    for (int id = 0; id < count; ++id)
        if (std::optional<FramesConfig::FrameConfig> frame = GetFrameConfig(id))
            all.push_back(*frame);
    return all;
}

} // namespace Velmora
