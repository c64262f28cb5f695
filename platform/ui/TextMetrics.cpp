#include "platform/ui/TextMetrics.hpp"

#include <utility>

namespace Platform {
namespace {

// Built on the first call, so it is ready even when another static initialiser installs metrics.
std::shared_ptr<ITextMetrics>& Installed()
{
    static std::shared_ptr<ITextMetrics> metrics;
    return metrics;
}

unsigned g_generation = 1;

} // namespace

bool IsEmojiCodepoint(char32_t c)
{
    return (c >= 0x1F000 && c <= 0x1FAFF) || (c >= 0x2600 && c <= 0x27BF) || c == 0x2B50 || c == 0x2B55 || c == 0x231A
        || c == 0x231B || c == 0x23F0 || c == 0x23F3 || c == 0x2B1B || c == 0x2B1C;
}

bool IsZeroWidthCodepoint(char32_t c)
{
    return c == 0x200D || c == 0x200C || c == 0x200B || (c >= 0xFE00 && c <= 0xFE0F);
}

bool FixedTextMetrics::HasGlyph(FontFace, char32_t codepoint)
{
    return codepoint != 0xFFFD && !(codepoint >= 0xE000 && codepoint <= 0xF8FF);
}

FontFace FixedTextMetrics::FaceFor(char32_t codepoint, bool bold)
{
    if (IsEmojiCodepoint(codepoint))
        return FontFace::Emoji;
    return bold ? FontFace::Bold : FontFace::Regular;
}

float FixedTextMetrics::Advance(FontFace face, int pixelSize, char32_t codepoint)
{
    if (IsZeroWidthCodepoint(codepoint))
        return 0.0f;
    // At 20 pixels a letter advances 10. The width follows the face passed in, not the character.
    return static_cast<float>(pixelSize) * (face == FontFace::Emoji ? 1.0f : 0.5f);
}

FontLineMetrics FixedTextMetrics::Line(FontFace, int pixelSize)
{
    const auto size = static_cast<float>(pixelSize);
    return {size * 0.8f, size * 0.2f, size * 1.2f};
}

// A reference kept across Install may dangle, because Install gives up the stored share of the old
// object.
ITextMetrics& TextMetrics::Current()
{
    static FixedTextMetrics fixed;
    auto& installed = Installed();
    return installed ? *installed : fixed;
}

void TextMetrics::Install(std::shared_ptr<ITextMetrics> metrics)
{
    Installed() = std::move(metrics);
    ++g_generation;
}

unsigned TextMetrics::Generation()
{
    return g_generation;
}

} // namespace Platform
