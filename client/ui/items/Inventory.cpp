/*
 * Fills the inventory and trophies grids and keeps the seen marks and the badge in step with what
 * was shown. Setup picks a list, the player's items or the server's, and hands it to
 * SetupItemIcons, which keeps one reusable icon per grid position and hides those without an item.
 * The trophies panel goes through the same routine with its own list, tap action and tint. Show
 * subscribes to inventory changes and Hide drops the subscription, so the event redraws the grid
 * only between the two. The builders at the end wire the refs that these steps read.
 */
#include "client/ui/items/Inventory.hpp"

#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/main/SlidePanelTree.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/Player.hpp"
#include "logic/items/Inventory.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

void Error(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

// An unset ref is skipped, which lets the trophies panel run the shared code without tab overlays.
void SetActive(const Platform::Ref<Platform::SceneObject>& object, bool active)
{
    if (Platform::SceneObject* o = object.Get())
        o->SetActive(active);
}

constexpr float PANEL_HEIGHT = 1360.0f;

// The grid under the body, below a band of that height, and its empty line.
Platform::SceneObject* BuildGrid(
    InventoryBehaviour& panel, Platform::SceneObject& body, float top, const char* emptyKey)
{
    Platform::SceneObject* area = Kit::Stretched("Area", body);
    // The top `top` units of the body stay free for the tabs. The inventory passes a button height
    // plus a row gap; the trophies panel has no tabs, passes 0 and gets the whole body.
    area->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -top});
    // Four cells across the panel's 968 units.
    Platform::SceneObject* content = BuildIconGrid("Grid", *area, 224.0f);
    // SetupItemIcons creates its icons under this grid. While the ref is unset it can create none:
    // it logs an error per item and ends with the empty line on show.
    panel._gridForItemIcons = content->GetComponent<Platform::RectTransform>();
    Platform::SceneObject* empty = Kit::Centred("Empty", *area, {0.0f, 0.0f}, {800.0f, 120.0f});
    Kit::KeyLabel(*empty, emptyKey, Kit::Small);
    empty->SetActive(false);
    panel._empty = empty;
    return content;
}

// One tab button with the overlay that marks it as the list on show.
Platform::SceneObject* BuildTab(const char* name, Platform::SceneObject& tabs, float x, const char* key,
    Platform::Ref<Platform::SceneObject>& overlay)
{
    Platform::Button* button
        = Kit::TextButton(name, tabs, {x, 0.0f}, {400.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary, key);
    Platform::SceneObject* marker = Kit::Stretched("Overlay", *button->GetSceneObject());
    Kit::Picture(*marker, Theme::ButtonSprite, Theme::Positive);
    // Over the button's fill, under its label.
    marker->GetTransform().SetSiblingIndex(0);
    // Off until the first Setup, where SetupButtonsOverlays lights the overlay of the list on
    // show.
    marker->SetActive(false);
    overlay = marker;
    return button->GetSceneObject();
}

} // namespace

// ---- InventoryBehaviour

void InventoryBehaviour::ShowHideInventory()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups)
        return;
    if (popups->IsOpened(PopAbleType::Inventory))
        popups->Hide();
    else
        popups->Show(PopAbleType::Inventory, {}, 0);
}

void InventoryBehaviour::OnSpawned()
{
    SlideAbleObject::OnSpawned();
    OnCreated();
}

// Null for a position never filled and for an icon destroyed since; SetupItemIcons makes a new one
// in both cases.
ItemIcon* InventoryBehaviour::IconAt(int position) const
{
    auto found = _icons.find(position);
    return found == _icons.end() ? nullptr : found->second.Get();
}

// Hidden icons stay in the map for reuse, so the count goes by the active flag and not by the
// map's size.
int InventoryBehaviour::ShownIcons() const
{
    int shown = 0;
    for (const auto& [position, icon] : _icons)
        if (ItemIcon* i = icon.Get(); i && i->GetSceneObject()->ActiveSelf())
            ++shown;
    return shown;
}

// Despite the "inactive" in the names, an overlay is on for the list being shown: with server
// items on show, the server tab's is on and the items tab's is off.
void InventoryBehaviour::SetupButtonsOverlays()
{
    SetActive(_inactiveServerItemsButtonOvelray, _isShowingServerItems);
    SetActive(_inactiveItemsButtonOvelray, !_isShowingServerItems);
}

