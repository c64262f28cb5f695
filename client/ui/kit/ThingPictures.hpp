#pragma once
// The pictures of the game's things: every item template, species, age, research, event and
// achievement has a symbol (a colour emoji or one of our drawings) on a frame tinted by its rarity
// or tier. The table is data ("config/thing_pictures", from client/gamedata/thing_pictures.json)
// and a data check makes sure every id has its picture; a thing missing from it is drawn with a
// question mark (and a warning), never as a blank square.
//
//   Picture ("Name")   the frame (tinted by tier): Symbol
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Vector.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {
class SceneObject;
}

namespace Velmora {

enum class ThingKind { Item, Species, Age, Research, Event, Achievement };

struct ThingPicture {
    // One emoji's text, or "sprite:NAME".
    std::string Symbol;
    int Tier = 0;
};

class ThingPictures {
public:
    static constexpr const char* RESOURCE = "config/thing_pictures";
    static constexpr const char* UNKNOWN_SYMBOL = "❔";

    // Reads the packaged table (once; false, after an error line, when it cannot be read).
    static bool Load();
    // Reads a table from its text (the tests' and the loader's path); false when it does not parse.
    static bool LoadFrom(std::string_view text);
    static const std::map<int, ThingPicture>& Table(ThingKind kind);
    static std::optional<ThingPicture> Find(ThingKind kind, int id);
    // The sprite that draws a symbol (an emoji's sprite is registered the first time).
    static Platform::SpriteRef SymbolSprite(const std::string& symbol);
    // The member name of a kind in the table ("Items", "Species", ...).
    static const char* MemberName(ThingKind kind);

    // A thing's picture at a point of its parent: the tinted frame and its symbol.
    static Platform::SceneObject* Build(const char* name, Platform::SceneObject& parent, ThingKind kind, int id,
        Platform::Vector2 anchor, Platform::Vector2 offset, float size);
};

} // namespace Velmora
