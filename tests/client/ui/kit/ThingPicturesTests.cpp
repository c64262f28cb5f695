// Data check of the pictures of things (config/thing_pictures, from client/gamedata): every item
// template, species, age, research, event and achievement of the packaged data has a picture, no
// picture names an id that does not exist, every symbol is one emoji or one of our drawings, and
// every tier has a colour. A thing without a picture is drawn with a question mark.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "client/ui/kit/Theme.hpp"
#include "client/ui/kit/ThingPictures.hpp"
#include "logic/support/PackagedGameData.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonNode.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextMetrics.hpp"
#include "support/LogCapture.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::Testing::ReadPackagedFile;

// Collects the ids of a list of records, reading each member's value when `keyed` is set and each
// array element otherwise. A record with no Id is skipped, while an Id that is not an integer goes
// in as -1, so it shows up later as an id without a picture instead of vanishing. Duplicates fold
// into one entry.
std::set<int> Ids(const Platform::JsonNode& records, bool keyed)
{
    std::set<int> ids;
    for (std::size_t i = 0; i < records.Size(); ++i) {
        const Platform::JsonNode record = keyed ? records.MemberAt(i).Value : records.At(i);
        if (auto id = record.Find("Id"))
            ids.insert(id->AsInteger<int>().value_or(-1));
    }
    return ids;
}

// Whether a text is one emoji: an emoji character, then only joiners and variation selectors.
bool IsOneEmoji(std::string_view text)
{
    // An emoji takes several bytes in UTF-8, so the checks run on codepoints and not on bytes.
    std::u32string codepoints = Platform::DecodeUtf8(text);
    if (codepoints.empty() || !Platform::IsEmojiCodepoint(codepoints[0]))
        return false;
    // Any later character that takes up width fails the text, so two emoji side by side are
    // refused, and a plain letter after an emoji is too.
    for (std::size_t i = 1; i < codepoints.size(); ++i)
        if (!Platform::IsZeroWidthCodepoint(codepoints[i]))
            return false;
    return true;
}

TEST(ThingPicturesData, EveryThingHasOnePictureAndEveryPictureAThing)
{
    const std::string gameData = ReadPackagedFile("player/default_game_data.json");
    const std::string events = ReadPackagedFile("config/events.json");
    const std::string pictures = ReadPackagedFile("config/thing_pictures.json");
    // Stops here when a file is empty, before the parsing and the lookups below that dereference
    // what they find.
    ASSERT_FALSE(gameData.empty() || events.empty() || pictures.empty()) << "build the velmora_resources target";
    Platform::JsonDocument data = Platform::JsonDocument::Parse(gameData);
    Platform::JsonDocument eventData = Platform::JsonDocument::Parse(events);
    ASSERT_TRUE(data.IsValid() && eventData.IsValid());
    ASSERT_TRUE(ThingPictures::LoadFrom(pictures));
    // Symbols that name a drawing are looked up in the sprite catalog below, so the drawings are
    // registered before the loop.
    Theme::RegisterSprites();

    struct Case {
        ThingKind Kind;
        std::set<int> Ids;
    };
    const Platform::JsonNode root = data.Root();
    // The item templates and the ages are objects whose member values are the records; the others
    // are plain arrays. Events come from their own document.
    const Case cases[] = {
        {ThingKind::Item, Ids(*root.Find("ItemTemplates"), true)},
        {ThingKind::Species, Ids(*root.Find("Species"), false)},
        {ThingKind::Age, Ids(*root.Find("Ages"), true)},
        {ThingKind::Research, Ids(*root.Find("Researches"), false)},
        {ThingKind::Event, Ids(*eventData.Root().Find("Events"), false)},
        {ThingKind::Achievement, Ids(*root.Find("Achievements"), false)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ThingPictures::MemberName(c.Kind));
        // With no ids the loop below would check nothing and pass, so an empty set is a failure in
        // itself.
        EXPECT_FALSE(c.Ids.empty());
        for (int id : c.Ids)
            EXPECT_TRUE(ThingPictures::Find(c.Kind, id).has_value()) << "no picture for id " << id;
        // The opposite direction: each picture in the table must belong to an id of the data.
        for (const auto& [id, picture] : ThingPictures::Table(c.Kind)) {
            EXPECT_TRUE(c.Ids.contains(id)) << "a picture for id " << id << ", which does not exist";
            EXPECT_TRUE(picture.Tier >= 0 && picture.Tier < Theme::TIER_COUNT) << "id " << id;
            // The prefix is seven characters long, so substr(7) leaves the bare name:
            // "sprite:leaf" is looked up as "leaf". A symbol without the prefix has to be an
            // emoji.
            if (picture.Symbol.starts_with("sprite:"))
                EXPECT_TRUE(Platform::SpriteCatalog::Find(std::string_view(picture.Symbol).substr(7)))
                    << "id " << id << " names the drawing " << picture.Symbol;
            else
                EXPECT_TRUE(IsOneEmoji(picture.Symbol)) << "id " << id << ": " << picture.Symbol;
        }
    }
}

// Loads a table that holds only id 5 and builds pictures for ids 5 and 6. The second falls back to
// the unknown symbol on the frame colour of tier 0.
TEST(ThingPicturesData, AThingWithoutAPictureShowsAQuestionMarkOnItsFrame)
{
    ::Testing::LogCapture capture;
    ASSERT_TRUE(ThingPictures::LoadFrom(R"({"Items": [{"Id": 5, "Symbol": "🍀", "Tier": 4}]})"));
    Platform::FrameHost host;
    host.MakeCurrent();
    Platform::SceneObject* parent = host.CreateObject("Parent");
    parent->AddComponent<Platform::RectTransform>();
    struct Case {
        int Id;
        const char* Symbol;
        Platform::Color Frame;
    };
    const Case cases[] = {{5, "🍀", Theme::Tiers[4]}, {6, ThingPictures::UNKNOWN_SYMBOL, Theme::Tiers[0]}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Id);
        Platform::SceneObject* picture
            = ThingPictures::Build("Icon", *parent, ThingKind::Item, c.Id, {0.5f, 0.5f}, {0.0f, 0.0f}, 160.0f);
        EXPECT_EQ(picture->GetComponent<Platform::Image>()->Color(), c.Frame);
        // The built object carries the frame in its own image, and its first child carries the
        // symbol.
        const Platform::SpriteRef& symbol
            = picture->GetTransform().Children().front()->GetSceneObject()->GetComponent<Platform::Image>()->Sprite();
        const Platform::SpriteSource* source = Platform::SpriteCatalog::Find(symbol);
        ASSERT_TRUE(source);
        EXPECT_EQ(source->Type, Platform::SpriteSource::Kind::Emoji);
        EXPECT_EQ(source->Value, c.Symbol);
    }
    // Id 5 is in the table and stays quiet, so the single warning belongs to id 6.
    EXPECT_EQ(capture.Count(Platform::LogLevel::Warning), 1) << "the missing picture is reported";
    // The loaded table is static and outlives this test, so the packaged one is put back for
    // whatever runs next.
    ThingPictures::LoadFrom(ReadPackagedFile("config/thing_pictures.json"));
}

} // namespace
} // namespace Velmora