void InventoryBehaviour::Setup(const Harrowby::PopupParameter&)
{
    SetupButtonsOverlays();
    QuorlinLogic::Player* player = GameManager::Player();
    Items items;
    if (_isShowingServerItems)
        items = GameManager::Backend().GetServerItems();
    else if (player)
        items = player->GetInventory().GetItems();
    Settings* settings = GameMaster::Settings();
    // Points into the settings' own set, so SetupItemIcons adds the shown ids to it in place.
    // Without settings nothing is marked.
    std::set<int>* seen = settings ? &settings->SeenItems() : nullptr;
    // With no player and the local list chosen there is no list at all, and the null makes
    // SetupItemIcons log an error and show the empty line. An existing but empty list shows that
    // line without the error. `items` is a local copy, used only during this call.
    SetupItemIcons(
        player || _isShowingServerItems ? &items : nullptr,
        [](const std::shared_ptr<QuorlinLogic::Item>& item) { ItemExtensions::ShowPopup(item, true); }, seen, nullptr);
    // The set has already grown in place; handing it back to the setter is what stores it.
    if (settings)
        settings->SetSeenItems(settings->SeenItems());
    // Comes after the ids are marked, so the recount sees the items just shown as seen.
    if (BadgeBehaviour* badge = _badge.Get())
        badge->RefreshManually();
}

void InventoryBehaviour::Refresh()
{
    Setup({});
}

void InventoryBehaviour::EmptyContent()
{
    for (auto& [position, icon] : _icons)
        if (ItemIcon* i = icon.Get())
            i->GetSceneObject()->SetActive(false);
}

// Rebuilds the grid from `items`, with the index in the list as the grid position. Icons from an
// earlier call are hidden first and then reused, so a shorter list leaves no stale icons on show:
// after 10 items, a list of 4 sets positions 0 to 3 again and 4 to 9 stay hidden.
void InventoryBehaviour::SetupItemIcons(
    const Items* items, const ItemAction& itemAction, std::set<int>* seenItems, const IconCallback& iconCallback)
{
    EmptyContent();
    if (!items) {
        Error("invenotry or seen items are null");
        SetActive(_empty, true);
        return;
    }
    int shown = 0;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const std::shared_ptr<QuorlinLogic::Item>& item = (*items)[i];
        // A null entry uses up its position but shows nothing: for {A, null, B} the icons sit at 0
        // and 2, and `shown` ends at 2.
        if (!item)
            continue;
        const int position = static_cast<int>(i);
        ItemIcon* icon = IconAt(position);
        if (!icon) {
            Platform::RectTransform* grid = _gridForItemIcons.Get();
            icon = grid ? CreateItemIcon(*grid, true) : nullptr;
            if (!icon) {
                Error("icon is null");
                continue;
            }
            icon->GetSceneObject()->SetName("Item[" + std::to_string(position) + "]");
            _icons[position] = icon;
        }
        icon->GetSceneObject()->SetActive(true);
        icon->SetItem(item, {}, false, true);
        // The icon outlives the list it was filled from, so the click holds the item weakly. If
        // the item is gone by then, the action receives null and has to cope with it.
        std::weak_ptr<QuorlinLogic::Item> shownItem = item;
        icon->OnClick = [itemAction, shownItem] {
            if (itemAction)
                itemAction(shownItem.lock());
        };
        // Being a set, it takes the same id again without effect, so each redraw can mark
        // everything anew.
        if (seenItems)
            seenItems->insert(item->Id());
        if (iconCallback)
            iconCallback(icon, item);
        ++shown;
    }
    // Goes by the icons really shown, not the list's size: a list of only null entries also brings
    // up the empty line.
    SetActive(_empty, shown == 0);
}

