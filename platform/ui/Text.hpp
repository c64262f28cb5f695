#pragma once
// A text label: rich text (see RichText.hpp) laid out in the element's rectangle with the current
// text metrics, drawn as runs. The layout is cached and made again only when the text, a setting,
// the rectangle's size, the canvas scale or the metrics change, so an unchanged label costs
// nothing per frame (setting the same text again does not even copy it).
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/RichText.hpp"
#include "platform/ui/TextLayout.hpp"

namespace Platform {

class Text : public Graphic {
public:
    // Labels take no pointer input unless told to (links, or a label that is a button's target).
    Text() { SetRaycastTarget(false); }

    const std::string& GetText() const { return _text; }
    void SetText(std::string_view text);

    float FontSize() const { return _fontSize; }
    void SetFontSize(float size) { Change(_fontSize, size); }
    bool Bold() const { return _bold; }
    void SetBold(bool bold) { Change(_bold, bold); }
    TextAnchor Alignment() const { return _alignment; }
    void SetAlignment(TextAnchor alignment) { Change(_alignment, alignment); }
    bool WordWrap() const { return _wrap; }
    void SetWordWrap(bool wrap) { Change(_wrap, wrap); }
    TextOverflow Overflow() const { return _overflow; }
    void SetOverflow(TextOverflow overflow) { Change(_overflow, overflow); }
    bool RichText() const { return _rich; }
    void SetRichText(bool rich)
    {
        if (_rich != rich) {
            _rich = rich;
            _documentStale = true;
            Touch();
        }
    }
    float LineSpacing() const { return _lineSpacing; }
    void SetLineSpacing(float spacing) { Change(_lineSpacing, spacing); }
    // Shrinks the font (down to MinFontSize) until the text fits the rectangle.
    bool AutoSize() const { return _autoSize; }
    void SetAutoSize(bool autoSize) { Change(_autoSize, autoSize); }
    float MinFontSize() const { return _minFontSize; }
    void SetMinFontSize(float size) { Change(_minFontSize, size); }
    const std::string& DefaultSpriteSheet() const { return _spriteSheet; }
    void SetDefaultSpriteSheet(std::string sheet);

    // The parsed text and its layout in the rectangle as it is now.
    const RichTextDocument& Document();
    const TextLayoutResult& Layout();
    // The text without tags.
    std::string PlainText() { return Document().PlainText(); }
    // The font size the layout used (below FontSize when AutoSize shrank it).
    float UsedFontSize();
    // The id of the link under a screen point, or none.
    std::optional<std::string> FindLinkAt(Vector2 screenPoint);

    void Populate(GraphicDrawContext& context) override;
    // The unwrapped size of the text.
    Vector2 PreferredSize() override;
    // The height of the text wrapped at that width.
    float PreferredHeightFor(float width) override;

private:
    struct Key {
        std::uint64_t Version = 0;
        Vector2 Size;
        float PixelsPerUnit = 0.0f;
        unsigned Metrics = 0;
        friend bool operator==(const Key&, const Key&) = default;
    };
    TextLayoutSettings Settings(float fontSize, Platform::Rect box) const;
    void Measure(const TextLayoutSettings& settings, TextLayoutResult& out);

    std::string _text;
    float _fontSize = 36.0f;
    bool _bold = false;
    TextAnchor _alignment = TextAnchor::UpperLeft;
    bool _wrap = true;
    TextOverflow _overflow = TextOverflow::Overflow;
    bool _rich = true;
    float _lineSpacing = 1.0f;
    bool _autoSize = false;
    float _minFontSize = 10.0f;
    std::string _spriteSheet = "text_icons";

    RichTextDocument _document;
    bool _documentStale = true;
    TextLayoutResult _layout;
    Key _layoutKey;
    float _usedFontSize = 0.0f;
    float _pixelsPerUnit = 1.0f;
    TextLayoutResult _scratch;
    Key _preferredKey;
    Vector2 _preferred;
    Key _heightKey;
    float _preferredHeight = 0.0f;
};

} // namespace Platform
