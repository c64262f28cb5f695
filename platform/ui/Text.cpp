/*
 * Turns a label's string into draw commands in stages: the string is parsed into a document, the
 * document is laid out into runs, and Populate makes commands from the runs. Work waits until a
 * result is asked for, then is kept under a key of version, size, scale and metrics generation.
 * The preferred-size queries have their own keys and scratch result, so they leave the drawn
 * layout alone.
 */
#include "platform/ui/Text.hpp"

#include <cmath>

#include "platform/ui/RectTransform.hpp"

namespace Platform {

void Text::SetText(std::string_view text)
{
    if (text == _text)
        return;
    _text.assign(text);
    _documentStale = true;
    Touch();
}

void Text::SetDefaultSpriteSheet(std::string sheet)
{
    if (sheet == _spriteSheet)
        return;
    _spriteSheet = std::move(sheet);
    // The sheet name is applied during layout, not parsing, so the parsed document stays valid.
    Touch();
}

const RichTextDocument& Text::Document()
{
    if (_documentStale) {
        ParseRichText(_text, _rich, _document);
        _documentStale = false;
    }
    return _document;
}

TextLayoutSettings Text::Settings(float fontSize, Platform::Rect box) const
{
    TextLayoutSettings settings;
    settings.FontSize = fontSize;
    settings.PixelsPerUnit = _pixelsPerUnit;
    settings.Bold = _bold;
    settings.Color = DrawColor();
    settings.Alignment = _alignment;
    settings.Wrap = _wrap;
    settings.Overflow = _overflow;
    settings.LineSpacing = _lineSpacing;
    settings.Box = box;
    settings.DefaultSpriteSheet = _spriteSheet;
    return settings;
}

void Text::Measure(const TextLayoutSettings& settings, TextLayoutResult& out)
{
    LayoutText(Document(), settings, TextMetrics::Current(), out);
}

const TextLayoutResult& Text::Layout()
{
    const RectTransform* rect = Rect();
    const Platform::Rect box = rect ? rect->GetRect() : Platform::Rect{0.0f, 0.0f, -1.0f, -1.0f};
    const Key key{Version(), box.Size(), _pixelsPerUnit, TextMetrics::Generation()};
    // The stored key's scale starts at 0 while the label's own is always positive, so the first
    // call never matches and does lay out.
    if (key == _layoutKey)
        return _layout;
    _layoutKey = key;
    float size = _fontSize;
    Measure(Settings(size, box), _layout);
    if (_autoSize && rect) {
        // Shrink in steps of a twentieth of the span until it fits (or the floor is reached).
        const float floor = std::min(_minFontSize, _fontSize);
        // From 36 down to 10 the step is 26 / 20 = 1.3; from 20 down to 16 it would be 0.2, so 0.5
        // is used and at most eight smaller sizes are tried.
        const float step = std::max(0.5f, (_fontSize - floor) / 20.0f);
        auto fits = [&](const TextLayoutResult& r) {
            // The flag is tested as well as the size, because text already cut to the box would
            // measure as fitting.
            return !r.Truncated && r.Size.X <= box.Width + 0.01f && r.Size.Y <= box.Height + 0.01f;
        };
        while (!fits(_layout) && size > floor) {
            size = std::max(floor, size - step);
            Measure(Settings(size, box), _layout);
        }
    }
    _usedFontSize = size;
    return _layout;
}

float Text::UsedFontSize()
{
    Layout();
    return _usedFontSize;
}

std::optional<std::string> Text::FindLinkAt(Vector2 screenPoint)
{
    const RectTransform* rect = Rect();
    if (!rect)
        return std::nullopt;
    std::optional<Vector2> local = rect->ScreenPointToLocalPoint(screenPoint);
    if (!local)
        return std::nullopt;
    const TextLayoutResult& layout = Layout();
    const RichTextDocument& document = Document();
    for (const auto& run : layout.Runs)
        if (run.Link >= 0 && run.Box.Contains(*local) && static_cast<std::size_t>(run.Link) < document.Links.size())
            return document.Links[static_cast<std::size_t>(run.Link)];
    return std::nullopt;
}

// The commands point into the cached layout's runs, so they hold only until the next layout
// replaces those.
void Text::Populate(GraphicDrawContext& context)
{
    // Set before Layout, which has the scale in its key: a changed scale forces new runs.
    _pixelsPerUnit = context.PixelsPerUnit > 0.0f ? context.PixelsPerUnit : 1.0f;
    const TextLayoutResult& layout = Layout();
    // The metrics generation goes into the high bits, so new metrics change the content version
    // even when the label itself did not change.
    const std::uint64_t version = Version() ^ (static_cast<std::uint64_t>(TextMetrics::Generation()) << 40);
    for (const auto& run : layout.Runs) {
        DrawCommand command;
        command.Clipped = context.Clipped;
        command.Clip = context.Clip;
        CornersOf(run.Box, command.Corners);
        command.ContentVersion = version;
        if (run.IsSprite) {
            if (!SpriteCatalog::Find(run.Sprite))
                continue;
            command.Kind = DrawKind::Sprite;
            command.Sprite = &run.Sprite;
            // A sprite keeps its own colours and takes the label's alpha here; a text run's colour
            // had that multiplied in during layout.
            command.Tint = {1.0f, 1.0f, 1.0f, DrawColor().A * context.Alpha};
        } else {
            command.Kind = DrawKind::Text;
            command.Run = &run;
            command.Tint = {run.Color.R, run.Color.G, run.Color.B, run.Color.A * context.Alpha};
        }
        context.Out.push_back(command);
    }
}

Vector2 Text::PreferredSize()
{
    const Key key{Version(), {}, _pixelsPerUnit, TextMetrics::Generation()};
    if (!(key == _preferredKey)) {
        _preferredKey = key;
        // Measured at the full font size, whatever size auto-sizing chose for the drawn layout.
        TextLayoutSettings settings = Settings(_fontSize, {0.0f, 0.0f, -1.0f, -1.0f});
        settings.Wrap = false;
        settings.Overflow = TextOverflow::Overflow;
        Measure(settings, _scratch);
        _preferred = _scratch.Size;
    }
    return _preferred;
}

float Text::PreferredHeightFor(float width)
{
    const Key key{Version(), {width, 0.0f}, _pixelsPerUnit, TextMetrics::Generation()};
    if (!(key == _heightKey)) {
        _heightKey = key;
        // Wrapping stays as the label has it, so with wrapping off the width does not alter the
        // height.
        TextLayoutSettings settings = Settings(_fontSize, {0.0f, 0.0f, width, -1.0f});
        settings.Overflow = TextOverflow::Overflow;
        Measure(settings, _scratch);
        _preferredHeight = _scratch.Size.Y;
    }
    return _preferredHeight;
}

} // namespace Platform
