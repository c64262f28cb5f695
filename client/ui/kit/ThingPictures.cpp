/*
 * Looks up the symbol and tier of a thing by kind and id, and builds the framed picture from them.
 * The tables are shared by the whole program and filled from a JSON resource at the first lookup:
 * Build asks Find, Find asks Table, and Table calls Load. LoadFrom can fill them from a given text
 * instead, and after that the resource is no longer read.
 */
#include "client/ui/kit/ThingPictures.hpp"

#include <array>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "platform/json/JsonDocument.hpp"
#include "platform/json/JsonNode.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Image.hpp"

namespace Velmora {
namespace {

// The order must follow the values of ThingKind: LoadFrom stores a table by its position here,
// while Table reads it by the enum's number. A new kind also needs its case in MemberName.
constexpr std::array<ThingKind, 6> KINDS = {
    ThingKind::Item, ThingKind::Species, ThingKind::Age, ThingKind::Research, ThingKind::Event, ThingKind::Achievement};

struct Tables {
    std::map<int, ThingPicture> ByKind[KINDS.size()];
    // Says that loading was tried, not that it succeeded.
    bool Loaded = false;
};

Tables& TheTables()
{
    // Created at the first call, so it is ready even for code that runs during static
    // initialisation.
    static Tables tables;
    return tables;
}

constexpr std::string_view SPRITE_PREFIX = "sprite:";

} // namespace

const char* ThingPictures::MemberName(ThingKind kind)
{
    switch (kind) {
    case ThingKind::Item:
        return "Items";
    case ThingKind::Species:
        return "Species";
    case ThingKind::Age:
        return "Ages";
    case ThingKind::Research:
        return "Researches";
    case ThingKind::Event:
        return "Events";
    case ThingKind::Achievement:
        return "Achievements";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

bool ThingPictures::LoadFrom(std::string_view text)
{
    Platform::JsonDocument document = Platform::JsonDocument::Parse(text);
    // Unusable text is turned down before the tables are touched, so earlier pictures survive it.
    if (!document.IsValid() || !document.Root().IsObject())
        return false;
    Tables& tables = TheTables();
    for (std::size_t k = 0; k < KINDS.size(); ++k) {
        std::map<int, ThingPicture>& table = tables.ByKind[k];
        // Cleared before the member is looked up, so a kind absent from the new text ends up empty
        // instead of keeping old entries.
        table.clear();
        std::optional<Platform::JsonNode> list = document.Root().Find(MemberName(KINDS[k]));
        if (!list)
            continue;
        for (std::size_t i = 0; i < list->Size(); ++i) {
            const Platform::JsonNode entry = list->At(i);
            const std::optional<int> id = entry.Find("Id") ? entry.Find("Id")->AsInteger<int>() : std::nullopt;
            const auto symbol = entry.Find("Symbol") ? entry.Find("Symbol")->AsString() : std::nullopt;
            const std::optional<int> tier = entry.Find("Tier") ? entry.Find("Tier")->AsInteger<int>() : std::nullopt;
            // An entry without an id or a symbol is skipped, a missing tier counts as 0, and of
            // two entries with the same id the later one wins.
            if (id && symbol)
                table[*id] = {std::string(*symbol), tier.value_or(0)};
        }
    }
    tables.Loaded = true;
    return true;
}

bool ThingPictures::Load()
{
    if (TheTables().Loaded)
        return true;
    const std::optional<std::string> text = Platform::Resources::LoadText(RESOURCE);
    if (!text || !LoadFrom(*text)) {
        Platform::LogSink::Write(
            Platform::LogLevel::Error, "The pictures of things cannot be read (config/thing_pictures)");
        // Set on failure too, so that the resource is tried and the error logged once, not at
        // every lookup.
        TheTables().Loaded = true;
        return false;
    }
    return true;
}

const std::map<int, ThingPicture>& ThingPictures::Table(ThingKind kind)
{
    Load();
    // The reference points into the shared tables, so a later LoadFrom changes what its holder
    // sees; Find returns a copy instead.
    return TheTables().ByKind[static_cast<std::size_t>(kind)];
}

std::optional<ThingPicture> ThingPictures::Find(ThingKind kind, int id)
{
    const auto& table = Table(kind);
    auto it = table.find(id);
    if (it == table.end())
        return std::nullopt;
    return it->second;
}

Platform::SpriteRef ThingPictures::SymbolSprite(const std::string& symbol)
{
    // "sprite:jules" becomes the catalogue name "jules"; a symbol without the prefix is taken as
    // an emoji.
    if (symbol.starts_with(SPRITE_PREFIX))
        return Platform::SpriteRef(symbol.substr(SPRITE_PREFIX.size()));
    const std::string name = "emoji:" + symbol;
    // An emoji joins the catalogue at its first use, and the lookup keeps later uses from
    // registering it again.
    if (!Platform::SpriteCatalog::Find(std::string_view(name)))
        Platform::SpriteCatalog::Register(name, {Platform::SpriteSource::Kind::Emoji, symbol, {136, 128}});
    return Platform::SpriteRef(name);
}

Platform::SceneObject* ThingPictures::Build(const char* name, Platform::SceneObject& parent, ThingKind kind, int id,
    Platform::Vector2 anchor, Platform::Vector2 offset, float size)
{
    std::optional<ThingPicture> picture = Find(kind, id);
    if (!picture) {
        Platform::LogSink::Write(Platform::LogLevel::Warning,
            std::string("No picture for ") + MemberName(kind) + " " + std::to_string(id)
                + ": a question mark stands in");
        picture = ThingPicture{UNKNOWN_SYMBOL, 0};
    }
    Platform::SceneObject* frame = Kit::Anchored(name, parent, anchor, offset, {size, size});
    // TierColor clamps the tier, so a 7 in the data is drawn in the colour of tier 4.
    Kit::Picture(*frame, Theme::FrameSprite, Theme::TierColor(picture->Tier));
    // The symbol inside the frame's well.
    Platform::Image* symbol
        = Kit::Picture(*Kit::Stretched("Symbol", *frame, size * 0.16f), SymbolSprite(picture->Symbol));
    // Emoji are registered as 136 by 128, so filling the square well without this would distort
    // them.
    symbol->SetPreserveAspect(true);
    return frame;
}

} // namespace Velmora
