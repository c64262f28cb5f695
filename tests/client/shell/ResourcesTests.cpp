// The client's resources: the caches with their names and bounds, the graphics store and its
// refused paths, sprites by path pattern and the item icon template; the templates store and the
// holder of the packaged configuration assets.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "client/shell/ClientFixture.hpp"
#include "client/shell/ConfigAssetsManager.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/Resources.hpp"
#include "logic/core/ConfigurationStore.hpp"
#include "platform/ui/RectTransform.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

// Checks how resources are found, cached and refused, and how packaged configuration is held. A
// sprite's path goes from JSON text into the graphics store, which is handed to the static
// resources; loading by id then goes through a bounded cache and answers through a callback.
// Because that state is static and outlives a test, the fixture resets it on both sides of each
// one and registers the templates anew. Many checks also read the captured log, since a failed
// lookup answers null and tells its reason only there.
class ResourcesTest : public Testing::ClientLoadTest {
protected:
    void SetUp() override
    {
        ClientLoadTest::SetUp();
        Resources::Reset();
        Resources::RegisterTemplates();
    }
    void TearDown() override
    {
        // The reverse of the set-up order: the resources are reset while the base fixture is still
        // standing.
        Resources::Reset();
        ClientLoadTest::TearDown();
    }
};

TEST_F(ResourcesTest, TheNineCachesHaveTheirNamesAndBounds)
{
    // The names are compared letter for letter, because a cache's name is part of the error logged
    // when a load by id fails.
    EXPECT_EQ(Resources::ResearchIconsCache().CacheName(), "Research icons cache");
    EXPECT_EQ(Resources::QuestsIconsCache().CacheName(), "Quest icons cache");
    EXPECT_EQ(Resources::ShopProductsCache().CacheName(), "Shop products cache");
    EXPECT_EQ(Resources::SpecialOffersCache().CacheName(), "Special fffers cache");
    EXPECT_EQ(Resources::SpecialOfferBadgesCache().CacheName(), "Special offers badge cache");
    EXPECT_EQ(Resources::EventBannersCache().CacheName(), "Event banners cache");
    EXPECT_EQ(Resources::EventCollectElementsCache().CacheName(), "Event collect MineralElements");
    EXPECT_EQ(Resources::EventDescriptionCache().CacheName(), "Event descriptions");
    EXPECT_EQ(Resources::EventDefinitionsCache().CacheName(), "Event Components");
    EXPECT_EQ(Resources::PathOf(Resources::PATH_SHOP_SPRITES, 12), "sprites/shop/12");
    EXPECT_EQ(Resources::PathOf(Resources::PATH_EVENT_DEFINITION_ELEMENTS, 3), "prefabs/newEvents/3");
}

TEST_F(ResourcesTest, ResearchIconsComeFromTheStoreThroughABoundedCache)
{
    // Thirty ids share one picture, so a single packaged file is enough to overfill a cache that
    // holds at most 25.
    std::string json = R"({"Researches": {)";
    for (int id = 1; id <= 30; ++id)
        json += (id > 1 ? "," : "") + std::string("\"") + std::to_string(id) + "\": \"sprites/planet.svg\"";
    json += "}}";
    Resources::InitializeSprites(GraphicsStore::FromJson(json));
    ASSERT_EQ(Resources::GraphicsDataBase()->Researches.size(), 30u);
    // The callbacks write to this local and its size is checked right after the loop, so each load
    // has to call back before it returns.
    std::vector<int> loaded;
    for (int id = 1; id <= 30; ++id)
        Resources::LoadResearchSprite(
            id, [&, id](auto sprite) { loaded.push_back(sprite ? id : -id); }, Game);
    EXPECT_EQ(loaded.size(), 30u);
    EXPECT_LE(Resources::ResearchIconsCache().Count(), 25u) << "bounded: older icons were evicted";
    // The id loaded last must survive the evictions that its own loading may cause.
    EXPECT_TRUE(Resources::ResearchIconsCache().Contains(30));

    ::Testing::LogCapture log;
    // Starts as a real object, so that null afterwards proves the callback ran with null and was
    // not merely skipped.
    std::shared_ptr<SpriteAsset> missing = std::make_shared<SpriteAsset>("x");
    Resources::LoadResearchSprite(
        99, [&](auto sprite) { missing = sprite; }, Game);
    EXPECT_EQ(missing, nullptr);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Didn't found sprite by name: 99"));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Error, "Cannot load by id: 99 from cache name: Research icons cache"));

    // With the store gone, asking for it logs at exception level and answers null; nothing is
    // thrown.
    Resources::Reset();
    ::Testing::LogCapture noStore;
    EXPECT_EQ(Resources::GraphicsDataBase(), nullptr);
    EXPECT_TRUE(noStore.Has(Platform::LogLevel::Exception, "Graphics Database is null or undefined"));
}

