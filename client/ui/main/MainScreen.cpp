/*
 * Builds the main screen's canvas and runs its top bar: the purses, the income line, the fades,
 * the safe-area placement and the top buttons' handlers. MainScreen::Build makes the root, then
 * adds the tap area, bars, back button and flights, laying out the bar buttons from the
 * MainButtons() table. Bars are put together inactive and activated last, so their components wake
 * with the references already set. While enabled, the top bar polls the purse amounts every frame,
 * whereas the income is redrawn through a change mark that events set and Update flushes.
 * RegisterSprites supplies the pictures that the table and the back button name.
 */
#include "client/ui/main/MainScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/RootCanvasBehaviour.hpp"
#include "client/shell/SceneManager.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/BottomMenu.hpp"
#include "client/ui/main/MainRoutes.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "client/ui/main/TapArea.hpp"
#include "client/ui/main/WorldView.hpp"
#include "client/ui/rewards/Gifts.hpp"
#include "client/ui/shop/NpcScreens.hpp"
#include "client/ui/shop/ShopScreenBehaviour.hpp"
#include "client/ui/shop/SpecialOfferScreens.hpp"
#include "client/ui/social/MailboxPanel.hpp"
#include "engine/core/CanvasGroupExtensions.hpp"
#include "engine/core/EventManager.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/popups/CanvasExtension.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "engine/widgets/SwitchBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/backend/User.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/shops/Shop.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/Sprite.hpp"

