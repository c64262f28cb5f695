#include "platform/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr char32_t ELLIPSIS = 0x2026;
constexpr float EPSILON = 0.01f;

// One grapheme cluster, a line break or a sprite.
struct Item {
    char32_t Codepoint = 0; // the cluster's first character; 0 for a sprite
    bool Break = false;
    bool Space = false;
    const RichSpan* Span = nullptr;
    // The cluster's characters in the span's text (one character: Codepoint itself).
    std::uint32_t TextBegin = 0;
    std::uint32_t TextCount = 1;
    FontFace Face = FontFace::Regular;
    int PixelSize = 1;
    float Advance = 0.0f; // units
    // What the item gives its line (a fallback font lines up with the label's text font) ...
    float Ascent = 0.0f;
    float Descent = 0.0f;
    float LineHeight = 0.0f;
    // ... and the box its glyphs are drawn in (the font's own).
    float BoxAscent = 0.0f;
    float BoxDescent = 0.0f;
    float Raise = 0.0f; // baseline offset upwards, units
    Platform::Color Color;
    SpriteRef Sprite;
    TextScript Script = TextScript::Common;
    BidiClass Bidi = BidiClass::ON;
    std::uint8_t Level = 0; // bidirectional embedding level
    int Group = -1; // the shaped run it belongs to
};

// Clusters measured and drawn together: one word (no spaces) of one span, face, size and level.
struct Group {
    std::size_t Begin = 0;
    std::size_t End = 0; // exclusive
    float Width = 0.0f; // units
    TextScript Script = TextScript::Common;
};

struct Line {
    std::size_t Begin = 0;
    std::size_t End = 0; // exclusive
    float Width = 0.0f;
    float Ascent = 0.0f;
    float Descent = 0.0f;
    float Height = 0.0f;
    bool Ellipsis = false;
    Item EllipsisItem;
};

// The builder's working lists. They are kept from one layout to the next (one set per thread), so
// that laying a text out again, as a timer's label is every second, reuses their storage instead
// of allocating it anew. Every step clears the lists it fills before filling them.
struct Scratch {
    std::vector<Item> Items;
    std::vector<Line> Lines;
    std::vector<Group> Groups;
    std::vector<BidiClass> Classes;
    std::u32string Codepoints;
    std::vector<std::uint8_t> Levels;
    std::vector<std::size_t> Order;
    std::u32string ShapeText;
    // The texts of the runs a layout replaced, kept with their storage for the next runs, so that
    // laying out a text again (a list row shown for another entry) allocates no run text.
    std::vector<std::string> SpareTexts;
};

class Builder {
public:
    Builder(const TextLayoutSettings& settings, ITextMetrics& metrics, Scratch& scratch)
        : _s(settings)
        , _m(metrics)
        , _ppu(settings.PixelsPerUnit > 0.0f ? settings.PixelsPerUnit : 1.0f)
        , _items(scratch.Items)
        , _lines(scratch.Lines)
        , _groups(scratch.Groups)
        , _classes(scratch.Classes)
        , _codepoints(scratch.Codepoints)
        , _levels(scratch.Levels)
        , _order(scratch.Order)
        , _shapeText(scratch.ShapeText)
        , _spareTexts(scratch.SpareTexts)
    { }

    void Run(const RichTextDocument& document, TextLayoutResult& out)
    {
        for (TextRun& old : out.Runs)
            if (old.Text.capacity() > std::string().capacity() && _spareTexts.size() < MAX_SPARE_TEXTS)
                _spareTexts.push_back(std::move(old.Text));
        out.Runs.clear();
        out.Truncated = false;
        _items.clear();
        _anyRtl = false;
        for (const auto& span : document.Spans)
            AddSpan(span);
        UnifyWordFaces();
        if (_anyRtl)
            ResolveLevels();
        FormGroups();
        BreakLines();
        Fit(out);
        Place(out);
    }

private:
    float SizeOf(const RichStyle& style) const
    {
        return style.AbsoluteSize ? *style.AbsoluteSize : _s.FontSize * style.SizeScale;
    }
    int PixelsOf(float units) const { return std::max(1, static_cast<int>(std::lround(units * _ppu))); }

