#pragma once
// The client's gateway to packed resources: icons, sprites and object templates by path pattern
// and id, each kind behind a bounded cache (Harrowby::UniversalCache) with its name.
//
// Sprites are SpriteAssets: a name in the UI's sprite catalogue bound to an SVG of the packaged
// resources. Templates are C++ factories registered under their resource paths
// (Harrowby::ResourceRegistry). Every path, the graphics store's included, goes through the text
// resources' confined resolver (Platform::Resources::IsAllowedPath): a path that leaves the
// resource root is refused.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/data/UniversalCache.hpp"
#include "engine/resources/Resource.hpp"
#include "engine/resources/SceneObjectTemplate.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Sprite.hpp"

namespace Velmora {

// A picture of the packaged resources, registered in the sprite catalogue under its path.
class SpriteAsset final : public Harrowby::Resource {
public:
    explicit SpriteAsset(std::string path);
    Platform::SpriteRef Sprite() const { return {Name()}; }
};

// The editor-made sprite lists by asset name: research, item and quest icons.
class GraphicsStore {
public:
    using SpriteList = std::map<std::string, std::shared_ptr<SpriteAsset>>;

    SpriteList Researches;
    SpriteList Items;
    SpriteList Quests;

    // The packaged store ("config/graphics_store": {"Researches": {"1": "sprites/x.svg"}, ...});
    // an entry whose path is refused is left out with a warning. None without the file.
    static std::optional<GraphicsStore> LoadPackaged();
    static GraphicsStore FromJson(const std::string& text);

    // The sprite of that name, else the warning "Didn't found sprite by name: " + id and none.
    static std::shared_ptr<SpriteAsset> GetByName(const std::string& id, const SpriteList* list);
};

// What the event screen shows for one event: its top bar and its content, each a template of a part
// of the event screen (client/ui/events/EventScreen.hpp), or none. Registered by the event screens
// under the event's definition path and loaded by event id (Resources::LoadEventDefinition).
class EventDefinition final : public Harrowby::Resource {
public:
    EventDefinition(std::string path, int eventId, std::shared_ptr<Harrowby::SceneObjectTemplate> topBar,
        std::shared_ptr<Harrowby::SceneObjectTemplate> content)
        : Harrowby::Resource(std::move(path))
        , EventId(eventId)
        , TopBar(std::move(topBar))
        , Content(std::move(content))
    { }

    // The event the parts made from this definition are set up with.
    int EventId = 0;
    std::shared_ptr<Harrowby::SceneObjectTemplate> TopBar;
    std::shared_ptr<Harrowby::SceneObjectTemplate> Content;
};

// The editor-made list of object templates by kind (no screen of this client reads it yet).
enum class TemplateType : std::int32_t { SpinEventFlower = 0 };

class TemplatesStore {
public:
    struct TemplateData {
        TemplateType Type = TemplateType::SpinEventFlower;
        std::shared_ptr<Harrowby::SceneObjectTemplate> Template;
        int NumberOfCashedItems = 0;
    };

    std::vector<TemplateData> Templates;

    // The first template of that kind that is set, else the warning "Didn't found prefab by
    // name: " + the kind's name and none.
    std::shared_ptr<Harrowby::SceneObjectTemplate> Get(TemplateType type) const;
};

class Resources {
public:
    static constexpr int MAXIMUM_CACHED_RESEARCH_SPRITES = 25;
    static constexpr int MAXIMUM_CACHED_QUESTS_SPRITES = 5;
    static constexpr int MAXIMUM_CACHED_SHOP_SPRITES = 20;
    static constexpr int MAXIMUM_CACHED_SPECIAL_OFFERS = 1;
    static constexpr int MAXIMUM_CACHED_EVENT_DESCRIPTIONS = 1;
    static constexpr int MAXIMUM_CACHED_EVENT_COLLECTED_ELEMENTS = 5;
    static constexpr int MAXIMUM_CACHED_EVENTS = 3;
    static constexpr int MAXIMUM_CASHED_EVENT_DEFINITIONS = 5;

