/*
 * Turns tagged UTF-8 text into styled spans, and converts between UTF-8 and code points.
 * ParseRichText decodes the bytes into a per-thread buffer; a Parser then walks the code points,
 * gathers plain text in a pending string and writes it into a span before a tag changes the style.
 * Each kind of tag that carries a value has its own stack, bold has a counter, and new text takes
 * its style from the tops of these. Colour names are resolved while parsing, through a
 * process-wide override list laid over a constant table, so a palette change shows only in later
 * parses.
 */
#include "platform/ui/RichText.hpp"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>

namespace Platform {
namespace {

// Stands in for malformed bytes when decoding and for values UTF-8 cannot carry when encoding.
constexpr char32_t REPLACEMENT = 0xFFFD;

// The ASCII text of a tag's inside into `out`; false when it holds anything else.
bool AsciiOf(std::u32string_view text, std::string& out)
{
    out.clear();
    for (char32_t c : text) {
        // Control characters are refused too, so a line break between the angle brackets makes the
        // whole tag show as text.
        if (c >= 0x80 || c < 0x20)
            return false;
        out.push_back(static_cast<char>(c));
    }
    return true;
}

// The whole text must be the number: from_chars skips no leading space and takes no plus sign, so
// " 5" and "+5" fail, and "5px" fails because reading stops before the end.
std::optional<float> ParseFloat(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    float value = 0.0f;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars reads "nan" as a number. NaN is the one value unequal to itself, and in a style
    // it would keep equal spans from ever merging.
    if (error != std::errc() || end != text.data() + text.size() || !(value == value))
        return std::nullopt;
    return value;
}

// Takes a whole, non-negative decimal number. "-1" is read but refused by its sign, and a number
// too large for int comes back as an error.
std::optional<int> ParseIndex(std::string_view text)
{
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 0)
        return std::nullopt;
    return value;
}

// Answers -1 for anything but a hex digit; ParseColor tests every digit for that before it does
// arithmetic with them.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The colours the named tags draw in, as a page of the default look reads them; a front end's
// palette (SetRichTextNamedColors) goes over them name by name.
constexpr std::pair<std::string_view, Color> STANDARD_NAMED[] = {{"black", Color(0, 0, 0)}, {"blue", Color(0, 0, 1)},
    {"green", Color(0, 0.5f, 0)}, {"orange", Color(1, 0.5f, 0)}, {"purple", Color(0.5f, 0, 0.5f)},
    {"red", Color(1, 0, 0)}, {"white", Color(1, 1, 1)}, {"yellow", Color(1, 0.92f, 0.016f)}};

// Built on first use, so a palette can be set even from another static object's initializer.
std::vector<std::pair<std::string, Color>>& NamedOverrides()
{
    static std::vector<std::pair<std::string, Color>> overrides;
    return overrides;
}

std::optional<Color> ParseColor(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    // Without a '#', the text is a colour name, matched with its case.
    if (text[0] != '#')
        return RichTextNamedColor(text);
    std::string_view hex = text.substr(1);
    if (hex.size() != 3 && hex.size() != 6 && hex.size() != 8)
        return std::nullopt;
    for (char c : hex)
        if (HexDigit(c) < 0)
            return std::nullopt;
    // A single digit counts as that digit doubled, hence the factor 17: "8" gives 8 * 17 = 136,
    // the same as "88" with 8 * 16 + 8.
    auto channel = [&](std::size_t i) -> float {
        if (hex.size() == 3)
            return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f;
        return static_cast<float>(HexDigit(hex[2 * i]) * 16 + HexDigit(hex[2 * i + 1])) / 255.0f;
    };
    // Alpha comes only from the eight-digit form; the shorter ones have no digits for channel(3)
    // to read and are opaque.
    return Color(channel(0), channel(1), channel(2), hex.size() == 8 ? channel(3) : 1.0f);
}

// One tag's name, its value (after "name=") and further attributes.
// A tag read from its inside. One is kept per parse and read into again, so its strings keep their
// storage: only the first AttributeCount attributes belong to the tag last read.
struct Tag {
    bool Closer = false;
    std::string Name;
    // Value may still hold an earlier tag's text, so it counts only while this is true.
    bool HasValue = false;
    std::string Value;
    std::vector<std::pair<std::string, std::string>> Attributes;
    std::size_t AttributeCount = 0;
};

// Reads a value: quoted (no quotes inside) or up to the next space. Answers false when a quote
// is left open.
bool ReadValue(std::string_view text, std::size_t& i, std::string& value)
{
    if (i < text.size() && text[i] == '"') {
        std::size_t end = text.find('"', i + 1);
        if (end == std::string_view::npos)
            return false;
        // The quotes are left out and `i` moves past the closing one: in sprite="a b" index=2,
        // reading from 7 gives "a b" and leaves `i` at 12, on the space.
        value.assign(text.substr(i + 1, end - i - 1));
        i = end + 1;
        return true;
    }
    std::size_t start = i;
    // Only a space ends an unquoted value, so <link=a=b> has the id "a=b". The value may also be
    // empty, which is left to the tag's own checks.
    while (i < text.size() && text[i] != ' ')
        ++i;
    value.assign(text.substr(start, i - start));
    return true;
}

// Reads the tag into `tag` (its earlier contents replaced); false when the text is no tag.
bool ReadTag(std::string_view text, Tag& tag)
{
    // Only the flags and the count need a reset; the strings are overwritten when read.
    tag.Closer = false;
    tag.HasValue = false;
    tag.AttributeCount = 0;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '/') {
        tag.Closer = true;
        // All that follows the slash is the name, trailing spaces included, so "/b " matches no
        // known closer.
        tag.Name.assign(text.substr(1));
        return !tag.Name.empty();
    }
    while (i < text.size() && text[i] != '=' && text[i] != ' ')
        ++i;
    tag.Name.assign(text.substr(0, i));
    // Refuses an inside that starts with a space or '=', so "a < b > c" keeps its angle brackets.
    if (tag.Name.empty())
        return false;
    if (i < text.size() && text[i] == '=') {
        ++i;
        if (!ReadValue(text, i, tag.Value))
            return false;
        tag.HasValue = true;
    }
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        std::size_t start = i;
        while (i < text.size() && text[i] != '=' && text[i] != ' ')
            ++i;
        // Grows only when every kept slot is taken; otherwise a slot from an earlier tag is
        // overwritten.
        if (tag.AttributeCount == tag.Attributes.size())
            tag.Attributes.emplace_back();
        auto& [key, value] = tag.Attributes[tag.AttributeCount];
        key.assign(text.substr(start, i - start));
        // An attribute without a value refuses the whole tag, as in <color=red wide>.
        if (i >= text.size() || text[i] != '=')
            return false;
        ++i;
        if (!ReadValue(text, i, value))
            return false;
        ++tag.AttributeCount;
    }
    return true;
}

