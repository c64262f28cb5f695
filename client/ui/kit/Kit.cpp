/*
 * Builds the shared interface pieces in code: placed objects, pictures, labels, buttons, popup
 * frames, lists, progress bars and tab rows. The placing functions (Element, Anchored, Stretched
 * and the bands) make an object with a RectTransform; Picture and Label put graphics on it, and
 * the larger builders combine these. Builders return small structs of the parts a caller changes
 * later through functions such as SetPrice, SetProgress and ShowSelectedTab. Some parts are found
 * again by child name, above all "Outline" and "Label", so those names are part of the contract.
 * Sizes and colours come mostly from Theme.
 */
#include "client/ui/kit/Kit.hpp"

#include <algorithm>
#include <cmath>

#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/GraphicRaycaster.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/RecyclingListView.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora::Kit {

using Platform::RectTransform;

// The RectTransform is added at once, so the other builders fetch it without a null check.
SceneObject* Element(const char* name, SceneObject& parent)
{
    SceneObject* object = parent.GetScene().CreateObject(name, &parent.GetTransform());
    object->AddComponent<RectTransform>();
    return object;
}

// Both anchors and the pivot share one point, so the size is the real size and the offset runs
// from that point of the parent to the same point of the object. With anchor {1, 1} and offset
// {-16, -16}, the object's top right corner sits 16 left of and 16 below the parent's.
SceneObject* Anchored(const char* name, SceneObject& parent, Vector2 anchor, Vector2 offset, Vector2 size)
{
    SceneObject* object = Element(name, parent);
    auto* rect = object->GetComponent<RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot(anchor);
    rect->SetAnchoredPosition(offset);
    rect->SetSizeDelta(size);
    return object;
}

SceneObject* Centred(const char* name, SceneObject& parent, Vector2 offset, Vector2 size)
{
    return Anchored(name, parent, {0.5f, 0.5f}, offset, size);
}

// The inset applies to all four sides. A negative one makes the object larger than its parent, as
// the close button's "Hit" area does.
SceneObject* Stretched(const char* name, SceneObject& parent, float inset)
{
    SceneObject* object = Element(name, parent);
    object->GetComponent<RectTransform>()->Stretch(inset);
    return object;
}

namespace {

// The anchors span the parent's width, so the width given is a difference from it: an inset of 20
// in a parent 1000 wide gives -40, a band of 960. A positive fromEdge moves the band inwards at
// either edge, which is why its sign turns for the top.
SceneObject* Band(const char* name, SceneObject& parent, float height, float inset, float fromEdge, bool top)
{
    SceneObject* object = Element(name, parent);
    auto* rect = object->GetComponent<RectTransform>();
    const float edge = top ? 1.0f : 0.0f;
    rect->SetAnchors({0.0f, edge}, {1.0f, edge});
    rect->SetPivot({0.5f, edge});
    rect->SetSizeDelta({-2.0f * inset, height});
    rect->SetAnchoredPosition({0.0f, top ? -fromEdge : fromEdge});
    return object;
}

} // namespace

SceneObject* TopBand(const char* name, SceneObject& parent, float height, float inset, float fromEdge)
{
    return Band(name, parent, height, inset, fromEdge, true);
}

SceneObject* BottomBand(const char* name, SceneObject& parent, float height, float inset, float fromEdge)
{
    return Band(name, parent, height, inset, fromEdge, false);
}

// Returns null when there is no current frame host, so the caller must check before building on
// it.
SceneObject* RootCanvas(const char* name, int sortingOrder)
{
    Platform::FrameHost* host = Platform::FrameHost::Current();
    if (!host)
        return nullptr;
    SceneObject* canvas = host->CreateObject(name);
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<Platform::Canvas>()->SetSortingOrder(sortingOrder);
    canvas->AddComponent<Platform::CanvasScaler>();
    canvas->AddComponent<Platform::GraphicRaycaster>();
    return canvas;
}