namespace Velmora {
namespace {

using Platform::RectTransform;
using Platform::SceneObject;
using QuorlinLogic::GameManager;

// Also used to place the back button and the special offer badge below the top bar, so a change
// here moves them too.
constexpr float BAR_HEIGHT = 320.0f;
constexpr float MENU_HEIGHT = 208.0f;
// Must stay below the bottom bar's column of 1032 / 6 = 172; at 160 it leaves 12 between
// neighbours.
constexpr float MENU_BUTTON_WIDTH = 160.0f;
constexpr float MENU_BUTTON_HEIGHT = 184.0f;
constexpr float ROUND_BUTTON = 120.0f;

// Set by the bar's Awake and cleared by its OnDestroy; in between, Instance() answers from it.
Platform::Ref<TopBarBehaviour> g_topBar;

// A purse: its icon and, to the right of it, its amount.
Platform::Text* Purse(const char* name, SceneObject& bar, const char* sprite, float x)
{
    // Three columns of 320 with a gap of 16: the icon, then the amount, which shrinks before it
    // reaches the next purse.
    SceneObject* purse = Kit::Anchored(name, bar, {0.0f, 1.0f}, {x, -40.0f}, {320.0f, 120.0f});
    Kit::Picture(*Kit::Anchored("Icon", *purse, {0.0f, 0.5f}, {0.0f, 0.0f}, {96.0f, 96.0f}), sprite);
    // The icon takes 96 and a gap 12, so the amount starts at 108; its width of 212 then ends
    // exactly at the purse's 320.
    SceneObject* label = Kit::Anchored("Label", *purse, {0.0f, 0.5f}, {108.0f, 0.0f}, {212.0f, 104.0f});
    return Kit::Label(*label, Kit::Amount);
}

// A button of a bar: a raised card with its symbol, and its caption below when it has one.
Platform::Button* MenuButton(SceneObject& parent, const MainButton& row, Platform::Vector2 anchor,
    Platform::Vector2 offset, Platform::Vector2 size)
{
    SceneObject* object = Kit::Anchored(row.Name, parent, anchor, offset, size);
    Platform::Image* fill = Kit::Card(*object, true);
    auto* button = object->AddComponent<Platform::Button>();
    button->TargetGraphic = fill;
    button->Colors.Highlighted = {1.08f, 1.08f, 1.08f, 1.0f};
    button->Colors.Pressed = {0.8f, 0.8f, 0.8f, 1.0f};
    const bool captioned = row.CaptionKey[0] != '\0';
    // The square symbol is sized from the button's width, so it shrinks along with the buttons of
    // a crowded more panel.
    const float symbol = captioned ? size.X - Theme::PanelPadding * 2.0f : size.X - Theme::Step * 4.0f;
    SceneObject* icon = Kit::Anchored(
        "Icon", *object, {0.5f, 1.0f}, {0.0f, captioned ? -Theme::Step * 2.0f : -Theme::Step * 2.0f}, {symbol, symbol});
    Kit::Picture(*icon, row.Symbol)->SetPreserveAspect(true);
    if (captioned) {
        SceneObject* caption = Kit::Anchored(
            "Label", *object, {0.5f, 0.0f}, {0.0f, Theme::Step}, {size.X - Theme::Step, Theme::CaptionSize + 16.0f});
        Kit::LabelStyle style = Kit::Caption;
        style.Color = Theme::Text;
        Kit::KeyLabel(*caption, row.CaptionKey, style);
    }
    // The pointer is copied out of the row, so the listener keeps no reference to the row.
    void (*handler)() = row.Handler;
    button->AddListener([handler] { handler(); });
    return button;
}

void BuildTopBar(SceneObject& canvas)
{
    SceneObject* bar = Kit::TopBand("Bar", canvas, BAR_HEIGHT, Theme::EdgeMargin, Theme::EdgeMargin);
    // Wired while asleep, then woken: the bar's wake-up and enable see their labels.
    bar->SetActive(false);
    Kit::Layer(*bar, 0);
    auto* group = bar->AddComponent<Platform::CanvasGroup>();
    Platform::Color panel = Theme::Panel;
    panel.A = Theme::BarOpacity;
    // The bars take their touches: a press on them is no tap on the world.
    Kit::Panel(*bar, panel, true);

    bar->AddComponent<TopBarPositionBehaviour>();
    auto* topBar = bar->AddComponent<TopBarBehaviour>();
    topBar->_canvasGroup = group;
    topBar->_playerStatsCanvas = bar->GetComponent<Platform::Canvas>();
    topBar->JulesCurrencyLabel = Purse("Jules", *bar, "jules", 24.0f);
    topBar->WattsCurrencyLabel = Purse("Watts", *bar, "watts", 360.0f);
    topBar->OmegaCurrencyLabel = Purse("Gems", *bar, "gems", 696.0f);
    // The income on the left of the second row, the four buttons on its right.
    SceneObject* income = Kit::Anchored("Income", *bar, {0.0f, 0.0f}, {24.0f, 32.0f}, {440.0f, 104.0f});
    Kit::LabelStyle incomeStyle = Kit::Amount;
    incomeStyle.Color = Theme::Jules;
    topBar->EnergyPerSecondLabel = Kit::Label(*income, incomeStyle);
    float x = -Theme::PanelPadding;
    // Buttons are placed from the right edge leftwards, so the table is walked backwards. Chat,
    // the last top row, gets the corner and BigBang ends leftmost, which reads in table order from
    // left to right.
    for (auto it = MainButtons().rbegin(); it != MainButtons().rend(); ++it) {
        if (it->Bar != MenuBar::Top)
            continue;
        MenuButton(*bar, *it, {1.0f, 0.0f}, {x, 24.0f}, {ROUND_BUTTON, ROUND_BUTTON});
        x -= ROUND_BUTTON + Theme::RowGap;
    }

    // Where the flying icons land, and the purse icons that pulse.
    auto* julesSlot = bar->AddComponent<EnergyCurrencySlotBehaviour>();
    auto* wattsSlot = bar->AddComponent<PowderCurrencySlotBehaviour>();
    for (CurrencySlotBehaviour* slot :
        {static_cast<CurrencySlotBehaviour*>(julesSlot), static_cast<CurrencySlotBehaviour*>(wattsSlot)}) {
        const char* purse = slot == julesSlot ? "Jules" : "Watts";
        // Finds the purse by the name given to Purse() above and uses the result unchecked. The
        // purses must therefore be built first, and a renamed purse must be renamed here too.
        SceneObject* object = bar->GetTransform().Find(purse)->GetSceneObject();
        slot->_animationDestinationRect = object->GetComponent<RectTransform>();
        slot->_icon = object->GetTransform().Find("Icon")->GetSceneObject()->GetComponent<RectTransform>();
        slot->_parentRectStreched = canvas.GetComponent<RectTransform>();
    }
    bar->SetActive(true);
}

void BuildBottomMenu(SceneObject& canvas)
{
    SceneObject* menu = Kit::BottomBand("Menu", canvas, MENU_HEIGHT, Theme::EdgeMargin, Theme::EdgeMargin);
    // Kept inactive until every reference below is set, as with the top bar; activating it earlier
    // would wake the behaviour with empty fields.
    menu->SetActive(false);
    auto* group = menu->AddComponent<Platform::CanvasGroup>();
    auto* behaviour = menu->AddComponent<BottomMenuBehaviour>();
    behaviour->_canvasGroup = group;

    // The more panel: a row above the menu, closed one panel width to the right (off the screen).
    SceneObject* more = Kit::Anchored("More", *menu, {1.0f, 1.0f}, {0.0f, Theme::RowGap}, {1032.0f, MENU_HEIGHT});
    // With the pivot in its lower right corner, the panel stands on the menu's top edge and
    // reaches to the left from the right end.
    more->GetComponent<RectTransform>()->SetPivot({1.0f, 0.0f});
    Platform::Color panel = Theme::Panel;
    panel.A = Theme::BarOpacity;
    Kit::Panel(*more, panel, true);
    behaviour->_moreCanvasGroup = more->AddComponent<Platform::CanvasGroup>();
    behaviour->_movableMoreRect = more->GetComponent<RectTransform>();

    // The bar's panel belongs to its buttons: a scene that hides the buttons hides the whole bar.
    SceneObject* buttons = Kit::Stretched("Buttons", *menu);
    Platform::Color bar = Theme::Panel;
    bar.A = Theme::BarOpacity;
    Kit::Panel(*buttons, bar, true);
    behaviour->_buttonCanvasGroup = buttons->AddComponent<Platform::CanvasGroup>();
    int bottom = 0;
    int inMore = 0;
    int moreCount = 0;
    // The rows of the more panel are counted before any button is made, because the column width
    // depends on the total.
    for (const MainButton& row : MainButtons())
        moreCount += row.Bar == MenuBar::More ? 1 : 0;
    // Six columns on each bar; a fuller more panel narrows its columns and buttons to fit.
    const float column = 1032.0f / 6.0f;
    // The table has eight rows for the more panel, so a column is 1032 / 8 = 129 wide. With six
    // rows or fewer it stays at 172, like the bottom bar.
    const float moreColumn = 1032.0f / static_cast<float>(std::max(6, moreCount));
    // The step taken off the column keeps a gap between neighbours once the columns are narrower
    // than a full button.
    const float moreWidth = std::min(MENU_BUTTON_WIDTH, moreColumn - Theme::Step);
    for (const MainButton& row : MainButtons()) {
        if (row.Bar == MenuBar::Top)
            continue;
        const bool isMore = row.Bar == MenuBar::More;
        // Each bar counts its own columns, so rows of both bars could be mixed in the table
        // without leaving holes.
        const int index = isMore ? inMore++ : bottom++;
        const float width = isMore ? moreWidth : MENU_BUTTON_WIDTH;
        // Centres the button in its column. On the bottom bar column 0 gives 172 * 0.5 - 80 = 6
        // and column 1 gives 172 * 1.5 - 80 = 178, so the buttons are 172 apart with 6 left at
        // each end.
        const float x = (isMore ? moreColumn : column) * (static_cast<float>(index) + 0.5f) - width * 0.5f;
        Platform::Button* button
            = MenuButton(isMore ? *more : *buttons, row, {0.0f, 0.5f}, {x, 0.0f}, {width, MENU_BUTTON_HEIGHT});
        // The mailbox's mark while the server has flagged new mail.
        if (std::string_view(row.Name) == "Mailbox")
            AttachMailboxBadge(*button->GetSceneObject());
        if (std::string_view(row.Name) == "More") {
            // The arrow of the more button: flipped while the panel is open.
            SceneObject* arrow = button->GetSceneObject()->GetTransform().Find("Icon")->GetSceneObject();
            // The arrow is the button's own symbol, the "Icon" child made by MenuButton, so
            // turning it leaves the card and the caption as they are.
            behaviour->_menuMoreArrowRect = arrow->GetComponent<RectTransform>();
        }
    }

    // The more panel begins one row gap above the menu and is as tall as the menu, so this height
    // puts the line one further gap above the panel, and the two do not overlap.
    SceneObject* line = Kit::Anchored(
        "ExtraLevelBoost", *menu, {0.0f, 1.0f}, {0.0f, MENU_HEIGHT + Theme::RowGap * 2.0f}, {1032.0f, 56.0f});
    line->GetComponent<RectTransform>()->SetPivot({0.0f, 0.0f});
    Kit::Card(*line);
    auto* boost = line->AddComponent<ExtraLevelBoostBehaviour>();
    Kit::LabelStyle style = Kit::Small;
    style.Wrap = false;
    boost->_text = Kit::Label(*Kit::Stretched("Text", *line, Theme::Step), style);
    behaviour->_extraLevelBoostBehaviour = boost;
    // The line starts hidden; it is the boost's Refresh that decides whether it shows.
    line->SetActive(false);
    menu->SetActive(true);
}

void BuildBackButton(SceneObject& canvas)
{
    // The behaviour sits on this parent while the switch acts on the child "Button". Hiding the
    // button therefore leaves the behaviour active and able to hear the next scene change.
    SceneObject* back = Kit::Stretched("Back", canvas);
    back->SetActive(false);
    SceneObject* object = Kit::Anchored("Button", *back, {0.0f, 1.0f},
        {Theme::EdgeMargin * 2.0f, -(BAR_HEIGHT + Theme::EdgeMargin * 2.0f)}, {160.0f, ROUND_BUTTON});
    Platform::Image* fill = Kit::Card(*object, true);
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    auto* button = object->AddComponent<Platform::Button>();
    button->TargetGraphic = fill;
    Kit::Picture(*Kit::Stretched("Icon", *object, Theme::Step * 2.0f), "menu_back")->SetPreserveAspect(true);
    auto* visible = back->AddComponent<Harrowby::SwitchBehaviour>();
    visible->TrueObject = object;
    visible->TrueObjectCanvasGroup = group;
    auto* behaviour = back->AddComponent<BackButtonBehaviour>();
    behaviour->_isVisible = visible;
    // The listener keeps a Ref and asks it at each click, so a click that comes after the
    // behaviour is gone does nothing.
    Platform::Ref<BackButtonBehaviour> self = behaviour;
    button->AddListener([self] {
        if (BackButtonBehaviour* b = self.Get())
            b->OnClick();
    });
    back->SetActive(true);
}

} // namespace

// Replaces only the first "{0}", whose three characters are the 3 below: "+{0}/s" with "12" gives
// "+12/s". A format without the placeholder comes back unchanged and the value is dropped.
// `format` must not be null.
std::string FillFormat(const char* format, const std::string& value)
{
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos)
        text.replace(at, 3, value);
    return text;
}

