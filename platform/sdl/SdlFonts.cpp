/*
 * Finds the font files, opens them through SDL_ttf on demand, and answers which face can draw a
 * character or cluster and how wide text comes out. Open fills the table of faces once; the face
 * numbers then stay fixed, so the kept answers stay valid. FaceFor and FaceForCluster choose a
 * face by asking the probe fonts, and Advance, ShapedWidth and Line take that face to Font, which
 * keeps one open font per face and size. Lookups write to shared maps and buffers without a lock,
 * so calls from several threads must not overlap.
 */
#include "platform/sdl/SdlFonts.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "platform/log/LogSink.hpp"
#include "platform/ui/RichText.hpp"

namespace Platform {
namespace {

// Marks a slot of _faceOf not measured yet. The 17 fallback pairs add at most 34 faces, so a real
// face number stays well below it.
constexpr std::uint8_t UNKNOWN_FACE = 0xFF;
// Shaped widths kept at most (chat lines and names come and go): past it they are measured anew.
constexpr std::size_t SHAPED_WIDTHS_KEPT = 4096;
// The size the fonts are opened at to ask which characters they have.
constexpr int PROBE_SIZE = 16;

// Puts the three values in separate bit ranges: the face from bit 56, the size in the 24 bits from
// 32, the extra value in the low 32. A face numbered 1 at size 16 with 'A' (0x41) gives
// 0x0100001000000041. The mask keeps a negative size from spilling into the face's bits.
std::uint64_t Key(FontFace face, int pixelSize, std::uint32_t extra = 0)
{
    return (static_cast<std::uint64_t>(face) << 56) | (static_cast<std::uint64_t>(pixelSize & 0xFFFFFF) << 32) | extra;
}

struct Fallback {
    const char* Regular;
    const char* Bold; // none: the regular file serves both weights
    const char* Package;
};

// The chain after the text and emoji fonts, in order.
constexpr Fallback FALLBACKS[] = {
    {"DroidSansFallbackFull.ttf", nullptr, "fonts-droid-fallback"}, // Chinese, Japanese
    {"DroidSansFallback.ttf", nullptr, "fonts-droid-fallback"}, // Korean (the full font lacks most syllables)
    {"NotoSansArabicUI-Regular.ttf", "NotoSansArabicUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansDevanagariUI-Regular.ttf", "NotoSansDevanagariUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansThaiUI-Regular.ttf", "NotoSansThaiUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansBengaliUI-Regular.ttf", "NotoSansBengaliUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansGurmukhiUI-Regular.ttf", "NotoSansGurmukhiUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansGujaratiUI-Regular.ttf", "NotoSansGujaratiUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansOriyaUI-Regular.ttf", "NotoSansOriyaUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansTamilUI-Regular.ttf", "NotoSansTamilUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansTeluguUI-Regular.ttf", "NotoSansTeluguUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansKannadaUI-Regular.ttf", "NotoSansKannadaUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansMalayalamUI-Regular.ttf", "NotoSansMalayalamUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansSinhalaUI-Regular.ttf", "NotoSansSinhalaUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansLaoUI-Regular.ttf", "NotoSansLaoUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansKhmerUI-Regular.ttf", "NotoSansKhmerUI-Bold.ttf", "fonts-noto-ui-core"},
    {"NotoSansMyanmarUI-Regular.ttf", "NotoSansMyanmarUI-Bold.ttf", "fonts-noto-ui-core"},
};

// These characters count as present in any face; otherwise a font that does not list a space or a
// zero-width character would lose a whole cluster it can draw.
bool TakesNoGlyph(char32_t codepoint)
{
    return IsZeroWidthCodepoint(codepoint) || codepoint == U' ' || codepoint == U'\n' || codepoint == U'\t';
}

} // namespace

// The first folder holding the file wins, so the environment variable's folder overrides the
// system ones. Subfolders are not searched.
std::optional<std::string> SdlFonts::FindFontFile(const std::string& name)
{
    std::vector<std::string> folders;
    if (const char* own = std::getenv("VELMORA_FONTS_DIR"); own && *own)
        folders.emplace_back(own);
    folders.emplace_back("/usr/share/fonts/truetype/dejavu");
    folders.emplace_back("/usr/share/fonts/truetype/noto");
    folders.emplace_back("/usr/share/fonts/truetype/droid");
    folders.emplace_back("/usr/share/fonts-droid-fallback/truetype");
    folders.emplace_back("/usr/share/fonts/truetype");
    for (const auto& folder : folders) {
        // With an error code, a folder that cannot be read counts as not having the file instead
        // of throwing.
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
    // The named faces get their slots first, so they index the table directly; one without a file
    // keeps an empty path.
    fonts->_files.resize(FIRST_FALLBACK_FACE);
    fonts->_files[static_cast<std::size_t>(FontFace::Regular)].Path = *regular;
    fonts->_files[static_cast<std::size_t>(FontFace::Bold)].Path = bold ? *bold : *regular;
    // A file that exists may still fail to open, so it is tried here; Font has then logged the
    // reason. The size equals PROBE_SIZE, so the same font later serves as the regular probe.
    if (!fonts->Font(FontFace::Regular, 16))
        return nullptr;
    if (std::optional<std::string> emoji = FindFontFile("NotoColorEmoji.ttf")) {
        fonts->_emoji = TTF_OpenFont(emoji->c_str(), EMOJI_STRIKE);
        if (!fonts->_emoji)
            LogSink::Write(LogLevel::Warning, std::string("The emoji font cannot be opened: ") + TTF_GetError());
        else
            fonts->_files[static_cast<std::size_t>(FontFace::Emoji)].Path = *emoji;
    } else {
        LogSink::Write(
            LogLevel::Warning, "The emoji font NotoColorEmoji.ttf is not installed (package fonts-noto-color-emoji)");
    }
    std::string missing;
    for (const Fallback& fallback : FALLBACKS) {
        std::optional<std::string> path = FindFontFile(fallback.Regular);
        if (!path) {
            // Many fallback fonts share a package, which is named once however many of its fonts
            // are missing.
            if (missing.find(fallback.Package) == std::string::npos)
                missing += std::string(missing.empty() ? "" : ", ") + fallback.Package;
            continue;
        }
        std::optional<std::string> boldPath = fallback.Bold ? FindFontFile(fallback.Bold) : std::nullopt;
        // Two entries are pushed even without a bold file, so the bold face is the regular one
        // plus one. A font not found takes no slot, so fallback face numbers depend on what is
        // installed and must not be stored between runs.
        fonts->_files.push_back({*path, {}, nullptr});
        fonts->_files.push_back({boldPath ? *boldPath : *path, {}, nullptr});
    }
    if (!missing.empty())
        LogSink::Write(LogLevel::Warning,
            "Fallback fonts are not installed (packages " + missing + "): text in their scripts shows as boxes");
    // Two slots per character, regular then bold: bold U+4E2D is at 0x4E2D * 2 + 1 = 0x9C5B.
    fonts->_faceOf.assign(2 * 0x10000, UNKNOWN_FACE);
    return fonts;
}

SdlFonts::~SdlFonts()
{
    // The probes are fonts of the map too.
    for (auto& [key, font] : _fonts)
        TTF_CloseFont(font);
    // Font hands out the emoji font without entering it in the map, so the loop above has not
    // closed it.
    if (_emoji)
        TTF_CloseFont(_emoji);
}

// The returned font stays owned by this object and is shared by all callers of that face and size.
// An unknown face, or the emoji face without an emoji font, falls back to Regular.
TTF_Font* SdlFonts::Font(FontFace face, int pixelSize)
{
    if (face == FontFace::Emoji && _emoji)
        return _emoji;
    if (face == FontFace::Emoji || static_cast<std::size_t>(face) >= _files.size())
        face = FontFace::Regular;
    pixelSize = std::max(1, pixelSize);
    const std::uint64_t key = Key(face, pixelSize);
    auto found = _fonts.find(key);
    if (found != _fonts.end())
        return found->second;
    const std::string& path = _files[static_cast<std::size_t>(face)].Path;
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (!font) {
        LogSink::Write(LogLevel::Error, "The font " + path + " cannot be opened: " + TTF_GetError());
        return nullptr;
    }
    // Kerning would make a glyph's spacing depend on its neighbour, which the per-character widths
    // of Advance cannot reflect.
    TTF_SetFontKerning(font, 0);
    _fonts.emplace(key, font);
    return font;
}

// Opens the probe on first use through Font, so the map owns it and the entry only borrows the
// pointer. The family name is read at the same time, which FaceName relies on.
TTF_Font* SdlFonts::ProbeOf(FontFace face)
{
    if (face == FontFace::Emoji)
        return _emoji;
    const auto index = static_cast<std::size_t>(face);
    if (index >= _files.size())
        return nullptr;
    FaceFile& file = _files[index];
    if (!file.Probe && !file.Path.empty()) {
        file.Probe = Font(face, PROBE_SIZE);
        if (file.Probe)
            if (const char* name = TTF_FontFaceFamilyName(file.Probe))
                file.Name = name;
    }
    return file.Probe;
}

bool SdlFonts::Provides(FontFace face, char32_t codepoint)
{
    TTF_Font* font = ProbeOf(face);
    return font && TTF_GlyphIsProvided32(font, codepoint) != 0;
}

bool SdlFonts::HasGlyph(FontFace face, char32_t codepoint)
{
    return TakesNoGlyph(codepoint) || Provides(face, codepoint);
}

// Measures without keeping the answer; FaceFor keeps it. The order matters: emoji characters try
// the emoji font first, others the text font, then the emoji font, then the fallback pairs.
FontFace SdlFonts::FindFace(char32_t codepoint, bool bold)
{
    const FontFace text = bold ? FontFace::Bold : FontFace::Regular;
    const bool emoji = _emoji && TTF_GlyphIsProvided32(_emoji, codepoint) != 0;
    if (emoji && IsEmojiCodepoint(codepoint))
        return FontFace::Emoji;
    if (Provides(text, codepoint))
        return text;
    // Other characters go to the emoji font only when the text font lacks them.
    if (emoji)
        return FontFace::Emoji;
    // Only the regular file of each pair is asked; its bold partner is then taken to have the same
    // characters.
    for (std::size_t face = FIRST_FALLBACK_FACE; face + 1 < _files.size(); face += 2)
        if (Provides(static_cast<FontFace>(face), codepoint))
            return static_cast<FontFace>(face + (bold ? 1 : 0));
    return text; // drawn as the text font's box
}

FontFace SdlFonts::FaceFor(char32_t codepoint, bool bold)
{
    if (codepoint < 0x80)
        return bold ? FontFace::Bold : FontFace::Regular;
    if (codepoint < 0x10000) {
        // The reference stays valid through FindFace, which does not touch this table.
        std::uint8_t& known = _faceOf[codepoint * 2 + (bold ? 1 : 0)];
        if (known == UNKNOWN_FACE)
            known = static_cast<std::uint8_t>(FindFace(codepoint, bold));
        return static_cast<FontFace>(known);
    }
    const std::uint32_t key = static_cast<std::uint32_t>(codepoint) * 2 + (bold ? 1 : 0);
    auto found = _faceOfAstral.find(key);
    if (found == _faceOfAstral.end())
        found = _faceOfAstral.emplace(key, FindFace(codepoint, bold)).first;
    return found->second;
}

// Picks one face for the whole cluster, so that its characters can be shaped together. It tries
// the first character's face, the text font, the emoji font and the fallbacks, and settles for the
// first character's face when none has them all.
FontFace SdlFonts::FaceForCluster(std::u32string_view cluster, bool bold)
{
    if (cluster.empty())
        return bold ? FontFace::Bold : FontFace::Regular;
    const FontFace first = FaceFor(cluster.front(), bold);
    if (cluster.size() == 1)
        return first;
    // The emoji presentation selector asks for the emoji font where it has the character.
    if (_emoji && cluster.find(U'\uFE0F') != std::u32string_view::npos && Provides(FontFace::Emoji, cluster.front()))
        return FontFace::Emoji;
    auto hasAll = [&](FontFace face) {
        return std::all_of(cluster.begin(), cluster.end(), [&](char32_t c) { return HasGlyph(face, c); });
    };
    if (hasAll(first))
        return first;
    const FontFace text = bold ? FontFace::Bold : FontFace::Regular;
    if (hasAll(text))
        return text;
    if (_emoji && hasAll(FontFace::Emoji))
        return FontFace::Emoji;
    for (std::size_t face = FIRST_FALLBACK_FACE; face + 1 < _files.size(); face += 2)
        if (hasAll(static_cast<FontFace>(face)))
            return static_cast<FontFace>(face + (bold ? 1 : 0));
    return first;
}

// Emoji are measured at the strike and scaled on return, so one kept value serves all sizes: an
// advance of 109 at the strike becomes 20 at pixel size 20.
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
        // A failed measurement is kept too, as 0, so it is not tried again for this key.
        _advances.emplace(key, advance);
    }
    return emoji ? advance * static_cast<float>(pixelSize) / static_cast<float>(EMOJI_STRIKE) : advance;
}