TEST_F(ResourcesTest, TheGraphicsStoreRefusesPathsThatLeaveTheResources)
{
    struct Case {
        const char* Path;
        bool Accepted;
    };
    // Refused are a step to the parent at the start or in the middle, a leading slash, an empty
    // segment, a backslash, an empty path and a leading dot segment. The four backslashes are two
    // in the string and, once the JSON is read, one in the path.
    const Case cases[] = {
        {"sprites/planet.svg", true},
        {"../secret.svg", false},
        {"/etc/passwd", false},
        {"sprites/../../secret.svg", false},
        {"sprites//planet.svg", false},
        {"sprites\\\\planet.svg", false},
        {"", false},
        {"./planet.svg", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        ::Testing::LogCapture log;
        // The path goes into the JSON text unescaped, so a new case must be written as the inside
        // of a JSON string.
        GraphicsStore store = GraphicsStore::FromJson(std::string(R"({"Items": {"7": ")") + c.Path + "\"}}");
        // A refused path costs its entry, not the whole store: the parse still returns, with the
        // item left out.
        EXPECT_EQ(store.Items.size(), c.Accepted ? 1u : 0u);
        EXPECT_EQ(log.Has(Platform::LogLevel::Warning, "has a path that is refused"), !c.Accepted);
    }
    // Sprites by pattern take the same road: an id makes a path inside the resources only.
    EXPECT_NE(Resources::LoadSprite("sprites/planet"), nullptr);
    // A well-formed path with no picture behind it answers null as a refused one does; the warning
    // checked below is what tells a refusal.
    EXPECT_EQ(Resources::LoadSprite("sprites/none"), nullptr);
    ::Testing::LogCapture log;
    EXPECT_EQ(Resources::LoadSprite("../sprites/planet"), nullptr);
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "is refused"));
}

TEST_F(ResourcesTest, AnItemIconIsACentredSquareAsWideAsItsParent)
{
    Platform::SceneObject* parent = Host->CreateObject("Slot");
    auto* rect = parent->AddComponent<Platform::RectTransform>();
    rect->SetSizeDelta({200.0f, 300.0f});
    Platform::SceneObject* icon = Resources::CreateIcon(*rect);
    ASSERT_NE(icon, nullptr);
    auto* iconRect = icon->GetComponent<Platform::RectTransform>();
    EXPECT_EQ(iconRect->AnchorMin().X, 0.5f);
    // Half the parent's width lies on each side of the centre: 200 / 2 = 100, so the offsets run
    // from -100 to 100 on both axes. Had the height of 300 been used, the top would be at 150.
    EXPECT_EQ(iconRect->OffsetMin().X, -100.0f);
    EXPECT_EQ(iconRect->OffsetMax().Y, 100.0f);
    EXPECT_EQ(Resources::GetIcon(), Resources::GetIcon()) << "held once loaded";
    // With the second argument true the icon is not fitted to the parent's width, so its left
    // offset differs from -100.
    Platform::SceneObject* free = Resources::CreateIcon(*rect, true);
    ASSERT_NE(free, nullptr);
    EXPECT_NE(free->GetComponent<Platform::RectTransform>()->OffsetMin().X, -100.0f);
    EXPECT_NE(Resources::CreateEmblem(*rect), nullptr);
}

} // namespace
} // namespace Velmora

namespace Velmora {
namespace {

TEST_F(ResourcesTest, TheConfigurationHolderKeepsWhatTheLoadReadAndMapsTheMineKinds)
{
    ConfigAssetsManager* assets = GameMaster::ConfigAssetsManager();
    ASSERT_NE(assets, nullptr);
    EXPECT_FALSE(assets->Items) << "nothing before the load";
    ASSERT_TRUE(Game->LoadSave());
    // The packaged assets are the very records the logic was given.
    EXPECT_TRUE(assets->Items);
    EXPECT_EQ(assets->EventsConfig, QuorlinLogic::ConfigurationStore::EventsConfig());
    EXPECT_EQ(assets->Emojis, QuorlinLogic::ConfigurationStore::GetChatEmojisConfig());
    EXPECT_TRUE(assets->InApps);
    EXPECT_TRUE(assets->VipConfig);
    EXPECT_TRUE(assets->InGameShopConfig);
    // No mine look is packaged: every kind answers none.
    for (int kind = 0; kind < 4; ++kind)
        EXPECT_FALSE(assets->GetConfig(kind)) << kind;

    const auto look = [](const char* name) {
        auto config = std::make_shared<MineConfig>();
        config->MineNameLanguageDictionaryKey = name;
        return config;
    };
    // Each look carries its colour as its name key, so the answer shows which field it came from.
    assets->_greenMineConfig = look("green");
    assets->_iceMineConfig = look("ice");
    assets->_fireMineConfig = look("fire");
    assets->_yellowMineConfig = look("yellow");
    // Numbers 0 to 3 have a look of their own; one outside that range, on either side, falls back
    // to fire.
    const std::vector<std::pair<int, const char*>> cases
        = {{0, "green"}, {1, "ice"}, {2, "fire"}, {3, "yellow"}, {4, "fire"}, {-1, "fire"}};
    for (const auto& [number, name] : cases) {
        ASSERT_TRUE(assets->GetConfig(number)) << number;
        EXPECT_EQ(assets->GetConfig(number)->MineNameLanguageDictionaryKey, name) << number;
    }
    EXPECT_EQ(assets->GetConfig(QuorlinLogic::MineType::yellow)->MineNameLanguageDictionaryKey, "yellow");
}

TEST_F(ResourcesTest, TheTemplatesStoreAnswersTheFirstSetTemplateOfAKind)
{
    ::Testing::LogCapture log;
    TemplatesStore store;
    // An empty store answers none and logs the kind by its name, not its number.
    EXPECT_FALSE(store.Get(TemplateType::SpinEventFlower));
    EXPECT_TRUE(log.Has(Platform::LogLevel::Warning, "Didn't found prefab by name: SpinEventFlower"));
    // The builder can be empty because the template is only compared by pointer here.
    auto flower = std::make_shared<Harrowby::SceneObjectTemplate>("prefabs/flower", [](Platform::SceneObject&) {});
    // The unset record stands first, so a lookup that stopped at the first record of the kind
    // would answer null.
    store.Templates = {{TemplateType::SpinEventFlower, nullptr, 3}, {TemplateType::SpinEventFlower, flower, 5}};
    EXPECT_EQ(store.Get(TemplateType::SpinEventFlower), flower) << "the unset record is passed over";
}

} // namespace
} // namespace Velmora
