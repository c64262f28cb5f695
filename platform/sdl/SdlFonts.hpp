#pragma once
// The fonts of the window, opened through SDL2_ttf at each pixel size in use, as one fallback
// chain: DejaVu Sans (regular and bold) for text, Noto Color Emoji for emoji, then Debian's
// fallback fonts for the scripts DejaVu Sans lacks: Droid Sans Fallback for Chinese, Japanese and
// Korean (fonts-droid-fallback) and the Noto Sans UI fonts for Arabic, the Indic scripts, Thai,
// Lao, Khmer and Myanmar (fonts-noto-ui-core). Each character is drawn with the first font of the
// chain that has it (emoji with the emoji font first); which one is measured once per character
// and kept. Text is shaped by HarfBuzz inside SDL2_ttf, in the script and direction of its run.
// The emoji font is a bitmap font with one strike (109 pixels); its glyphs are measured and drawn
// at that strike and scaled. These are the text metrics the UI lays text out with while a window
// runs. A font of the chain that is not installed is left out (its characters show as boxes).
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/ui/TextMetrics.hpp"

namespace Platform {

class SdlFonts final : public ITextMetrics {
public:
    // The pixel size of the emoji font's one strike.
    static constexpr int EMOJI_STRIKE = 109;

    // Opens the fonts (the text font is required; without the emoji font, emoji draw with the
    // text font). Answers none, after a log line, when the text font cannot be opened.
    static std::unique_ptr<SdlFonts> Open();
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    FontFace FaceFor(char32_t codepoint, bool bold) override;
    FontFace FaceForCluster(std::u32string_view cluster, bool bold) override;
    float Advance(FontFace face, int pixelSize, char32_t codepoint) override;
    FontLineMetrics Line(FontFace face, int pixelSize) override;
    bool HasGlyph(FontFace face, char32_t codepoint) override;
    float ShapedWidth(
        FontFace face, int pixelSize, std::u32string_view text, TextScript script, bool rightToLeft) override;
    std::string_view FaceName(FontFace face) override;

    // The font of a face at a pixel size (the emoji face always at its strike); null when missing.
    TTF_Font* Font(FontFace face, int pixelSize);
    bool HasEmoji() const { return _emoji != nullptr; }
    // The fallback fonts found (each a regular and a bold face).
    int FallbackCount() const { return static_cast<int>(_files.size() - FIRST_FALLBACK_FACE) / 2; }
    // Sets the script and direction the font shapes its next text in (a run that needs no shaping
    // of its own: Common, left to right).
    static void PrepareShaping(TTF_Font* font, TextScript script, bool rightToLeft);
    // Forgets the shaped widths measured so far (they are kept up to a bound, then dropped).
    void ForgetShapedWidths() { _shapedWidths.clear(); }

    // Where the font files are found: $VELMORA_FONTS_DIR first, then the Debian font folders.
    static std::optional<std::string> FindFontFile(const std::string& name);

private:
    struct FaceFile {
        std::string Path; // empty: the face is not installed
        std::string Name; // the family name, once opened
        TTF_Font* Probe = nullptr; // opened at a small size to ask which characters it has
    };

    SdlFonts() = default;
    TTF_Font* ProbeOf(FontFace face);
    bool Provides(FontFace face, char32_t codepoint);
    FontFace FindFace(char32_t codepoint, bool bold);

    // By face: Regular, Bold, Emoji (the emoji font itself is _emoji), then each fallback font's
    // regular and bold file (the same file when it has no bold).
    std::vector<FaceFile> _files;
    TTF_Font* _emoji = nullptr;
    std::unordered_map<std::uint64_t, TTF_Font*> _fonts;
    std::unordered_map<std::uint64_t, float> _advances;
    // The face of each character below U+10000 by weight (0xFF: not measured yet), and the others'.
    std::vector<std::uint8_t> _faceOf;
    std::unordered_map<std::uint32_t, FontFace> _faceOfAstral;
    std::unordered_map<std::string, float> _shapedWidths;
    std::string _key;
    std::string _utf8;
};

} // namespace Platform
