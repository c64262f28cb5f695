#include "client/shell/Resources.hpp"

#include <utility>

#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/VelmoraButton.hpp"
#include "engine/core/CoroutineInvoker.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/ResourceLoader.hpp"
#include "engine/resources/ResourceRegistry.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace Velmora {
namespace {

using Harrowby::SceneObjectTemplate;

struct ResourcesState {
    std::optional<GraphicsStore> Store;
    std::shared_ptr<SceneObjectTemplate> ItemIcon;
    std::shared_ptr<SceneObjectTemplate> GuildEmblem;
};

ResourcesState& State()
{
    static ResourcesState state;
    return state;
}

void Warning(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Warning, text);
}

// Answers on a later frame, while the requester still exists.
void Later(const Platform::Component* requester, std::function<void()> answer)
{
    if (!requester)
        return;
    Platform::Ref<Platform::Component> alive(const_cast<Platform::Component*>(requester));
    if (!Harrowby::CoroutineInvoker::Instance()) {
        answer();
        return;
    }
    Harrowby::CoroutineInvoker::RunNextFrame([alive, answer = std::move(answer)] {
        if (alive.Get())
            answer();
    });
}

Resources::SpriteCache::LoadDelegateAsync SpriteLoader(const char* pattern)
{
    return [pattern](int id, Resources::SpriteCache::LoadCallback done, const Platform::Component* requester) {
        Later(requester,
            [pattern, id, done = std::move(done)] { done(Resources::LoadSprite(Resources::PathOf(pattern, id))); });
    };
}

Resources::SpriteCache::LoadDelegateAsync StoreLoader(GraphicsStore::SpriteList GraphicsStore::*list)
{
    return [list](int id, Resources::SpriteCache::LoadCallback done, const Platform::Component*) {
        const GraphicsStore* store = State().Store ? &*State().Store : nullptr;
        done(store ? GraphicsStore::GetByName(std::to_string(id), &(store->*list)) : nullptr);
    };
}

Resources::TemplateCache::LoadDelegateAsync TemplateLoader(const char* pattern)
{
    return [pattern](int id, Resources::TemplateCache::LoadCallback done, const Platform::Component* requester) {
        Harrowby::ResourceLoader::Load<SceneObjectTemplate>(Resources::PathOf(pattern, id), std::move(done), requester);
    };
}

Resources::DefinitionCache::LoadDelegateAsync DefinitionLoader(const char* pattern)
{
    return [pattern](int id, Resources::DefinitionCache::LoadCallback done, const Platform::Component* requester) {
        Harrowby::ResourceLoader::Load<EventDefinition>(Resources::PathOf(pattern, id), std::move(done), requester);
    };
}

// The item icon: the picture of the item with its labels (client/ui/items/ItemIcon.hpp).
void BuildItemIcon(Platform::SceneObject& root)
{
    BuildItemIconTemplate(root);
}

void BuildGuildEmblem(Platform::SceneObject& root)
{
    root.AddComponent<Platform::RectTransform>();
    root.AddComponent<Platform::Image>()->SetSprite("panel");
}

void BuildPoolsManager(Platform::SceneObject& root)
{
    root.SetSurvivesSceneChange(true);
}

} // namespace

SpriteAsset::SpriteAsset(std::string path)
    : Harrowby::Resource(std::move(path))
{
    Platform::SpriteCatalog::Register(Name(), {Platform::SpriteSource::Kind::Svg, Name(), {128.0f, 128.0f}});
}

std::optional<GraphicsStore> GraphicsStore::LoadPackaged()
{
    std::optional<std::string> text = Platform::Resources::LoadOptionalText("config/graphics_store");
    if (!text)
        return std::nullopt;
    return FromJson(*text);
}

GraphicsStore GraphicsStore::FromJson(const std::string& text)
{
    GraphicsStore store;
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    if (!document.IsValid() || !document.Root().IsObject()) {
        Warning("The graphics store is not a JSON object; it stays empty");
        return store;
    }
    const std::pair<const char*, SpriteList*> lists[]
        = {{"Researches", &store.Researches}, {"Items", &store.Items}, {"Quests", &store.Quests}};
    for (const auto& [name, list] : lists) {
        auto node = document.Root().Find(name);
        if (!node || !node->IsObject())
            continue;
        for (const Platform::JsonMember& member : node->Members()) {
            auto path = member.Value.AsString();
            if (!path || !Platform::Resources::IsAllowedPath(*path)) {
                Warning("The graphics store's sprite " + std::string(member.Name) + " has a path that is refused");
                continue;
            }
            (*list)[std::string(member.Name)] = std::make_shared<SpriteAsset>(std::string(*path));
        }
    }
    return store;
}

