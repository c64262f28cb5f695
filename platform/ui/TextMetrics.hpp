#pragma once
// What the text layout needs of fonts: the advance of each character and the heights of a line,
// in pixels at a pixel size. The process has one current metrics object: the SDL renderer
// installs the metrics of its fonts; without it a fixed-width stand-in serves (tests and the
// build without SDL lay text out with it).
#include <memory>
#include <string_view>

#include "platform/ui/TextScript.hpp"

namespace Platform {

// The fonts a label draws with: the text face (regular or bold), the colour-emoji face, and from
// FIRST_FALLBACK_FACE on the fallback fonts of the installed metrics (for the scripts the text
// font lacks), numbered by those metrics in the order of their chain.
enum class FontFace : unsigned char { Regular, Bold, Emoji };
inline constexpr int FIRST_FALLBACK_FACE = 3;

struct FontLineMetrics {
    float Ascent = 0.0f; // above the baseline
    float Descent = 0.0f; // below the baseline, positive
    float LineHeight = 0.0f; // from one baseline to the next
};

class ITextMetrics {
public:
    virtual ~ITextMetrics() = default;
    // The face that draws the character in a label of that weight: the first font of the chain
    // that has it (emoji go to the emoji face first); the text face when none has it.
    virtual FontFace FaceFor(char32_t codepoint, bool bold) = 0;
    // The face for a grapheme cluster (a base with its marks, an emoji sequence): the first of the
    // chain that has every character of it. By default the face of its first character.
    virtual FontFace FaceForCluster(std::u32string_view cluster, bool bold)
    {
        return cluster.empty() ? (bold ? FontFace::Bold : FontFace::Regular) : FaceFor(cluster.front(), bold);
    }
    virtual float Advance(FontFace face, int pixelSize, char32_t codepoint) = 0;
    virtual FontLineMetrics Line(FontFace face, int pixelSize) = 0;
    // Whether the face draws the character (a missing one shows as an empty box). Joiners and
    // variation selectors take no glyph and count as present.
    virtual bool HasGlyph(FontFace face, char32_t codepoint)
    {
        (void)face;
        (void)codepoint;
        return true;
    }
    // The width in pixels of characters shaped together in one face (a cluster, or a word of a
    // script that joins or reorders its letters), in the script and direction given. By default
    // the sum of their advances.
    virtual float ShapedWidth(
        FontFace face, int pixelSize, std::u32string_view text, TextScript script, bool rightToLeft)
    {
        (void)script;
        (void)rightToLeft;
        float width = 0.0f;
        for (char32_t c : text)
            width += Advance(face, pixelSize, c);
        return width;
    }
    // The name of the font family that draws a face, for reports ("DejaVu Sans").
    virtual std::string_view FaceName(FontFace face)
    {
        (void)face;
        return "fixed";
    }
};

// Every character half the pixel size wide (emoji the full size), ascent 0.8, descent 0.2 and
// line height 1.2 of the pixel size.
class FixedTextMetrics final : public ITextMetrics {
public:
    FontFace FaceFor(char32_t codepoint, bool bold) override;
    float Advance(FontFace face, int pixelSize, char32_t codepoint) override;
    FontLineMetrics Line(FontFace face, int pixelSize) override;
    // Every character but the replacement character and the private use area (which no font of
    // the game draws).
    bool HasGlyph(FontFace face, char32_t codepoint) override;
};

// Characters drawn as emoji: the pictographic blocks and the symbols with emoji presentation.
bool IsEmojiCodepoint(char32_t codepoint);
// Characters that join or vary emoji and take no room of their own (ZWJ, ZWNJ, variation
// selectors).
bool IsZeroWidthCodepoint(char32_t codepoint);

class TextMetrics {
public:
    // The current metrics (the fixed stand-in until others are installed).
    static ITextMetrics& Current();
    // Installs metrics (none restores the stand-in). Labels lay themselves out again.
    static void Install(std::shared_ptr<ITextMetrics> metrics);
    // Grows with every Install, so that cached layouts know they are stale.
    static unsigned Generation();
};

} // namespace Platform
