#pragma once
// The holder of the packaged configuration assets that screens read, a component of the root
// scene (GameMaster::ConfigAssetsManager). Each asset is the record the game's own loaders read
// from the packaged JSON and hand to the logic; an asset that is not packaged stays none. The
// hell mine looks are read here, one per mine kind, from "config/mine_<kind>" where present.
#include <memory>
#include <string>
#include <vector>

#include "client/shell/SoulOfTheGodLocalConfig.hpp"
#include "logic/events/HellMineModel.hpp"
#include "platform/json/JsonMapping.hpp"
#include "platform/scene/Component.hpp"

namespace QuorlinLogic {
struct ChatEmojisConfig;
struct EventsMainConfig;
struct SpecialOffersConfiguration;
struct ItemTemplates;
struct VIPConfig;
struct GameShopConfigurations;
} // namespace QuorlinLogic

namespace Velmora {

// The look of one hell mine kind: sprites by their asset names, the background tint and the
// localisation key of the mine's name.
struct MineConfig {
    std::vector<std::string> RegularSlots;
    std::vector<std::string> MashedGroundSlots;
    std::vector<std::string> SmallElements;
    std::vector<std::string> MediumElements;
    std::vector<std::string> HugeElements;
    std::string SmallStone;
    std::string MediumStone;
    std::string LargeStone;
    std::string WindowBackground;
    std::string WindowGraphics;
    std::string WindowBorder;
    std::string DownstairsSlot;
    std::string EmptySlot;
    std::string Header;
    std::string SocialBar;
    std::vector<float> BackgroundColor; // red, green, blue, alpha from 0 to 1
    std::string ElementGraphics;
    std::string MineNameLanguageDictionaryKey;
    HARROWBY_JSON_FIELDS(RegularSlots, MashedGroundSlots, SmallElements, MediumElements, HugeElements, SmallStone,
        MediumStone, LargeStone, WindowBackground, WindowGraphics, WindowBorder, DownstairsSlot, EmptySlot, Header,
        SocialBar, BackgroundColor, ElementGraphics, MineNameLanguageDictionaryKey);
};

class ConfigAssetsManager : public Platform::Component {
public:
    // The packaged mine look of a kind ("green", "ice", "fire", "yellow").
    static constexpr const char* MINE_CONFIG_RESOURCE_PREFIX = "config/mine_";

    std::shared_ptr<const MineConfig> _fireMineConfig;
    std::shared_ptr<const MineConfig> _greenMineConfig;
    std::shared_ptr<const MineConfig> _iceMineConfig;
    std::shared_ptr<const MineConfig> _yellowMineConfig;
    std::shared_ptr<const QuorlinLogic::ChatEmojisConfig> Emojis;
    std::shared_ptr<const QuorlinLogic::EventsMainConfig> EventsConfig;
    std::shared_ptr<const QuorlinLogic::SpecialOffersConfiguration> InApps;
    std::shared_ptr<const QuorlinLogic::ItemTemplates> Items;
    std::shared_ptr<const QuorlinLogic::VIPConfig> VipConfig;
    std::shared_ptr<const QuorlinLogic::GameShopConfigurations> InGameShopConfig;
    // The effects' names and the soul stone's looks (the built-in configuration).
    std::shared_ptr<const Velmora::SoulOfTheGodLocalConfig> SoulOfTheGodLocalConfig
        = Velmora::SoulOfTheGodLocalConfig::BuiltIn();

    // The look of a mine kind: 0 green, 1 ice, 3 yellow, every other number (2, fire, included)
    // fire. None when that look is not packaged.
    std::shared_ptr<const MineConfig> GetConfig(QuorlinLogic::MineType type) const;
    std::shared_ptr<const MineConfig> GetConfig(int mineTypeNumber) const;

    // Reads the mine looks that are packaged (a look that cannot be read is an error line and
    // stays none); nothing without a resource root.
    void LoadMineConfigs();
};

} // namespace Velmora