// Appends the decoded text to `out` (DecodeUtf8's decoding).
void DecodeUtf8Into(std::string_view text, std::u32string& out);

// The working lists of a parse, kept between parses (a parse never starts another one, so one set
// per thread serves every call): the decoded text, the text not yet put in a span, the open tags'
// stacks, and the texts of spans an earlier, longer document dropped, with their storage.
struct ParserBuffers {
    // The parser walks a view of this string, so nothing may change it during a run.
    std::u32string Decoded;
    std::u32string Pending;
    std::vector<Color> Colors;
    // First the share of the font size, then the absolute size if the tag gave one; Current copies
    // them in that order.
    std::vector<std::pair<float, std::optional<float>>> Sizes;
    // Font sizes (em) first, then units; a tag fills one of them and leaves the other 0.
    std::vector<std::pair<float, float>> Offsets;
    // Indices into the Links of the document being written.
    std::vector<int> Links;
    std::vector<std::u32string> SpareTexts;
    std::string Ascii; // the inside of the tag being read
    Tag TagRead;
};

// Parses into a document that may hold the spans of an earlier text: those are overwritten in
// place (their text keeps its storage) and the extra ones dropped at the end, so that a label whose
// text changes, as a timer's does every second, is parsed again without allocating.
class Parser {
public:
    Parser(RichTextDocument& out, ParserBuffers& buffers)
        : _out(out)
        , _pending(buffers.Pending)
        , _colors(buffers.Colors)
        , _sizes(buffers.Sizes)
        , _offsets(buffers.Offsets)
        , _links(buffers.Links)
        , _spareTexts(buffers.SpareTexts)
        , _ascii(buffers.Ascii)
        , _tagRead(buffers.TagRead)
    {
        // Links start afresh, while Spans stay for NextSpan to overwrite. The stacks must be
        // emptied because tags the previous text left open are still on them.
        _out.Links.clear();
        _pending.clear();
        _colors.clear();
        _sizes.clear();
        _offsets.clear();
        _links.clear();
    }

