#pragma once
// The look of every screen, declared once: the palette, the type scale, the grid, the sizes of the
// shapes that repeat and the names of the standard sprites. Builders read these tokens and never
// write a colour or a font size of their own; a change of the look is a change here.
#include "platform/ui/Color.hpp"

namespace Velmora::Theme {

// A colour from its 0xRRGGBB value and an alpha.
constexpr Platform::Color Hex(unsigned rgb, float alpha = 1.0f)
{
    return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
        static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

// The palette.
inline constexpr Platform::Color Background = Hex(0x161A3F);
inline constexpr Platform::Color Panel = Hex(0x252B66);
inline constexpr Platform::Color PanelRaised = Hex(0x2F3679);
inline constexpr Platform::Color Outline = Hex(0x8C9BFF);
inline constexpr Platform::Color Text = Hex(0xF2F4FF);
inline constexpr Platform::Color TextMuted = Hex(0xAAB3E6);
inline constexpr Platform::Color Jules = Hex(0xF0A53C);
inline constexpr Platform::Color Watts = Hex(0x4C9BFF);
inline constexpr Platform::Color Gems = Hex(0xB45CFF);
inline constexpr Platform::Color Positive = Hex(0x46C983);
inline constexpr Platform::Color Negative = Hex(0xFF5C6C);
inline constexpr Platform::Color Disabled = Hex(0x5A5F85);
inline constexpr Platform::Color DisabledText = Hex(0x8A8FB5);
// A light violet that reads on the dark panels (the logic's purple texts, such as craft times).
inline constexpr Platform::Color Violet = Hex(0xC8A6FF);
// The screen behind a popup (black at 60 %), the full-screen layers that hide the game, and the
// invisible surfaces that only take touches.
inline constexpr Platform::Color Dim = Hex(0x000000, 0.6f);
inline constexpr Platform::Color Cover = Background;
inline constexpr Platform::Color VideoCover = Hex(0x000000);
inline constexpr Platform::Color Invisible = Hex(0x000000, 0.0f);
// The counted input blocker's veil over a screen that waits for an answer.
inline constexpr Platform::Color Veil = Hex(0x000000, 0.25f);
// A progress bar's track behind its fill.
inline constexpr Platform::Color Track = Hex(0x0B0D24);
// The untinted colour: a sprite drawn as it was drawn.
inline constexpr Platform::Color Untinted = Hex(0xFFFFFF);
// Panels over the world keep a little of it visible.
inline constexpr float BarOpacity = 0.94f;

// The named colours of rich-text tags drawn on our dark panels. The logic writes its texts for a
// light page (dark green for an amount owned, dark purple for a time); the tags keep their names and
// draw in these readable colours instead. Black, white, yellow and orange read as they are. Hex
// colours are not mapped: they draw as written unless a screen swaps them itself.
struct NamedTextColour {
    const char* Name;
    Platform::Color Colour;
};
inline constexpr NamedTextColour NamedTextColours[]
    = {{"green", Positive}, {"red", Negative}, {"purple", Violet}, {"blue", Watts}};
// Installs NamedTextColours as the rich text's named colours (RegisterSprites does it too).
void InstallTextColours();

// Frames of things by rarity (items) or tier (ages, research, species, events, achievements):
// 0 common to 4 legendary.
inline constexpr int TIER_COUNT = 5;
inline constexpr Platform::Color Tiers[TIER_COUNT]
    = {Hex(0x7D86B8), Hex(0x46C983), Hex(0x4C9BFF), Hex(0xB45CFF), Hex(0xF0A53C)};
constexpr Platform::Color TierColor(int tier)
{
    return Tiers[tier < 0 ? 0 : (tier >= TIER_COUNT ? TIER_COUNT - 1 : tier)];
}

// The type scale (DejaVu Sans; numbers bold). Nothing is set smaller than Caption.
inline constexpr float TitleSize = 64.0f;
inline constexpr float HeadingSize = 52.0f;
inline constexpr float BodySize = 40.0f;
inline constexpr float SmallSize = 32.0f;
inline constexpr float CaptionSize = 28.0f;
// Labels that may grow shrink down to this share of their size, then end with an ellipsis.
inline constexpr float ShrinkLimit = 0.6f;

// The grid: every spacing is a step of 8.
inline constexpr float Step = 8.0f;
inline constexpr float PanelPadding = 32.0f;
inline constexpr float RowGap = 16.0f;
// Nothing a player presses lies closer to the screen's edge.
inline constexpr float EdgeMargin = 24.0f;
inline constexpr float TouchTarget = 120.0f;
inline constexpr float CloseButton = 104.0f;
inline constexpr float ButtonHeight = 120.0f;
inline constexpr float TitleBarHeight = 128.0f;
inline constexpr float FooterHeight = 168.0f;
inline constexpr float ProgressHeight = 48.0f;

// The standard sprites (client/resources/sprites), registered by RegisterSprites.
inline constexpr const char* PanelSprite = "panel"; // a rounded fill, white: tinted by its colour
inline constexpr const char* OutlineSprite = "outline"; // the rounded border that goes over it
inline constexpr const char* ButtonSprite = "button"; // a rounded fill with a light top, white
inline constexpr const char* FrameSprite = "frame"; // the frame behind a thing's symbol, white
inline constexpr const char* CloseSprite = "close"; // the cross of a close button
inline constexpr const char* BackgroundSprite = "background";
// The avatar frames drawn: "avatar_frame_<n>" and "avatar_level_<n>" for n below this.
inline constexpr int AvatarFrameSprites = 5;

// Registers the standard sprites, the currencies' drawings and the text icons, and installs the
// named text colours.
void RegisterSprites();

} // namespace Velmora::Theme
