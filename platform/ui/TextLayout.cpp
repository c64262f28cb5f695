#include "platform/ui/TextLayout.hpp"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace {

constexpr char32_t ELLIPSIS = 0x2026;
constexpr float EPSILON = 0.01f;

struct Item {
    char32_t Codepoint = 0; // 0 for a sprite
    bool Break = false;
    bool Space = false;
    const RichSpan* Span = nullptr;
    FontFace Face = FontFace::Regular;
    int PixelSize = 1;
    float Advance = 0.0f; // units
    float Ascent = 0.0f;
    float Descent = 0.0f;
    float LineHeight = 0.0f;
    float Raise = 0.0f; // baseline offset upwards, units
    Platform::Color Color;
    SpriteRef Sprite;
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

class Builder {
public:
    Builder(const TextLayoutSettings& settings, ITextMetrics& metrics)
        : _s(settings)
        , _m(metrics)
        , _ppu(settings.PixelsPerUnit > 0.0f ? settings.PixelsPerUnit : 1.0f)
    { }

    void Run(const RichTextDocument& document, TextLayoutResult& out)
    {
        out.Runs.clear();
        out.Truncated = false;
        _items.clear();
        for (const auto& span : document.Spans)
            AddSpan(span);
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

    void Measure(Item& item, const RichStyle& style, float size)
    {
        item.PixelSize = PixelsOf(size);
        FontLineMetrics line = _m.Line(item.Face, item.PixelSize);
        item.Ascent = line.Ascent / _ppu;
        item.Descent = line.Descent / _ppu;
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
            Measure(item, span.Style, size);
            const float aspect = source->NativeSize.Y > 0.0f ? source->NativeSize.X / source->NativeSize.Y : 1.0f;
            item.Advance = size * aspect;
            item.Sprite = std::move(ref);
            _items.push_back(std::move(item));
            return;
        }
        const std::u32string& text = span.Text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char32_t c = text[i];
            Item item;
            item.Span = &span;
            if (c == U'\r' || c == U'\n') {
                if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n')
                    ++i;
                item.Break = true;
                item.Face = bold ? FontFace::Bold : FontFace::Regular;
                Measure(item, span.Style, size);
                _items.push_back(item);
                continue;
            }
            if (IsZeroWidthCodepoint(c))
                continue;
            if (c == U'\t')
                c = U' ';
            item.Codepoint = c;
            item.Space = c == U' ';
            item.Face = _m.FaceFor(c, bold);
            Measure(item, span.Style, size);
            item.Advance = _m.Advance(item.Face, item.PixelSize, c) / _ppu;
            _items.push_back(item);
        }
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
            if (!item.Break) {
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
            Measure(probe, plain, _s.FontSize);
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
        ellipsis.Codepoint = ELLIPSIS;
        ellipsis.Space = false;
        ellipsis.Break = false;
        ellipsis.Face = _m.FaceFor(ELLIPSIS, ellipsis.Face == FontFace::Bold);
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
                if (!run || run->Face != item.Face || run->PixelSize != item.PixelSize || !(run->Color == item.Color)
                    || run->Link != link || run->Baseline != runBaseline) {
                    TextRun fresh;
                    fresh.Face = item.Face;
                    fresh.PixelSize = item.PixelSize;
                    fresh.Color = item.Color;
                    fresh.Link = link;
                    fresh.Baseline = runBaseline;
                    fresh.Box = {x, runBaseline - item.Descent, 0.0f, item.Ascent + item.Descent};
                    out.Runs.push_back(std::move(fresh));
                    run = &out.Runs.back();
                }
                AppendUtf8(run->Text, item.Codepoint);
                run->Box.Width += item.Advance;
                x += item.Advance;
            };
            std::size_t end = line.End;
            // Trailing spaces are not drawn.
            while (end > line.Begin && (_items[end - 1].Space || _items[end - 1].Break))
                --end;
            for (std::size_t i = line.Begin; i < end; ++i)
                emit(_items[i]);
            if (line.Ellipsis)
                emit(line.EllipsisItem);
        }
    }

    const TextLayoutSettings& _s;
    ITextMetrics& _m;
    float _ppu;
    std::vector<Item> _items;
    std::vector<Line> _lines;
};

} // namespace

void LayoutText(
    const RichTextDocument& document, const TextLayoutSettings& settings, ITextMetrics& metrics, TextLayoutResult& out)
{
    Builder builder(settings, metrics);
    builder.Run(document, out);
}

} // namespace Platform