    void Measure(Item& item, const RichStyle& style, float size, bool bold)
    {
        item.PixelSize = PixelsOf(size);
        const FontLineMetrics own = _m.Line(item.Face, item.PixelSize);
        // A fallback font sits on the line of the label's text font, so that a name in another
        // script neither grows its row nor shrinks a label that fits its text to the rectangle.
        const bool fallback = static_cast<int>(item.Face) >= FIRST_FALLBACK_FACE;
        const FontLineMetrics line
            = fallback ? _m.Line(bold ? FontFace::Bold : FontFace::Regular, item.PixelSize) : own;
        item.Ascent = line.Ascent / _ppu;
        item.Descent = line.Descent / _ppu;
        item.BoxAscent = own.Ascent / _ppu;
        item.BoxDescent = own.Descent / _ppu;
        item.LineHeight = line.LineHeight / _ppu * _s.LineSpacing;
        item.Raise = style.VOffsetEm * size + style.VOffsetUnits;
        item.Color = style.Color
            ? Platform::Color(style.Color->R, style.Color->G, style.Color->B, style.Color->A * _s.Color.A)
            : _s.Color;
    }

    void AddSpan(const RichSpan& span)
    {
        const float size = SizeOf(span.Style);
        const bool bold = _s.Bold || span.Style.Bold;
        if (span.IsSprite) {
            SpriteRef ref = span.Sprite;
            if (!span.SpriteSheetNamed)
                ref.Sheet = std::string(_s.DefaultSpriteSheet);
            const SpriteSource* source = SpriteCatalog::Find(ref);
            if (!source)
                return; // an unknown sprite takes no room
            Item item;
            item.Span = &span;
            item.Face = bold ? FontFace::Bold : FontFace::Regular;
            Measure(item, span.Style, size, bold);
            const float aspect = source->NativeSize.Y > 0.0f ? source->NativeSize.X / source->NativeSize.Y : 1.0f;
            item.Advance = size * aspect;
            item.Sprite = std::move(ref);
            _items.push_back(std::move(item));
            return;
        }
        const std::u32string& text = span.Text;
        std::size_t i = 0;
        while (i < text.size()) {
            char32_t c = text[i];
            Item item;
            item.Span = &span;
            if (c == U'\r' || c == U'\n') {
                i += c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n' ? 2 : 1;
                item.Break = true;
                item.Bidi = BidiClass::B;
                item.Face = bold ? FontFace::Bold : FontFace::Regular;
                Measure(item, span.Style, size, bold);
                _items.push_back(item);
                continue;
            }
            const std::size_t length = std::max<std::size_t>(1, ClusterLength(text, i));
            if (length == 1 && IsZeroWidthCodepoint(c)) {
                ++i; // a joiner or selector with nothing to join takes no room
                continue;
            }
            if (c == U'\t')
                c = U' ';
            const std::u32string_view cluster(text.data() + i, length);
            item.Codepoint = c;
            item.TextBegin = static_cast<std::uint32_t>(i);
            item.TextCount = static_cast<std::uint32_t>(length);
            item.Space = c == U' ' && length == 1;
            item.Face = length == 1 ? _m.FaceFor(c, bold) : _m.FaceForCluster(cluster, bold);
            Measure(item, span.Style, size, bold);
            float advance = 0.0f;
            for (char32_t part : cluster)
                advance += _m.Advance(item.Face, item.PixelSize, part == U'\t' ? U' ' : part);
            item.Advance = advance / _ppu;
            item.Script = ScriptOf(c);
            item.Bidi = c == U' ' ? BidiClass::WS : BidiClassOf(c);
            if (item.Bidi == BidiClass::R || item.Bidi == BidiClass::AL || item.Bidi == BidiClass::AN)
                _anyRtl = true;
            _items.push_back(item);
            i += length;
        }
    }

    static bool Joinable(const Item& item)
    {
        return item.Codepoint != 0 && !item.Break && !item.Space && ScriptNeedsShaping(item.Script);
    }

