#pragma once
// The properties of characters the text layout needs to draw text in any script: the script of a
// character (so that runs of a script that joins or reorders its letters are shaped together, with
// the script named to the shaper), its bidirectional class, where grapheme clusters end (a base
// with its marks, an emoji sequence, a Hangul syllable, an Indic conjunct: never split by a line
// end or an ellipsis), and the embedding levels of the bidirectional algorithm for a paragraph
// that runs left to right (a simplified form of Unicode's: no explicit embeddings or isolates).
// The tables cover the scripts the game's fonts draw; other characters read as left to right.
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace Platform {

enum class TextScript : std::uint8_t {
    Common, // punctuation, digits, symbols, emoji: they take the script of their neighbours
    Inherited, // combining marks
    Latin,
    Greek,
    Cyrillic,
    Armenian,
    Hebrew,
    Arabic,
    Syriac,
    Thaana,
    Nko,
    Devanagari,
    Bengali,
    Gurmukhi,
    Gujarati,
    Oriya,
    Tamil,
    Telugu,
    Kannada,
    Malayalam,
    Sinhala,
    Thai,
    Lao,
    Tibetan,
    Myanmar,
    Georgian,
    Hangul,
    Khmer,
    Hiragana,
    Katakana,
    Bopomofo,
    Han
};

TextScript ScriptOf(char32_t codepoint);
// The ISO 15924 tag of the script ("Arab", "Deva"; "Zyyy" for Common and "Zinh" for Inherited).
const char* ScriptTag(TextScript script);
// Scripts whose letters change shape with their neighbours or are reordered and stacked (Arabic,
// Indic, Thai, ...): their words are measured and drawn as shaped runs, not glyph by glyph.
bool ScriptNeedsShaping(TextScript script);

enum class BidiClass : std::uint8_t { L, R, AL, EN, ES, ET, AN, CS, NSM, BN, B, S, WS, ON };
BidiClass BidiClassOf(char32_t codepoint);

// How many characters, from `at`, belong to the grapheme cluster that starts there (at least 1
// while at is inside the text).
std::size_t ClusterLength(std::u32string_view text, std::size_t at);

// Resolves the embedding level (0 left to right, 1 right to left, 2 numbers inside right to left)
// of each of `count` characters of one paragraph laid out left to right, from their classes.
// With the characters themselves, paired brackets ( ) [ ] { } take the direction of what they
// enclose and of the text before them, so that "(חדש)" keeps its brackets. Line ends (L1) are
// the caller's: trailing spaces are not drawn.
void ResolveBidiLevels(
    const BidiClass* classes, std::size_t count, std::uint8_t* levels, const char32_t* codepoints = nullptr);

} // namespace Platform
