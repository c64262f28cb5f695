/*
 * Shows the logic's shops and turns taps on their slots into purchases. A shop view fetches its
 * shop by type and hands each active slot to a slot view, whose Setup redraws the button, the
 * reward and the price from the slot's present state. Slot views redraw on inventory and purchase
 * events, shop views on a stock refresh; these subscriptions last from OnEnable to OnDisable. A
 * store payment or a video may answer later, so _purchasing stops a second tap until then, and the
 * callbacks hold a Ref to the view, which may be gone by the time the answer comes.
 */
#include "client/ui/shop/GameShopBehaviour.hpp"

#include <cstdint>
#include <string>
#include <utility>

#include "client/services/RemoteConfig.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/PopAbleType.hpp"
#include "client/shell/Resources.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/items/ItemExtensions.hpp"
#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/core/IConfigManager.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Items.hpp"
#include "logic/shops/GameShops.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using QuorlinLogic::GameShopSlot;
using namespace ScreenParts;

namespace {

// Each tag is replaced once, at its first place, and a format without the tag stays as it is:
// "{0}/{1}" with "3" and "10" gives "3/10". {0} is filled first, so the first value must not
// itself contain "{1}".
std::string FillFormat(std::string format, const std::string& first, const std::string& second)
{
    for (const auto& [tag, value] : {std::pair<std::string, std::string>{"{0}", first}, {"{1}", second}})
        if (const std::size_t at = format.find(tag); at != std::string::npos)
            format.replace(at, tag.size(), value);
    return format;
}

// The button's label written by hand (the price texts are the store's, not keys).
void SetButtonLabel(const Platform::Ref<Platform::Button>& button, const std::string& text)
{
    // Compared first, so a redraw that changes nothing does not set the label again.
    if (Platform::Text* label = ButtonLabel(button))
        if (label->GetText() != text)
            label->SetText(text);
}

// The store's price text of a store-product slot, else "BUTTON_NOT_AVAILABLE" (with the warning
// when the store does not know the product).
std::string StoreSlotLabel(const GameShopSlot& slot, bool& known)
{
    // The callers enable their button by known, so the fallback text and a disabled button go
    // together. The store is asked anew on each call, so a product it learns of later gets its
    // price at the next redraw.
    std::optional<Platform::StoreProduct> product = StoreFront::Product(slot.ProductId());
    known = product.has_value();
    if (!product) {
        QuorlinLogic::LogicLog::Warning("Shop product is null but shop slot is for money");
        return Harrowby::LanguageDictionary::Get("BUTTON_NOT_AVAILABLE");
    }
    return product->LocalizedPriceString;
}

} // namespace

// While there is no player the result is none and nothing is remembered, so an early call does not
// settle the answer. The first call with a player does: lookedUp is set before the lookup, so a
// missing config, an id out of range or an unknown template leaves the ticket empty for the rest
// of the process.
std::shared_ptr<QuorlinLogic::Item> ShopVideoTicket()
{
    static std::shared_ptr<QuorlinLogic::Item> ticket;
    static bool lookedUp = false;
    if (!lookedUp && GameManager::Player()) {
        lookedUp = true;
        Harrowby::IConfigManager* config = GameManager::ConfigManager();
        const std::int64_t id = config ? config->GetLongValue(RemoteConfig::VIDEO_TICKET_ID) : 0;
        // The config value has 64 bits but the template lookup takes an int. The upper bound keeps
        // the cast below from changing the number: 2147483647 still passes, 2147483648 is refused.
        // Zero, which also stands for a missing config, means no ticket.
        if (id > 0 && id <= 2147483647)
            if (std::shared_ptr<QuorlinLogic::ItemModel> model
                = GameManager::Items().TryGetTemplateById(static_cast<int>(id)))
                ticket = std::make_shared<QuorlinLogic::Item>(model, 1.0);
    }
    return ticket;
}

bool HoldsShopVideoTicket()
{
    std::shared_ptr<QuorlinLogic::Item> ticket = ShopVideoTicket();
    // Amounts are doubles, so a fraction such as 0.5 does not count as a ticket.
    return ticket && ticket->GetOwnedAmount() >= 1.0;
}