// The override makes the order count on its own instead of following the canvas above. The object
// must not have a canvas yet, as this adds one without looking.
void Layer(SceneObject& object, int order)
{
    auto* canvas = object.AddComponent<Platform::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(order);
    object.AddComponent<Platform::GraphicRaycaster>();
}

Platform::Image* Picture(
    SceneObject& object, const Platform::SpriteRef& sprite, Platform::Color tint, bool takesTouches)
{
    auto* image = object.AddComponent<Platform::Image>();
    image->SetSprite(sprite);
    image->SetColor(tint);
    image->SetRaycastTarget(takesTouches);
    return image;
}

// A picture without a sprite is a plain rectangle of colour. With Theme::Invisible it serves as a
// touch area that nobody sees.
Platform::Image* Fill(SceneObject& object, Platform::Color color, bool takesTouches)
{
    return Picture(object, Platform::SpriteRef(), color, takesTouches);
}

Platform::Image* Panel(SceneObject& object, Platform::Color color, bool takesTouches)
{
    Platform::Image* image = Picture(object, Theme::PanelSprite, color, takesTouches);
    Picture(*Stretched("Outline", object), Theme::OutlineSprite, Theme::Outline);
    return image;
}

Platform::Image* Card(SceneObject& object, bool takesTouches)
{
    return Picture(object, Theme::PanelSprite, Theme::PanelRaised, takesTouches);
}

// Text shrinks before it is cut: the size may fall from the style's size to the lower limit, and
// only then does the ellipsis appear.
Platform::Text* Label(SceneObject& object, const LabelStyle& style)
{
    auto* label = object.AddComponent<Platform::Text>();
    label->SetFontSize(style.Size);
    label->SetBold(style.Bold);
    label->SetAlignment(style.Alignment);
    label->SetWordWrap(style.Wrap);
    label->SetOverflow(Platform::TextOverflow::Ellipsis);
    label->SetAutoSize(true);
    // The caption size is the floor for every label. If the shrink limit were 0.6 and the caption
    // size 22, a style of 40 could shrink to 24, but one of 30 only to 22 and not to 18.
    label->SetMinFontSize(std::max(Theme::CaptionSize, style.Size * Theme::ShrinkLimit));
    label->SetColor(style.Color);
    return label;
}

// The text is set by the translator from the key, not written here; use Label for text that code
// writes.
Platform::Text* KeyLabel(SceneObject& object, const std::string& key, const LabelStyle& style)
{
    Platform::Text* label = Label(object, style);
    object.AddComponent<Harrowby::TranslatorBehaviour>()->SetKey(key);
    return label;
}

std::string TimerText(double secondsLeft)
{
    // Rounding up keeps 1 on show until the time is really over: 0.2 gives 1, 59.2 gives 60, and 0
    // or less gives 0. NaN is turned to 0 first, since clamp would let it through, and the upper
    // bound of 2.0e9 keeps the cast within the range of int.
    const double whole = std::ceil(std::clamp(std::isnan(secondsLeft) ? 0.0 : secondsLeft, 0.0, 2.0e9));
    return Harrowby::StringFormatter::TimeWithSymbols(static_cast<int>(whole), true);
}

// A plain label that does not count down by itself; its owner writes the text, for instance from
// TimerText.
Platform::Text* Timer(SceneObject& object, const LabelStyle& style)
{
    return Label(object, style);
}