// Answers whether the wanted state changed, not whether the fade has ended. _isVisible flips at
// the start, so a second call in the same direction is ignored even while the first is still
// running.
bool BarFade::Fade(Platform::Component& owner, Platform::CanvasGroup* group, bool in)
{
    if (_isVisible == in)
        return false;
    _isVisible = in;
    if (_fadeTween) {
        // The running tween has to go before the next one starts, or both would write the alpha of
        // the same group.
        _fadeTween->StopAndDestroy(true);
        _fadeTween.reset();
    }
    // Without a group there is nothing to animate, yet the state has changed, so the answer is
    // still true.
    if (!group)
        return true;
    // Input is switched at once rather than at the end of the fade, so a bar that is fading out
    // takes no more presses.
    group->SetInteractable(in);
    group->SetBlocksRaycasts(in);
    Platform::Ref<Platform::CanvasGroup> target = group;
    // Starts from the group's present alpha instead of a fixed 0 or 1, so the fade continues from
    // whatever is on screen.
    _fadeTween = Harrowby::TweensExtension::TweenAlpha(
        group, &owner, group->Alpha(), in ? 1.0f : 0.0f, TIME_FOR_FADE, [target, in] {
            // The group may be gone when the tween ends, hence the Ref. A group already in the
            // wanted state is left alone.
            Platform::CanvasGroup* g = target.Get();
            if (!g || Harrowby::CanvasGroupExtensions::IsActive(g) == in)
                return;
            Harrowby::CanvasGroupExtensions::Enable(g, in);
        });
    return true;
}

