#pragma once
// The real-money side of the shop and the screen that frames every shop.
//
// LimitedOffersPanelBehaviour (kind LimitedOffers): the featured store products and the piggy
// bank, with the way on to the full shop. ShopScreenBehaviour (kind Shop) derives from it and adds
// three tabs: InAppPayments (the gem packs, the piggy bank and the VIP contract), Basic (the game
// shops and the bot shop) and Avatars. A tab change fades the panels over 0.25 s; the first
// set-up of an opening switches without a fade. The tab survives closing and reopening; a caller
// may ask for one tab for the next opening (TabToOpenOn), which is then forgotten.
//
// Every purchase goes through the logic: a store product through ShopProduct::Buy (the logic
// grants the goods inside the store's confirmation), the piggy bank through
// Player::BreakPiggyBank, the VIP contract through Shop::BuyVipPackage, which registers the
// contract with the backend only from a store-confirmed purchase with its transaction id. A slot
// whose purchase succeeded closes its own popup (Shop or LimitedOffers), never another one on top.
//
//   Shop           Dim, Window: Title, Close, Tabs (Gems, Basic, Avatars),
//                  Panels/InAppPayments/Content: PiggyBank (Amount, Buy), Featured/Product[n],
//                    Product[n] (Rewards, Bonus, Timer, Buy), Vip (Price, Daily, Discount, Buy)
//                  Panels/Basic/Content: BasicShop, GemsShop, Tickets, AutoBot (Slot[n], Timer, Refresh)
//                  Panels/Avatars/Content: Avatars (Slot[n])
//   LimitedOffers  Dim, Window: Title, Close, Content: PiggyBank, Featured/Product[n], More
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "client/shell/PopAbleType.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/store/StoreTypes.hpp"

namespace Harrowby {
class TweenCanvasGroup;
}

namespace Platform {
class Button;
class CanvasGroup;
class ScrollRect;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class ShopProduct;
}

namespace Velmora {

class AutobotShopBehaviour;
class GameShopBehaviour;
class RewardBehaviour;

class ShopProductSlotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<RewardBehaviour> _paidProducts;
    Platform::Ref<RewardBehaviour> _freeProducts;
    Platform::Ref<Platform::Text> _timeLeft;
    Platform::Ref<Platform::Text> _title;
    // The popup the slot sits in: closed after a successful purchase.
    PopAbleType _popup = PopAbleType::Shop;

    // Shows the product (none: the empty state). The same product again changes nothing.
    void Setup(std::shared_ptr<QuorlinLogic::ShopProduct> product, bool dontLoadImage);
    void OnClickBuyButton();
    const std::shared_ptr<QuorlinLogic::ShopProduct>& Product() const { return _currentShopProduct; }

protected:
    void Update() override;

private:
    void SetupButton();

    std::shared_ptr<QuorlinLogic::ShopProduct> _currentShopProduct;
    std::optional<Platform::StoreProduct> _storeProduct;
    int _lastSeconds = -1;
    bool _purchasing = false;
};

struct ShopProductSlotSetting {
    int FixedProductId = -1;
    bool IsFeatured = false;
    int SlotNumber = 0;
    bool DoNotLoadImage = true;
    Platform::Ref<ShopProductSlotBehaviour> Behaviour;

    void Setup() const;
    std::string ToString() const;
};

class PiggyBankSlotBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<Platform::Text> _amountOfGems;

    void Setup();
    void OnClickBuyButton();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::shared_ptr<QuorlinLogic::ShopProduct> _product;
    std::optional<Platform::StoreProduct> _storeProduct;
    Platform::Subscriptions _subscriptions;
};

class VipShopBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _discountObject;
    Platform::Ref<Platform::Text> _normalPrice;
    Platform::Ref<Platform::Text> _discountTimer;
    Platform::Ref<Platform::Button> _buttonToBuy;
    Platform::Ref<RewardBehaviour> _rewardBeh;

    void SetupButton();
    void OnClick();
    bool IsProcessing() const { return _isProcessing; }

protected:
    void OnEnable() override;
    void Update() override;

private:
    int _lastSeconds = 2147483647;
    bool _isProcessing = false;
};

class LimitedOffersPanelBehaviour : public PopableObject {
public:
    // Template settings.
    std::vector<ShopProductSlotSetting> _shopSlots;
    Platform::Ref<PiggyBankSlotBehaviour> _piggyBankSlot;
    Platform::Ref<Platform::SceneObject> _limitedOffers;
    Platform::Ref<Platform::ScrollRect> _scroll;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    // Closes this panel and opens the full shop.
    void ShowMore();
};

class ShopScreenBehaviour : public LimitedOffersPanelBehaviour {
public:
    enum class Tab : std::int32_t { InAppPayments = 1, Basic = 2, Avatars = 3 };
    static constexpr float TAB_FADE_TIME = 0.25f;

    static std::optional<Tab> TabToOpenOn;

    // What the shop's set-up runs: the requested tab (which is then forgotten), else `current`.
    static Tab TakeTabToOpenOn(Tab current);
    // Asks for the tab and opens the shop (the top bar's and the heaven's way in).
    static void OpenOn(Tab tab);

    // Template settings.
    Kit::TabRow _tabMenu;
    std::vector<Platform::Ref<GameShopBehaviour>> _shops;
    std::vector<Platform::Ref<Platform::CanvasGroup>> _tabs;
    Platform::Ref<AutobotShopBehaviour> _autobotShop;
    Platform::Ref<Platform::SceneObject> _vipShop;

    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickExitButton() override;
    void RefreshVipShop();
    // The tab button's press.
    void OnTabChanged(Tab tab);
    Tab CurrentTab() const { return _currentTab; }
    // The fade of a tab's panel still runs.
    bool IsFading(Tab tab) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void SetCorrectTab(bool instant);
    void ShowPanel(int index, bool shown, bool instant);

    Tab _currentTab = Tab::InAppPayments;
    std::map<int, std::shared_ptr<Harrowby::TweenCanvasGroup>> _tweens;
    Platform::Subscriptions _lifetime;
};

} // namespace Velmora