    static constexpr const char* PATH_ITEM_ICON = "prefabs/itemicon";
    static constexpr const char* PATH_GUILD_EMBLEM = "prefabs/guildemblem";
    static constexpr const char* PATH_POOLS_MANAGER = "prefabs/poolsmanager";
    static constexpr const char* PATH_EVENT_BANNERS_SPRITES = "sprites/events/{0}";
    static constexpr const char* PATH_EVENT_COLLECT_ELEMENTS = "prefabs/events/collecting/{0}";
    static constexpr const char* PATH_EVENT_DEFINITION_ELEMENTS = "prefabs/newEvents/{0}";
    static constexpr const char* PATH_EVENT_DESCRIPTIONS = "prefabs/events/descriptions/{0}";
    static constexpr const char* PATH_SHOP_SPRITES = "sprites/shop/{0}";
    static constexpr const char* PATH_SPECIAL_OFFERS_TEMPLATES = "prefabs/specialoffers/{0}";
    static constexpr const char* PATH_SPECIAL_OFFER_ICON_TEMPLATES = "prefabs/specialoffericons/{0}";
    static constexpr const char* PATH_AGES_SPRITES = "sprites/ages/{0}";

    using SpriteCache = Harrowby::UniversalCache<SpriteAsset, const Platform::Component*>;
    using TemplateCache = Harrowby::UniversalCache<Harrowby::SceneObjectTemplate, const Platform::Component*>;
    using DefinitionCache = Harrowby::UniversalCache<EventDefinition, const Platform::Component*>;
    using SpriteCallback = std::function<void(std::shared_ptr<SpriteAsset>)>;
    using DefinitionCallback = std::function<void(std::shared_ptr<EventDefinition>)>;
    using TemplateCallback = std::function<void(std::shared_ptr<Harrowby::SceneObjectTemplate>)>;

    static SpriteCache& ResearchIconsCache();
    static SpriteCache& QuestsIconsCache();
    static SpriteCache& ShopProductsCache();
    static TemplateCache& SpecialOffersCache();
    static TemplateCache& SpecialOfferBadgesCache();
    static SpriteCache& EventBannersCache();
    static TemplateCache& EventCollectElementsCache();
    static TemplateCache& EventDescriptionCache();
    static DefinitionCache& EventDefinitionsCache();

    // "{0}" replaced by the decimal id.
    static std::string PathOf(const char* pattern, long long id);

    static void InitializeSprites(std::optional<GraphicsStore> data);
    // The store, or none after the exception-level line "Graphics Database is null or undefined".
    static const GraphicsStore* GraphicsDataBase();

    static void LoadResearchSprite(int id, SpriteCallback onLoad, const Platform::Component* requester);
    static void LoadQuestSprite(int id, SpriteCallback onLoad, const Platform::Component* requester);
    static void LoadShopProductImage(int shopProductId, SpriteCallback onLoad, const Platform::Component* requester);
    static void LoadSpecialOfferTemplate(int id, TemplateCallback onLoad, const Platform::Component* requester);
    static void LoadSpecialOfferBadgeTemplate(int id, TemplateCallback onLoad, const Platform::Component* requester);
    static void LoadEventBanner(int graphicId, SpriteCallback onLoad, const Platform::Component* requester);
    static void LoadEventCollectElement(int graphicId, TemplateCallback onLoad, const Platform::Component* requester);
    static void LoadEventDescription(int graphicId, TemplateCallback onLoad, const Platform::Component* requester);
    // In the background for the requester: onLoad runs only while the requester still exists, with
    // the definition or none.
    static void LoadEventDefinition(int eventId, DefinitionCallback onLoad, const Platform::Component* requester);
    static std::shared_ptr<SpriteAsset> LoadAgeSprite(QuorlinLogic::AgeType type);

    // The item icon and guild emblem templates, loaded once and held; the pools manager's, not held.
    static std::shared_ptr<Harrowby::SceneObjectTemplate> GetIcon();
    static std::shared_ptr<Harrowby::SceneObjectTemplate> GetGuildEmblemBehaviour();
    static std::shared_ptr<Harrowby::SceneObjectTemplate> LoadPoolsManager();
    // A new item icon under the parent: unless told otherwise, a centred square as wide as it.
    static Platform::SceneObject* CreateIcon(Platform::RectTransform& parent, bool doNotSetPositions = false);
    static Platform::SceneObject* CreateEmblem(Platform::RectTransform& parent);

    // Registers the client's templates under their paths (idempotent).
    static void RegisterTemplates();
    // Forgets the store, the held templates and the caches' contents (tests).
    static void Reset();

    // A sprite of the packaged resources for a path, when the resolver accepts it and the file
    // exists; the picture is registered in the sprite catalogue under its path.
    static std::shared_ptr<SpriteAsset> LoadSprite(const std::string& path);
};

} // namespace Velmora
