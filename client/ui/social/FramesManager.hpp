#pragma once
// The avatar frames catalogue: each frame's sprite, the level badge drawn under the level and the
// colour of the experience bar. The catalogue is the packaged configuration "config/frames"; frame
// ids run 0 .. N-1 for N frames, and 0 is the frame of players without VIP.
//
// FramesManager is a component of the client root's own object (GameMaster::FrameManager()); it
// hands out the configurations by id and keeps every answer, a miss included, for the process.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/JsonMapping.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Color.hpp"

namespace Velmora {

struct FramesConfig {
    struct FrameConfig {
        int Id = 0;
        std::string Frame; // sprite of the frame
        std::string Lvl; // sprite of the level badge
        std::vector<float> DetailsColor; // red, green, blue, alpha from 0 to 1 (white when short)
        HARROWBY_JSON_FIELDS(Id, Frame, Lvl, DetailsColor);

        Platform::Color GetDetailsColor() const;
        friend bool operator==(const FrameConfig&, const FrameConfig&) = default;
    };

    static constexpr const char* RESOURCE = "config/frames";

    std::vector<FrameConfig> FramesList;
    HARROWBY_JSON_FIELDS(FramesList);

    // The first entry with that id; otherwise the warning "Frame config not found" and none.
    std::optional<FrameConfig> GetConfig(int id) const;
    // The packaged catalogue; none (an error line) when it is missing or does not read.
    static std::shared_ptr<const FramesConfig> LoadPackaged();
};

class FramesManager : public Platform::Component {
public:
    // The catalogue it reads; the packaged one when none is given before the first lookup.
    std::shared_ptr<const FramesConfig> _framesConfig;

    // The configuration of a frame id, looked up once per id (a miss is kept as none too).
    std::optional<FramesConfig::FrameConfig> GetFrameConfig(int id);
    // The configurations of ids 0 .. N-1 for the N configured frames, in id order; an id missing
    // from the catalogue is left out.
    std::vector<FramesConfig::FrameConfig> GetAllFramesConfigs();
    // Replaces the catalogue and forgets the kept answers (tests and the gallery).
    void SetConfig(std::shared_ptr<const FramesConfig> config);

private:
    const FramesConfig* Config();

    bool _loaded = false;
    std::map<int, std::optional<FramesConfig::FrameConfig>> _cashedFrames;
};

} // namespace Velmora
