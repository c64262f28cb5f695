#pragma once
// Rich text: UTF-8 text with a few tags.
//
//   <color=#RRGGBB> <color=#RRGGBBAA> <color=#RGB> <color="#..."> <color=red>   ... </color>
//   <b> ... </b>                       bold
//   <size=N%> <size=N>                 a share of the label's font size, or canvas units
//   <voffset=Nem> <voffset=N>          raises the baseline by N font sizes (em) or N units
//   <sprite="sheet" index=n> <sprite=sheet index=n> <sprite index=n> <sprite=n>
//                                      an inline sprite of a sheet (the label's default sheet when
//                                      none is named), as high as the font size
//   <link="id"> <link=id> ... </link>  marks the text between as a link (see Text::FindLinkAt)
//
// A closer closes the innermost open tag of its own kind, whatever is open inside it; a closer
// with nothing of its kind open vanishes. A tag that is not one of these (or a known tag with a
// value it cannot read) shows as text. "&amp;" reads as "&" and "&lt;" as "<", and
// EscapeRichText writes them, so that any outside text passed through it shows exactly as it is:
// no tag survives. Bytes that are not UTF-8 read as U+FFFD.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/Color.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {

struct RichStyle {
    bool Bold = false;
    std::optional<Platform::Color> Color;
    // The share of the label's font size, or none with AbsoluteSize.
    float SizeScale = 1.0f;
    std::optional<float> AbsoluteSize;
    // Baseline offset upwards: in font sizes, and in canvas units.
    float VOffsetEm = 0.0f;
    float VOffsetUnits = 0.0f;
    // Index into RichTextDocument::Links, or -1.
    int Link = -1;

    friend bool operator==(const RichStyle&, const RichStyle&) = default;
};

struct RichSpan {
    // Text (which may hold line breaks) or one inline sprite.
    std::u32string Text;
    bool IsSprite = false;
    SpriteRef Sprite;
    // Whether the sprite tag named its sheet (else the label's default sheet applies).
    bool SpriteSheetNamed = false;
    RichStyle Style;
};

struct RichTextDocument {
    std::vector<RichSpan> Spans;
    std::vector<std::string> Links;

    // The text without tags and sprites, as UTF-8.
    std::string PlainText() const;
};

// The colour a named colour tag draws in: black, blue, green, orange, purple, red, white and
// yellow. A front end whose page is not light gives some of them its own readable colours through
// SetRichTextNamedColors (later parses draw them; the texts keep their tags). The palette replaces
// the previous one whole, and is refused (false, nothing changed) when it names a colour the tags
// do not know, since no tag could ever draw it. ResetRichTextNamedColors restores the standard ones.
std::optional<Color> RichTextNamedColor(std::string_view name);
bool SetRichTextNamedColors(const std::vector<std::pair<std::string, Color>>& palette);
void ResetRichTextNamedColors();

// With rich off, the whole text is plain (no tags, no entities).
RichTextDocument ParseRichText(std::string_view text, bool rich = true);
void ParseRichText(std::string_view text, bool rich, RichTextDocument& out);
// "&" becomes "&amp;" and "<" becomes "&lt;".
std::string EscapeRichText(std::string_view text);

// UTF-8 decoding (malformed, overlong and surrogate sequences read as U+FFFD, one per bad byte
// run) and encoding.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view text);

} // namespace Platform