    // Takes an entity, a tag or a single code point at each step. With rich off, '&' and '<' are
    // ordinary characters.
    void Run(std::u32string_view text, bool rich)
    {
        std::size_t i = 0;
        while (i < text.size()) {
            char32_t c = text[i];
            if (rich && c == U'&') {
                // A replaced entity is not read again: "&lt;b>" shows as "<b>" without opening
                // bold, and "&amp;lt;" shows as "&lt;". EscapeRichText depends on this.
                if (text.substr(i, 5) == U"&amp;") {
                    _pending.push_back(U'&');
                    i += 5;
                    continue;
                }
                if (text.substr(i, 4) == U"&lt;") {
                    _pending.push_back(U'<');
                    i += 4;
                    continue;
                }
            }
            if (rich && c == U'<') {
                // Stopping at another '<' keeps a stray one from swallowing the tag after it: in
                // "a < <b>x</b>" the first shows as text and the x is still bold. A '>' inside
                // quotes ends the tag as well.
                std::size_t end = i + 1;
                while (end < text.size() && text[end] != U'>' && text[end] != U'<')
                    ++end;
                // When Apply answers false, the '<' is kept as text and reading goes on right
                // behind it. Apply must therefore change no span, stack or pending text before it
                // is sure of the tag.
                if (end < text.size() && text[end] == U'>' && Apply(text.substr(i + 1, end - i - 1))) {
                    i = end + 1;
                    continue;
                }
            }
            _pending.push_back(c);
            ++i;
        }
        // Text after the last tag is still pending here.
        Flush();
        // The dropped spans' texts keep their storage for the spans of later documents.
        for (std::size_t k = _used; k < _out.Spans.size(); ++k)
            if (_out.Spans[k].Text.capacity() > std::u32string().capacity() && _spareTexts.size() < MAX_SPARE_TEXTS)
                _spareTexts.push_back(std::move(_out.Spans[k].Text));
        // Spans from _used on belong to the earlier text: if that had five and this one wrote two,
        // three go. Only texts that had outgrown the string's built-in storage were worth keeping
        // above.
        _out.Spans.erase(_out.Spans.begin() + static_cast<std::ptrdiff_t>(_used), _out.Spans.end());
    }

private:
    // The innermost tag of a kind replaces the outer ones instead of combining with them: a
    // size=50% inside another size=50% gives 0.5, not 0.25. Kinds without an open tag keep
    // RichStyle's defaults.
    RichStyle Current() const
    {
        RichStyle style;
        // Bold is a depth, so in "<b><b>x</b>y" the y is still bold.
        style.Bold = _bold > 0;
        if (!_colors.empty())
            style.Color = _colors.back();
        if (!_sizes.empty()) {
            style.SizeScale = _sizes.back().first;
            style.AbsoluteSize = _sizes.back().second;
        }
        if (!_offsets.empty()) {
            style.VOffsetEm = _offsets.back().first;
            style.VOffsetUnits = _offsets.back().second;
        }
        if (!_links.empty())
            style.Link = _links.back();
        return style;
    }

