#pragma once
// Sprites by name. A sprite is named alone ("jules") or as a sheet and an index ("text_icons", 3).
// The catalogue says what each one is made from: an SVG drawn at the size it is shown at, a PNG,
// or a colour emoji (text of one emoji drawn with the emoji font). Images and rich text name
// sprites; a renderer turns them into pixels; without a renderer nothing is loaded.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Vector.hpp"

namespace Platform {

// A sprite's name: Sheet alone (Index below 0), or an entry of a sheet.
struct SpriteRef {
    std::string Sheet;
    int Index = -1;

    SpriteRef() = default;
    SpriteRef(std::string sheet, int index = -1)
        : Sheet(std::move(sheet))
        , Index(index)
    { }
    SpriteRef(const char* sheet, int index = -1)
        : Sheet(sheet)
        , Index(index)
    { }

    bool Empty() const { return Sheet.empty(); }
    friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

struct SpriteSource {
    enum class Kind { Svg, Png, Emoji };

    Kind Type = Kind::Svg;
    // A resource path for SVG and PNG ("sprites/jules.svg"), the emoji's UTF-8 text otherwise.
    std::string Value;
    // The shape of the picture (width over height decides "preserve aspect" and inline sizes).
    Vector2 NativeSize{100.0f, 100.0f};
};

class SpriteCatalog {
public:
    static void Register(std::string name, SpriteSource source);
    static void RegisterSheet(std::string name, std::vector<SpriteSource> entries);
    // The sprite, or null when no such name (or index of the sheet) is registered.
    static const SpriteSource* Find(std::string_view sheet, int index = -1);
    static const SpriteSource* Find(const SpriteRef& ref) { return Find(ref.Sheet, ref.Index); }
    // The number of entries of a sheet (0 for an unknown one).
    static std::size_t SheetSize(std::string_view sheet);
    static void Clear();
};

} // namespace Platform