// Switches to the server list, logging in first if needed. The flag changes only once the login is
// certain, so after a failed login the local list is still on show and its tab still marked.
void InventoryBehaviour::OnClickGoToServerItems()
{
    if (_isShowingServerItems)
        return;
    QuorlinLogic::Backend& backend = GameManager::Backend();
    if (backend.IsLoggedIn()) {
        EmptyContent();
        // Must be set before Setup, which reads it to choose both the list and the overlay.
        _isShowingServerItems = true;
        Setup({});
        return;
    }
    // Keeps further taps out while the login runs; the answer lifts it again on success and on
    // failure.
    QuorlinLogic::InputBlocker::Block();
    // The login may answer after the panel is gone, so the callback holds a ref and checks it
    // instead of using `this`.
    Platform::Ref<InventoryBehaviour> self(this);
    backend.LogIn([self](bool success) {
        // Comes before every early return below, as a path that skipped it would leave the input
        // blocked.
        QuorlinLogic::InputBlocker::Unblock();
        InventoryBehaviour* panel = self.Get();
        if (!success) {
            QuorlinLogic::AlertManager::Show("WE_CANT_CONNECT_TO_SERVER_NOT_LOGGED_IN");
            return;
        }
        if (!panel)
            return;
        panel->EmptyContent();
        panel->_isShowingServerItems = true;
        panel->Setup({});
    });
}

void InventoryBehaviour::OnClickGoToItems()
{
    if (!_isShowingServerItems)
        return;
    EmptyContent();
    _isShowingServerItems = false;
    Setup({});
}

void InventoryBehaviour::Show()
{
    // Clearing first keeps a second Show without a Hide from subscribing twice and redrawing twice
    // per change.
    _inventorySubscription.Reset();
    if (_refreshOnInventoryStateChanged)
        _inventorySubscription.Add(GameManager::EventManager().InventoryStateChanged, [this] { Refresh(); });
    // Each opening starts on the local list, whichever tab was left open.
    _isShowingServerItems = false;
    SlideAbleObject::Show();
}

void InventoryBehaviour::Hide()
{
    // Dropped before the slide-out starts, so an inventory change during the animation doesn't
    // redraw a closing panel.
    _inventorySubscription.Reset();
    SlideAbleObject::Hide();
}

void InventoryBehaviour::OnHideAnimationFinished()
{
    SlideAbleObject::OnHideAnimationFinished();
    // The icons stay visible while the panel slides out and are hidden only when it is off the
    // screen.
    EmptyContent();
}

// ---- TrophiesPanelBehaviour

void TrophiesPanelBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // The base step fills the same grid with the inventory first. The SetupItemIcons call below
    // hides those icons and reuses them by position: after 30 items and 12 trophies, positions 0
    // to 11 show trophies and 12 to 29 stay hidden.
    InventoryBehaviour::Setup(parameter);
    const Items trophies = GameManager::Items().GetTrophies();
    Settings* settings = GameMaster::Settings();
    std::set<int>* seen = settings ? &settings->SeenTrophies() : nullptr;
    Platform::Ref<TrophiesPanelBehaviour> self(this);
    SetupItemIcons(
        &trophies,
        [](const std::shared_ptr<QuorlinLogic::Item>& item) {
            // A null item, one that went away after the grid was filled, takes the alert branch
            // too.
            if (item && item->IsTrophyUnlocked())
                ItemExtensions::ShowPopup(item, true);
            else
                QuorlinLogic::AlertManager::Show("TROPHY_NOT_UNLOCKED_ALERT");
        },
        seen,
        [self](ItemIcon* icon, const std::shared_ptr<QuorlinLogic::Item>& item) {
            if (TrophiesPanelBehaviour* panel = self.Get())
                panel->SetupItemIcon(icon, item);
        });
    if (settings)
        settings->SetSeenTrophies(settings->SeenTrophies());
    if (BadgeBehaviour* badge = _badge.Get(); badge && badge->GetSceneObject()->ActiveSelf())
        badge->RefreshManually();
}

void TrophiesPanelBehaviour::SetupItemIcon(ItemIcon* icon, const std::shared_ptr<QuorlinLogic::Item>& item)
{
    if (!icon) {
        Error("icon is null in setup item icon callback");
        return;
    }
    if (!item) {
        Error("item is null in setup item icon calllback");
        return;
    }
    // The icon may have shown another trophy before, so the colour is set in both cases; setting
    // only the locked one would leave an old tint on an unlocked trophy.
    icon->SetIconColor(item->IsTrophyUnlocked() ? _unlockedColor : _lockedColor);
}

// ---- InventoryBadgeBehaviour