// Both shop views call this from Update. lastSecondsLeft belongs to the caller, so each view
// tracks what its own label shows; it starts at -1 there, so a first reading of 0 or more is
// written. While the value stays at, say, 42, a frame ends before the dictionary lookup and the
// formatting.
void ShowShopTimer(QuorlinLogic::GameShop* shop, const Platform::Ref<Platform::SceneObject>& frame,
    const Platform::Ref<Platform::Text>& label, int& lastSecondsLeft)
{
    if (!shop || !shop->IsWithTimer()) {
        Kit::ShowObject(frame, false);
        return;
    }
    Kit::ShowObject(frame, true);
    const int seconds = shop->SecondsLeftToRefresh();
    if (seconds == lastSecondsLeft)
        return;
    lastSecondsLeft = seconds;
    SetText(label,
        Harrowby::LanguageDictionary::Get("GAME_SHOP_RELOAD_STOCK",
            {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::TimeWithSymbols(seconds)}));
}

// ---- GameShopSlotBehaviour

void GameShopSlotBehaviour::OnEnable()
{
    // Dropped first, so that enabling twice cannot leave two handlers on one event.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // An inventory change can alter the owned amount in the cost line, so that text alone is
    // redrawn. A purchase can sell the slot out, which touches the button, the price and the sold
    // mark too, so it runs the whole Setup.
    _subscriptions.Add(events.InventoryStateChanged, [this] { SetupCostText(); });
    _subscriptions.Add(events.OnGameShopSlotBought, [this] { Setup(_shopSlot); });
}

void GameShopSlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// The slot comes by value, so a call with _shopSlot itself works on a copy and moving it back into
// the member loses nothing. Null is accepted: the button is disabled, the price hidden and the
// cost reads "UNKNOWN".
void GameShopSlotBehaviour::Setup(std::shared_ptr<GameShopSlot> slot)
{
    _shopSlot = std::move(slot);
    SetupButton();
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupItem(_shopSlot ? _shopSlot->ToBuy() : nullptr, true);
    SetActive(_isSold, _shopSlot && _shopSlot->IsSoldout());
    SetupPrice();
    SetupCostText();
}

// Decides label and enabled state together, by the way the slot is paid. It reads _purchasing, so
// callers change that flag before they call. The video label tells whether a video was ready at
// this call and does not follow later changes until the next redraw.
void GameShopSlotBehaviour::SetupButton()
{
    const GameShopSlot* slot = _shopSlot.get();
    std::string label;
    bool enabled = false;
    if (!slot) {
        label = Harrowby::LanguageDictionary::Get("BUTTON_NOT_AVAILABLE");
    } else if (slot->IsForMoney()) {
        bool known = false;
        label = StoreSlotLabel(*slot, known);
        // Never a store purchase for a slot the logic would refuse: sold out, unknown to the
        // store, or already being bought.
        enabled = known && !slot->IsSoldout() && !_purchasing;
        // Sold out replaces the price text, but the store has been asked by then, so the warning
        // for an unknown product is logged for a sold-out slot too.
        if (slot->IsSoldout())
            label = Harrowby::LanguageDictionary::Get("SOLDOUT");
    } else if (slot->IsForVideo()) {
        label = IconStringGetter::GetIcon(TextIcon::Video) + " "
            + Harrowby::LanguageDictionary::Get(
                QuorlinLogic::RewardedVideo::IsRewardedVideoReady() ? "BUTTON_WATCH_AD" : "BUTTON_NO_AD_AVAILABLE");
        enabled = !slot->IsSoldout() && !_purchasing;
    } else {
        label = Harrowby::LanguageDictionary::Get(slot->IsSoldout() ? "BUTTON_NOT_AVAILABLE" : "BUY");
        enabled = !slot->IsSoldout();
    }
    SetButtonEnabled(_button, enabled);
    SetButtonLabel(_button, label);
}

void GameShopSlotBehaviour::SetupPrice()
{
    const GameShopSlot* slot = _shopSlot.get();
    // The price icon belongs to item and currency prices: a store slot carries its price on the
    // button, and a video has no amount to show.
    const bool shown = slot && !slot->IsForMoney() && !slot->IsForVideo() && !slot->IsSoldout();
    SetActive(_currencyParent, shown);
    if (!shown)
        return;
    // The icon is built for the first slot that needs it and then reused through _icon. If its
    // object has been destroyed the Ref is empty and a new one is made here.
    if (!_icon.Get())
        if (Platform::SceneObject* parent = _currencyParent.Get())
            if (auto* rect = parent->GetComponent<Platform::RectTransform>())
                if (Platform::SceneObject* icon = Resources::CreateIcon(*rect, true)) {
                    if (auto* iconRect = icon->GetComponent<Platform::RectTransform>()) {
                        iconRect->SetSizeDelta({40.0f, 40.0f});
                        iconRect->SetAnchoredPosition({0.0f, 0.0f});
                    }
                    _icon = icon->GetComponent<ItemIcon>();
                }
    if (ItemIcon* icon = _icon.Get())
        icon->SetItem(slot->Price(), {}, false, false);
}

