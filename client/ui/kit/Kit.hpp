#pragma once
// The shared pieces every screen is built from: elements anchored or stretched, labels, pictures,
// the three kinds of button and the price button, the popup frame, lists with an empty state,
// progress bars, timers and tab rows. Each piece names its objects (so that behaviours and tests
// find them by path), takes its look from the theme and is positioned in one place only.
//
//   Popup frame ("Name")          Dim, Window (Title, Close, the content, the footer's buttons)
//   Button ("Name")               Outline (secondary only), Label
//   Price button ("Name")         Icon, Amount
//   List ("Name")                 Viewport/Content (the rows "Cell[n]"), Empty
//   Progress bar ("Name")         Fill, Value
//   Tab row ("Name")              a tab button per key, named by the caller
#include <functional>
#include <string>
#include <vector>

#include "client/ui/kit/Theme.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/Vector.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/TextLayout.hpp"

namespace Platform {
class Button;
class CanvasGroup;
class Image;
class RecyclingListView;
class SceneObject;
class Text;
} // namespace Platform

namespace Velmora::Kit {

using Platform::SceneObject;
using Platform::Vector2;

// --- Elements -------------------------------------------------------------------------------

// A child with a rectangle (anchors and offsets at their defaults).
SceneObject* Element(const char* name, SceneObject& parent);
// A child anchored to a point of its parent (0..1 on both axes), its pivot there, at an offset.
SceneObject* Anchored(const char* name, SceneObject& parent, Vector2 anchor, Vector2 offset, Vector2 size);
// Anchored at the parent's centre.
SceneObject* Centred(const char* name, SceneObject& parent, Vector2 offset, Vector2 size);
// A child over the whole of its parent, inset on every side.
SceneObject* Stretched(const char* name, SceneObject& parent, float inset = 0.0f);
// A band across the top (or the bottom) of its parent: full width less the insets, that high.
SceneObject* TopBand(const char* name, SceneObject& parent, float height, float inset, float fromEdge);
SceneObject* BottomBand(const char* name, SceneObject& parent, float height, float inset, float fromEdge);
// A root canvas of the current frame host (1080 by 1920 reference, raycast); none without a host.
SceneObject* RootCanvas(const char* name, int sortingOrder = 0);
// Gives an object a canvas of its own drawn at that sorting order (a layer above the screens).
void Layer(SceneObject& object, int order);

// --- Pictures -------------------------------------------------------------------------------

// A sprite drawn over the rectangle, tinted.
Platform::Image* Picture(SceneObject& object, const Platform::SpriteRef& sprite, Platform::Color tint = Theme::Untinted,
    bool takesTouches = false);
// A plain fill of one colour (full-screen layers, dims and invisible touch surfaces).
Platform::Image* Fill(SceneObject& object, Platform::Color color, bool takesTouches);
// A rounded panel of that colour with the theme's outline around it.
Platform::Image* Panel(SceneObject& object, Platform::Color color = Theme::Panel, bool takesTouches = false);
// A row, cell or card: a raised rounded fill without an outline.
Platform::Image* Card(SceneObject& object, bool takesTouches = false);

// --- Labels ---------------------------------------------------------------------------------

struct LabelStyle {
    float Size = Theme::BodySize;
    Platform::TextAnchor Alignment = Platform::TextAnchor::MiddleCenter;
    Platform::Color Color = Theme::Text;
    bool Bold = false;
    // Wrapped labels break into lines; the others stay on one line.
    bool Wrap = false;
};
inline constexpr LabelStyle Title{Theme::TitleSize, Platform::TextAnchor::MiddleLeft, Theme::Text, true, false};
inline constexpr LabelStyle Heading{Theme::HeadingSize, Platform::TextAnchor::MiddleCenter, Theme::Text, true, false};
inline constexpr LabelStyle Body{Theme::BodySize, Platform::TextAnchor::MiddleCenter, Theme::Text, false, true};
inline constexpr LabelStyle Small{Theme::SmallSize, Platform::TextAnchor::MiddleCenter, Theme::TextMuted, false, true};
inline constexpr LabelStyle Caption{
    Theme::CaptionSize, Platform::TextAnchor::MiddleCenter, Theme::TextMuted, false, false};
// Amounts: bold numbers on one line.
inline constexpr LabelStyle Amount{Theme::HeadingSize, Platform::TextAnchor::MiddleLeft, Theme::Text, true, false};

// A label on the object: it shrinks to fit down to the theme's limit, then ends with an ellipsis.
Platform::Text* Label(SceneObject& object, const LabelStyle& style);
// The same showing the translation of a key, again after each change of language.
Platform::Text* KeyLabel(SceneObject& object, const std::string& key, const LabelStyle& style);

// The translation of a key with its arguments.
std::string Tr(const std::string& key, const std::vector<std::string>& args = {});
// Screens that refresh often write only what changed: a label's text when it differs (an unchanged
// label costs no layout), an object's state when it is not so already. Both do nothing without
// their object.
void SetText(const Platform::Ref<Platform::Text>& label, const std::string& text);
void ShowObject(const Platform::Ref<SceneObject>& object, bool shown);

// A countdown's text from the time formatting: "12:05" under an hour, "1:02:05" under a day,
// "1d 4h" from a day on.
std::string TimerText(double secondsLeft);
// A timer label (bold, the negative colour when running out is the caller's choice).
Platform::Text* Timer(SceneObject& object, const LabelStyle& style = Amount);

// --- Buttons --------------------------------------------------------------------------------

enum class ButtonKind {
    Primary, // the positive fill: claim, buy, yes
    Secondary, // a raised panel with the outline: no, later, close
    Disabled // locked or unaffordable, still readable
};

// A button of that kind with its label's key, centred in its parent at an offset. Its label is
// "Name/Label"; the whole rectangle takes the press.
Platform::Button* TextButton(
    const char* name, SceneObject& parent, Vector2 offset, Vector2 size, ButtonKind kind, const std::string& key);
// The same button with a label the screen writes itself (a text with arguments, an amount): no
// key is translated, so nothing is looked up before the screen's first write.
Platform::Button* WrittenTextButton(
    const char* name, SceneObject& parent, Vector2 offset, Vector2 size, ButtonKind kind);
// Shows a button as another kind (a price button turning unaffordable, a claim becoming ready).
void SetButtonKind(Platform::Button& button, ButtonKind kind);

struct PriceButton {
    Platform::Button* Button = nullptr;
    Platform::Image* Icon = nullptr;
    Platform::Text* Amount = nullptr;
};
// A primary button showing a currency's icon and an amount ("Name/Icon", "Name/Amount").
PriceButton MakePriceButton(
    const char* name, SceneObject& parent, Vector2 offset, Vector2 size, const Platform::SpriteRef& currency);
// The amount, red when the player cannot pay it.
void SetPrice(const PriceButton& button, const std::string& amount, bool affordable);

// --- The popup frame ------------------------------------------------------------------------

struct PopupFrameOptions {
    Vector2 WindowSize{936.0f, 640.0f};
    std::string TitleKey; // empty: no title
    bool CloseButton = false;
    bool Footer = true;
};
struct PopupFrame {
    SceneObject* Root = nullptr; // a layer of its own (sorting 0 until the popup system sets it)
    Platform::CanvasGroup* Group = nullptr; // hidden until shown: alpha 0, no touches
    SceneObject* Window = nullptr;
    Platform::Text* Title = nullptr; // "Name/Window/Title", none without a title key
    Platform::Button* Close = nullptr; // "Name/Window/Close", none without a close button
    PopupFrameOptions Options;
};
// A popup's object under the popups' root, asleep until first shown: the dim backdrop ("Dim")
// that takes the touches around the window, the centred window with its title and close button.
PopupFrame MakePopupFrame(const char* name, SceneObject& root, const PopupFrameOptions& options);
// A child of the window over its content area: below the title bar, above the footer, padded.
SceneObject* ContentArea(const char* name, const PopupFrame& frame);
// A button of the footer row ("Name/Window/<name>"): the index-th of count, spread evenly.
Platform::Button* FooterButton(
    const char* name, const PopupFrame& frame, int index, int count, ButtonKind kind, const std::string& key);

// --- Lists ----------------------------------------------------------------------------------

// Shows the list's one line of empty text while it has no rows, the rows otherwise.
class ListEmptyState : public Platform::Component {
public:
    Platform::Ref<Platform::RecyclingListView> List;
    Platform::Ref<SceneObject> Empty;

protected:
    void LateUpdate() override;

private:
    int _shown = -1;
};

struct ListParts {
    SceneObject* Root = nullptr;
    Platform::RecyclingListView* List = nullptr;
    SceneObject* Empty = nullptr;
};
// A recycling list over its parent's whole rectangle: rows of one height built by one cell
// template, and the empty line (its key) while there are none.
ListParts MakeList(const char* name, SceneObject& parent, float rowHeight,
    std::function<void(SceneObject& cell)> cellBuilder, const std::string& emptyKey);

// --- Progress -------------------------------------------------------------------------------

struct ProgressBar {
    SceneObject* Root = nullptr;
    Platform::Image* Fill = nullptr; // filled horizontally from the left
    Platform::Text* Value = nullptr; // "3/10", "45 %"
};
ProgressBar MakeProgressBar(const char* name, SceneObject& parent, Vector2 offset, Vector2 size);
// The share filled (0..1) and the value's text.
void SetProgress(const ProgressBar& bar, float share, const std::string& text);

// --- Tab rows -------------------------------------------------------------------------------

struct TabRow {
    SceneObject* Root = nullptr;
    std::vector<Platform::Button*> Tabs;
};
struct TabSpec {
    const char* Name;
    std::string Key;
};
// A row of tab buttons across the parent's top, the first one selected.
TabRow MakeTabRow(const char* name, SceneObject& parent, float height, const std::vector<TabSpec>& tabs);
// Shows one tab as selected (the positive fill), the others as secondary.
void ShowSelectedTab(const TabRow& row, int index);

} // namespace Velmora::Kit