BadgeBehaviour::DelegateValues InventoryBadgeBehaviour::GetDelegates()
{
    return {[] { return BadgeActions::NotSeenItems(); }, nullptr, nullptr};
}

void InventoryBadgeBehaviour::ListenEvents()
{
    // Only marks the badge as out of date; the panel's Setup calls RefreshManually when it wants
    // the number renewed at once.
    Subscriptions().Add(GameManager::EventManager().InventoryStateChanged, [this] { MarkDirty(); });
}

BadgeBehaviour* AttachInventoryBadge(Platform::SceneObject& button)
{
    const float size = 64.0f;
    // Placed a quarter of its size in from the button's upper-right corner: 64 * 0.25 = 16 units
    // left and 16 down.
    Platform::SceneObject* object
        = Kit::Anchored("Badge", button, {1.0f, 1.0f}, {-size * 0.25f, -size * 0.25f}, {size, size});
    const bool wasActive = object->ActiveSelf();
    // The object is off while the component is added and wired, so it is not enabled before Group,
    // Count and CountText are set. The earlier state comes back at the end.
    object->SetActive(false);
    auto* badge = object->AddComponent<InventoryBadgeBehaviour>();
    badge->Group = object->AddComponent<Platform::CanvasGroup>();
    Platform::SceneObject* count = Kit::Stretched("Count", *object);
    badge->Count = count->AddComponent<Platform::CanvasGroup>();
    Kit::Picture(*count, Theme::ButtonSprite, Theme::Negative);
    // A copy, so the colour and weight set here don't change the shared caption style.
    Kit::LabelStyle number = Kit::Caption;
    number.Color = Theme::Text;
    number.Bold = true;
    badge->CountText = Kit::Label(*Kit::Stretched("Number", *count, Theme::Step), number);
    object->SetActive(wasActive);
    return badge;
}

// ---- The builders

PopableObject* MakeInventoryPanel(Platform::RectTransform& parent)
{
    const SlidePanelTree<InventoryBehaviour> parts
        = BuildSlidePanel<InventoryBehaviour>("Inventory", parent, "INVENTORY", PANEL_HEIGHT);
    InventoryBehaviour* panel = parts.Behaviour;
    panel->ToShowAndHide = PopAbleType::Inventory;
    Platform::SceneObject* tabs = Kit::TopBand("Tabs", *parts.Body, Theme::ButtonHeight, 0.0f, 0.0f);
    // The tabs are 400 wide and their positions 432 apart (-216 to 216), which leaves a gap of 32.
    Platform::SceneObject* items = BuildTab("Items", *tabs, -216.0f, "ITEMS", panel->_inactiveItemsButtonOvelray);
    Platform::SceneObject* server
        = BuildTab("Server", *tabs, 216.0f, "SERVER_ITEMS", panel->_inactiveServerItemsButtonOvelray);
    // The listeners hold a ref, so a click after the panel is destroyed does nothing.
    Platform::Ref<InventoryBehaviour> self = panel;
    items->GetComponent<Platform::Button>()->AddListener([self] {
        if (InventoryBehaviour* p = self.Get())
            p->OnClickGoToItems();
    });
    server->GetComponent<Platform::Button>()->AddListener([self] {
        if (InventoryBehaviour* p = self.Get())
            p->OnClickGoToServerItems();
    });
    panel->_badge = AttachInventoryBadge(*items);
    BuildGrid(*panel, *parts.Body, Theme::ButtonHeight + Theme::RowGap, "INVENTORY_EMPTY");
    return panel;
}

PopableObject* MakeTrophiesPanel(Platform::RectTransform& parent)
{
    const SlidePanelTree<TrophiesPanelBehaviour> parts
        = BuildSlidePanel<TrophiesPanelBehaviour>("Trophies", parent, "TROPHIES", PANEL_HEIGHT);
    TrophiesPanelBehaviour* panel = parts.Behaviour;
    panel->ToShowAndHide = PopAbleType::Trophies;
    // Replace the defaults from the class with the theme's colours; SetupItemIcon reads them at
    // every redraw.
    panel->_unlockedColor = Theme::Untinted;
    panel->_lockedColor = Theme::Disabled;
    BuildGrid(*panel, *parts.Body, 0.0f, "TROPHIES_EMPTY");
    return panel;
}

} // namespace Velmora