// --- Top bar ----------------------------------------------------------------------------------

// --- Top bar position -------------------------------------------------------------------------

void TopBarPositionBehaviour::Awake()
{
    _rect = GetSceneObject()->GetComponent<RectTransform>();
    if (const Velmora::Settings* settings = GameMaster::Settings())
        _adjustment = static_cast<float>(settings->TopBarPosition());
    // Subscribed from Awake to OnDestroy instead of per enable, so an adjustment made while the
    // bar is disabled is not missed. `this` is the key by which OnDestroy removes the handler.
    GameManager::EventManager().OnNotchAdjusted.Add(this, [this](float value) { ApplyTopRectAdjustment(value); });
    Apply();
}

void TopBarPositionBehaviour::OnDestroy()
{
    GameManager::EventManager().OnNotchAdjusted.Remove(this);
}

// The safe area and the screen height are polled. Apply stores the values it used, so the anchors
// are written again only after one of them differs.
void TopBarPositionBehaviour::Update()
{
    const Platform::Rect area = Platform::Screen::SafeArea();
    if (area.X != _lastArea.X || area.Y != _lastArea.Y || area.Width != _lastArea.Width
        || area.Height != _lastArea.Height || Platform::Screen::Height() != _lastHeight)
        Apply();
}

void TopBarPositionBehaviour::ApplyTopRectAdjustment(float value)
{
    _adjustment = value;
    Apply();
}