// The settings stay on the font, which is shared, so this must be called before each measuring or
// drawing; otherwise the previous run's script and direction would apply.
void SdlFonts::PrepareShaping(TTF_Font* font, TextScript script, bool rightToLeft)
{
    if (!font)
        return;
    TTF_SetFontDirection(font, rightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    TTF_SetFontScriptName(font, ScriptTag(script));
}

float SdlFonts::ShapedWidth(FontFace face, int pixelSize, std::u32string_view text, TextScript script, bool rightToLeft)
{
    if (text.empty())
        return 0.0f;
    const bool emoji = face == FontFace::Emoji && _emoji;
    const int size = emoji ? EMOJI_STRIKE : std::max(1, pixelSize);
    _utf8.clear();
    for (char32_t c : text)
        AppendUtf8(_utf8, c);
    // The separator keeps the size apart from text that starts with digits: without it, size 1
    // with "6a" and size 16 with "a" would give the same key.
    _key.clear();
    _key += static_cast<char>(face);
    _key += static_cast<char>(script);
    _key += rightToLeft ? 'r' : 'l';
    _key += std::to_string(size);
    _key += '|';
    _key += _utf8;
    float width = 0.0f;
    if (auto found = _shapedWidths.find(_key); found != _shapedWidths.end()) {
        width = found->second;
    } else {
        TTF_Font* font = Font(face, size);
        int w = 0;
        int h = 0;
        PrepareShaping(font, script, rightToLeft);
        if (font && TTF_SizeUTF8(font, _utf8.c_str(), &w, &h) == 0)
            width = static_cast<float>(w);
        // Emptied as a whole before the new width goes in, so the map never exceeds the bound.
        if (_shapedWidths.size() >= SHAPED_WIDTHS_KEPT)
            _shapedWidths.clear();
        _shapedWidths.emplace(_key, width);
    }
    return emoji ? width * static_cast<float>(pixelSize) / static_cast<float>(EMOJI_STRIKE) : width;
}

// The view points into the face table, so it is valid as long as this object lives. It is empty
// when the font gives no family name.
std::string_view SdlFonts::FaceName(FontFace face)
{
    if (static_cast<std::size_t>(face) >= _files.size())
        face = FontFace::Regular;
    if (face == FontFace::Emoji && !_emoji)
        face = FontFace::Regular;
    if (face == FontFace::Emoji) {
        // ProbeOf returns the emoji font without filling in a name, so the name is read here on
        // first use.
        FaceFile& file = _files[static_cast<std::size_t>(FontFace::Emoji)];
        if (file.Name.empty())
            if (const char* name = TTF_FontFaceFamilyName(_emoji))
                file.Name = name;
        return file.Name;
    }
    ProbeOf(face);
    return _files[static_cast<std::size_t>(face)].Name;
}

FontLineMetrics SdlFonts::Line(FontFace face, int pixelSize)
{
    TTF_Font* font = Font(face, pixelSize);
    if (!font) {
        // Without a font, plausible proportions keep the layout going: size 20 gives ascent 16,
        // descent 4 and line height 24.
        const auto size = static_cast<float>(pixelSize);
        return {size * 0.8f, size * 0.2f, size * 1.2f};
    }
    const float scale
        = face == FontFace::Emoji && _emoji ? static_cast<float>(pixelSize) / static_cast<float>(EMOJI_STRIKE) : 1.0f;
    // The descent as drawn: what the font's drawn height leaves below the ascent.
    const int ascent = TTF_FontAscent(font);
    return {static_cast<float>(ascent) * scale, static_cast<float>(TTF_FontHeight(font) - ascent) * scale,
        static_cast<float>(TTF_FontLineSkip(font)) * scale};
}

} // namespace Platform