void GameShopSlotBehaviour::SetupCostText()
{
    const GameShopSlot* slot = _shopSlot.get();
    if (!slot) {
        SetText(_costLabel, "UNKNOWN");
        return;
    }
    if (slot->IsSoldout()) {
        SetText(_costLabel, Harrowby::LanguageDictionary::Get("SOLDOUT"));
        return;
    }
    if (slot->IsForVideo() || slot->IsForMoney()) {
        SetText(_costLabel, {});
        return;
    }
    const std::shared_ptr<QuorlinLogic::Item>& price = slot->Price();
    // With 3 owned and a price of 10 the line shows 3/10 with the 3 in red; with 12 owned it shows
    // 12/10 with the 12 in green. A missing price counts as not enough and shows zero for both
    // numbers.
    const bool enough = price && price->IsEnough(false);
    const double owned = price ? ItemExtensions::OwnedAmount(price) : 0.0;
    const double amount = price ? price->Amount() : 0.0;
    SetText(_costLabel,
        FillFormat(enough ? ITEM_ICON_REQUIREMENT_MET_FORMAT : ITEM_ICON_REQUIREMENT_NOT_MET_FORMAT,
            QuorlinLogic::StringFormat::FormatCurrency(owned), QuorlinLogic::StringFormat::FormatCurrency(amount)));
}

// Redraws the slot held now, which may differ from the one paid for if the shop was refilled
// meanwhile. The flag is cleared first because SetupButton reads it.
void GameShopSlotBehaviour::Finished()
{
    _purchasing = false;
    Setup(_shopSlot);
}

void GameShopSlotBehaviour::OnClickBuy()
{
    std::shared_ptr<GameShopSlot> slot = _shopSlot;
    // A sold-out slot is never sold, whichever way it is paid; nor one already being bought.
    if (!slot || slot->IsSoldout() || _purchasing)
        return;
    Platform::Ref<GameShopSlotBehaviour> self(this);
    if (slot->IsForMoney()) {
        // Checked before the flag is raised, so this early return cannot leave the button locked.
        if (!StoreFront::Product(slot->ProductId()))
            return;
        // Flag and button change before the purchase starts, so even an answer given inside the
        // call finds them set and Finished draws last.
        _purchasing = true;
        SetupButton();
        // The logic grants inside a confirmed purchase; a false answer is a refused, failed or
        // cancelled payment, which takes nothing.
        slot->BuyForMoney([self](bool) {
            if (GameShopSlotBehaviour* behaviour = self.Get())
                behaviour->Finished();
        });
        return;
    }
    if (slot->IsForVideo()) {
        _purchasing = true;
        SetupButton();
        // Each Block needs its Unblock. The callback unblocks before it looks for the view, so
        // input comes back even if the view was destroyed during the video.
        QuorlinLogic::InputBlocker::Block();
        slot->BuyForVideo([self](bool) {
            QuorlinLogic::InputBlocker::Unblock();
            if (GameShopSlotBehaviour* behaviour = self.Get())
                behaviour->Finished();
        });
        return;
    }
    // An item price is settled within the call, so neither flag nor callback is needed. The tests
    // run left to right: a missing or unaffordable price stops before Buy.
    if (slot->Price() && slot->Price()->IsEnough(true) && slot->Buy())
        Setup(slot);
}

// ---- GameShopBehaviour

void GameShopBehaviour::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGameShopRefreshed, [this] { Setup(); });
}

void GameShopBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void GameShopBehaviour::Setup()
{
    _shop = GameManager::Shops().GetShopOfType(_shopType);
    if (!_shop) {
        QuorlinLogic::LogicLog::Error("Didn't found shop by type: " + std::to_string(static_cast<int>(_shopType)));
        GetSceneObject()->SetActive(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    // A filling still under way would go on writing slots of the earlier stock into the same slot
    // views, so it ends before the new one starts.
    _shopsSetupTask.Stop();
    if (Platform::Button* refresh = _buttonRefresh.Get()) {
        SetButtonEnabled(_buttonRefresh, _shop->IsWithTimer() && _shop->IsAbleToBeRefreshedByGems());
        SetButtonLabel(_buttonRefresh,
            IconStringGetter::GetIcon(TextIcon::Premium) + " " + std::to_string(_shop->GetGemsRefreshPrice()) + "  "
                + Harrowby::LanguageDictionary::Get("GAME_SHOP_REFRESH_STOCK"));
        refresh->GetSceneObject()->SetActive(_shop->IsWithTimer() && _shop->IsAbleToBeRefreshedByGems());
    }
    _shopsSetupTask = StartTask(FillSlots());
}

// Keeps one slot view for each index and reuses it in later fillings. An entry whose object is
// gone yields null from its Ref and is replaced by a new view. Without a parent or a builder the
// result is null and FillSlots passes over that index.
GameShopSlotBehaviour* GameShopBehaviour::GetSlot(int index)
{
    if (auto found = _spawnedSlots.find(index); found != _spawnedSlots.end())
        if (GameShopSlotBehaviour* slot = found->second.Get())
            return slot;
    Platform::SceneObject* parent = _gameShopSlotsParent.Get();
    if (!parent || !_slotTemplate)
        return nullptr;
    GameShopSlotBehaviour* slot = _slotTemplate(*parent, index);
    _spawnedSlots[index] = slot;
    return slot;
}

// Unlike GetSlot this builds nothing: an index not filled yet gives null.
GameShopSlotBehaviour* GameShopBehaviour::SlotAt(int index) const
{
    auto found = _spawnedSlots.find(index);
    return found == _spawnedSlots.end() ? nullptr : found->second.Get();
}

// Hides the existing views before filling, so a shorter stock leaves none over: with six views and
// four new slots, indices 4 and 5 stay hidden.
Platform::Task GameShopBehaviour::FillSlots()
{
    for (auto& [index, slot] : _spawnedSlots)
        if (GameShopSlotBehaviour* s = slot.Get())
            s->GetSceneObject()->SetActive(false);
    if (!_shop)
        co_return;
    Platform::Ref<GameShopBehaviour> self(this);
    // A copy: a purchase or a refresh during the filling does not pull the list from under it.
    const std::vector<std::shared_ptr<GameShopSlot>> slots = _shop->ActiveSlots();
    for (int i = 0; i < static_cast<int>(slots.size()); ++i) {
        // The view may have been destroyed during the wait for the last frame, so it is fetched
        // again through the Ref and its members are reached through shop.
        GameShopBehaviour* shop = self.Get();
        if (!shop)
            co_return;
        // An empty entry keeps its index, so later slots do not move up, and it costs no frame.
        if (!slots[static_cast<std::size_t>(i)])
            continue;
        if (GameShopSlotBehaviour* slot = shop->GetSlot(i)) {
            slot->GetSceneObject()->SetActive(true);
            slot->Setup(slots[static_cast<std::size_t>(i)]);
        }
        co_await Platform::NextFrame();
    }
}

void GameShopBehaviour::OnClickRefreshStock()
{
    // Nothing is redrawn here; the view follows through OnGameShopRefreshed, which runs Setup.
    if (_shop && _shop->IsWithTimer())
        _shop->Refresh(true);
}

void GameShopBehaviour::Update()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (!popups || !popups->IsOpened(PopAbleType::Shop))
        return;
    ShowShopTimer(_shop, _timerGo, _timer, _lastSecondsLeft);
}

// ---- AutobotShopSlotBehaviour

void AutobotShopSlotBehaviour::OnEnable()
{
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // Both events need the whole Setup here, since the inventory also decides the ticket mark and
    // the icon of a video slot. A cleared view has nothing to redraw and is left alone.
    auto again = [this] {
        if (_shopSlot)
            Setup(_shopSlot);
    };
    _subscriptions.Add(events.InventoryStateChanged, again);
    _subscriptions.Add(events.OnGameShopSlotBought, again);
}

void AutobotShopSlotBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void AutobotShopSlotBehaviour::Setup(std::shared_ptr<GameShopSlot> slot)
{
    _shopSlot = std::move(slot);
    const GameShopSlot* s = _shopSlot.get();
    std::string label;
    bool known = false;
    if (s && s->IsForMoney())
        label = StoreSlotLabel(*s, known);
    else if (s && s->IsForVideo())
        label = IconStringGetter::GetIcon(HoldsShopVideoTicket() ? TextIcon::VideoTicket : TextIcon::Video);
    else if (s && s->Price())
        label = QuorlinLogic::StringFormat::FormatCurrency(s->Price()->Amount());
    SetText(_autobotShopSlotLabel, label);
    const bool soldOut = !s || s->IsSoldout();
    SetActive(_isSold, soldOut);
    if (RewardBehaviour* reward = _reward.Get())
        reward->SetupItem(s ? s->ToBuy() : nullptr, true);
    SetActive(_byVideoTicket, HoldsShopVideoTicket());
    // soldOut is also true for a null slot, so the test ends before s is read. known is set by
    // store slots alone, which is why the other kinds must not depend on it.
    SetButtonEnabled(_button, !soldOut && !_purchasing && (!s->IsForMoney() || known));
}

void AutobotShopSlotBehaviour::OnClickBuy()
{
    if (!_shopSlot || _shopSlot->IsSoldout() || _purchasing)
        return;
    // A store slot goes straight to Purchase; the other kinds ask first. The question can outlive
    // this view, hence the Ref in its callback.
    if (_shopSlot->IsForMoney()) {
        Purchase();
        return;
    }
    Platform::Ref<AutobotShopSlotBehaviour> self(this);
    QuorlinLogic::ConfirmPopup::SetupConfig(
        [self](bool yes) {
            if (AutobotShopSlotBehaviour* slot = self.Get(); slot && yes)
                slot->Purchase();
        },
        "B_AUTOBOTSHOP_CONFIRM");
}

void AutobotShopSlotBehaviour::Purchase()
{
    std::shared_ptr<GameShopSlot> slot = _shopSlot;
    // The answer of the question may come after the stock changed: sold out is never sold.
    if (!slot || slot->IsSoldout() || _purchasing)
        return;
    Platform::Ref<AutobotShopSlotBehaviour> self(this);
    // Holds the slot, so it stays alive until the answer, but redraws the slot the view has by
    // then, which may be another one.
    auto finished = [self, slot](bool) {
        if (AutobotShopSlotBehaviour* behaviour = self.Get()) {
            behaviour->_purchasing = false;
            behaviour->Setup(behaviour->_shopSlot);
        }
    };
    if (slot->IsForMoney()) {
        if (!StoreFront::Product(slot->ProductId()))
            return;
        _purchasing = true;
        slot->BuyForMoney(finished);
        // Drawn after the start, with _purchasing raised, so the button is disabled during the
        // wait; if the answer came inside the call the flag is down again and the button follows
        // the slot.
        Setup(slot);
        return;
    }
    if (slot->IsForVideo()) {
        // A ticket pays the slot at once, without a video; the ticket is spent only with the grant.
        if (HoldsShopVideoTicket()) {
            // No callback is involved, so _purchasing stays down and the view is redrawn at once.
            slot->BuyForTicket(ShopVideoTicket());
            Setup(slot);
            return;
        }
        _purchasing = true;
        slot->BuyForVideo(finished);
        Setup(slot);
        return;
    }
    if (slot->Price() && slot->Price()->IsEnough(true) && slot->Buy())
        Setup(slot);
}

// ---- AutobotShopBehaviour

void AutobotShopBehaviour::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnGameShopRefreshed, [this] { SetupShop(); });
}

void AutobotShopBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

void AutobotShopBehaviour::SetupShop()
{
    _shop = GameManager::Shops().GetShopOfType(_shopType);
    if (!_shop) {
        GetSceneObject()->SetActive(false);
        return;
    }
    GetSceneObject()->SetActive(true);
    const std::vector<std::shared_ptr<GameShopSlot>>& active = _shop->ActiveSlots();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        AutobotShopSlotBehaviour* slot = _slots[i].Get();
        if (!slot)
            continue;
        // The row has a fixed length: with five slot views and three active slots, views 0 to 2
        // are filled and 3 and 4 take the other branch, as does a view whose entry is null.
        if (i < active.size() && active[i]) {
            slot->GetSceneObject()->SetActive(true);
            slot->Setup(active[i]);
        } else {
            // Every surplus slot: hidden, and forgetting the slot it showed.
            slot->Setup(nullptr);
            slot->GetSceneObject()->SetActive(false);
        }
    }
}

void AutobotShopBehaviour::Update()
{
    ShowShopTimer(_shop, _timerGo, _timer, _lastSecondsLeft);
}

} // namespace Velmora
