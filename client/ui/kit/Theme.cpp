/*
 * Fills the sprite catalogue and the rich text's colour names, so that builders and label texts
 * can refer to both by name. RegisterSprites is the one call needed at start, as it installs the
 * colours too; the names in Theme.hpp have to be registered before a screen relies on them.
 */
#include "client/ui/kit/Theme.hpp"

#include <string>
#include <vector>

#include "platform/ui/RichText.hpp"
#include "platform/ui/Sprite.hpp"

namespace Velmora::Theme {

void InstallTextColours()
{
    std::vector<std::pair<std::string, Platform::Color>> palette;
    // The table in Theme.hpp is the only source, so a new colour name is added there and needs no
    // change here.
    for (const NamedTextColour& named : NamedTextColours)
        palette.emplace_back(named.Name, named.Colour);
    Platform::SetRichTextNamedColors(palette);
}

void RegisterSprites()
{
    InstallTextColours();
    using Platform::SpriteSource;
    using Kind = SpriteSource::Kind;
    Platform::SpriteCatalog::Register(BackgroundSprite, {Kind::Svg, "sprites/background.svg", {1080, 1920}});
    Platform::SpriteCatalog::Register(PanelSprite, {Kind::Svg, "sprites/panel.svg", {100, 100}});
    Platform::SpriteCatalog::Register(OutlineSprite, {Kind::Svg, "sprites/outline.svg", {100, 100}});
    Platform::SpriteCatalog::Register(ButtonSprite, {Kind::Svg, "sprites/button.svg", {300, 120}});
    Platform::SpriteCatalog::Register(FrameSprite, {Kind::Svg, "sprites/frame.svg", {160, 160}});
    Platform::SpriteCatalog::Register(CloseSprite, {Kind::Svg, "sprites/close.svg", {64, 64}});
    Platform::SpriteCatalog::Register("planet", {Kind::Svg, "sprites/planet.svg", {512, 512}});
    // The spin wheel's face, turned with its ring of rewards.
    Platform::SpriteCatalog::Register("wheel_face", {Kind::Svg, "sprites/wheel_face.svg", {512, 512}});
    // The three currency drawings are registered twice: here under their own names for pictures,
    // and below as indexes 0 to 2 of the text icon sheet.
    Platform::SpriteCatalog::Register("jules", {Kind::Svg, "sprites/jules.svg", {128, 128}});
    Platform::SpriteCatalog::Register("watts", {Kind::Svg, "sprites/watts.svg", {128, 128}});
    Platform::SpriteCatalog::Register("gems", {Kind::Svg, "sprites/gems.svg", {128, 128}});
    // The soul of the god stone's layers and its holder's ring.
    for (const char* soul : {"soul_stone", "soul_shine", "soul_glow", "soul_spark", "soul_lightning", "soul_ring"})
        Platform::SpriteCatalog::Register(soul, {Kind::Svg, std::string("sprites/") + soul + ".svg", {256, 256}});
    // The avatar frames and their level badges (the frames catalogue names them).
    for (int i = 0; i < AvatarFrameSprites; ++i) {
        // With AvatarFrameSprites at 5 this gives the numbers 0 to 4. Raising the count calls for
        // two more drawings per number, a frame and a level badge.
        const std::string n = std::to_string(i);
        Platform::SpriteCatalog::Register(
            "avatar_frame_" + n, {Kind::Svg, "sprites/avatar_frame_" + n + ".svg", {240, 240}});
        Platform::SpriteCatalog::Register(
            "avatar_level_" + n, {Kind::Svg, "sprites/avatar_level_" + n + ".svg", {96, 96}});
    }
    // The text icons, in the order of their indexes: the three currencies are our drawings, the
    // others colour emoji.
    std::vector<SpriteSource> icons = {{Kind::Svg, "sprites/jules.svg", {128, 128}},
        {Kind::Svg, "sprites/watts.svg", {128, 128}}, {Kind::Svg, "sprites/gems.svg", {128, 128}}};
    // An emoji's index is its position here plus the 3 currencies: the clock is at position 2, so
    // it gets index 5, the value ICON_INDEX in TextIcons.cpp holds for Clock. Inserting or
    // removing one in the middle shifts the later icons, so both tables must change together. The
    // 27 emoji fill indexes 3 to 29.
    const char* emoji[] = {"🎬", "⭐", "⏰", "⬜", "✅", "🪙", "🎟", "🙏", "🚀", "🎫", "🎡", "🌸", "🃏", "🔮", "🔨", "🪨", "💧",
        "⛏", "⚗", "🧪", "🪶", "🐦", "🌱", "🌿", "🌼", "🐰", "🥚"};
    for (const char* e : emoji)
        icons.push_back({Kind::Emoji, e, {136, 128}});
    // The sheet name must equal the one written into the sprite tags by IconStringGetter::GetIcon.
    Platform::SpriteCatalog::RegisterSheet("text_icons", std::move(icons));
}

} // namespace Velmora::Theme
