/*
 * Classifies characters by script and bidirectional class, finds where a grapheme cluster ends,
 * and computes embedding levels for mixed-direction text. The lookups are pure functions over the
 * ranges written here, so they need no set-up and share no state. Classes of the kind BidiClassOf
 * returns are the input of ResolveBidiLevels, which rewrites a working copy rule by rule in the
 * order of the Unicode bidirectional algorithm, for a left-to-right paragraph without explicit
 * embeddings. ClusterLength stands apart from that: it walks forward from a given start using the
 * mark, linker, Hangul and emoji tests.
 */
#include "platform/ui/TextScript.hpp"

#include <algorithm>
#include <iterator>
#include <vector>

namespace Platform {
namespace {

// Both ends belong to the range. ScriptOf searches by First alone and checks Last afterwards,
// which is why gaps between ranges are allowed but overlaps are not.
struct ScriptRange {
    char32_t First;
    char32_t Last;
    TextScript Script;
};

// Sorted, without overlaps; what is not listed is Common.
constexpr ScriptRange SCRIPTS[] = {
    {0x0041, 0x005A, TextScript::Latin},
    {0x0061, 0x007A, TextScript::Latin},
    {0x00AA, 0x00AA, TextScript::Latin},
    {0x00BA, 0x00BA, TextScript::Latin},
    {0x00C0, 0x00D6, TextScript::Latin},
    {0x00D8, 0x00F6, TextScript::Latin},
    {0x00F8, 0x02AF, TextScript::Latin},
    {0x0300, 0x036F, TextScript::Inherited},
    {0x0370, 0x03FF, TextScript::Greek},
    {0x0400, 0x052F, TextScript::Cyrillic},
    {0x0530, 0x058F, TextScript::Armenian},
    {0x0590, 0x05FF, TextScript::Hebrew},
    {0x0600, 0x06FF, TextScript::Arabic},
    {0x0700, 0x074F, TextScript::Syriac},
    {0x0750, 0x077F, TextScript::Arabic},
    {0x0780, 0x07BF, TextScript::Thaana},
    {0x07C0, 0x07FF, TextScript::Nko},
    {0x0860, 0x086F, TextScript::Syriac},
    {0x0870, 0x08FF, TextScript::Arabic},
    {0x0900, 0x097F, TextScript::Devanagari},
    {0x0980, 0x09FF, TextScript::Bengali},
    {0x0A00, 0x0A7F, TextScript::Gurmukhi},
    {0x0A80, 0x0AFF, TextScript::Gujarati},
    {0x0B00, 0x0B7F, TextScript::Oriya},
    {0x0B80, 0x0BFF, TextScript::Tamil},
    {0x0C00, 0x0C7F, TextScript::Telugu},
    {0x0C80, 0x0CFF, TextScript::Kannada},
    {0x0D00, 0x0D7F, TextScript::Malayalam},
    {0x0D80, 0x0DFF, TextScript::Sinhala},
    {0x0E00, 0x0E7F, TextScript::Thai},
    {0x0E80, 0x0EFF, TextScript::Lao},
    {0x0F00, 0x0FFF, TextScript::Tibetan},
    {0x1000, 0x109F, TextScript::Myanmar},
    {0x10A0, 0x10FF, TextScript::Georgian},
    {0x1100, 0x11FF, TextScript::Hangul},
    {0x1780, 0x17FF, TextScript::Khmer},
    {0x19E0, 0x19FF, TextScript::Khmer},
    {0x1AB0, 0x1AFF, TextScript::Inherited},
    {0x1C80, 0x1C8F, TextScript::Cyrillic},
    {0x1C90, 0x1CBF, TextScript::Georgian},
    {0x1D00, 0x1DBF, TextScript::Latin},
    {0x1DC0, 0x1DFF, TextScript::Inherited},
    {0x1E00, 0x1EFF, TextScript::Latin},
    {0x1F00, 0x1FFF, TextScript::Greek},
    {0x200C, 0x200D, TextScript::Inherited},
    {0x20D0, 0x20FF, TextScript::Inherited},
    {0x2C60, 0x2C7F, TextScript::Latin},
    {0x2D00, 0x2D2F, TextScript::Georgian},
    {0x2DE0, 0x2DFF, TextScript::Cyrillic},
    {0x2E80, 0x2FDF, TextScript::Han},
    {0x3005, 0x3005, TextScript::Han},
    {0x3007, 0x3007, TextScript::Han},
    {0x3021, 0x3029, TextScript::Han},
    {0x3038, 0x303B, TextScript::Han},
    {0x3041, 0x3098, TextScript::Hiragana},
    {0x3099, 0x309A, TextScript::Inherited},
    {0x309B, 0x309F, TextScript::Hiragana},
    {0x30A0, 0x30FF, TextScript::Katakana},
    {0x3105, 0x312F, TextScript::Bopomofo},
    {0x3131, 0x318E, TextScript::Hangul},
    {0x31A0, 0x31BF, TextScript::Bopomofo},
    {0x31F0, 0x31FF, TextScript::Katakana},
    {0x3400, 0x4DBF, TextScript::Han},
    {0x4E00, 0x9FFF, TextScript::Han},
    {0xA640, 0xA69F, TextScript::Cyrillic},
    {0xA720, 0xA7FF, TextScript::Latin},
    {0xA8E0, 0xA8FF, TextScript::Devanagari},
    {0xA960, 0xA97F, TextScript::Hangul},
    {0xAB30, 0xAB6F, TextScript::Latin},
    {0xAC00, 0xD7FF, TextScript::Hangul},
    {0xF900, 0xFAFF, TextScript::Han},
    {0xFB00, 0xFB06, TextScript::Latin},
    {0xFB13, 0xFB17, TextScript::Armenian},
    {0xFB1D, 0xFB4F, TextScript::Hebrew},
    {0xFB50, 0xFDFF, TextScript::Arabic},
    {0xFE00, 0xFE0F, TextScript::Inherited},
    {0xFE20, 0xFE2F, TextScript::Inherited},
    {0xFE70, 0xFEFE, TextScript::Arabic},
    {0xFF21, 0xFF3A, TextScript::Latin},
    {0xFF41, 0xFF5A, TextScript::Latin},
    {0xFF66, 0xFF9D, TextScript::Katakana},
    {0xFFA0, 0xFFDC, TextScript::Hangul},
    {0xE0100, 0xE01EF, TextScript::Inherited},
    {0x20000, 0x3FFFF, TextScript::Han},
};

// ISO 15924 codes, indexed by the value of TextScript, so the order here has to follow the
// enumerators exactly.
constexpr const char* TAGS[] = {"Zyyy", "Zinh", "Latn", "Grek", "Cyrl", "Armn", "Hebr", "Arab", "Syrc", "Thaa", "Nkoo",
    "Deva", "Beng", "Guru", "Gujr", "Orya", "Taml", "Telu", "Knda", "Mlym", "Sinh", "Thai", "Laoo", "Tibt", "Mymr",
    "Geor", "Hang", "Khmr", "Hira", "Kana", "Bopo", "Hani"};
// Catches a script added without a tag as long as Han stays the last enumerator. It compares only
// the counts: two tags in the wrong order still compile.
static_assert(std::size(TAGS) == static_cast<std::size_t>(TextScript::Han) + 1);

// Both ends are included, as in every range of this file.
bool In(char32_t c, char32_t first, char32_t last)
{
    return c >= first && c <= last;
}

// The five Indic blocks laid out alike (Devanagari to Malayalam): the offset of a character in
// its block of 128.
bool InIndicBlock(char32_t c)
{
    return In(c, 0x0900, 0x0D7F);
}

// Combining marks, spacing or not, and the other characters that extend the cluster before them
// (ZWNJ, variation selectors, emoji skin tones, tag characters).
bool IsExtend(char32_t c)
{
    // No character below the first combining block extends a cluster, so plain Latin text leaves
    // here without running through the long list.
    if (c < 0x0300)
        return false;
    // These blocks place their signs at the same offsets, so one test on the low seven bits serves
    // them all: U+093F and U+09BF both have offset 0x3F and count as marks. The branch returns for
    // the whole span, so an exception for one of these scripts has to be added here; in the list
    // below it would never be reached.
    if (InIndicBlock(c)) {
        const char32_t o = c & 0x7F;
        return o <= 0x03 || In(o, 0x3A, 0x3C) || In(o, 0x3E, 0x4F) || In(o, 0x51, 0x57) || In(o, 0x62, 0x63)
            || c == 0x0A70 || c == 0x0A71 || c == 0x0A75 || In(c, 0x0AFA, 0x0AFF);
    }
    // ZWNJ (U+200C) is in this list but ZWJ (U+200D) is not. ClusterLength tests for ZWJ itself,
    // because it must remember that a joiner came just before.
    return In(c, 0x0300, 0x036F) || In(c, 0x0483, 0x0489) || In(c, 0x0591, 0x05BD) || c == 0x05BF
        || In(c, 0x05C1, 0x05C2) || In(c, 0x05C4, 0x05C5) || c == 0x05C7 || In(c, 0x0610, 0x061A)
        || In(c, 0x064B, 0x065F) || c == 0x0670 || In(c, 0x06D6, 0x06DC) || In(c, 0x06DF, 0x06E4)
        || In(c, 0x06E7, 0x06E8) || In(c, 0x06EA, 0x06ED) || c == 0x0711 || In(c, 0x0730, 0x074A)
        || In(c, 0x07A6, 0x07B0) || In(c, 0x07EB, 0x07F3) || c == 0x07FD || In(c, 0x0816, 0x082D)
        || In(c, 0x0859, 0x085B) || In(c, 0x0898, 0x089F) || In(c, 0x08CA, 0x08E1) || In(c, 0x08E3, 0x08FF)
        || In(c, 0x0D81, 0x0D83) || c == 0x0DCA || In(c, 0x0DCF, 0x0DDF) || In(c, 0x0DF2, 0x0DF3) || c == 0x0E31
        || In(c, 0x0E34, 0x0E3A) || In(c, 0x0E47, 0x0E4E) || c == 0x0EB1 || In(c, 0x0EB4, 0x0EBC)
        || In(c, 0x0EC8, 0x0ECE) || In(c, 0x0F18, 0x0F19) || c == 0x0F35 || c == 0x0F37 || c == 0x0F39
        || In(c, 0x0F3E, 0x0F3F) || In(c, 0x0F71, 0x0F84) || In(c, 0x0F86, 0x0F87) || In(c, 0x0F8D, 0x0FBC)
        || c == 0x0FC6 || In(c, 0x102B, 0x103E) || In(c, 0x1056, 0x1059) || In(c, 0x105E, 0x1060)
        || In(c, 0x1062, 0x1064) || In(c, 0x1067, 0x106D) || In(c, 0x1071, 0x1074) || In(c, 0x1082, 0x108D)
        || c == 0x108F || In(c, 0x109A, 0x109D) || In(c, 0x17B4, 0x17D3) || c == 0x17DD || In(c, 0x1AB0, 0x1AFF)
        || In(c, 0x1DC0, 0x1DFF) || c == 0x200C || In(c, 0x20D0, 0x20FF) || In(c, 0x2CEF, 0x2CF1)
        || In(c, 0x2DE0, 0x2DFF) || In(c, 0x302A, 0x302F) || In(c, 0x3099, 0x309A) || In(c, 0xA66F, 0xA67D)
        || In(c, 0xA69E, 0xA69F) || In(c, 0xA8E0, 0xA8F1) || c == 0xFB1E || In(c, 0xFE00, 0xFE0F)
        || In(c, 0xFE20, 0xFE2F) || In(c, 0x1F3FB, 0x1F3FF) || In(c, 0xE0020, 0xE007F) || In(c, 0xE0100, 0xE01EF);
}

// Wider than IsEmojiCodepoint, with arrows and signs such as U+00A9: it decides what a ZWJ may
// glue into one cluster, not which face draws a character.
bool IsPictographic(char32_t c)
{
    return In(c, 0x1F000, 0x1FAFF) || In(c, 0x2600, 0x27BF) || In(c, 0x2190, 0x21FF) || In(c, 0x2300, 0x23FF)
        || In(c, 0x2B00, 0x2BFF) || c == 0x00A9 || c == 0x00AE || c == 0x203C || c == 0x2049 || c == 0x2122
        || c == 0x2139 || c == 0x3030 || c == 0x303D || c == 0x3297 || c == 0x3299;
}

// The 26 letters that form flags in pairs.
bool IsRegionalIndicator(char32_t c)
{
    return In(c, 0x1F1E6, 0x1F1FF);
}

// A virama (or Khmer coeng, Myanmar asat-virama) that joins the next consonant into one cluster.
bool IsLinker(char32_t c)
{
    // The viramas of Gurmukhi, Tamil and Kannada are not listed, so in those scripts the virama
    // stays a plain mark and the next consonant begins a new cluster.
    return c == 0x094D || c == 0x09CD || c == 0x0ACD || c == 0x0B4D || c == 0x0C4D || c == 0x0D4D || c == 0x1039
        || c == 0x17D2;
}

// Expects a linker that IsLinker accepts: whatever is neither Indic nor U+1039 is taken to be the
// Khmer coeng. ClusterLength keeps to this by testing IsLinker first.
bool IsConsonantAfter(char32_t linker, char32_t c)
{
    if (InIndicBlock(linker)) {
        const char32_t o = c & 0x7F;
        // Clearing the low seven bits leaves the start of the block, so the consonant must be of
        // the linker's own script. After U+094D, U+0937 passes (block 0x0900, offset 0x37), while
        // the Bengali U+0995 fails because its block is 0x0980.
        return (c & ~char32_t(0x7F)) == (linker & ~char32_t(0x7F)) && (In(o, 0x15, 0x39) || In(o, 0x58, 0x5F));
    }
    if (linker == 0x1039)
        return In(c, 0x1000, 0x1021);
    return In(c, 0x1780, 0x17A2);
}

// The parts of a Hangul syllable: leading consonant, vowel, trailing consonant, and the
// precomposed syllables without (LV) and with (LVT) a trailing consonant.
enum class Jamo { None, L, V, T, LV, LVT };

Jamo JamoOf(char32_t c)
{
    if (In(c, 0x1100, 0x115F) || In(c, 0xA960, 0xA97C))
        return Jamo::L;
    if (In(c, 0x1160, 0x11A7) || In(c, 0xD7B0, 0xD7C6))
        return Jamo::V;
    if (In(c, 0x11A8, 0x11FF) || In(c, 0xD7CB, 0xD7FB))
        return Jamo::T;
    // Precomposed syllables come in groups of 28: one without a trailing consonant, then 27 with
    // one. U+AC00 gives remainder 0 and is LV; U+AC01 gives 1 and is LVT.
    if (In(c, 0xAC00, 0xD7A3))
        return (c - 0xAC00) % 28 == 0 ? Jamo::LV : Jamo::LVT;
    return Jamo::None;
}

// Whether a cluster goes on between two neighbouring parts. A syllable that already has its
// trailing consonant takes only further trailing ones, so LV followed by LV breaks into two
// clusters. None joins nothing, which also ends the loop in ClusterLength at the first character
// that is not Hangul.
bool JamoJoins(Jamo before, Jamo after)
{
    switch (before) {
    case Jamo::L:
        return after == Jamo::L || after == Jamo::V || after == Jamo::LV || after == Jamo::LVT;
    case Jamo::LV:
    case Jamo::V:
        return after == Jamo::V || after == Jamo::T;
    case Jamo::LVT:
    case Jamo::T:
        return after == Jamo::T;
    default:
        return false;
    }
}

// Includes AL, which matters only up to W2: after that ResolveBidiLevels has turned every AL into
// R.
bool IsStrong(BidiClass c)
{
    return c == BidiClass::L || c == BidiClass::R || c == BidiClass::AL;
}

// Separators and terminators are missing on purpose: this is asked only after W6, when those left
// over have become ON.
bool IsNeutral(BidiClass c)
{
    return c == BidiClass::B || c == BidiClass::S || c == BidiClass::WS || c == BidiClass::ON;
}

} // namespace

// A binary search, which depends on the table being sorted by First. Characters in a gap between
// two ranges are Common.
TextScript ScriptOf(char32_t c)
{
    // The table starts at U+0041, so spaces, digits and most ASCII punctuation skip the search. A
    // range added below that would need this limit lowered.
    if (c < 0x41)
        return TextScript::Common;
    const auto* end = std::end(SCRIPTS);
    // Gives the first range that starts after c, so the only one that can hold c is the range
    // before it. For U+05D0 this finds Arabic (0x0600) and the step back reaches Hebrew, which
    // ends at 0x05FF and holds it. For U+00D7 the step back reaches 0x00C0 to 0x00D6, which ends
    // too early, so the answer is Common.
    const auto* found
        = std::upper_bound(std::begin(SCRIPTS), end, c, [](char32_t v, const ScriptRange& r) { return v < r.First; });
    if (found == std::begin(SCRIPTS))
        return TextScript::Common;
    --found;
    return c <= found->Last ? found->Script : TextScript::Common;
}

const char* ScriptTag(TextScript script)
{
    return TAGS[static_cast<std::size_t>(script)];
}

// Hebrew is listed although its letters do not join: its words run right to left and its points
// are placed on the letters. A script added to the enumeration gets false until it is listed here.
bool ScriptNeedsShaping(TextScript script)
{
    switch (script) {
    case TextScript::Hebrew:
    case TextScript::Arabic:
    case TextScript::Syriac:
    case TextScript::Thaana:
    case TextScript::Nko:
    case TextScript::Devanagari:
    case TextScript::Bengali:
    case TextScript::Gurmukhi:
    case TextScript::Gujarati:
    case TextScript::Oriya:
    case TextScript::Tamil:
    case TextScript::Telugu:
    case TextScript::Kannada:
    case TextScript::Malayalam:
    case TextScript::Sinhala:
    case TextScript::Thai:
    case TextScript::Lao:
    case TextScript::Tibetan:
    case TextScript::Myanmar:
    case TextScript::Khmer:
        return true;
    default:
        return false;
    }
}

// The tests run from special to general and the first match wins, so their order is part of the
// result: single characters and digits have to be picked out before the range around them returns.
BidiClass BidiClassOf(char32_t c)
{
    if (c < 0x80) {
        if (In(c, '0', '9'))
            return BidiClass::EN;
        if (In(c, 'A', 'Z') || In(c, 'a', 'z'))
            return BidiClass::L;
        switch (c) {
        case 0x09:
        case 0x0B:
        case 0x1F:
            return BidiClass::S;
        case 0x0A:
        case 0x0D:
        case 0x1C:
        case 0x1D:
        case 0x1E:
            return BidiClass::B;
        case 0x0C:
        case ' ':
            return BidiClass::WS;
        case '+':
        case '-':
            return BidiClass::ES;
        case '#':
        case '$':
        case '%':
            return BidiClass::ET;
        case ',':
        case '.':
        case '/':
        case ':':
            return BidiClass::CS;
        default:
            // The controls not named above are BN, which ResolveBidiLevels leaves out of its
            // rules; the remaining punctuation, brackets among it, is neutral.
            return c < 0x20 || c == 0x7F ? BidiClass::BN : BidiClass::ON;
        }
    }
    if (c < 0x0300) {
        // The C1 controls and the soft hyphen. U+0085 is a line break, so it is a paragraph
        // separator instead.
        if (c < 0xA0 || c == 0xAD)
            return c == 0x85 ? BidiClass::B : BidiClass::BN;
        if (c == 0xA0)
            return BidiClass::CS;
        if (In(c, 0xA2, 0xA5) || c == 0xB0 || c == 0xB1)
            return BidiClass::ET;
        if (c == 0xB2 || c == 0xB3 || c == 0xB9)
            return BidiClass::EN;
        // Letters, except for the multiplication and division signs, which lie in the middle of
        // the letter range.
        if (c == 0xAA || c == 0xB5 || c == 0xBA || c >= 0xC0)
            return c == 0xD7 || c == 0xF7 ? BidiClass::ON : BidiClass::L;
        return BidiClass::ON;
    }
    // ZWNJ is kept out of this branch so that it reaches the BN test below; skin tones are kept
    // out so that they come out neutral like the emoji they follow.
    if (IsExtend(c) && !In(c, 0x1F3FB, 0x1F3FF) && !In(c, 0xFE00, 0xFE0F) && c != 0x200C) {
        // Spacing marks of the left-to-right scripts are letters; the rest are non-spacing.
        if (In(c, 0x0591, 0x08FF) || c == 0xFB1E || In(c, 0x0300, 0x036F) || In(c, 0x1AB0, 0x1AFF)
            || In(c, 0x1DC0, 0x1DFF) || In(c, 0x20D0, 0x20FF) || In(c, 0xFE20, 0xFE2F))
            return BidiClass::NSM;
        return BidiClass::L;
    }
    if (In(c, 0x0590, 0x05FF) || In(c, 0x07C0, 0x085F) || In(c, 0xFB1D, 0xFB4F) || In(c, 0x10800, 0x10FFF)
        || In(c, 0x1E800, 0x1EDFF) || In(c, 0x1EF00, 0x1EFFF))
        return BidiClass::R;
    // The Arabic, Syriac and Thaana blocks. Digits, signs and separators are taken out first, and
    // what is left counts as Arabic letters.
    if (In(c, 0x0600, 0x07BF) || In(c, 0x0860, 0x08FF)) {
        if (In(c, 0x0600, 0x0605) || In(c, 0x0660, 0x0669) || c == 0x066B || c == 0x066C || c == 0x06DD || c == 0x0890
            || c == 0x0891 || c == 0x08E2)
            return BidiClass::AN;
        // These digits are European numbers although they lie in the Arabic block, while U+0660 to
        // U+0669 above are Arabic ones. After an Arabic letter, rule W2 makes the two alike.
        if (In(c, 0x06F0, 0x06F9))
            return BidiClass::EN;
        if (c == 0x0609 || c == 0x060A || c == 0x066A)
            return BidiClass::ET;
        if (c == 0x060C)
            return BidiClass::CS;
        if (In(c, 0x0606, 0x0607) || In(c, 0x060E, 0x060F) || c == 0x06DE || c == 0x06E9)
            return BidiClass::ON;
        return BidiClass::AL;
    }
    if (In(c, 0xFB50, 0xFDCF) || In(c, 0xFDF0, 0xFDFF) || In(c, 0xFE70, 0xFEFE) || In(c, 0x1EE00, 0x1EEFF))
        return BidiClass::AL;
    if (In(c, 0x2000, 0x200A) || c == 0x2028 || c == 0x205F || c == 0x3000)
        return BidiClass::WS;
    if (c == 0x2029)
        return BidiClass::B;
    if (In(c, 0x200B, 0x200D) || In(c, 0x2060, 0x2064) || c == 0xFEFF || In(c, 0xE0000, 0xE007F))
        return BidiClass::BN;
    if (c == 0x2070 || In(c, 0x2074, 0x2079) || In(c, 0x2080, 0x2089) || In(c, 0xFF10, 0xFF19)
        || In(c, 0x1D7CE, 0x1D7FF) || In(c, 0x1F100, 0x1F10A))
        return BidiClass::EN;
    if (c == 0x207A || c == 0x207B || c == 0x208A || c == 0x208B || c == 0x2212 || c == 0xFB29 || c == 0xFE62
        || c == 0xFE63 || c == 0xFF0B || c == 0xFF0D)
        return BidiClass::ES;
    if (c == 0x058F || c == 0x09F2 || c == 0x09F3 || c == 0x0E3F || In(c, 0x2030, 0x2034) || In(c, 0x20A0, 0x20CF)
        || c == 0x212E || c == 0x2213 || c == 0xFE5F || c == 0xFE69 || c == 0xFE6A || In(c, 0xFF03, 0xFF05)
        || c == 0xFFE0 || c == 0xFFE1 || c == 0xFFE5 || c == 0xFFE6)
        return BidiClass::ET;
    if (c == 0x202F || c == 0x2044 || c == 0xFE50 || c == 0xFE52 || c == 0xFE55 || c == 0xFF0C || c == 0xFF0E
        || c == 0xFF0F || c == 0xFF1A)
        return BidiClass::CS;
    if (In(c, 0x2010, 0x2027) || In(c, 0x2035, 0x205E) || In(c, 0x2100, 0x2101) || In(c, 0x2103, 0x2106)
        || In(c, 0x2108, 0x2109) || In(c, 0x2116, 0x2118) || In(c, 0x211E, 0x2123) || In(c, 0x2190, 0x2BFF)
        || In(c, 0x2E00, 0x2E7F) || In(c, 0x3001, 0x3004) || In(c, 0x3008, 0x3020) || c == 0x3030
        || In(c, 0xFE10, 0xFE6F) || In(c, 0xFF01, 0xFF02) || In(c, 0xFF06, 0xFF0A) || In(c, 0xFF1B, 0xFF20)
        || In(c, 0xFF3B, 0xFF40) || In(c, 0xFF5B, 0xFF65) || In(c, 0xFFF9, 0xFFFD) || In(c, 0x1F000, 0x1FAFF))
        return BidiClass::ON;
    // Every script without a test above, such as Greek, Thai or Han, runs left to right.
    return BidiClass::L;
}

// Counts the characters from at that must stay together. The result is 0 only at or past the end
// of the text; otherwise it is at least 1, so a loop that adds it always moves on. The start has
// to be a cluster boundary, since nothing before it is looked at: started on the second letter of
// a flag, it would pair that letter with the next flag's first.
std::size_t ClusterLength(std::u32string_view text, std::size_t at)
{
    const std::size_t n = text.size();
    if (at >= n)
        return 0;
    const char32_t first = text[at];
    std::size_t i = at + 1;
    // A line break ends its cluster at once, so a mark after it is never attached to it. "\r\n"
    // counts as one cluster of 2.
    if (first == U'\r')
        return i < n && text[i] == U'\n' ? 2 : 1;
    if (first == U'\n')
        return 1;
    if (Jamo jamo = JamoOf(first); jamo != Jamo::None) {
        // Each part is compared with the one just taken, not with the first. L, V, T passes as L
        // to V, then V to T, and gives 3; a following L fails after T.
        while (i < n && JamoJoins(jamo, JamoOf(text[i])))
            jamo = JamoOf(text[i++]);
    } else if (IsRegionalIndicator(first) && i < n && IsRegionalIndicator(text[i])) {
        // Takes one partner only, so four regional indicators in a row make two flags and not one
        // cluster of 4.
        ++i;
    }
    const bool pictographic = IsPictographic(first);
    char32_t previous = first;
    // Looks past a ZWJ, so a virama, ZWJ and consonant still form one cluster.
    char32_t lastLetter = first; // the last character that is no joiner
    while (i < n) {
        const char32_t c = text[i];
        const bool afterJoiner = previous == 0x200D;
        // An emoji after a ZWJ is taken only if the cluster began with one: emoji, ZWJ, emoji
        // gives 3, but "a", ZWJ, emoji gives 2 and the emoji starts anew. For U+0915 U+094D U+0937
        // the virama is taken as a mark and then, as lastLetter, lets the second consonant in,
        // which gives 3.
        if (IsExtend(c) || c == 0x200D || (afterJoiner && pictographic && IsPictographic(c))
            || (IsLinker(lastLetter) && IsConsonantAfter(lastLetter, c))) {
            previous = c;
            // ZWNJ does replace lastLetter, so a ZWNJ after a virama keeps the next consonant out
            // of the cluster.
            if (c != 0x200D)
                lastLetter = c;
            ++i;
            continue;
        }
        break;
    }
    return i - at;
}

// Writes count levels: 0 for left to right, 1 for right to left, 2 for numbers within
// right-to-left text. For "a", space, two Hebrew letters, space, "1" the levels are 0 0 1 1 1 2.
// The input is treated as one paragraph, as class B is merely neutral here. The array codepoints
// may be null; then bracket pairs are not matched and brackets resolve like other neutrals.
void ResolveBidiLevels(const BidiClass* input, std::size_t count, std::uint8_t* levels, const char32_t* codepoints)
{
    // Characters removed by the algorithm (joiners, controls) are left out and take the level of
    // the character before them.
    std::vector<std::size_t> index;
    // Runs parallel to index: t[k] is the class of input character index[k]. The rules below look
    // at direct neighbours in t, so a joiner left out here cannot separate a number from its sign.
    std::vector<BidiClass> t;
    index.reserve(count);
    t.reserve(count);
    bool anyRtl = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (input[i] == BidiClass::BN)
            continue;
        if (input[i] == BidiClass::R || input[i] == BidiClass::AL || input[i] == BidiClass::AN)
            anyRtl = true;
        index.push_back(i);
        t.push_back(input[i]);
    }
    auto codepointAt = [&](std::size_t k) { return codepoints ? codepoints[index[k]] : char32_t(0); };
    // Has to come before the early return, which relies on the levels being zero already.
    std::fill(levels, levels + count, std::uint8_t(0));
    if (!anyRtl)
        return; // all left to right (numbers after left-to-right text stay at level 0)
    const std::size_t n = t.size();
    // W1: a mark takes the class of the character before it.
    for (std::size_t i = 0; i < n; ++i)
        if (t[i] == BidiClass::NSM)
            t[i] = i == 0 ? BidiClass::L : t[i - 1];
    // W2, W3: European digits after Arabic letters are Arabic numbers; Arabic letters are R.
    BidiClass strong = BidiClass::L;
    // Must run while AL is still distinct from R. Digits after an Arabic letter become AN, those
    // after a Hebrew letter stay EN, and so only the latter can absorb a percent sign in W5.
    for (std::size_t i = 0; i < n; ++i) {
        if (IsStrong(t[i]))
            strong = t[i];
        else if (t[i] == BidiClass::EN && strong == BidiClass::AL)
            t[i] = BidiClass::AN;
    }
    for (auto& c : t)
        if (c == BidiClass::AL)
            c = BidiClass::R;
    // W4: one separator between two numbers of a kind joins them.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        // "1+2" and "1,2" become all numbers. In "1,,2" neither comma has a number on both sides,
        // so both end up neutral. The extra EN or AN test for CS keeps three separators in a row
        // from matching each other.
        if (t[i] == BidiClass::ES && t[i - 1] == BidiClass::EN && t[i + 1] == BidiClass::EN)
            t[i] = BidiClass::EN;
        else if (t[i] == BidiClass::CS && t[i - 1] == t[i + 1]
            && (t[i - 1] == BidiClass::EN || t[i - 1] == BidiClass::AN))
            t[i] = t[i - 1];
    }
    // W5: terminators next to European numbers are numbers.
    for (std::size_t i = 0; i < n; ++i) {
        // A whole run of terminators is decided at once, so "$$5" becomes three EN. After W2,
        // since Arabic numbers are AN, a terminator beside one of them becomes ON.
        if (t[i] != BidiClass::ET)
            continue;
        std::size_t j = i;
        while (j < n && t[j] == BidiClass::ET)
            ++j;
        const bool touches = (i > 0 && t[i - 1] == BidiClass::EN) || (j < n && t[j] == BidiClass::EN);
        for (std::size_t k = i; k < j; ++k)
            t[k] = touches ? BidiClass::EN : BidiClass::ON; // W6 for the rest
        // Resumes at j after the loop's own increment, so the run is not examined again.
        i = j - 1;
    }
    // W6: the other separators are neutral.
    for (auto& c : t)
        if (c == BidiClass::ES || c == BidiClass::CS || c == BidiClass::ET)
            c = BidiClass::ON;
    // W7: European numbers after left-to-right text are left to right.
    strong = BidiClass::L;
    // The start of the text counts as left to right, so leading digits become L. Digits after
    // Hebrew stay EN and rise to level 2 at the end.
    for (auto& c : t) {
        if (c == BidiClass::L || c == BidiClass::R)
            strong = c;
        else if (c == BidiClass::EN && strong == BidiClass::L)
            c = BidiClass::L;
    }
    // N0: a pair of brackets around right-to-left text (and nothing left to right) after
    // right-to-left text is right to left; around left-to-right text it is left to right.
    if (codepoints) {
        // Returns the closer for an opening bracket and 0 for anything else, so the result also
        // serves as the test.
        auto opening = [](char32_t c) { return c == U'(' ? U')' : c == U'[' ? U']' : c == U'{' ? U'}' : char32_t(0); };
        std::vector<std::pair<std::size_t, char32_t>> open; // position, the closer it waits for
        for (std::size_t k = 0; k < n; ++k) {
            const char32_t c = codepointAt(k);
            if (t[k] != BidiClass::ON)
                continue;
            if (char32_t closer = opening(c)) {
                // Bounds the stack. An opener beyond that depth is not recorded and is left to N1
                // and N2.
                if (open.size() < 63)
                    open.emplace_back(k, closer);
                continue;
            }
            // Searches from the innermost opener outwards for one that waits for this character. A
            // character that closes nothing, including any other neutral, is skipped.
            auto match = std::find_if(open.rbegin(), open.rend(), [&](const auto& o) { return o.second == c; });
            if (match == open.rend())
                continue;
            const std::size_t from = match->first;
            // Converts the reverse iterator to the forward position of the match itself and drops
            // it with everything opened after it. In "([)" the "[" is discarded and can no longer
            // pair.
            open.erase(std::next(match).base(), open.end());
            bool left = false;
            bool right = false;
            for (std::size_t m = from + 1; m < k; ++m) {
                left = left || t[m] == BidiClass::L;
                right = right || t[m] == BidiClass::R || t[m] == BidiClass::EN || t[m] == BidiClass::AN;
            }
            BidiClass resolved = BidiClass::ON;
            // Left to right wins even in mixed content, because it is the paragraph's direction.
            if (left) {
                resolved = BidiClass::L;
            } else if (right) {
                // Brackets holding only right-to-left text or numbers follow the text before them:
                // after a Hebrew word they become R, at the start of the text L.
                BidiClass before = BidiClass::L;
                // Counts down to index 0 without letting the unsigned index wrap below it.
                for (std::size_t m = from; m-- > 0;)
                    if (t[m] == BidiClass::L || t[m] == BidiClass::R || t[m] == BidiClass::EN
                        || t[m] == BidiClass::AN) {
                        before = t[m] == BidiClass::L ? BidiClass::L : BidiClass::R;
                        break;
                    }
                resolved = before;
            }
            // A pair with only neutrals inside stays ON and is resolved with its surroundings
            // below.
            if (resolved != BidiClass::ON)
                t[from] = t[k] = resolved;
        }
    }
    // N1, N2: neutrals between text of one direction take it (numbers count as right to left),
    // the others the paragraph's (left to right).
    auto direction = [](BidiClass c) {
        return c == BidiClass::L ? BidiClass::L : BidiClass::R; // R, EN, AN
    };
    // Works on whole runs of neutrals, with the paragraph's direction standing in at either end. A
    // space between Hebrew and "12" has R on both sides and becomes R; a "!" after the last Hebrew
    // letter has R before and the end after it, and becomes L.
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsNeutral(t[i]))
            continue;
        std::size_t j = i;
        while (j < n && IsNeutral(t[j]))
            ++j;
        const BidiClass before = i == 0 ? BidiClass::L : direction(t[i - 1]);
        const BidiClass after = j == n ? BidiClass::L : direction(t[j]);
        const BidiClass resolved = before == after ? before : BidiClass::L;
        for (std::size_t k = i; k < j; ++k)
            t[k] = resolved;
        i = j - 1;
    }
    // I1: on the left-to-right paragraph level, R goes one level up and numbers two.
    std::size_t k = 0;
    std::uint8_t last = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // Walks all characters, including those left out of t. Such a character repeats the last
        // level written, so it stays with the text before it; at the very start that is 0.
        if (k < n && index[k] == i) {
            last = t[k] == BidiClass::R ? 1 : (t[k] == BidiClass::EN || t[k] == BidiClass::AN) ? 2 : 0;
            ++k;
        }
        levels[i] = last;
    }
}

} // namespace Platform