std::shared_ptr<Harrowby::SceneObjectTemplate> TemplatesStore::Get(TemplateType type) const
{
    for (const TemplateData& data : Templates)
        if (data.Type == type && data.Template)
            return data.Template;
    Platform::LogSink::Write(Platform::LogLevel::Warning,
        std::string("Didn't found prefab by name: ")
            + (type == TemplateType::SpinEventFlower ? "SpinEventFlower" : "?"));
    return nullptr;
}

std::shared_ptr<SpriteAsset> GraphicsStore::GetByName(const std::string& id, const SpriteList* list)
{
    if (!list)
        return nullptr;
    auto found = list->find(id);
    if (found != list->end())
        return found->second;
    Warning("Didn't found sprite by name: " + id);
    return nullptr;
}

#define VELMORA_CACHE(Type, Name, size, loader, label)                                                                 \
    Resources::Type& Resources::Name()                                                                                 \
    {                                                                                                                  \
        static Type cache(size, loader, label);                                                                        \
        return cache;                                                                                                  \
    }

VELMORA_CACHE(SpriteCache, ResearchIconsCache, MAXIMUM_CACHED_RESEARCH_SPRITES, StoreLoader(&GraphicsStore::Researches),
    "Research icons cache")
VELMORA_CACHE(SpriteCache, QuestsIconsCache, MAXIMUM_CACHED_QUESTS_SPRITES, StoreLoader(&GraphicsStore::Quests),
    "Quest icons cache")
VELMORA_CACHE(
    SpriteCache, ShopProductsCache, MAXIMUM_CACHED_SHOP_SPRITES, SpriteLoader(PATH_SHOP_SPRITES), "Shop products cache")
VELMORA_CACHE(TemplateCache, SpecialOffersCache, MAXIMUM_CACHED_SPECIAL_OFFERS,
    TemplateLoader(PATH_SPECIAL_OFFERS_TEMPLATES), "Special fffers cache")
VELMORA_CACHE(TemplateCache, SpecialOfferBadgesCache, MAXIMUM_CACHED_SPECIAL_OFFERS,
    TemplateLoader(PATH_SPECIAL_OFFER_ICON_TEMPLATES), "Special offers badge cache")
VELMORA_CACHE(SpriteCache, EventBannersCache, MAXIMUM_CACHED_EVENTS, SpriteLoader(PATH_EVENT_BANNERS_SPRITES),
    "Event banners cache")
VELMORA_CACHE(TemplateCache, EventCollectElementsCache, MAXIMUM_CACHED_EVENT_COLLECTED_ELEMENTS,
    TemplateLoader(PATH_EVENT_COLLECT_ELEMENTS), "Event collect MineralElements")
VELMORA_CACHE(TemplateCache, EventDescriptionCache, MAXIMUM_CACHED_EVENT_DESCRIPTIONS,
    TemplateLoader(PATH_EVENT_DESCRIPTIONS), "Event descriptions")
VELMORA_CACHE(DefinitionCache, EventDefinitionsCache, MAXIMUM_CASHED_EVENT_DEFINITIONS,
    DefinitionLoader(PATH_EVENT_DEFINITION_ELEMENTS), "Event Components")

#undef VELMORA_CACHE

std::string Resources::PathOf(const char* pattern, long long id)
{
    std::string path = pattern;
    const std::size_t at = path.find("{0}");
    if (at != std::string::npos)
        path.replace(at, 3, std::to_string(id));
    return path;
}

void Resources::InitializeSprites(std::optional<GraphicsStore> data)
{
    State().Store = std::move(data);
}

const GraphicsStore* Resources::GraphicsDataBase()
{
    if (!State().Store) {
        Platform::LogSink::Write(Platform::LogLevel::Exception, "Graphics Database is null or undefined");
        return nullptr;
    }
    return &*State().Store;
}

std::shared_ptr<SpriteAsset> Resources::LoadSprite(const std::string& path)
{
    const std::string file = path.ends_with(".svg") ? path : path + ".svg";
    if (!Platform::Resources::IsAllowedPath(file)) {
        Warning("The sprite path " + path + " is refused");
        return nullptr;
    }
    if (!Platform::Resources::LoadText(file))
        return nullptr;
    return std::make_shared<SpriteAsset>(file);
}

void Resources::LoadResearchSprite(int id, SpriteCallback onLoad, const Platform::Component* requester)
{
    ResearchIconsCache().Load(id, std::move(onLoad), requester);
}

void Resources::LoadQuestSprite(int id, SpriteCallback onLoad, const Platform::Component* requester)
{
    QuestsIconsCache().Load(id, std::move(onLoad), requester);
}

void Resources::LoadShopProductImage(int shopProductId, SpriteCallback onLoad, const Platform::Component* requester)
{
    ShopProductsCache().Load(shopProductId, std::move(onLoad), requester);
}

void Resources::LoadSpecialOfferTemplate(int id, TemplateCallback onLoad, const Platform::Component* requester)
{
    SpecialOffersCache().Load(id, std::move(onLoad), requester);
}