void TopBarPositionBehaviour::Apply()
{
    _lastArea = Platform::Screen::SafeArea();
    // Stored before the rect is checked, so without a rect Update does not call Apply again every
    // frame.
    _lastHeight = Platform::Screen::Height();
    RectTransform* rect = _rect.Get();
    if (!rect)
        return;
    // A safe area not known yet is the whole screen.
    const float height = static_cast<float>(_lastHeight);
    const Platform::Rect area = _lastArea.Height > 0 ? _lastArea : Platform::Rect{0, 0, 0, height};
    // The result is used as an anchor, a fraction of the parent's height, and the clamp keeps a
    // large adjustment from pushing it outside 0 to 1.
    const float top = std::clamp(RootCanvasBehaviour::TopEdge(area, height, _adjustment), 0.0f, 1.0f);
    // Both vertical anchors get the same value, so the bar moves without being stretched in
    // height; the horizontal anchors keep their values.
    rect->SetAnchorMin({rect->AnchorMin().X, top});
    rect->SetAnchorMax({rect->AnchorMax().X, top});
}

// Null before the bar has woken and after it is destroyed, so callers have to check.
TopBarBehaviour* TopBarBehaviour::Instance()
{
    return g_topBar.Get();
}

void TopBarBehaviour::Awake()
{
    g_topBar = this;
    // As the bar wakes: zeros until the first poll finds the amounts.
    for (auto* label : {JulesCurrencyLabel.Get(), WattsCurrencyLabel.Get(), OmegaCurrencyLabel.Get()})
        if (label)
            label->SetText("0");
    if (Platform::Text* income = EnergyPerSecondLabel.Get())
        income->SetText(FillFormat(ENERGY_PER_SECOND_FORMAT, "0"));
    // Read before any popup can raise the bar; OverridePlayerStatsSortingOrder returns to this
    // depth when no popup asks for the bar.
    if (Platform::Canvas* canvas = _playerStatsCanvas.Get())
        _baseCanvasDepth = canvas->SortingOrder();
}

