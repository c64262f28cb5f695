#pragma once
// The screens of the logic's in-game shops: a shop as a grid of slots (GameShopBehaviour) and the
// bot shop as a fixed row of slots that ask first (AutobotShopBehaviour). The shops' rules (what a
// slot costs, whether it is sold out, what a purchase grants) are the logic's; these views show
// them and call the slot's purchase only once it is paid:
//
//   price in items or currencies   GameShopSlot::Buy (the logic checks and spends the price)
//   store product                  GameShopSlot::BuyForMoney (the store, then the grant)
//   rewarded video                 GameShopSlot::BuyForVideo (input blocked until the answer)
//   video ticket (bot shop)        GameShopSlot::BuyForTicket (ticket spent and slot granted at once)
//
// A sold-out slot is never sold: its button is disabled, whatever it costs, and a tap calls
// nothing. A store-product button is enabled only while the store knows the product and sells
// it, and not while its own purchase runs. A video watched for a slot that went off sale meanwhile
// grants nothing and leaves the logic's error line.
//
//   Slot[n]     Reward (the item sold), Currency (the price icon), Cost, Buy (Label), Sold
//   Timer       the refresh countdown ("GAME_SHOP_RELOAD_STOCK"), Refresh (the gem refresh)
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "logic/shops/GameShopType.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tasks/Task.hpp"
#include "platform/tasks/TaskHandle.hpp"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class GameShop;
class GameShopSlot;
class Item;
} // namespace QuorlinLogic

namespace Velmora {

class ItemIcon;
class RewardBehaviour;

// The video ticket item (remote "video_ticket_item_id") that pays a video slot of the bot shop,
// looked up once per process; none without such an item.
std::shared_ptr<QuorlinLogic::Item> ShopVideoTicket();
// One ticket or more is owned.
bool HoldsShopVideoTicket();

class GameShopSlotBehaviour : public Platform::Component {
public:
    static constexpr const char* ITEM_ICON_REQUIREMENT_MET_FORMAT = "<color=green>{0}</color>/{1}";
    static constexpr const char* ITEM_ICON_REQUIREMENT_NOT_MET_FORMAT = "<color=red>{0}</color>/{1}";

    // Template settings.
    Platform::Ref<Platform::Button> _button;
    Platform::Ref<RewardBehaviour> _reward;
    Platform::Ref<Platform::SceneObject> _currencyParent;
    Platform::Ref<Platform::Text> _costLabel;
    Platform::Ref<Platform::SceneObject> _isSold;

    void Setup(std::shared_ptr<QuorlinLogic::GameShopSlot> slot);
    void OnClickBuy();
    const std::shared_ptr<QuorlinLogic::GameShopSlot>& Slot() const { return _shopSlot; }
    // A store purchase or a video of this slot waits for its answer.
    bool IsPurchasing() const { return _purchasing; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetupButton();
    void SetupPrice();
    void SetupCostText();
    void Finished();

    std::shared_ptr<QuorlinLogic::GameShopSlot> _shopSlot;
    Platform::Ref<ItemIcon> _icon;
    bool _purchasing = false;
    Platform::Subscriptions _subscriptions;
};

class GameShopBehaviour : public Platform::Component {
public:
    using SlotBuilder = std::function<GameShopSlotBehaviour*(Platform::SceneObject& parent, int index)>;

    // Template settings.
    QuorlinLogic::GameShopType _shopType = QuorlinLogic::GameShopType::Unknown;
    Platform::Ref<Platform::Text> _timer;
    Platform::Ref<Platform::SceneObject> _timerGo;
    Platform::Ref<Platform::SceneObject> _gameShopSlotsParent;
    SlotBuilder _slotTemplate;
    Platform::Ref<Platform::Button> _buttonRefresh;

    // Takes the logic's shop of the type (none hides this shop) and fills the slots anew, one a
    // frame, stopping a filling that still runs.
    void Setup();
    void OnClickRefreshStock();
    QuorlinLogic::GameShop* Shop() const { return _shop; }
    GameShopSlotBehaviour* SlotAt(int index) const;
    bool IsFilling() const { return _shopsSetupTask.IsRunning(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Platform::Task FillSlots();
    GameShopSlotBehaviour* GetSlot(int index);

    QuorlinLogic::GameShop* _shop = nullptr;
    std::map<int, Platform::Ref<GameShopSlotBehaviour>> _spawnedSlots;
    Platform::TaskHandle _shopsSetupTask;
    int _lastSecondsLeft = -1;
    Platform::Subscriptions _subscriptions;
};

class AutobotShopSlotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Text> _autobotShopSlotLabel;
    Platform::Ref<Platform::SceneObject> _isSold;
    Platform::Ref<RewardBehaviour> _reward;
    Platform::Ref<Platform::SceneObject> _byVideoTicket;
    Platform::Ref<Platform::Button> _button;

    // Shows the slot of the shop; none clears it (nothing to sell, shown sold out).
    void Setup(std::shared_ptr<QuorlinLogic::GameShopSlot> slot);
    void OnClickBuy();
    // The purchase after the confirmation.
    void Purchase();
    const std::shared_ptr<QuorlinLogic::GameShopSlot>& Slot() const { return _shopSlot; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<QuorlinLogic::GameShopSlot> _shopSlot;
    bool _purchasing = false;
    Platform::Subscriptions _subscriptions;
};

class AutobotShopBehaviour : public Platform::Component {
public:
    // Template settings.
    QuorlinLogic::GameShopType _shopType = QuorlinLogic::GameShopType::AutoBot;
    Platform::Ref<Platform::Text> _timer;
    Platform::Ref<Platform::SceneObject> _timerGo;
    std::vector<Platform::Ref<AutobotShopSlotBehaviour>> _slots;

    // Lays the shop's active slots over the row; every slot behaviour beyond them is hidden and
    // cleared, so none keeps showing (or selling) a slot of an earlier stock.
    void SetupShop();
    QuorlinLogic::GameShop* Shop() const { return _shop; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    QuorlinLogic::GameShop* _shop = nullptr;
    int _lastSecondsLeft = -1;
    Platform::Subscriptions _subscriptions;
};

// The refresh countdown of a shop ("GAME_SHOP_RELOAD_STOCK" with the clock), written when the
// whole seconds change; the frame hidden for a shop without a timer.
void ShowShopTimer(QuorlinLogic::GameShop* shop, const Platform::Ref<Platform::SceneObject>& frame,
    const Platform::Ref<Platform::Text>& label, int& lastSecondsLeft);

} // namespace Velmora