    // A word of a script that joins or reorders its letters is drawn with one font, so that its
    // letters join: when its clusters found different fonts, the first font that has all of them.
    void UnifyWordFaces()
    {
        std::size_t k = 0;
        while (k < _items.size()) {
            if (!Joinable(_items[k])) {
                ++k;
                continue;
            }
            std::size_t end = k + 1;
            bool mixed = false;
            while (end < _items.size() && Joinable(_items[end]) && _items[end].Span == _items[k].Span) {
                mixed = mixed || _items[end].Face != _items[k].Face;
                ++end;
            }
            if (mixed) {
                const RichSpan& span = *_items[k].Span;
                const bool bold = _s.Bold || span.Style.Bold;
                _shapeText.clear();
                for (std::size_t i = k; i < end; ++i)
                    AppendCluster(_shapeText, _items[i]);
                const FontFace face = _m.FaceForCluster(_shapeText, bold);
                const bool hasAll = std::all_of(
                    _shapeText.begin(), _shapeText.end(), [&](char32_t c) { return _m.HasGlyph(face, c); });
                for (std::size_t i = k; hasAll && i < end; ++i) {
                    Item& item = _items[i];
                    if (item.Face == face)
                        continue;
                    item.Face = face;
                    Measure(item, span.Style, SizeOf(span.Style), bold);
                    float advance = 0.0f;
                    for (std::uint32_t c = 0; c < item.TextCount; ++c)
                        advance += _m.Advance(
                            face, item.PixelSize, item.TextCount == 1 ? item.Codepoint : span.Text[item.TextBegin + c]);
                    item.Advance = advance / _ppu;
                }
            }
            k = end;
        }
    }

    // The embedding levels of each paragraph (the text between line breaks).
    void ResolveLevels()
    {
        std::size_t begin = 0;
        while (begin < _items.size()) {
            std::size_t end = begin;
            while (end < _items.size() && !_items[end].Break)
                ++end;
            _classes.clear();
            _codepoints.clear();
            for (std::size_t k = begin; k < end; ++k) {
                _classes.push_back(_items[k].Bidi);
                _codepoints.push_back(_items[k].Codepoint);
            }
            _levels.resize(_classes.size());
            ResolveBidiLevels(_classes.data(), _classes.size(), _levels.data(), _codepoints.data());
            for (std::size_t k = begin; k < end; ++k)
                _items[k].Level = _levels[k - begin];
            begin = end + 1;
        }
    }

    static bool NeedsShaping(const Item& item)
    {
        return item.Codepoint != 0 && !item.Break && !item.Space
            && (item.TextCount > 1 || ScriptNeedsShaping(item.Script) || item.Level % 2 == 1);
    }

    static bool Neutral(TextScript script) { return script == TextScript::Common || script == TextScript::Inherited; }

    // The cluster's characters (a tab reads as a space).
    void AppendCluster(std::u32string& out, const Item& item) const
    {
        if (item.TextCount == 1 || !item.Span) {
            out += item.Codepoint;
            return;
        }
        out.append(item.Span->Text, item.TextBegin, item.TextCount);
    }

    // Joins the clusters that must be shaped into words and measures each word as one piece.
    void FormGroups()
    {
        _groups.clear();
        int current = -1;
        for (std::size_t k = 0; k < _items.size(); ++k) {
            Item& item = _items[k];
            if (!NeedsShaping(item)) {
                current = -1;
                continue;
            }
            if (current >= 0) {
                Group& group = _groups[static_cast<std::size_t>(current)];
                const Item& head = _items[group.Begin];
                if (head.Span == item.Span && head.Face == item.Face && head.PixelSize == item.PixelSize
                    && head.Level == item.Level
                    && (group.Script == item.Script || Neutral(group.Script) || Neutral(item.Script))) {
                    if (Neutral(group.Script))
                        group.Script = item.Script;
                    group.End = k + 1;
                    item.Group = current;
                    continue;
                }
            }
            Group group;
            group.Begin = k;
            group.End = k + 1;
            group.Script = item.Script;
            current = static_cast<int>(_groups.size());
            item.Group = current;
            _groups.push_back(group);
        }
        for (Group& group : _groups) {
            group.Width = ShapedWidth(group, group.Begin, group.End);
            // Each cluster's share of the word (for breaking a word wider than its line).
            float estimate = 0.0f;
            for (std::size_t k = group.Begin; k < group.End; ++k)
                estimate += _items[k].Advance;
            const auto count = static_cast<float>(group.End - group.Begin);
            for (std::size_t k = group.Begin; k < group.End; ++k)
                _items[k].Advance = estimate > 0.0f ? _items[k].Advance * group.Width / estimate : group.Width / count;
        }
    }

    float ShapedWidth(const Group& group, std::size_t from, std::size_t to)
    {
        _shapeText.clear();
        for (std::size_t k = from; k < to; ++k)
            AppendCluster(_shapeText, _items[k]);
        const Item& head = _items[group.Begin];
        return _m.ShapedWidth(head.Face, head.PixelSize, _shapeText, group.Script, head.Level % 2 == 1) / _ppu;
    }

