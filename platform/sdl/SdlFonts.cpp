#include "platform/sdl/SdlFonts.hpp"

#include <cstdlib>
#include <filesystem>

#include "platform/log/LogSink.hpp"

namespace Platform {
namespace {

std::uint64_t Key(FontFace face, int pixelSize, std::uint32_t extra = 0)
{
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(pixelSize & 0xFFFFFF) << 32) | extra;
}

} // namespace

std::optional<std::string> SdlFonts::FindFontFile(const std::string& name)
{
    std::vector<std::string> folders;
    if (const char* own = std::getenv("VELMORA_FONTS_DIR"); own && *own)
        folders.emplace_back(own);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/truetype/noto");
    folders.emplace_back("/usr/share/fonts/truetype");
    for (const auto& folder : folders) {
        std::error_code error;
        std::filesystem::path path = std::filesystem::path(folder) / name;
        if (std::filesystem::is_regular_file(path, error))
            return path.string();
    }
    return std::nullopt;
}

std::unique_ptr<SdlFonts> SdlFonts::Open()
{
    if (!TTF_WasInit() && TTF_Init() != 0) {
        LogSink::Write(LogLevel::Error, std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlFonts> fonts(new SdlFonts());
    std::optional<std::string> regular = FindFontFile("DejaVuSans.ttf");
    std::optional<std::string> bold = FindFontFile("DejaVuSans-Bold.ttf");
    if (!regular) {
        LogSink::Write(LogLevel::Error, "The text font DejaVuSans.ttf is not installed (package fonts-dejavu-core)");
        return nullptr;
    }
    fonts->_regularPath = *regular;
    fonts->_boldPath = bold ? *bold : *regular;
    if (!fonts->Font(FontFace::Regular, 16))
        return nullptr;
    if (std::optional<std::string> emoji = FindFontFile("NotoColorEmoji.ttf")) {
        fonts->_emoji = TTF_OpenFont(emoji->c_str(), EMOJI_STRIKE);
        if (!fonts->_emoji)
            LogSink::Write(LogLevel::Warning, std::string("The emoji font cannot be opened: ") + TTF_GetError());
    } else {
        LogSink::Write(
            LogLevel::Warning, "The emoji font NotoColorEmoji.ttf is not installed (package fonts-noto-color-emoji)");
    }
    return fonts;
}

SdlFonts::~SdlFonts()
{
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    if (_emoji)
        TTF_CloseFont(_emoji);
}

TTF_Font* SdlFonts::Font(FontFace face, int pixelSize)
{
    if (face == FontFace::Emoji && _emoji)
        return _emoji;
    if (face == FontFace::Emoji)
        face = FontFace::Regular;
    pixelSize = std::max(1, pixelSize);
    const std::uint64_t key = Key(face, pixelSize);
    auto found = _fonts.find(key);
    if (found != _fonts.end())
        return found->second;
    const std::string& path = face == FontFace::Bold ? _boldPath : _regularPath;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        LogSink::Write(LogLevel::Error, "The font " + path + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    // Measured glyph by glyph, so drawn glyph by glyph: no kerning pairs.
    TTF_SetFontKerning(font, 0);
    _fonts.emplace(key, font);
    return font;
}

bool SdlFonts::HasGlyph(FontFace face, char32_t codepoint)
{
    if (IsZeroWidthCodepoint(codepoint) || codepoint == U' ' || codepoint == U'\n' || codepoint == U'\t')
        return true;
    TTF_Font* font = Font(face, 16);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

FontFace SdlFonts::FaceFor(char32_t codepoint, bool bold)
{
    const FontFace text = bold ? FontFace::Bold : FontFace::Regular;
    if (!_emoji || codepoint < 0x80)
        return text;
    auto found = _emojiHas.find(codepoint);
    bool has = false;
    if (found != _emojiHas.end()) {
        has = found->second;
    } else {
        has = TTF_GlyphIsProvided32(_emoji, codepoint) != 0;
        _emojiHas.emplace(codepoint, has);
    }
    if (!has)
        return text;
    if (IsEmojiCodepoint(codepoint))
        return FontFace::Emoji;
    // Other characters go to the emoji font only when the text font lacks them.
    TTF_Font* font = Font(text, 16);
    return font && TTF_GlyphIsProvided32(font, codepoint) ? text : FontFace::Emoji;
}

float SdlFonts::Advance(FontFace face, int pixelSize, char32_t codepoint)
{
    if (IsZeroWidthCodepoint(codepoint))
        return 0.0f;
    const bool emoji = face == FontFace::Emoji && _emoji;
    const std::uint64_t key = Key(face, emoji ? EMOJI_STRIKE : pixelSize, codepoint);
    float advance = 0.0f;
    auto found = _advances.find(key);
    if (found != _advances.end()) {
        advance = found->second;
    } else {
        TTF_Font* font = Font(face, pixelSize);
        int minX = 0, maxX = 0, minY = 0, maxY = 0, glyphAdvance = 0;
        if (font && TTF_GlyphMetrics32(font, codepoint, &minX, &maxX, &minY, &maxY, &glyphAdvance) == 0)
            advance = static_cast<float>(glyphAdvance);
        _advances.emplace(key, advance);
    }
    return emoji ? advance * static_cast<float>(pixelSize) / static_cast<float>(EMOJI_STRIKE) : advance;
}

FontLineMetrics SdlFonts::Line(FontFace face, int pixelSize)
{
    TTF_Font* font = Font(face, pixelSize);
    if (!font) {
        const auto size = static_cast<float>(pixelSize);
        return {size * 0.8f, size * 0.2f, size * 1.2f};
    }
    const float scale
        = face == FontFace::Emoji && _emoji ? static_cast<float>(pixelSize) / static_cast<float>(EMOJI_STRIKE) : 1.0f;
    return {static_cast<float>(TTF_FontAscent(font)) * scale, static_cast<float>(-TTF_FontDescent(font)) * scale,
        static_cast<float>(TTF_FontLineSkip(font)) * scale};
}

} // namespace Platform