void Resources::LoadSpecialOfferBadgeTemplate(int id, TemplateCallback onLoad, const Platform::Component* requester)
{
    SpecialOfferBadgesCache().Load(id, std::move(onLoad), requester);
}

void Resources::LoadEventBanner(int graphicId, SpriteCallback onLoad, const Platform::Component* requester)
{
    EventBannersCache().Load(graphicId, std::move(onLoad), requester);
}

void Resources::LoadEventCollectElement(int graphicId, TemplateCallback onLoad, const Platform::Component* requester)
{
    EventCollectElementsCache().Load(graphicId, std::move(onLoad), requester);
}

void Resources::LoadEventDescription(int graphicId, TemplateCallback onLoad, const Platform::Component* requester)
{
    EventDescriptionCache().Load(graphicId, std::move(onLoad), requester);
}

void Resources::LoadEventDefinition(int eventId, DefinitionCallback onLoad, const Platform::Component* requester)
{
    EventDefinitionsCache().Load(eventId, std::move(onLoad), requester);
}

std::shared_ptr<SpriteAsset> Resources::LoadAgeSprite(QuorlinLogic::AgeType type)
{
    return LoadSprite(PathOf(PATH_AGES_SPRITES, static_cast<long long>(type)));
}

std::shared_ptr<SceneObjectTemplate> Resources::GetIcon()
{
    if (!State().ItemIcon)
        State().ItemIcon = Harrowby::ResourceLoader::Load<SceneObjectTemplate>(PATH_ITEM_ICON);
    if (!State().ItemIcon)
        Warning("Cannot load item icon");
    return State().ItemIcon;
}

std::shared_ptr<SceneObjectTemplate> Resources::GetGuildEmblemBehaviour()
{
    if (!State().GuildEmblem)
        State().GuildEmblem = Harrowby::ResourceLoader::Load<SceneObjectTemplate>(PATH_GUILD_EMBLEM);
    if (!State().GuildEmblem)
        Warning("Cannot load guild emblem behaviour");
    return State().GuildEmblem;
}

std::shared_ptr<SceneObjectTemplate> Resources::LoadPoolsManager()
{
    return Harrowby::ResourceLoader::Load<SceneObjectTemplate>(PATH_POOLS_MANAGER);
}

Platform::SceneObject* Resources::CreateIcon(Platform::RectTransform& parent, bool doNotSetPositions)
{
    std::shared_ptr<SceneObjectTemplate> icon = GetIcon();
    if (!icon) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Cannot instantiate item icon because prefab is null");
        return nullptr;
    }
    Platform::SceneObject* created = icon->Create(&parent.GetSceneObject()->GetTransform());
    if (!created) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Cannot instantiate item icon spawned object is null");
        return nullptr;
    }
    if (!doNotSetPositions) {
        if (auto* rect = created->GetComponent<Platform::RectTransform>()) {
            const float w = parent.GetRect().Width;
            rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect->SetOffsetMin({-w / 2, -w / 2});
            rect->SetOffsetMax({w / 2, w / 2});
        }
    }
    return created;
}

Platform::SceneObject* Resources::CreateEmblem(Platform::RectTransform& parent)
{
    std::shared_ptr<SceneObjectTemplate> emblem = GetGuildEmblemBehaviour();
    if (!emblem) {
        Platform::LogSink::Write(Platform::LogLevel::Error, "Cannot instantiate guild emblem because prefab is null");
        return nullptr;
    }
    Platform::SceneObject* created = emblem->Create(&parent.GetSceneObject()->GetTransform());
    if (!created)
        Platform::LogSink::Write(Platform::LogLevel::Error, "Cannot instantiate guild emblem spawned object is null");
    return created;
}

void Resources::RegisterTemplates()
{
    const std::pair<const char*, SceneObjectTemplate::Builder> templates[] = {{PATH_ITEM_ICON, BuildItemIcon},
        {PATH_GUILD_EMBLEM, BuildGuildEmblem}, {PATH_POOLS_MANAGER, BuildPoolsManager}};
    for (const auto& [path, builder] : templates)
        if (!Harrowby::ResourceRegistry::Contains(path))
            Harrowby::ResourceRegistry::Register(path, std::make_shared<SceneObjectTemplate>(path, builder));
    VelmoraButton::RegisterStandardTemplate();
}

void Resources::Reset()
{
    State() = {};
    for (SpriteCache* cache : {&ResearchIconsCache(), &QuestsIconsCache(), &ShopProductsCache(), &EventBannersCache()})
        cache->Clear();
    for (TemplateCache* cache :
        {&SpecialOffersCache(), &SpecialOfferBadgesCache(), &EventCollectElementsCache(), &EventDescriptionCache()})
        cache->Clear();
    EventDefinitionsCache().Clear();
}

} // namespace Velmora