    // The width of the items from..to of one group: the whole word's, or a part shaped anew.
    float PieceWidth(int g, std::size_t from, std::size_t to)
    {
        const Group& group = _groups[static_cast<std::size_t>(g)];
        if (from == group.Begin && to == group.End)
            return group.Width;
        return ShapedWidth(group, from, to);
    }

    // The end of the piece of a group that starts at `from` and ends by `limit`.
    std::size_t PieceEnd(std::size_t from, std::size_t limit) const
    {
        std::size_t to = from + 1;
        while (to < limit && _items[to].Group == _items[from].Group)
            ++to;
        return to;
    }

    bool Wraps() const { return _s.Wrap && _s.Box.Width >= 0.0f; }

    void EndLine(std::size_t begin, std::size_t end)
    {
        Line line;
        line.Begin = begin;
        line.End = end;
        _lines.push_back(line);
    }

    void BreakLines()
    {
        _lines.clear();
        const float limit = _s.Box.Width;
        std::size_t begin = 0;
        std::size_t lastBreak = 0; // index after the last space of the line, 0 for none
        float x = 0.0f;
        std::size_t k = 0;
        while (k < _items.size()) {
            const Item& item = _items[k];
            if (item.Break) {
                EndLine(begin, k);
                _lines.back().End = k + 1; // the break belongs to its line (for its height)
                begin = k + 1;
                lastBreak = 0;
                x = 0.0f;
                ++k;
                continue;
            }
            if (Wraps() && x + item.Advance > limit + EPSILON && k > begin && !item.Space) {
                std::size_t end = lastBreak > begin ? lastBreak : k;
                EndLine(begin, end);
                begin = end;
                // A wrapped line starts at its first non-space.
                while (begin < _items.size() && _items[begin].Space)
                    ++begin;
                lastBreak = 0;
                x = 0.0f;
                k = begin;
                continue;
            }
            x += item.Advance;
            if (item.Space)
                lastBreak = k + 1;
            ++k;
        }
        EndLine(begin, _items.size());
        for (auto& line : _lines)
            MeasureLine(line);
    }

    void MeasureLine(Line& line)
    {
        float width = 0.0f;
        float visible = 0.0f;
        line.Ascent = line.Descent = line.Height = 0.0f;
        bool any = false;
        for (std::size_t i = line.Begin; i < line.End; ++i) {
            const Item& item = _items[i];
            if (item.Group >= 0 && (i == line.Begin || _items[i - 1].Group != item.Group)) {
                const std::size_t to = PieceEnd(i, line.End);
                width += PieceWidth(item.Group, i, to);
                visible = width;
            } else if (item.Group < 0 && !item.Break) {
                width += item.Advance;
                if (!item.Space)
                    visible = width; // trailing spaces take no room
            }
            line.Ascent = std::max(line.Ascent, item.Ascent + std::max(0.0f, item.Raise));
            line.Descent = std::max(line.Descent, item.Descent - std::min(0.0f, item.Raise));
            line.Height = std::max(line.Height, item.LineHeight);
            any = true;
        }
        if (line.Ellipsis)
            visible += line.EllipsisItem.Advance;
        line.Width = visible;
        if (!any) {
            // An empty line is as high as the label's own font.
            Item probe;
            RichStyle plain;
            probe.Face = _s.Bold ? FontFace::Bold : FontFace::Regular;
            Measure(probe, plain, _s.FontSize, _s.Bold);
            line.Ascent = probe.Ascent;
            line.Descent = probe.Descent;
            line.Height = probe.LineHeight;
        }
        line.Height = std::max(line.Height, line.Ascent + line.Descent);
    }

    // Cuts the line's end until it and an ellipsis fit the width.
    void Ellipsize(Line& line)
    {
        std::size_t last = line.End;
        while (last > line.Begin && _items[last - 1].Break)
            --last;
        const Item* styleOf
            = last > line.Begin ? &_items[last - 1] : (line.Begin < _items.size() ? &_items[line.Begin] : nullptr);
        if (!styleOf)
            return;
        Item ellipsis = *styleOf;
        const bool bold = _s.Bold || (styleOf->Span && styleOf->Span->Style.Bold);
        ellipsis.Codepoint = ELLIPSIS;
        ellipsis.TextCount = 1;
        ellipsis.Space = false;
        ellipsis.Break = false;
        ellipsis.Group = -1;
        ellipsis.Level = 0;
        ellipsis.Face = _m.FaceFor(ELLIPSIS, bold);
        Measure(ellipsis, styleOf->Span ? styleOf->Span->Style : RichStyle(),
            styleOf->Span ? SizeOf(styleOf->Span->Style) : _s.FontSize, bold);
        ellipsis.Advance = _m.Advance(ellipsis.Face, ellipsis.PixelSize, ELLIPSIS) / _ppu;
        line.EllipsisItem = ellipsis;
        const float limit = _s.Box.Width >= 0.0f ? _s.Box.Width : 1e30f;
        line.End = last;
        line.Ellipsis = true;
        MeasureLine(line);
        while (line.End > line.Begin && line.Width > limit + EPSILON) {
            --line.End;
            MeasureLine(line);
        }
        // No dangling spaces before the ellipsis.
        while (line.End > line.Begin && _items[line.End - 1].Space) {
            --line.End;
            MeasureLine(line);
        }
    }