namespace {

struct ButtonLook {
    Platform::Color Fill;
    Platform::Color Text;
    bool Outline;
};

ButtonLook LookOf(ButtonKind kind)
{
    switch (kind) {
    case ButtonKind::Primary:
        return {Theme::Positive, Theme::Text, false};
    case ButtonKind::Secondary:
        return {Theme::PanelRaised, Theme::Text, true};
    case ButtonKind::Disabled:
        return {Theme::Disabled, Theme::DisabledText, false};
    }
    // Reached only by a value outside the enum, which then looks like a primary button.
    return {Theme::Positive, Theme::Text, false};
}

Platform::Button* ButtonBase(const char* name, SceneObject& parent, Vector2 offset, Vector2 size, ButtonKind kind)
{
    SceneObject* object = Centred(name, parent, offset, size);
    const ButtonLook look = LookOf(kind);
    Platform::Image* fill = Picture(*object, Theme::ButtonSprite, look.Fill, true);
    // The outline is made for every kind and merely switched off where the look has none, so
    // SetButtonKind can turn it on later without building anything.
    SceneObject* outline = Stretched("Outline", *object);
    Picture(*outline, Theme::OutlineSprite, Theme::Outline);
    outline->SetActive(look.Outline);
    auto* button = object->AddComponent<Platform::Button>();
    button->TargetGraphic = fill;
    // Pressed and hovered looks; a disabled button keeps its own (readable) colours.
    button->Colors.Highlighted = {1.08f, 1.08f, 1.08f, 1.0f};
    button->Colors.Pressed = {0.8f, 0.8f, 0.8f, 1.0f};
    button->Colors.Disabled = Theme::Untinted;
    button->SetInteractable(kind != ButtonKind::Disabled);
    return button;
}

} // namespace

Platform::Button* TextButton(
    const char* name, SceneObject& parent, Vector2 offset, Vector2 size, ButtonKind kind, const std::string& key)
{
    Platform::Button* button = WrittenTextButton(name, parent, offset, size, kind);
    // Relies on WrittenTextButton naming its text child "Label"; the result of Find is not
    // checked, so the two names must change together.
    SceneObject* label = button->GetSceneObject()->GetTransform().Find("Label")->GetSceneObject();
    label->AddComponent<Harrowby::TranslatorBehaviour>()->SetKey(key);
    return button;
}

Platform::Button* WrittenTextButton(
    const char* name, SceneObject& parent, Vector2 offset, Vector2 size, ButtonKind kind)
{
    Platform::Button* button = ButtonBase(name, parent, offset, size, kind);
    SceneObject* object = button->GetSceneObject();
    LabelStyle style = Heading;
    style.Color = LookOf(kind).Text;
    Label(*Stretched("Label", *object, Theme::Step * 2.0f), style);
    return button;
}

// Changes an existing button in place, tabs included. It looks only at direct children and goes by
// their names, so a price button's "Icon" and "Amount" keep their colours.
void SetButtonKind(Platform::Button& button, ButtonKind kind)
{
    const ButtonLook look = LookOf(kind);
    SceneObject* object = button.GetSceneObject();
    if (auto* fill = object->GetComponent<Platform::Image>())
        fill->SetColor(look.Fill);
    for (Platform::Transform* child : object->GetTransform().Children()) {
        SceneObject* part = child->GetSceneObject();
        if (part->Name() == "Outline")
            part->SetActive(look.Outline);
        else if (part->Name() == "Label")
            if (auto* text = part->GetComponent<Platform::Text>())
                text->SetColor(look.Text);
    }
    button.SetInteractable(kind != ButtonKind::Disabled);
}

PriceButton MakePriceButton(
    const char* name, SceneObject& parent, Vector2 offset, Vector2 size, const Platform::SpriteRef& currency)
{
    PriceButton parts;
    parts.Button = ButtonBase(name, parent, offset, size, ButtonKind::Primary);
    SceneObject* object = parts.Button->GetSceneObject();
    // The icon leaves three steps of the button's height free and never exceeds 88. If a step were
    // 8, a height of 100 would give 76, and a height of 140 would give 88 instead of 116.
    const float icon = std::min(size.Y - Theme::Step * 3.0f, 88.0f);
    // The icon and the amount side by side, the pair centred: the icon left of the centre line.
    SceneObject* iconObject = Anchored("Icon", *object, {0.0f, 0.5f}, {Theme::PanelPadding, 0.0f}, {icon, icon});
    parts.Icon = Picture(*iconObject, currency);
    parts.Icon->SetPreserveAspect(true);
    SceneObject* amount = Stretched("Amount", *object);
    auto* rect = amount->GetComponent<RectTransform>();
    // The amount starts two steps after the icon's right edge and ends at the padding on the
    // right, so a long price shrinks within its own area and does not run over the icon.
    rect->SetOffsetMin({Theme::PanelPadding + icon + Theme::Step * 2.0f, Theme::Step});
    rect->SetOffsetMax({-Theme::PanelPadding, -Theme::Step});
    parts.Amount = Label(*amount, Amount);
    return parts;
}

