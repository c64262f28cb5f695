#pragma once
// What the UI asks a renderer to draw in one frame, back to front: solid quads, sprites and text
// runs, each with its four screen corners (pixels, origin at the lower left), its tint (the colour
// with the alpha of the canvas groups above already multiplied in) and an optional clip rectangle.
// Commands point at the sprite names and text runs of their graphics, which live at least until
// the next layout; two lists are equal exactly when they would draw the same picture.
#include <cstdint>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {

struct TextRun;

enum class DrawKind : std::uint8_t { Solid, Sprite, Text };
enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };

struct DrawCommand {
    DrawKind Kind = DrawKind::Solid;
    // Drawn in shades of grey (the grey material of disabled looks).
    bool Grey = false;
    bool Clipped = false;
    // Images filled part of the way: the method, the share shown (0..1), the origin (horizontal:
    // 0 left, 1 right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left) and
    // the direction of a radial fill.
    FillMethod Fill = FillMethod::None;
    std::uint8_t FillOrigin = 0;
    bool FillClockwise = true;
    float FillAmount = 1.0f;
    // Lower left, upper left, upper right, lower right.
    Vector2 Corners[4];
    Color Tint;
    Rect Clip;
    const SpriteRef* Sprite = nullptr;
    const TextRun* Run = nullptr;
    // Changes whenever what Sprite or Run points at changes.
    std::uint64_t ContentVersion = 0;

    friend bool operator==(const DrawCommand&, const DrawCommand&) = default;
};

struct DrawList {
    std::vector<DrawCommand> Commands;
    // The size of the screen the corners are measured on.
    Vector2 ScreenSize;

    friend bool operator==(const DrawList&, const DrawList&) = default;
};

} // namespace Platform