    void Fit(TextLayoutResult& out)
    {
        if (_s.Overflow == TextOverflow::Overflow)
            return;
        // Lines wider than the box (no wrapping, or a sprite wider than the line).
        if (_s.Box.Width >= 0.0f) {
            for (Line& line : _lines) {
                if (line.Width <= _s.Box.Width + EPSILON)
                    continue;
                out.Truncated = true;
                if (_s.Overflow == TextOverflow::Ellipsis) {
                    Ellipsize(line);
                } else {
                    while (line.End > line.Begin && line.Width > _s.Box.Width + EPSILON) {
                        --line.End;
                        MeasureLine(line);
                    }
                }
            }
        }
        if (_s.Box.Height < 0.0f)
            return;
        float height = 0.0f;
        std::size_t keep = 0;
        for (; keep < _lines.size(); ++keep) {
            if (keep > 0 && height + _lines[keep].Height > _s.Box.Height + EPSILON)
                break;
            height += _lines[keep].Height;
        }
        if (keep < _lines.size()) {
            out.Truncated = true;
            _lines.resize(keep);
            if (_s.Overflow == TextOverflow::Ellipsis && !_lines.empty())
                Ellipsize(_lines.back());
        }
    }

    void Place(TextLayoutResult& out)
    {
        float blockWidth = 0.0f;
        float blockHeight = 0.0f;
        for (const auto& line : _lines) {
            blockWidth = std::max(blockWidth, line.Width);
            blockHeight += line.Height;
        }
        out.Size = {blockWidth, blockHeight};
        out.LineCount = static_cast<int>(_lines.size());

        const Rect& box = _s.Box;
        const int column = static_cast<int>(_s.Alignment) % 3;
        const int row = static_cast<int>(_s.Alignment) / 3;
        const float boxWidth = box.Width >= 0.0f ? box.Width : blockWidth;
        const float boxHeight = box.Height >= 0.0f ? box.Height : blockHeight;
        float top = box.Y + boxHeight;
        if (row == 1)
            top = box.Y + boxHeight * 0.5f + blockHeight * 0.5f;
        else if (row == 2)
            top = box.Y + blockHeight;

        for (std::size_t l = 0; l < _lines.size(); ++l) {
            const Line& line = _lines[l];
            float x = box.X;
            if (column == 1)
                x = box.X + (boxWidth - line.Width) * 0.5f;
            else if (column == 2)
                x = box.X + boxWidth - line.Width;
            const float leading = (line.Height - line.Ascent - line.Descent) * 0.5f;
            const float baseline = top - leading - line.Ascent;
            top -= line.Height;
            TextRun* run = nullptr;
            auto emit = [&](const Item& item) {
                if (item.Codepoint == 0) { // a sprite
                    TextRun sprite;
                    sprite.IsSprite = true;
                    sprite.Sprite = item.Sprite;
                    sprite.PixelSize = item.PixelSize;
                    sprite.Color = _s.Color;
                    sprite.Link = item.Span ? item.Span->Style.Link : -1;
                    const float em = static_cast<float>(item.PixelSize) / _ppu;
                    sprite.Box = {x, baseline + item.Raise - item.Descent, item.Advance, em};
                    sprite.Baseline = baseline + item.Raise;
                    out.Runs.push_back(std::move(sprite));
                    run = nullptr;
                    x += item.Advance;
                    return;
                }
                const int link = item.Span ? item.Span->Style.Link : -1;
                const float runBaseline = baseline + item.Raise;
                if (!run || run->Shaped || run->Face != item.Face || run->PixelSize != item.PixelSize
                    || !(run->Color == item.Color) || run->Link != link || run->Baseline != runBaseline) {
                    out.Runs.push_back(StartRun(item, x, runBaseline, link));
                    run = &out.Runs.back();
                }
                AppendUtf8(run->Text, item.Codepoint);
                run->Box.Width += item.Advance;
                x += item.Advance;
            };
            // A piece of a shaped word: one run whose text keeps its reading order.
            auto emitPiece = [&](std::size_t from, std::size_t to) {
                const Item& head = _items[from];
                const Group& group = _groups[static_cast<std::size_t>(head.Group)];
                const int link = head.Span ? head.Span->Style.Link : -1;
                TextRun piece = StartRun(head, x, baseline + head.Raise, link);
                piece.Shaped = true;
                piece.RightToLeft = head.Level % 2 == 1;
                piece.Script = group.Script;
                _shapeText.clear();
                for (std::size_t k = from; k < to; ++k)
                    AppendCluster(_shapeText, _items[k]);
                for (char32_t c : _shapeText)
                    AppendUtf8(piece.Text, c);
                piece.Box.Width = PieceWidth(head.Group, from, to);
                x += piece.Box.Width;
                out.Runs.push_back(std::move(piece));
                run = nullptr;
            };
            std::size_t end = line.End;
            // Trailing spaces are not drawn.
            while (end > line.Begin && (_items[end - 1].Space || _items[end - 1].Break))
                --end;
            VisualOrder(line.Begin, end);
            for (std::size_t v = 0; v < _order.size(); ++v) {
                const std::size_t i = _order[v];
                const int g = _items[i].Group;
                if (g < 0) {
                    emit(_items[i]);
                    continue;
                }
                // The clusters of one word lie side by side in either order.
                std::size_t from = i;
                std::size_t to = i + 1;
                while (v + 1 < _order.size() && _items[_order[v + 1]].Group == g) {
                    ++v;
                    from = std::min(from, _order[v]);
                    to = std::max(to, _order[v] + 1);
                }
                emitPiece(from, to);
            }
            if (line.Ellipsis)
                emit(line.EllipsisItem);
        }
    }