// Only the text and its colour change. The button stays pressable when the price is not
// affordable, so the click handler has to deal with that case.
void SetPrice(const PriceButton& button, const std::string& amount, bool affordable)
{
    if (button.Amount) {
        button.Amount->SetText(amount);
        button.Amount->SetColor(affordable ? Theme::Text : Theme::Negative);
    }
}

// The frame is returned closed: inactive, with alpha 0 and taking no touches. Whoever opens it
// must activate the root and also turn the group's alpha, raycasts and interaction on.
PopupFrame MakePopupFrame(const char* name, SceneObject& root, const PopupFrameOptions& options)
{
    PopupFrame frame;
    frame.Root = Stretched(name, root);
    // Switched off before the parts are added, so nothing built below becomes active in the scene
    // while the popup is still incomplete.
    frame.Root->SetActive(false);
    Layer(*frame.Root, 0);
    frame.Group = frame.Root->AddComponent<Platform::CanvasGroup>();
    frame.Group->SetAlpha(0.0f);
    frame.Group->SetBlocksRaycasts(false);
    frame.Group->SetInteractable(false);
    // Made before the window, so the window lies over it. It takes touches to keep them from what
    // is behind the popup.
    Fill(*Stretched("Dim", *frame.Root), Theme::Dim, true);
    frame.Window = Centred("Window", *frame.Root, {0.0f, 0.0f}, options.WindowSize);
    Panel(*frame.Window, Theme::Panel, true);
    if (!options.TitleKey.empty()) {
        // Across the title bar, left of the close button.
        SceneObject* title = Element("Title", *frame.Window);
        auto* rect = title->GetComponent<RectTransform>();
        rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        rect->SetPivot({0.5f, 1.0f});
        // With a close button the title ends at least that button's width before the window's
        // edge, so a long title does not run under it.
        const float right = options.CloseButton ? Theme::CloseButton + Theme::PanelPadding : Theme::PanelPadding;
        rect->SetOffsetMin({Theme::PanelPadding, -Theme::TitleBarHeight});
        rect->SetOffsetMax({-right, 0.0f});
        frame.Title = KeyLabel(*title, options.TitleKey, Title);
    }
    if (options.CloseButton) {
        SceneObject* close = Anchored("Close", *frame.Window, {1.0f, 1.0f}, {-Theme::Step * 2.0f, -Theme::Step * 2.0f},
            {Theme::CloseButton, Theme::CloseButton});
        Platform::Image* back = Picture(*close, Theme::ButtonSprite, Theme::PanelRaised, true);
        Picture(*Stretched("Cross", *close, Theme::Step * 3.0f), Theme::CloseSprite, Theme::Text);
        // The touch reaches a little beyond the drawn button: 120 by 120.
        Fill(*Stretched("Hit", *close, -Theme::Step), Theme::Invisible, true);
        frame.Close = close->AddComponent<Platform::Button>();
        // The drawn back is the target, not the invisible touch area, so pressing changes
        // something the player can see.
        frame.Close->TargetGraphic = back;
    }
    // ContentArea and FooterButton work out their places from these options, so they must match
    // the window as it was built.
    frame.Options = options;
    return frame;
}

SceneObject* ContentArea(const char* name, const PopupFrame& frame)
{
    // The close button alone already needs the title bar's room, even when there is no title. With
    // neither, the area keeps just the padding at the top.
    const bool titleBar = !frame.Options.TitleKey.empty() || frame.Options.CloseButton;
    SceneObject* area = Stretched(name, *frame.Window);
    auto* rect = area->GetComponent<RectTransform>();
    rect->SetOffsetMin({Theme::PanelPadding, frame.Options.Footer ? Theme::FooterHeight : Theme::PanelPadding});
    rect->SetOffsetMax({-Theme::PanelPadding, -(titleBar ? Theme::TitleBarHeight : Theme::PanelPadding)});
    return area;
}

