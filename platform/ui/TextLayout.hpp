#pragma once
// Lays rich text out in a rectangle: lines broken at spaces (or inside a word that is wider than
// the line), "\n", "\r\n" and "\r" as line breaks, alignment on both axes, and what happens to text
// that does not fit (drawn anyway, cut off, or cut off with an ellipsis "…"). The result is a list
// of runs: pieces of one line drawn with one face, pixel size, colour and link, or one inline
// sprite, each with its box in the rectangle's space.
//
// Text in any script: each grapheme cluster (a base with its marks, an emoji sequence) is drawn
// with the first font of the metrics' chain that has it, and lines and ellipses end only between
// clusters. Right-to-left text (Arabic, Hebrew) inside the left-to-right label is ordered by the
// bidirectional algorithm, and the words of scripts that join or reorder their letters (Arabic,
// Indic, Thai, ...), right-to-left words and clusters of several characters become shaped runs:
// measured and drawn as one piece in their script and direction.
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Geometry.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextMetrics.hpp"

namespace Platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class TextOverflow { Overflow, Truncate, Ellipsis };

struct TextLayoutSettings {
    // In canvas units; pixel sizes are these times PixelsPerUnit, rounded.
    float FontSize = 36.0f;
    float PixelsPerUnit = 1.0f;
    bool Bold = false;
    Platform::Color Color;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool Wrap = true;
    TextOverflow Overflow = TextOverflow::Overflow;
    // Times the fonts' own line height.
    float LineSpacing = 1.0f;
    // The rectangle to lay out in; a width or height below 0 means no limit.
    Rect Box;
    // The sheet of <sprite index=n> tags that name none.
    std::string_view DefaultSpriteSheet = "text_icons";
};

struct TextRun {
    std::string Text; // UTF-8; empty for a sprite
    FontFace Face = FontFace::Regular;
    int PixelSize = 0;
    Platform::Color Color;
    // In the rectangle's space: the run's box from its descent to its ascent, and its baseline.
    Rect Box;
    float Baseline = 0.0f;
    int Link = -1;
    bool IsSprite = false;
    SpriteRef Sprite;
    // A shaped run is drawn as one piece in its script and direction; its text stays in reading
    // order (a right-to-left run reads from its right end). Other runs run left to right.
    bool Shaped = false;
    bool RightToLeft = false;
    TextScript Script = TextScript::Common;
};

struct TextLayoutResult {
    std::vector<TextRun> Runs;
    // The laid-out block: the widest line and the lines' heights.
    Vector2 Size;
    int LineCount = 0;
    // Some text did not fit and was cut off.
    bool Truncated = false;
};

void LayoutText(
    const RichTextDocument& document, const TextLayoutSettings& settings, ITextMetrics& metrics, TextLayoutResult& out);

} // namespace Platform