    TextRun StartRun(const Item& item, float x, float baseline, int link)
    {
        TextRun fresh;
        if (!_spareTexts.empty()) {
            fresh.Text = std::move(_spareTexts.back());
            fresh.Text.clear();
            _spareTexts.pop_back();
        }
        fresh.Face = item.Face;
        fresh.PixelSize = item.PixelSize;
        fresh.Color = item.Color;
        fresh.Link = link;
        fresh.Baseline = baseline;
        fresh.Box = {x, baseline - item.BoxDescent, 0.0f, item.BoxAscent + item.BoxDescent};
        return fresh;
    }

    // The items from..to of a line from left to right: each sequence at a level or above,
    // from the highest level down to 1, reversed.
    void VisualOrder(std::size_t from, std::size_t to)
    {
        _order.clear();
        std::uint8_t highest = 0;
        for (std::size_t i = from; i < to; ++i) {
            _order.push_back(i);
            highest = std::max(highest, _items[i].Level);
        }
        for (std::uint8_t level = highest; level >= 1; --level) {
            std::size_t k = 0;
            while (k < _order.size()) {
                if (_items[_order[k]].Level < level) {
                    ++k;
                    continue;
                }
                std::size_t j = k;
                while (j < _order.size() && _items[_order[j]].Level >= level)
                    ++j;
                std::reverse(
                    _order.begin() + static_cast<std::ptrdiff_t>(k), _order.begin() + static_cast<std::ptrdiff_t>(j));
                k = j;
            }
        }
    }

    const TextLayoutSettings& _s;
    ITextMetrics& _m;
    float _ppu;
    std::vector<Item>& _items;
    std::vector<Line>& _lines;
    std::vector<Group>& _groups;
    std::vector<BidiClass>& _classes;
    std::u32string& _codepoints;
    std::vector<std::uint8_t>& _levels;
    std::vector<std::size_t>& _order;
    std::u32string& _shapeText;
    std::vector<std::string>& _spareTexts;
    // Bounds the kept texts (a screen's worth of runs) so one huge layout does not hold memory.
    static constexpr std::size_t MAX_SPARE_TEXTS = 256;
    bool _anyRtl = false;
};

} // namespace

void LayoutText(
    const RichTextDocument& document, const TextLayoutSettings& settings, ITextMetrics& metrics, TextLayoutResult& out)
{
    // A layout never starts another one, so one set of lists per thread serves every call.
    thread_local Scratch scratch;
    Builder builder(settings, metrics, scratch);
    builder.Run(document, out);
}

} // namespace Platform