    // Must run before a stack or the bold depth changes, because the pending text takes the style
    // in force at the moment of the flush. With nothing pending it adds no span, so "<b></b>"
    // leaves none.
    void Flush()
    {
        if (_pending.empty())
            return;
        RichStyle style = Current();
        // Joins text whose style did not change in the end: "a<b></b>b" becomes the one span "ab".
        // Testing _used keeps text from being added to a span left over from the earlier document.
        if (_used > 0 && !_out.Spans[_used - 1].IsSprite && _out.Spans[_used - 1].Style == style) {
            _out.Spans[_used - 1].Text += _pending;
        } else {
            RichSpan& span = NextSpan();
            // Copied rather than moved, so that both strings keep their storage.
            span.Text.assign(_pending);
            span.Style = style;
        }
        _pending.clear();
    }

    // The next span, emptied: an earlier text's when there is one left, else a new one.
    RichSpan& NextSpan()
    {
        if (_used == _out.Spans.size()) {
            _out.Spans.emplace_back();
            if (!_spareTexts.empty()) {
                _out.Spans.back().Text = std::move(_spareTexts.back());
                _spareTexts.pop_back();
            }
        }
        // The reference holds only until the next call, since growing Spans can move its elements.
        RichSpan& span = _out.Spans[_used++];
        // An overwritten span still holds its earlier sprite and style, so a field added to
        // RichSpan needs its reset here too.
        span.Text.clear();
        span.IsSprite = false;
        span.Sprite = {};
        span.SpriteSheetNamed = false;
        span.Style = {};
        return span;
    }

    template <class T> static bool Pop(std::vector<T>& stack)
    {
        if (!stack.empty())
            stack.pop_back();
        return true; // a closer with nothing open vanishes
    }