void TopBarBehaviour::OnDestroy()
{
    // Clears the pointer only if it still names this bar, so a late destruction does not wipe out
    // a newer bar that has woken meanwhile.
    if (g_topBar.Raw() == this)
        g_topBar = nullptr;
}

void TopBarBehaviour::OnEnable()
{
    auto& events = GameManager::EventManager();
    // Events only mark the bar and the work is done at the flush in Update, so several events in
    // one frame cost one redraw. The exchange reads and clears _redrawAll together; without that
    // flag only the income is redrawn, because the purses are polled anyway.
    _changed.SetAction([this] {
        if (std::exchange(_redrawAll, false))
            RefreshInternal();
        else
            UpdateEnergyPerSecond();
    });
    _subscriptions.MarkOn(events.OnIncomeStateChanged, _changed);
    _subscriptions.MarkOn(events.OnIncomeModifiersChanged, _changed);
    _subscriptions.MarkOn(events.OnGameStarted, _changed);
    // The bar is hidden while the Big Bang runs. When it is done the bar fades back in and the
    // income is marked for a redraw.
    _subscriptions.AddIgnoringArguments(events.OnBigBangStarted, [this] { FadeOut(); });
    _subscriptions.AddIgnoringArguments(events.OnBigBangDone, [this] {
        FadeIn();
        _changed.MarkDirty();
    });
    _subscriptions.AddIgnoringArguments(events.OnNotationTypeChanged, [this] {
        // A new notation changes how amounts are written but not the amounts, so the poll would
        // see nothing to redraw. The flag forces the purses to be rewritten.
        _redrawAll = true;
        _changed.MarkDirty();
    });
    if (EventsManager* client = GameMaster::Events())
        _subscriptions.Add(client->OnGameSceneChanged, [this](const GameScene* scene) { OnGameSceneChanged(scene); });
    if (Harrowby::EventManager* engine = Harrowby::GameMaster::EventManager())
        _subscriptions.AddIgnoringArguments(
            engine->OnPopupsStateChanged, [this] { OverridePlayerStatsSortingOrder(); });
    // Events raised while the bar was disabled were not heard, so everything is drawn afresh.
    RefreshInternal();
}

void TopBarBehaviour::OnDisable()
{
    // OnEnable subscribes again each time; without this reset every disable and enable would add a
    // second set of handlers.
    _subscriptions.Reset();
}

void TopBarBehaviour::Update()
{
    // Flushed before the polls: a forced redraw stores the amounts it drew, so the polls that
    // follow find nothing new.
    _changed.Flush();
    UpdateJulesCurrency(false);
    UpdateWattCurrency(false);
    UpdateOmegaCurrency(false);
}

void TopBarBehaviour::RefreshInternal()
{
    UpdateJulesCurrency(true);
    UpdateWattCurrency(true);
    UpdateOmegaCurrency(true);
    UpdateEnergyPerSecond();
}

void TopBarBehaviour::UpdateJulesCurrency(bool force)
{
    UpdatePurse(0, force);
}

void TopBarBehaviour::UpdateWattCurrency(bool force)
{
    UpdatePurse(1, force);
}

void TopBarBehaviour::UpdateOmegaCurrency(bool force)
{
    UpdatePurse(2, force);
}