// The inner width is split into equal slots and each button is centred in its own; the index
// counts from 0 at the left. For a window 900 wide with a padding of 30 and two buttons, the inner
// width is 840 and a slot 420, so the centres are at -210 and 210 and the buttons are 360 wide,
// not 390.
Platform::Button* FooterButton(
    const char* name, const PopupFrame& frame, int index, int count, ButtonKind kind, const std::string& key)
{
    const float width = frame.Options.WindowSize.X;
    const float inner = width - 2.0f * Theme::PanelPadding;
    // A count of 0 is treated as 1, which avoids a division by zero.
    const float slot = inner / static_cast<float>(std::max(1, count));
    const float x = -inner * 0.5f + slot * (static_cast<float>(index) + 0.5f);
    const float buttonWidth = std::min(slot - Theme::PanelPadding, 360.0f);
    // Measured from the window's centre down to the middle of the footer: a height of 1200 and a
    // footer of 140 give -530.
    const float y = -frame.Options.WindowSize.Y * 0.5f + Theme::FooterHeight * 0.5f;
    return TextButton(name, *frame.Window, {x, y}, {buttonWidth, Theme::ButtonHeight}, kind, key);
}

// Looks at the list's count each frame, so code that fills or clears a list need not report it.
// The last state is kept, and the object is switched only when the list turns empty or stops being
// empty.
void ListEmptyState::LateUpdate()
{
    Platform::RecyclingListView* list = List.Get();
    SceneObject* empty = Empty.Get();
    if (!list || !empty)
        return;
    const int shown = list->TotalCount() == 0 ? 1 : 0;
    if (shown == _shown)
        return;
    _shown = shown;
    empty->SetActive(shown == 1);
}

ListParts MakeList(const char* name, SceneObject& parent, float rowHeight,
    std::function<void(SceneObject& cell)> cellBuilder, const std::string& emptyKey)
{
    ListParts parts;
    parts.Root = Stretched(name, parent);
    // Clips the cells that reach beyond the list's area while it scrolls.
    parts.Root->AddComponent<Platform::RectMask2D>();
    // Drags anywhere over the list scroll it.
    Fill(*parts.Root, Theme::Invisible, true);
    SceneObject* contentObject = Element("Content", *parts.Root);
    auto* content = contentObject->GetComponent<RectTransform>();
    // The content hangs from the top edge at full width, with its pivot there too, so added height
    // extends it downwards and the first row keeps its place.
    content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    auto* scroll = parts.Root->AddComponent<Platform::ScrollRect>();
    scroll->Content = content;
    scroll->Horizontal = false;
    scroll->Movement = Platform::ScrollRect::MovementType::Clamped;
    parts.List = parts.Root->AddComponent<Platform::RecyclingListView>();
    parts.List->CellHeight = rowHeight;
    parts.List->Spacing = Theme::RowGap;
    parts.List->Builder = std::move(cellBuilder);
    // A child of the root, not of the content, so the message does not move with scrolling.
    parts.Empty = Stretched("Empty", *parts.Root);
    KeyLabel(*parts.Empty, emptyKey, Small);
    auto* state = parts.Root->AddComponent<ListEmptyState>();
    state->List = parts.List;
    state->Empty = parts.Empty;
    return parts;
}

ProgressBar MakeProgressBar(const char* name, SceneObject& parent, Vector2 offset, Vector2 size)
{
    ProgressBar bar;
    bar.Root = Centred(name, parent, offset, size);
    Picture(*bar.Root, Theme::PanelSprite, Theme::Track);
    SceneObject* fill = Stretched("Fill", *bar.Root, Theme::Step * 0.5f);
    bar.Fill = Picture(*fill, Theme::PanelSprite, Theme::Positive);
    // The fill keeps its full size and only the part drawn changes, so the rounded sprite is not
    // squeezed at small shares.
    bar.Fill->SetImageType(Platform::Image::Type::Filled);
    bar.Fill->SetFillMethod(Platform::FillMethod::Horizontal);
    bar.Fill->SetFillOrigin(0);
    bar.Fill->SetFillAmount(0.0f);
    LabelStyle style = Small;
    style.Color = Theme::Text;
    style.Bold = true;
    style.Wrap = false;
    // Made after the fill, so the text stays readable on top of it.
    bar.Value = Label(*Stretched("Value", *bar.Root), style);
    return bar;
}