    // Applies a tag; false when it is not one (then it shows as text).
    bool Apply(std::u32string_view inside)
    {
        if (!AsciiOf(inside, _ascii))
            return false;
        if (!ReadTag(_ascii, _tagRead))
            return false;
        const Tag* tag = &_tagRead;
        const std::string& name = tag->Name;
        if (tag->Closer) {
            // Sprites enclose nothing, so "</sprite>" is no closer and shows as text.
            if (name != "b" && name != "color" && name != "size" && name != "voffset" && name != "link")
                return false;
            // The text so far belongs to the tag about to close. If nothing is open, the flush
            // does no harm: the text that follows has the same style and joins the span.
            Flush();
            if (name == "b") {
                if (_bold > 0)
                    --_bold;
                return true;
            }
            if (name == "color")
                return Pop(_colors);
            if (name == "size")
                return Pop(_sizes);
            if (name == "voffset")
                return Pop(_offsets);
            return Pop(_links);
        }
        if (name == "b") {
            // Bold takes no value, so <b=1> shows as text.
            if (tag->HasValue || tag->AttributeCount != 0)
                return false;
            Flush();
            ++_bold;
            return true;
        }
        if (name == "color") {
            // The name becomes a colour here, and the span keeps the colour only. A missing value
            // counts as an unreadable one.
            std::optional<Color> color = tag->HasValue ? ParseColor(tag->Value) : std::nullopt;
            if (!color || tag->AttributeCount != 0)
                return false;
            Flush();
            _colors.push_back(*color);
            return true;
        }
        // Both tags share the number reading: each branch fills what applies to either, and only
        // the pair for this tag is pushed.
        if (name == "size" || name == "voffset") {
            if (!tag->HasValue || tag->AttributeCount != 0)
                return false;
            std::string_view value = tag->Value;
            std::pair<float, std::optional<float>> size{1.0f, std::nullopt};
            std::pair<float, float> offset{0.0f, 0.0f};
            // "150%" gives a share of 1.5. A percentage for voffset falls through to the last
            // branch, where the '%' makes the number unreadable and the tag shows as text.
            if (value.ends_with("%") && name == "size") {
                std::optional<float> percent = ParseFloat(value.substr(0, value.size() - 1));
                if (!percent || *percent < 0)
                    return false;
                size.first = *percent / 100.0f;
            } else if (value.ends_with("em")) {
                // For a size, "1.5em" means the same as "150%". Offsets may be negative, which
                // lowers the text; sizes may not.
                std::optional<float> em = ParseFloat(value.substr(0, value.size() - 2));
                if (!em || (name == "size" && *em < 0))
                    return false;
                size.first = *em;
                offset.first = *em;
            } else {
                // A plain number is in units: a size keeps its share at 1 and sets the absolute
                // size beside it.
                std::optional<float> units = ParseFloat(value);
                if (!units || (name == "size" && *units < 0))
                    return false;
                size.second = *units;
                offset.second = *units;
            }
            Flush();
            if (name == "size")
                _sizes.push_back(size);
            else
                _offsets.push_back(offset);
            return true;
        }
        if (name == "sprite") {
            // Collected in a local span first, because the checks below can still refuse the tag,
            // and NextSpan would already have taken a slot.
            RichSpan span;
            span.IsSprite = true;
            std::optional<int> index;
            if (tag->HasValue) {
                // A lone number is an index, quoted or not: <sprite=3> is sprite 3 of the default
                // sheet, while <sprite=3 index=1> is sprite 1 of a sheet named "3".
                if (auto direct = ParseIndex(tag->Value); direct && tag->AttributeCount == 0)
                    index = direct;
                else {
                    span.Sprite.Sheet = tag->Value;
                    span.SpriteSheetNamed = true;
                }
            }
            for (std::size_t a = 0; a < tag->AttributeCount; ++a) {
                const auto& [key, value] = tag->Attributes[a];
                // A second index, or an attribute of another name, refuses the tag.
                if (key != "index" || index)
                    return false;
                index = ParseIndex(value);
                if (!index)
                    return false;
            }
            // A sprite needs an index, and a sheet that is named must not be named with an empty
            // text.
            if (!index || (span.SpriteSheetNamed && span.Sprite.Sheet.empty()))
                return false;
            span.Sprite.Index = *index;
            // The pending text stands before the sprite, so its span must be written first.
            Flush();
            span.Style = Current();
            // Filled field by field instead of assigned whole, so that the slot's Text keeps its
            // storage.
            RichSpan& target = NextSpan();
            target.IsSprite = true;
            target.Sprite = std::move(span.Sprite);
            target.SpriteSheetNamed = span.SpriteSheetNamed;
            target.Style = span.Style;
            return true;
        }
        if (name == "link") {
            if (!tag->HasValue || tag->AttributeCount != 0)
                return false;
            Flush();
            // Taken before the push, so the first link gets 0. A repeated id gets an entry of its
            // own, and as the styles then differ, neighbouring links stay separate spans.
            _links.push_back(static_cast<int>(_out.Links.size()));
            _out.Links.push_back(tag->Value);
            return true;
        }
        return false;
    }

    // Bounds the kept texts so that one long document does not hold memory for ever.
    static constexpr std::size_t MAX_SPARE_TEXTS = 64;

    RichTextDocument& _out;
    std::u32string& _pending;
    std::size_t _used = 0; // the spans of _out written so far
    int _bold = 0;
    std::vector<Color>& _colors;
    std::vector<std::pair<float, std::optional<float>>>& _sizes;
    std::vector<std::pair<float, float>>& _offsets;
    std::vector<int>& _links;
    std::vector<std::u32string>& _spareTexts;
    std::string& _ascii;
    Tag& _tagRead;
};

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string out;
    DecodeUtf8Into(text, out);
    return out;
}