// Index 0 is Jules, 1 is Watts and anything else the premium currency, which goes to the Omega
// label. `force` skips the comparison with the amount drawn last. The index also selects the entry
// of _last, so it has to stay within 0 to 2.
void TopBarBehaviour::UpdatePurse(int index, bool force)
{
    auto& pocket = GameManager::Pocket();
    QuorlinLogic::Currency& currency = index == 0 ? pocket.Jules() : (index == 1 ? pocket.Watts() : pocket.Premium());
    Platform::Text* label
        = (index == 0 ? JulesCurrencyLabel : (index == 1 ? WattsCurrencyLabel : OmegaCurrencyLabel)).Get();
    const double amount = currency.Amount();
    if (!force && !IsRedrawNeeded(_last[index], amount))
        return;
    // Stored only when the text is redrawn, so small changes that IsRedrawNeeded turns down add up
    // against the last drawn amount instead of being lost one by one.
    _last[index] = amount;
    if (label)
        label->SetText(currency.ToString());
}

// Has no comparison with an earlier value; it runs on a flushed mark or a full refresh, not on
// every frame.
void TopBarBehaviour::UpdateEnergyPerSecond()
{
    Platform::Text* label = EnergyPerSecondLabel.Get();
    if (!label)
        return;
    const double income
        = GameManager::Pocket().GetIncomePerSecondForCurrencyType(QuorlinLogic::CurrencyType::Basic, false);
    label->SetText(FillFormat(ENERGY_PER_SECOND_FORMAT, QuorlinLogic::StringFormat::FormatCurrency(income)));
}

void TopBarBehaviour::FadeIn()
{
    _fade.Fade(*this, _canvasGroup.Get(), true);
}

void TopBarBehaviour::FadeOut()
{
    _fade.Fade(*this, _canvasGroup.Get(), false);
}

// No scene counts as one that shows the bar, so the bar stays reachable when null is passed.
void TopBarBehaviour::OnGameSceneChanged(const GameScene* scene)
{
    if (!scene || scene->IsTopMenuVisible)
        FadeIn();
    else
        FadeOut();
}

// Raises the bar above the current popup when that popup wants it visible, by putting it one
// sorting gap over the popups' target depth. Without a popup, or with one that does not want the
// bar, the depth falls back to the base. It runs on every change of the popups' state, so closing
// the popup undoes the raise.
void TopBarBehaviour::OverridePlayerStatsSortingOrder()
{
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    const PopableObject* top = popups ? popups->GetCurrentPopup<PopableObject>() : nullptr;
    int depth = _baseCanvasDepth;
    if (top && top->IsTopBarVisible)
        depth = popups->TargetDepth() + GameMaster::SortingOrderGap;
    Harrowby::CanvasExtension::SetDepth(_playerStatsCanvas.Get(), depth);
}

void TopBarBehaviour::ShowBigBang()
{
    ShowOrArrivesLater(PopAbleType::BigBang);
}

void TopBarBehaviour::ShowShop()
{
    // The shop itself on its store products' tab (the limited offers are the other callers' way in).
    if (!IsBuilt(PopAbleType::Shop)) {
        // Called here just for its alert: OpenOn goes to the shop screen directly and not through
        // ShowOrArrivesLater, which is why the registration is tested beforehand.
        ShowOrArrivesLater(PopAbleType::Shop);
        return;
    }
    ShopScreenBehaviour::OpenOn(ShopScreenBehaviour::Tab::InAppPayments);
}

void TopBarBehaviour::ShowSettings()
{
    ShowOrArrivesLater(PopAbleType::Settings);
}

// Chat needs a logged-in user. When there is none, the login is started first and the chat opens
// from its callback, which captures nothing and so does not depend on the bar still existing.
void TopBarBehaviour::ShowChat()
{
    auto& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        ShowChatInternal();
        return;
    }
    // Input stays blocked until the login answers, so further presses cannot start a second login.
    // The callback unblocks before it looks at the result, so success and failure both release it.
    QuorlinLogic::InputBlocker::Block();
    backend.LogIn([](bool success) {
        QuorlinLogic::InputBlocker::Unblock();
        if (success)
            ShowChatInternal();
        else
            QuorlinLogic::AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
    });
}