// Takes any share: 1.4 fills the bar and -0.2 empties it. NaN is caught separately because clamp
// would return it unchanged.
void SetProgress(const ProgressBar& bar, float share, const std::string& text)
{
    if (bar.Fill)
        bar.Fill->SetFillAmount(std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 1.0f));
    if (bar.Value)
        bar.Value->SetText(text);
}

// Builds the look and the buttons only; the caller connects the clicks and calls ShowSelectedTab
// when the choice changes. Row.Tabs keeps the order of the specs, so an index means the same tab
// in both.
TabRow MakeTabRow(const char* name, SceneObject& parent, float height, const std::vector<TabSpec>& tabs)
{
    TabRow row;
    row.Root = TopBand(name, parent, height, 0.0f, 0.0f);
    const float count = static_cast<float>(std::max<std::size_t>(1, tabs.size()));
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Each tab in its share of the row, a grid step apart.
        SceneObject* slot = Element(tabs[i].Name, *row.Root);
        auto* rect = slot->GetComponent<RectTransform>();
        // Anchors are shares of the row, so tabs follow its width: of four tabs, the second spans
        // 0.25 to 0.5. Half a step is taken off each side, which leaves a full step between
        // neighbours.
        rect->SetAnchors({static_cast<float>(i) / count, 0.0f}, {static_cast<float>(i + 1) / count, 1.0f});
        rect->SetOffsetMin({Theme::Step * 0.5f, 0.0f});
        rect->SetOffsetMax({-Theme::Step * 0.5f, 0.0f});
        Platform::Image* fill = Picture(*slot, Theme::ButtonSprite, Theme::PanelRaised, true);
        // The child names "Outline" and "Label" are the ones SetButtonKind looks for when a tab is
        // selected or left.
        SceneObject* outline = Stretched("Outline", *slot);
        Picture(*outline, Theme::OutlineSprite, Theme::Outline);
        LabelStyle style = Body;
        style.Wrap = false;
        style.Bold = true;
        KeyLabel(*Stretched("Label", *slot, Theme::Step), tabs[i].Key, style);
        auto* button = slot->AddComponent<Platform::Button>();
        button->TargetGraphic = fill;
        row.Tabs.push_back(button);
    }
    ShowSelectedTab(row, 0);
    return row;
}

// An index that matches no tab, such as -1, leaves all of them unselected. The selected tab stays
// pressable, so its handler may be called again.
void ShowSelectedTab(const TabRow& row, int index)
{
    for (std::size_t i = 0; i < row.Tabs.size(); ++i) {
        const bool selected = static_cast<int>(i) == index;
        SetButtonKind(*row.Tabs[i], selected ? ButtonKind::Primary : ButtonKind::Secondary);
    }
}

// Gives back a finished string with no tie to the key; for text that should stay bound to its key,
// use KeyLabel.
std::string Tr(const std::string& key, const std::vector<std::string>& args)
{
    return Harrowby::LanguageDictionary::Get(key, args);
}

// An equal text is not written again, so screens can call this on every refresh without touching
// an unchanged label. A label that is unset or gone is skipped.
void SetText(const Platform::Ref<Platform::Text>& label, const std::string& text)
{
    if (Platform::Text* t = label.Get())
        if (t->GetText() != text)
            t->SetText(text);
}

// Compares the object's own flag, not whether it is visible, so an object under an inactive parent
// still gets the right state for when the parent is shown.
void ShowObject(const Platform::Ref<SceneObject>& object, bool shown)
{
    if (SceneObject* o = object.Get())
        if (o->ActiveSelf() != shown)
            o->SetActive(shown);
}

} // namespace Velmora::Kit