namespace {

// Appends without clearing, so a caller that reuses a string empties it first. Every step consumes
// at least one byte and adds exactly one code point.
void DecodeUtf8Into(std::string_view text, std::u32string& out)
{
    // There are never more code points than bytes, so the loop does not allocate again.
    out.reserve(out.size() + text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int length = 0;
        char32_t cp = 0;
        char32_t min = 0;
        // The lead byte gives the length and the top bits. Bytes that can begin no valid sequence
        // keep length 0 and are replaced one by one.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
            // The smallest code point that needs this length; anything below it was written too
            // long.
            min = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
            min = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
            min = 0x10000;
        }
        if (length == 0) {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        int used = 1;
        bool ok = true;
        // Stops at the first byte that does not continue the sequence and leaves it for the next
        // step: E2 82 41 gives one U+FFFD and then "A".
        for (; used < length; ++used) {
            if (i + static_cast<std::size_t>(used) >= n) {
                ok = false;
                break;
            }
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(used)]);
            if ((next & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each further byte adds six bits: E2 82 AC goes 2, then 2 * 64 + 2 = 130, then 130 *
            // 64 + 44 = 8364, which is U+20AC.
            cp = (cp << 6) | (next & 0x3F);
        }
        // The sequence is complete here but its value may not be allowed: E0 80 80 gives 0, below
        // 0x800. All its bytes are consumed for a single U+FFFD.
        if (ok && (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            ok = false;
        out.push_back(ok ? cp : REPLACEMENT);
        i += static_cast<std::size_t>(ok ? length : used);
    }
}

} // namespace

void AppendUtf8(std::string& out, char32_t cp)
{
    // Replaced before the length is chosen, so that the output is always valid UTF-8 and four
    // bytes suffice.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = REPLACEMENT;
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        // U+00E9 gives C3 from its top bits (3) and A9 from its low six (0x29).
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string out;
    // Exact for ASCII; other text makes the string grow.
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

// Entities come out decoded: "a&lt;b" gives "a<b", which has to be escaped again before it is
// parsed as rich text.
std::string RichTextDocument::PlainText() const
{
    std::string out;
    for (const auto& span : Spans)
        if (!span.IsSprite)
            for (char32_t c : span.Text)
                AppendUtf8(out, c);
    return out;
}

void ParseRichText(std::string_view text, bool rich, RichTextDocument& out)
{
    thread_local ParserBuffers buffers;
    // The text is copied in full before the Parser clears the links of `out`, so it may be a view
    // of one of them.
    buffers.Decoded.clear();
    DecodeUtf8Into(text, buffers.Decoded);
    Parser parser(out, buffers);
    parser.Run(buffers.Decoded, rich);
}

RichTextDocument ParseRichText(std::string_view text, bool rich)
{
    // Starts from an empty document each time; for text that changes often, the overload above
    // reuses the caller's spans.
    RichTextDocument document;
    ParseRichText(text, rich, document);
    return document;
}

// Can work byte by byte because no byte of a multi-byte sequence equals '&' or '<'. A '>' needs no
// escape, since it means something only after a '<'. "a<b&c" becomes "a&lt;b&amp;c".
std::string EscapeRichText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else
            out.push_back(c);
    }
    return out;
}

std::optional<Color> RichTextNamedColor(std::string_view name)
{
    // Overrides come first; if a palette names a colour twice, its first entry wins.
    for (const auto& [known, color] : NamedOverrides())
        if (name == known)
            return color;
    for (const auto& [known, color] : STANDARD_NAMED)
        if (name == known)
            return color;
    return std::nullopt;
}

bool SetRichTextNamedColors(const std::vector<std::pair<std::string, Color>>& palette)
{
    // All names are checked before anything is stored, so a refusal leaves the old palette whole.
    // An empty palette passes and acts like a reset.
    for (const auto& entry : palette)
        if (std::none_of(std::begin(STANDARD_NAMED), std::end(STANDARD_NAMED),
                [&](const auto& standard) { return standard.first == entry.first; }))
            return false;
    NamedOverrides() = palette;
    return true;
}

void ResetRichTextNamedColors()
{
    NamedOverrides().clear();
}

} // namespace Platform
