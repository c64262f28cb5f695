#pragma once
// The fonts of the window: DejaVu Sans (regular and bold) for text and Noto Color Emoji for emoji,
// opened through SDL2_ttf at each pixel size in use. The emoji font is a bitmap font with one strike
// (109 pixels); its glyphs are measured and drawn at that strike and scaled. These are the text
// metrics the UI lays text out with while a window runs.
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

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
    float Advance(FontFace face, int pixelSize, char32_t codepoint) override;
    FontLineMetrics Line(FontFace face, int pixelSize) override;
    bool HasGlyph(FontFace face, char32_t codepoint) override;

    // The font of a face at a pixel size (the emoji face always at its strike); null when missing.
    TTF_Font* Font(FontFace face, int pixelSize);
    bool HasEmoji() const { return _emoji != nullptr; }

    // Where the font files are found: $VELMORA_FONTS_DIR first, then the Debian font folders.
    static std::optional<std::string> FindFontFile(const std::string& name);

private:
    SdlFonts() = default;

    std::string _regularPath;
    std::string _boldPath;
    TTF_Font* _emoji = nullptr;
    std::unordered_map<std::uint64_t, TTF_Font*> _fonts;
    std::unordered_map<std::uint64_t, float> _advances;
    std::unordered_map<std::uint32_t, bool> _emojiHas;
};

} // namespace Platform