void TopBarBehaviour::ShowChatInternal()
{
    const auto& user = GameManager::Backend().LoggedInUser();
    // A missing user is not treated as banned and passes on to the popup.
    if (user && user->IsUserBanned()) {
        QuorlinLogic::AlertManager::Show("YOU_ARE_BANNED");
        return;
    }
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    // With the chat already open another press is ignored, so the popup is not requested twice.
    if (popups && popups->IsOpened(PopAbleType::CloudChat))
        return;
    ShowOrArrivesLater(PopAbleType::CloudChat);
}

// --- The screen -------------------------------------------------------------------------------

void MainScreen::RegisterSprites()
{
    Theme::RegisterSprites();
    using Platform::SpriteSource;
    using Kind = SpriteSource::Kind;
    // The symbols of the bars' buttons.
    const std::pair<const char*, const char*> symbols[] = {{"menu_big_bang", "💥"}, {"menu_shop", "🛒"},
        {"menu_settings", "🔧"}, {"menu_chat", "💬"}, {"menu_world", "🌍"}, {"menu_research", "🔬"}, {"menu_quests", "📜"},
        {"menu_ages", "⏳"}, {"menu_species", "🦋"}, {"menu_daily_tasks", "📅"}, {"menu_statistics", "📊"},
        {"menu_heaven", "😇"}, {"menu_events", "🎉"}, {"menu_mailbox", "📬"}, {"menu_leaderboard", "🏆"},
        {"menu_friends", "👥"}, {"menu_back", "🔙"}, {"menu_guild", "🏰"}};
    // The names must match the symbol column of the button table; "menu_back" is the exception,
    // used by BuildBackButton.
    for (const auto& [name, emoji] : symbols)
        Platform::SpriteCatalog::Register(name, {Kind::Emoji, emoji, {136, 128}});
    // The more button's symbol is a drawn arrow instead of an emoji, since the menu turns it to
    // show whether the panel is open.
    Platform::SpriteCatalog::Register("menu_more", {Kind::Svg, "sprites/menu_arrow.svg", {128, 128}});
    WorldView::RegisterSprites();
}

SceneObject* MainScreen::Build()
{
    SceneObject* canvas = Kit::RootCanvas("Canvas");
    // Without a root canvas nothing is built and the world scenes are not registered either, so
    // the caller has to check for null.
    if (!canvas)
        return nullptr;
    // The root's group is the one a tap locks for 0.5 s: every bar and button. The tap area and the
    // flights keep their own groups apart from it, so tapping and flying go on meanwhile.
    auto* rootGroup = canvas->AddComponent<Platform::CanvasGroup>();
    MakeTapArea(*canvas, rootGroup)
        ->GetSceneObject()
        ->GetComponent<Platform::CanvasGroup>()
        ->SetIgnoreParentGroups(true);
    AttachGiftsPanel(*canvas);
    BuildTopBar(*canvas);
    // The running flash sale's badge with its countdown, under the top bar.
    AttachSpecialOfferBadge(*canvas, BAR_HEIGHT);
    BuildBottomMenu(*canvas);
    BuildBackButton(*canvas);
    MakeFlights(*canvas);
    // Looked up by name and used unchecked, so this has to come after MakeFlights, which makes the
    // object.
    SceneObject* flights = canvas->GetTransform().Find("Flights")->GetSceneObject();
    Kit::Layer(*flights, 1);
    auto* flightsGroup = flights->AddComponent<Platform::CanvasGroup>();
    flightsGroup->SetIgnoreParentGroups(true);
    // Flying icons pass over the bars and buttons; with raycasts off, a press goes through them to
    // whatever lies below.
    flightsGroup->SetBlocksRaycasts(false);
    flightsGroup->SetInteractable(false);
    // The characters' panel, on its own layer above the popups.
    AttachNpcPanel(*canvas);
    // The worlds the scene manager loads are this screen's dioramas.
    WorldView::RegisterScenes();
    return canvas;
}

} // namespace Velmora
