#pragma once
// What the player owns: the inventory panel and the trophies panel, and the inventory badge.
//
// InventoryBehaviour (kind Inventory) slides up a grid of the player's items, or of the items the
// server keeps for the logged-in user, switched by two buttons (the server list logs in first;
// when that fails the local list stays). Every item it shows is marked seen ("inventory_seen_items")
// and saved at once, so the inventory badge drops to 0. TrophiesPanelBehaviour (kind Trophies)
// shows every trophy of the game, tinted by whether it is unlocked; a locked one alerts when tapped.
//
//   Inventory          the panel (SlideAbleObject): Window (Dim, Panel: Title, Close,
//                      Tabs/Items (Overlay, Badge), Tabs/Server (Overlay), Body/Area/Grid/Content/Item[n],
//                      Body/Area/Empty)
//   Trophies           the same, with the trophies in the grid and no tabs
//
// The bottom menu opens the panel with InventoryBehaviour::ShowHideInventory().
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "client/ui/kit/Badges.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Color.hpp"

namespace QuorlinLogic {
class Item;
}

namespace Velmora {

class ItemIcon;

class InventoryBehaviour : public SlideAbleObject {
public:
    using Items = std::vector<std::shared_ptr<QuorlinLogic::Item>>;
    using ItemAction = std::function<void(const std::shared_ptr<QuorlinLogic::Item>&)>;
    using IconCallback = std::function<void(ItemIcon*, const std::shared_ptr<QuorlinLogic::Item>&)>;

    // Template settings.
    Platform::Ref<Platform::RectTransform> _gridForItemIcons;
    Platform::Ref<BadgeBehaviour> _badge;
    bool _refreshOnInventoryStateChanged = true;
    Platform::Ref<Platform::SceneObject> _inactiveServerItemsButtonOvelray;
    Platform::Ref<Platform::SceneObject> _inactiveItemsButtonOvelray;
    // The line shown while the grid is empty (optional).
    Platform::Ref<Platform::SceneObject> _empty;

    // Opens the inventory panel, or closes it when it is open: the bottom menu's button.
    static void ShowHideInventory();

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void Refresh();
    void Show() override;
    void Hide() override;
    void OnHideAnimationFinished() override;
    void OnClickGoToServerItems();
    void OnClickGoToItems();
    void SetupButtonsOverlays();
    // Once, when the start-up made the panel: the slide panel's own step, then the creation hook.
    void OnSpawned() override;
    bool IsShowingServerItems() const { return _isShowingServerItems; }
    // The icon at a grid position made so far, or none.
    ItemIcon* IconAt(int position) const;
    int ShownIcons() const;

protected:
    // When the panel is created (empty here).
    virtual void OnCreated() { }
    void SetupItemIcons(
        const Items* items, const ItemAction& itemAction, std::set<int>* seenItems, const IconCallback& iconCallback);
    void EmptyContent();

private:
    std::map<int, Platform::Ref<ItemIcon>> _icons;
    bool _isShowingServerItems = false;
    Platform::Subscriptions _inventorySubscription;
};

class TrophiesPanelBehaviour : public InventoryBehaviour {
public:
    Platform::Color _unlockedColor{1.0f, 1.0f, 1.0f, 1.0f};
    Platform::Color _lockedColor{0.3f, 0.32f, 0.45f, 1.0f};

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void SetupItemIcon(ItemIcon* icon, const std::shared_ptr<QuorlinLogic::Item>& item);
};

class InventoryBadgeBehaviour : public BadgeBehaviour {
protected:
    DelegateValues GetDelegates() override;
    void ListenEvents() override;
};

// The inventory badge at the upper-right corner of a button (the standard red circle with its
// number, "Badge/Count/Number"); it shows once the button is active.
BadgeBehaviour* AttachInventoryBadge(Platform::SceneObject& button);

} // namespace Velmora
