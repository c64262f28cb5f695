/*
 * Fills the shop popup and the smaller limited-offers popup with products, prices and timers, runs
 * the purchases started there, and builds both screens' object trees in code. The builders put a
 * setting for each product or featured cell into the panel's slot list; opening the popup walks
 * that list, and the slots then look up their product in the logic and its price in the store. A
 * tap on a price button goes through the logic's shop or player, and the slot refreshes on the
 * answer or on an event. Callbacks hold a Ref to their screen part and check it, as the answer may
 * outlast the object.
 */
#include "client/ui/shop/ShopScreenBehaviour.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <utility>

#include "client/shell/ClientSettings.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/shop/GameShopBehaviour.hpp"
#include "client/ui/shop/RewardRows.hpp"
#include "engine/core/IAnalizer.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "engine/localisation/StringFormatter.hpp"
#include "engine/tweens/TweenKinds.hpp"
#include "engine/tweens/TweensExtension.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/Player.hpp"
#include "logic/core/Settings.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/items/BackendReward.hpp"
#include "logic/shops/GameShops.hpp"
#include "logic/shops/Shop.hpp"
#include "logic/shops/ShopProduct.hpp"
#include "logic/shops/VIPConfig.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

// Writes the label only when the text differs, since the setup steps run again and again with the
// same price. A button without a label is left alone.
void SetButtonLabel(const Platform::Ref<Platform::Button>& button, const std::string& text)
{
    if (Platform::Text* label = ButtonLabel(button))
        if (label->GetText() != text)
            label->SetText(text);
}

// Does nothing when there is no popup manager or the popup is closed already: a purchase may be
// answered after the player has left the screen.
void ClosePopup(PopAbleType kind)
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (popups && popups->IsOpened(kind))
        popups->Hide(kind, nullptr);
}

// Counts a missing popup manager as closed, so the per-frame updates that ask here simply stay
// idle.
bool IsOpen(PopAbleType kind)
{
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    return popups && popups->IsOpened(kind);
}

} // namespace

// ---- ShopProductSlotBehaviour

void ShopProductSlotBehaviour::Setup(std::shared_ptr<QuorlinLogic::ShopProduct> product, bool)
{
    // A product with the id already shown leaves the slot as it is: rows, title and button are not
    // rebuilt and a featured offer is not marked again. A null product never matches, so it goes
    // on and clears the slot.
    if (product && _currentShopProduct && product->Id == _currentShopProduct->Id)
        return;
    // Runs after the id check, so a featured offer is marked when it enters the slot and not on
    // each reopening with the same offer.
    if (product && product->IsFeatured)
        if (Velmora::Settings* settings = GameMaster::Settings())
            settings->MarkOfferAsShown(product->Id);
    // The parameter is empty after this move; the steps below have to read the member.
    _currentShopProduct = std::move(product);
    // No positive count of seconds equals -1, so the first update of a running timer writes its
    // text even if the new product has as many seconds left as the old one.
    _lastSeconds = -1;
    if (_currentShopProduct) {
        // The store may not know the product yet. The slot is still filled, with a warning, and
        // SetupButton asks the store again later.
        _storeProduct = StoreFront::Product(_currentShopProduct->ShopProductId);
        if (!_storeProduct)
            QuorlinLogic::LogicLog::Warning("_store product for " + _currentShopProduct->ShopProductId + " is missing");
    } else {
        // Drops the former product's store entry, so that its price cannot stay behind on an empty
        // slot.
        _storeProduct.reset();
        QuorlinLogic::LogicLog::Warning("currentShopProduct is null");
    }
    SetupButton();
    // Both rows show three icons a line at most. A null reward still goes to the row, which counts
    // it as zero items, takes the width of one column and is set up with nothing.
    if (RewardBehaviour* paid = _paidProducts.Get())
        SetupCentredRewardRow(*paid, _currentShopProduct ? _currentShopProduct->PaidProducts : nullptr, 3);
    if (RewardBehaviour* bonus = _freeProducts.Get())
        SetupCentredRewardRow(*bonus, _currentShopProduct ? _currentShopProduct->BonusProducts : nullptr, 3);
    // An empty slot gets an empty title, so the last product's name does not remain.
    SetText(_title, _currentShopProduct ? _currentShopProduct->DeveloperProductName : std::string());
}

// Brings the button in line with the store, the product and a purchase under way. Runs on setup,
// when a purchase starts and when it is answered.
void ShopProductSlotBehaviour::SetupButton()
{
    // The store is asked again: it may have come up since the slot was set up.
    if (_currentShopProduct && !_storeProduct)
        _storeProduct = StoreFront::Product(_currentShopProduct->ShopProductId);
    // The purchase flag counts for the enabled state but not for the label below: while a purchase
    // runs, the button is disabled and still shows its price instead of the text for a product
    // that cannot be had.
    const bool able = _storeProduct && _currentShopProduct && _currentShopProduct->IsAbleToBeBought() && !_purchasing;
    SetButtonEnabled(_buyButton, able);
    SetButtonLabel(_buyButton,
        _storeProduct && _currentShopProduct && _currentShopProduct->IsAbleToBeBought()
            ? _storeProduct->LocalizedPriceString
            : Harrowby::LanguageDictionary::Get("BUTTON_NOT_AVAILABLE"));
}

// Starts a purchase unless the product is gone, cannot be bought, has no store entry or is being
// bought already. Of these, a missing product alone is logged as an error.
void ShopProductSlotBehaviour::OnClickBuyButton()
{
    // The local copy keeps the product alive through the call to Buy, even if the slot is given
    // another product meanwhile.
    std::shared_ptr<QuorlinLogic::ShopProduct> product = _currentShopProduct;
    if (!product) {
        QuorlinLogic::LogicLog::Error("Can't buy null product");
        return;
    }
    if (!product->IsAbleToBeBought() || _purchasing || !_storeProduct)
        return;
    // Set before Buy is called: if the answer came inside that call, setting the flag afterwards
    // would leave the slot locked with no answer left to clear it.
    _purchasing = true;
    SetupButton();
    Platform::Ref<ShopProductSlotBehaviour> self(this);
    // The slot may be destroyed before the store answers, so the callback holds a Ref instead of a
    // bare pointer and gives up when it is empty.
    product->Buy([self](bool bought) {
        ShopProductSlotBehaviour* slot = self.Get();
        if (!slot)
            return;
        // The flag falls before SetupButton, which reads it; in the other order the button would
        // stay disabled. After a refused purchase the popup stays open, so the player can try
        // again.
        slot->_purchasing = false;
        slot->SetupButton();
        if (bought)
            ClosePopup(slot->_popup);
    });
}

// Keeps the countdown of slots that were built with a timer. A slot without one, or one whose
// popups are both closed, leaves at once.
void ShopProductSlotBehaviour::Update()
{
    if (!_timeLeft.Get() || !(IsOpen(PopAbleType::Shop) || IsOpen(PopAbleType::LimitedOffers)))
        return;
    // A slot without a product counts as zero seconds and so shows the text for an ended offer.
    const int seconds = _currentShopProduct ? _currentShopProduct->TimeLeft() : 0;
    if (seconds > 0) {
        // Runs each frame, but the text changes once a second: with 90 seconds left, the text for
        // 90 is written once and the following frames return here until the count is 89.
        if (seconds == _lastSeconds)
            return;
        _lastSeconds = seconds;
        SetText(_timeLeft,
            Harrowby::LanguageDictionary::Get("LIMITED_OFFERS_TIMER",
                {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::TimeWithSymbols(seconds)}));
        return;
    }
    // Zero differs from any positive count, so a product that gets time again has its countdown
    // written on the next update.
    _lastSeconds = 0;
    SetText(_timeLeft, Harrowby::LanguageDictionary::Get("LIMITED_OFFER_ENDED"), true);
}

// ---- ShopProductSlotSetting

void ShopProductSlotSetting::Setup() const
{
    // Finds the product this setting stands for and hands it to the slot. The lookup happens here,
    // on opening, and not when the cell is built, so a featured slot can show another offer the
    // next time.
    QuorlinLogic::Shop& shop = GameManager::Shop();
    // A fixed id above zero wins: id 10 asks for product 10. Zero or less asks for the featured
    // product of the slot number, so featured settings must leave the id unset.
    std::shared_ptr<QuorlinLogic::ShopProduct> product
        = FixedProductId <= 0 ? shop.GetFeatured(SlotNumber) : shop.GetById(FixedProductId);
    // A missing product is logged but still passed on, so that the slot clears itself and its
    // button reads as not available.
    if (!product)
        QuorlinLogic::LogicLog::Error("Can't find product for given setup:" + ToString());
    if (ShopProductSlotBehaviour* behaviour = Behaviour.Get())
        behaviour->Setup(std::move(product), DoNotLoadImage);
}

// Describes the setting for the error log above, so a failed lookup can be traced to its id or
// slot number.
std::string ShopProductSlotSetting::ToString() const
{
    return "\r\n -- Slot Setup -- \r\nFixed Product ID: " + std::to_string(FixedProductId)
        + "\r\nIs featured: " + (IsFeatured ? "True" : "False") + "\r\nSlot Number: " + std::to_string(SlotNumber);
}

// ---- PiggyBankSlotBehaviour

void PiggyBankSlotBehaviour::OnEnable()
{
    // Cleared before adding, so that enabling twice in a row cannot leave two subscriptions and
    // set the slot up twice for one event.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnPiggyBankBroken, [this] { Setup(); });
}

void PiggyBankSlotBehaviour::OnDisable()
{
    // While disabled the slot misses the event; the panel's Setup sets it up again on the next
    // opening, which brings the amount up to date.
    _subscriptions.Reset();
}

void PiggyBankSlotBehaviour::Setup()
{
    // Reads product, price and saved gems anew, so the same step serves the opening of the popup
    // and the moment the bank is broken. Without a player the amount shows as 0.
    _product = GameManager::Shop().GetPiggyBankProduct();
    _storeProduct = _product ? StoreFront::Product(_product->ShopProductId) : std::nullopt;
    const QuorlinLogic::Player* player = GameManager::Player();
    SetText(_amountOfGems,
        IconStringGetter::GetCurrencyIcon(QuorlinLogic::CurrencyType::Premium) + " "
            + std::to_string(player ? player->GetPiggyBankValue() : 0));
    // The label below reads the store entry when this is true, which is why the check for that
    // entry has to stay part of it.
    const bool able = _product && _storeProduct && _product->IsAbleToBeBought();
    SetButtonEnabled(_buyButton, able);
    SetButtonLabel(_buyButton,
        able ? _storeProduct->LocalizedPriceString : Harrowby::LanguageDictionary::Get("BUTTON_NOT_AVAILABLE"));
}

void PiggyBankSlotBehaviour::OnClickBuyButton()
{
    // Unlike the product slot, this one keeps no purchase flag and passes no callback: the
    // button's state and the event from the logic carry the purchase.
    if (!_product) {
        QuorlinLogic::LogicLog::Error("Product is null");
        return;
    }
    // Turned off before the purchase starts, so a second tap cannot begin another one. Setup
    // decides the button's state afresh.
    SetButtonEnabled(_buyButton, false);
    if (!_product->IsAbleToBeBought() || !_storeProduct) {
        QuorlinLogic::LogicLog::Error("Product is not able to be bogught");
        return;
    }
    // The logic adds the saved gems inside the store's confirmation and raises OnPiggyBankBroken,
    // which sets the slot up again; a refused or failed purchase leaves the bank as it was.
    if (QuorlinLogic::Player* player = GameManager::Player())
        player->BreakPiggyBank(nullptr);
}

// ---- VipShopBehaviour

void VipShopBehaviour::OnEnable()
{
    // Needs the section's parts to be wired already, which is why AddVip activates the section
    // last.
    SetupButton();
    const QuorlinLogic::VIPConfig* config = QuorlinLogic::ConfigAssets::VipConfig();
    // This is the price of the regular package from the config. The button asks the shop for the
    // current package instead, so the two can differ while a discount runs.
    const std::string normal = config ? StoreFront::PriceText(config->VipPackageId) : std::string();
    SetText(_normalPrice, normal.empty() ? Harrowby::LanguageDictionary::Get("UNAVAILABLE") : normal);
    // Without a config or a daily reward the row is set up with nothing, not skipped, so no
    // earlier reward stays on it.
    if (RewardBehaviour* reward = _rewardBeh.Get())
        reward->SetupBackendReward(config && config->EverydayReward
                ? std::make_shared<QuorlinLogic::BackendReward>(config->EverydayReward)
                : nullptr);
}

// Shows the price of the package on sale now, so it has to run again whenever the shop may have
// switched packages.
void VipShopBehaviour::SetupButton()
{
    const QuorlinLogic::VIPConfig* config = QuorlinLogic::ConfigAssets::VipConfig();
    const std::string id = GameManager::Shop().CurrentVipPackageId();
    // One empty text stands for three cases: no config, no current package, or no price from the
    // store. They end alike, with a disabled button marked as unavailable.
    const std::string price = config && !id.empty() ? StoreFront::PriceText(id) : std::string();
    if (price.empty()) {
        SetButtonLabel(_buttonToBuy, Harrowby::LanguageDictionary::Get("UNAVAILABLE"));
        SetButtonEnabled(_buttonToBuy, false);
        return;
    }
    // Enabled once the store sells the contract and no purchase or registration is under way.
    SetButtonLabel(_buttonToBuy, Harrowby::LanguageDictionary::Get("VIP_BUTTON_SIGN_CONTRACT") + "  " + price);
    // Two separate locks: the flag covers the purchase started on this screen, the logic's setting
    // a paid contract still waiting to be registered.
    SetButtonEnabled(_buttonToBuy, !_isProcessing && !GameManager::Settings().IsVipWaitingForRegistration());
}

// Follows the contract's remaining time while the shop is open, and refreshes the button with it.
void VipShopBehaviour::Update()
{
    if (!IsOpen(PopAbleType::Shop))
        return;
    const QuorlinLogic::Player* player = GameManager::Player();
    // Without a player or a login the time counts as zero, which hides the discount.
    const int seconds = player && GameManager::Backend().IsLoggedIn() ? player->GetVipValiditySecondsLeft() : 0;
    if (seconds == _lastSeconds)
        return;
    // Going from 1 to 0 seconds passes the check above once more: the button is set up again, as
    // the package on sale may change with the contract's end, and the discount is hidden. Later
    // frames at 0 return early.
    _lastSeconds = seconds;
    SetupButton();
    Kit::ShowObject(_discountObject, seconds > 0);
    if (seconds > 0)
        SetText(_discountTimer,
            Harrowby::LanguageDictionary::Get("VIP_CONTRACT_DISCOUNT_TIMER",
                {IconStringGetter::GetIcon(TextIcon::Clock), Harrowby::StringFormatter::TimeWithSymbols(seconds)}));
}

void VipShopBehaviour::OnClick()
{
    // Answers a tap during processing with a notice, so the player learns why nothing starts.
    if (GameManager::Settings().IsVipWaitingForRegistration() || _isProcessing) {
        QuorlinLogic::AlertManager::ShowUntranslated("PROCESSING...");
        return;
    }
    QuorlinLogic::Shop& shop = GameManager::Shop();
    // The price is asked again at the tap: the button may have been set up while the store or the
    // package was in another state.
    if (!shop.IsVipPackageAbleToBeBought() || StoreFront::PriceText(shop.CurrentVipPackageId()).empty())
        return;
    // Raised before the purchase call for the same reason as in the product slot: an answer may
    // come inside it and must find the flag to clear.
    _isProcessing = true;
    SetupButton();
    Platform::Ref<VipShopBehaviour> self(this);
    // The logic keeps the registration waiting with the store's transaction id and sends it to the
    // backend only inside a confirmed purchase.
    shop.BuyVipPackage([self](bool bought) {
        // The event and the error are reported whether or not the screen still exists; just the
        // part below that touches the button needs it alive.
        if (bought) {
            if (Harrowby::IAnalizer* analizer = GameManager::Analizer())
                analizer->SendEvent("VIPBought", false);
        } else {
            QuorlinLogic::LogicLog::Error("Couldn't buy vip something went wrong!!");
        }
        if (VipShopBehaviour* vip = self.Get()) {
            vip->_isProcessing = false;
            vip->SetupButton();
        }
    });
}

// ---- LimitedOffersPanelBehaviour

void LimitedOffersPanelBehaviour::Setup(const Harrowby::PopupParameter&)
{
    // Without a featured product the featured slots are left out, as their lookup would find
    // nothing and log an error for each; their whole section is hidden below instead. Slots with a
    // fixed id are set up either way.
    const bool featured = GameManager::Shop().IsAnyFeaturedProductAvailable();
    for (const ShopProductSlotSetting& slot : _shopSlots)
        if (featured || !slot.IsFeatured)
            slot.Setup();
    Kit::ShowObject(_limitedOffers, featured);
    // The piggy bank is not part of the slot list, so it is set up on its own here.
    if (PiggyBankSlotBehaviour* piggy = _piggyBankSlot.Get())
        piggy->Setup();
    // 1 is the top of the content and 0 its end, so the popup opens scrolled to the top wherever
    // the player left it.
    if (Platform::ScrollRect* scroll = _scroll.Get())
        scroll->SetVerticalNormalizedPosition(1.0f);
}

void LimitedOffersPanelBehaviour::ShowMore()
{
    // Leaves this popup before the shop is asked for, so the shop does not open over it.
    PopableObject::OnClickExitButton();
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::Shop);
}

// ---- ShopScreenBehaviour

std::optional<ShopScreenBehaviour::Tab> ShopScreenBehaviour::TabToOpenOn;

// Hands out a requested tab once. With a request for Basic, the next opening takes Basic and
// clears it; the one after, without a request, keeps the tab the player looked at last.
ShopScreenBehaviour::Tab ShopScreenBehaviour::TakeTabToOpenOn(Tab current)
{
    if (!TabToOpenOn)
        return current;
    const Tab tab = *TabToOpenOn;
    // Must be cleared here, or an old request would override the player's own tab on each later
    // opening.
    TabToOpenOn.reset();
    return tab;
}

void ShopScreenBehaviour::OpenOn(Tab tab)
{
    // Stored before the popup is shown, because the screen's Setup reads it while opening. It is
    // static, so it can be set before any shop screen exists.
    TabToOpenOn = tab;
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::Shop);
}

void ShopScreenBehaviour::Awake()
{
    LimitedOffersPanelBehaviour::Awake();
    // Kept from Awake to OnDestroy and not tied to enabling, so a contract extended while the shop
    // is hidden still updates the section.
    _lifetime.Add(GameManager::EventManager().OnVipExtended, [this] { RefreshVipShop(); });
}

void ShopScreenBehaviour::OnDestroy()
{
    // Unsubscribes before the base is torn down, so the event cannot reach a screen that is partly
    // gone.
    _lifetime.Reset();
    LimitedOffersPanelBehaviour::OnDestroy();
}

void ShopScreenBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // Comes first: the tab must be settled before SetCorrectTab reads it.
    _currentTab = TakeTabToOpenOn(_currentTab);
    // The right panel stands at once on opening; fades are for changes the player makes.
    SetCorrectTab(true);
    for (const auto& shop : _shops)
        if (GameShopBehaviour* s = shop.Get())
            s->Setup();
    RefreshVipShop();
    // The game shops, the VIP section and this shop are outside the slot list, so they are
    // refreshed here before the base handles the products, the piggy bank and the scroll.
    if (AutobotShopBehaviour* autobot = _autobotShop.Get())
        autobot->SetupShop();
    LimitedOffersPanelBehaviour::Setup(parameter);
}

void ShopScreenBehaviour::OnTabChanged(Tab tab)
{
    // Remembered as well as shown: the next opening without a request comes back to this tab.
    _currentTab = tab;
    SetCorrectTab(false);
}

void ShopScreenBehaviour::OnClickExitButton()
{
    // The popup is left first and the event raised after it, so listeners hear of the closing once
    // the exit step has run.
    PopableObject::OnClickExitButton();
    GameManager::EventManager().OnShopClosed.Invoke();
}

void ShopScreenBehaviour::RefreshVipShop()
{
    // Hides the whole section while the logic does not offer the package, so no empty card is left
    // in the column.
    Kit::ShowObject(_vipShop, GameManager::Shop().IsVipPackageAbleToBeBought());
}

bool ShopScreenBehaviour::IsFading(Tab tab) const
{
    // Tab values start at 1, while panels and their fades are numbered from 0: tab 2 is looked up
    // under key 1. A panel that has not faded yet has no entry and counts as still.
    auto found = _tweens.find(static_cast<int>(tab) - 1);
    return found != _tweens.end() && found->second && !found->second->IsFinished();
}

void ShopScreenBehaviour::SetCorrectTab(bool instant)
{
    // Goes through the three panels, so the one left behind fades out in the same step as the
    // chosen one fades in. The tab row counts from 0, hence the minus one below.
    for (int value = 1; value <= 3; ++value)
        ShowPanel(value - 1, value == static_cast<int>(_currentTab), instant);
    Kit::ShowSelectedTab(_tabMenu, static_cast<int>(_currentTab) - 1);
}

// Shows or hides one panel, by fade or at once. Any fade still stored for that panel is ended
// first.
void ShopScreenBehaviour::ShowPanel(int index, bool shown, bool instant)
{
    // Left running, an old fade would go on writing the same alpha as the new one when the player
    // switches back quickly.
    if (auto found = _tweens.find(index); found != _tweens.end()) {
        if (found->second)
            found->second->StopAndDestroy(true);
        // Erased even when no new fade follows, so an instant change leaves no stale entry for
        // IsFading to find.
        _tweens.erase(found);
    }
    // An index past the built panels gives null and ends the call below, so the three-tab loop
    // does not depend on how many panels exist.
    Platform::CanvasGroup* panel
        = index < static_cast<int>(_tabs.size()) ? _tabs[static_cast<std::size_t>(index)].Get() : nullptr;
    if (!panel)
        return;
    // A panel fading out stops taking input at once.
    panel->SetBlocksRaycasts(shown);
    // Set at once in both directions: the incoming panel can be used while it is still fading in,
    // and two overlapping panels never both answer.
    panel->SetInteractable(shown);
    const float to = shown ? 1.0f : 0.0f;
    if (instant) {
        panel->SetAlpha(to);
        return;
    }
    Platform::Ref<Platform::CanvasGroup> target(panel);
    // Starts from the alpha the panel has at this moment, not from a fixed 0 or 1. The end hook
    // writes the exact target and checks its Ref, as the panel may be gone by then.
    _tweens[index]
        = Harrowby::TweensExtension::TweenAlpha(panel, this, panel->Alpha(), to, TAB_FADE_TIME, [target, to] {
              if (Platform::CanvasGroup* group = target.Get())
                  group->SetAlpha(to);
          });
}

// ---- The builders

namespace {

constexpr float WINDOW_WIDTH = 1000.0f;
// Three cells take 3 x 296 = 888 of the window's 1000, which leaves 112 for the gaps between them
// and the margins. A wider cell has to fit this sum.
constexpr float CELL_WIDTH = 296.0f;
constexpr float CELL_HEIGHT = 320.0f;
// Strip kept free for the title at the top of a section. Heading, CellGrid and GridHeight share
// it, so title, cells and section height move together.
constexpr float SECTION_HEADING = 64.0f;
// A store product's cell: its title, the goods and the bonus each in a row of icons large enough
// for their amounts, the timer, the price button.
constexpr float PRODUCT_ICON = 112.0f;
// The two icon rows end at 72 + 112 + 112 = 296 plus one Step; of the 200 left, the timer takes 40
// and the rest holds the button and the gaps. Larger icons need a taller cell.
constexpr float PRODUCT_CELL_HEIGHT = 496.0f;
// Two cells over the width of three: the featured offers and the bundles.
constexpr float WIDE_CELL_WIDTH = (3.0f * CELL_WIDTH + Theme::RowGap) / 2.0f;

// The title band is one Step shorter than the strip above the cells, so it fits into it with some
// room.
Platform::Text* Heading(Platform::SceneObject& section, const char* key)
{
    Kit::LabelStyle style = Kit::Amount;
    style.Size = Theme::BodySize;
    return Kit::KeyLabel(
        *Kit::TopBand("Heading", section, SECTION_HEADING - Theme::Step, Theme::PanelPadding, Theme::Step), key, style);
}

// A scrolled column over the panel: its sections one under another, the content as tall as
// they are.
Platform::SceneObject* ScrollColumn(Platform::SceneObject& panel, Platform::Ref<Platform::ScrollRect>* scrollOut)
{
    Platform::SceneObject* view = Kit::Stretched("View", panel);
    view->AddComponent<Platform::RectMask2D>();
    Kit::Fill(*view, Theme::Invisible, true);
    Platform::SceneObject* content = Kit::Element("Content", *view);
    auto* rect = content->GetComponent<Platform::RectTransform>();
    // Anchored along the top edge with its pivot there, the content keeps its top in place and
    // grows downwards as sections are added.
    rect->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    rect->SetPivot({0.5f, 1.0f});
    rect->SetSizeDelta({0.0f, 0.0f});
    auto* column = content->AddComponent<Platform::VerticalLayoutGroup>();
    column->Spacing = Theme::RowGap;
    column->ChildControlWidth = true;
    // The column sets the sections' widths but leaves their heights, which Section fixes. Were it
    // to control them, the computed heights would be lost.
    column->ChildControlHeight = false;
    column->ChildForceExpandHeight = false;
    // Makes the content as tall as its sections and gaps together, which is what tells the scroll
    // view how far it can move.
    auto* fitter = content->AddComponent<Platform::ContentSizeFitter>();
    fitter->VerticalFit = Platform::ContentSizeFitter::FitMode::PreferredSize;
    auto* scroll = view->AddComponent<Platform::ScrollRect>();
    scroll->Content = rect;
    scroll->Horizontal = false;
    scroll->Movement = Platform::ScrollRect::MovementType::Clamped;
    // Callers that do not need to move the scroll later pass null.
    if (scrollOut)
        *scrollOut = scroll;
    return content;
}

// The width stays 0 because the column stretches it; the height is the caller's and does not
// follow the content, so it must be worked out to match. Sections without a card show their cells
// straight on the column.
Platform::SceneObject* Section(const char* name, Platform::SceneObject& column, float height, bool card = true)
{
    Platform::SceneObject* section = Kit::Element(name, column);
    section->GetComponent<Platform::RectTransform>()->SetSizeDelta({0.0f, height});
    if (card)
        Kit::Card(*section);
    return section;
}

// A grid of cells under the section's heading.
Platform::SceneObject* CellGrid(
    Platform::SceneObject& section, float cellHeight = CELL_HEIGHT, float cellWidth = CELL_WIDTH, int columns = 3)
{
    // Leaves the heading strip free by default. Callers without a heading, or with a timer row
    // below it, set the top offset again afterwards.
    Platform::SceneObject* grid = Kit::Stretched("Slots", section);
    grid->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -SECTION_HEADING});
    auto* layout = grid->AddComponent<Platform::GridLayoutGroup>();
    layout->CellSize = {cellWidth, cellHeight};
    layout->Spacing = {Theme::RowGap, Theme::RowGap};
    layout->GridConstraint = Platform::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->ConstraintCount = columns;
    layout->ChildAlignment = Platform::TextAnchor::UpperCenter;
    return grid;
}

// Height of a section whose grid holds that many cells.
float GridHeight(int cells, float cellHeight = CELL_HEIGHT, int columns = 3)
{
    // Rounds up to full rows: 6 cells in 3 columns give (6 + 2) / 3 = 2 rows, 4 cells also 2. No
    // cells still give one row, so a section never shrinks to its heading.
    const int rows = std::max(1, (cells + columns - 1) / columns);
    return SECTION_HEADING + static_cast<float>(rows) * (cellHeight + Theme::RowGap);
}

// A store product's cell: its goods, the bonus, an optional timer and the price button.
ShopProductSlotBehaviour* BuildProductCell(
    Platform::SceneObject& cell, PopAbleType popup, bool withTimer, float width = CELL_WIDTH)
{
    // Builds the cell without a product: it holds empty rows and a button marked as not available
    // until the slot's Setup fills it.
    Kit::Panel(cell, Theme::PanelRaised);
    auto* slot = cell.AddComponent<ShopProductSlotBehaviour>();
    // The popup the cell stands in, which is the one closed after a successful purchase.
    slot->_popup = popup;
    Kit::LabelStyle title = Kit::Small;
    title.Wrap = false;
    title.Color = Theme::Text;
    slot->_title = Kit::Label(*Kit::TopBand("Title", cell, 48.0f, Theme::RowGap, Theme::RowGap), title);
    const float row = width - 2.0f * Theme::Step;
    Platform::SceneObject* rewards = Kit::Anchored("Rewards", cell, {0.5f, 1.0f}, {0.0f, -72.0f}, {row, PRODUCT_ICON});
    PlaceAt(*rewards, {0.5f, 1.0f}, {0.0f, -72.0f});
    slot->_paidProducts = BuildRewardRow(*rewards, PRODUCT_ICON, 3);
    // The bonus row starts below the goods: 72 + 112 = 184 from the top, plus one Step.
    const float bonusTop = 72.0f + PRODUCT_ICON + Theme::Step;
    Platform::SceneObject* bonus = Kit::Anchored("Bonus", cell, {0.5f, 1.0f}, {0.0f, -bonusTop}, {row, PRODUCT_ICON});
    PlaceAt(*bonus, {0.5f, 1.0f}, {0.0f, -bonusTop});
    slot->_freeProducts = BuildRewardRow(*bonus, PRODUCT_ICON, 3);
    // Without the label the slot's timer reference stays empty, and its Update stops at the first
    // check.
    if (withTimer) {
        // Between the bonus row and the button.
        Kit::LabelStyle timer = Kit::Caption;
        timer.Color = Theme::Negative;
        slot->_timeLeft = Kit::Label(
            *Kit::BottomBand("Timer", cell, 40.0f, Theme::RowGap, Theme::RowGap + Theme::ButtonHeight + Theme::Step),
            timer);
    }
    Platform::Button* buy = Kit::TextButton("Buy", cell, {0.0f, 0.0f},
        {width - 2.0f * Theme::RowGap, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BUTTON_NOT_AVAILABLE");
    PlaceAt(*buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, Theme::RowGap});
    slot->_buyButton = buy;
    // Bound last, when the slot has the button it will enable, disable and relabel.
    Bind(buy, slot, &ShopProductSlotBehaviour::OnClickBuyButton);
    return slot;
}

void AddProductCells(Platform::SceneObject& grid, LimitedOffersPanelBehaviour& panel, const std::vector<int>& ids,
    PopAbleType popup, bool withTimer, float width = CELL_WIDTH)
{
    // The cells keep the order of the ids, and the settings join the same list as the featured
    // ones, so one loop in the panel's Setup serves both.
    for (int id : ids) {
        const std::string name = "Product[" + std::to_string(id) + "]";
        Platform::SceneObject* cell = Kit::Element(name.c_str(), grid);
        ShopProductSlotSetting setting;
        setting.FixedProductId = id;
        setting.Behaviour = BuildProductCell(*cell, popup, withTimer, width);
        panel._shopSlots.push_back(setting);
    }
}

// The featured offers: one cell per feature slot, framed as the limited offers.
void AddFeatured(Platform::SceneObject& column, LimitedOffersPanelBehaviour& panel, PopAbleType popup)
{
    // Two cells in two columns make one row: (2 + 1) / 2 = 1. The count, the columns and the loop
    // below must agree.
    Platform::SceneObject* featured = Section("Featured", column, GridHeight(2, PRODUCT_CELL_HEIGHT, 2));
    Heading(*featured, "SHOP_FEATURED");
    // Two wide cells and one gap span as much as three normal cells and two gaps: each is 444 plus
    // half a gap.
    Platform::SceneObject* grid = CellGrid(*featured, PRODUCT_CELL_HEIGHT, WIDE_CELL_WIDTH, 2);
    // Feature slots are numbered from 1, and the number goes to the shop's featured lookup as it
    // is.
    for (int number = 1; number <= 2; ++number) {
        const std::string name = "Product[" + std::to_string(number) + "]";
        Platform::SceneObject* cell = Kit::Element(name.c_str(), *grid);
        ShopProductSlotSetting setting;
        setting.IsFeatured = true;
        setting.SlotNumber = number;
        setting.Behaviour = BuildProductCell(*cell, popup, true, WIDE_CELL_WIDTH);
        panel._shopSlots.push_back(setting);
    }
    // Kept so that the panel can hide heading and cells together when nothing is featured.
    panel._limitedOffers = featured;
}

void AddPiggyBank(Platform::SceneObject& column, LimitedOffersPanelBehaviour& panel)
{
    Platform::SceneObject* section = Section("PiggyBank", column, 200.0f);
    // May be added while the section is awake, unlike the VIP part: its enable step just
    // subscribes to an event, and the texts wait for the panel's Setup.
    auto* piggy = section->AddComponent<PiggyBankSlotBehaviour>();
    Heading(*section, "PIGGY_BANK");
    Kit::LabelStyle hint = Kit::Caption;
    hint.Alignment = Platform::TextAnchor::MiddleLeft;
    Kit::KeyLabel(*Kit::Anchored("Hint", *section, {0.0f, 0.0f}, {Theme::PanelPadding, 24.0f}, {520.0f, 48.0f}),
        "PIGGY_BANK_HINT", hint);
    Kit::LabelStyle amount = Kit::Amount;
    amount.Color = Theme::Gems;
    piggy->_amountOfGems = Kit::Label(
        *Kit::Anchored("Amount", *section, {0.0f, 0.5f}, {Theme::PanelPadding, -8.0f}, {400.0f, 64.0f}), amount);
    Platform::Button* buy = Kit::TextButton(
        "Buy", *section, {0.0f, 0.0f}, {300.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BUTTON_NOT_AVAILABLE");
    PlaceAt(*buy->GetSceneObject(), {1.0f, 0.5f}, {-Theme::PanelPadding, -20.0f});
    piggy->_buyButton = buy;
    Bind(buy, piggy, &PiggyBankSlotBehaviour::OnClickBuyButton);
    panel._piggyBankSlot = piggy;
}

void AddVip(Platform::SceneObject& column, ShopScreenBehaviour& shop)
{
    Platform::SceneObject* section = Section("Vip", column, 300.0f);
    // Wired while asleep: its enable step sees its parts.
    section->SetActive(false);
    // The component sits on the section itself, so activating the section at the end runs its
    // enable step with the labels and the button in place.
    auto* vip = section->AddComponent<VipShopBehaviour>();
    Heading(*section, "VIP_TITLE");
    Kit::LabelStyle caption = Kit::Small;
    caption.Alignment = Platform::TextAnchor::MiddleLeft;
    caption.Wrap = false;
    Platform::SceneObject* daily
        = Kit::Anchored("DailyLabel", *section, {0.0f, 1.0f}, {Theme::PanelPadding, -96.0f}, {220.0f, 48.0f});
    PlaceAt(*daily, {0.0f, 1.0f}, {Theme::PanelPadding, -96.0f});
    Kit::KeyLabel(*daily, "VIP_DAILY_REWARD", caption);
    Platform::SceneObject* reward = Kit::Anchored("Daily", *section, {0.0f, 1.0f}, {0.0f, 0.0f}, {300.0f, 80.0f});
    PlaceAt(*reward, {0.0f, 1.0f}, {260.0f, -80.0f});
    vip->_rewardBeh = BuildRewardRow(*reward, 80.0f, 3);
    Kit::LabelStyle price = Kit::Small;
    price.Alignment = Platform::TextAnchor::MiddleRight;
    price.Wrap = false;
    Platform::SceneObject* normal
        = Kit::Anchored("Price", *section, {1.0f, 1.0f}, {-Theme::PanelPadding, -24.0f}, {300.0f, 48.0f});
    PlaceAt(*normal, {1.0f, 1.0f}, {-Theme::PanelPadding, -16.0f});
    vip->_normalPrice = Kit::Label(*normal, price);
    Platform::SceneObject* discount
        = Kit::Anchored("Discount", *section, {0.0f, 0.0f}, {Theme::PanelPadding, 32.0f}, {520.0f, 48.0f});
    PlaceAt(*discount, {0.0f, 0.0f}, {Theme::PanelPadding, 40.0f});
    Kit::LabelStyle timer = Kit::Caption;
    timer.Color = Theme::Negative;
    timer.Alignment = Platform::TextAnchor::MiddleLeft;
    vip->_discountTimer = Kit::Label(*discount, timer);
    vip->_discountObject = discount;
    // Hidden until an update finds contract time left; otherwise an empty timer line would show.
    discount->SetActive(false);
    Platform::Button* buy = Kit::TextButton(
        "Buy", *section, {0.0f, 0.0f}, {340.0f, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "UNAVAILABLE");
    PlaceAt(*buy->GetSceneObject(), {1.0f, 0.0f}, {-Theme::PanelPadding, Theme::RowGap * 2.0f});
    vip->_buttonToBuy = buy;
    Bind(buy, vip, &VipShopBehaviour::OnClick);
    // RefreshVipShop shows and hides the section through this reference.
    shop._vipShop = section;
    section->SetActive(true);
}

// Makes one cell of a game shop. It is handed to the shop as its slot template, so the shop can
// create the cells it needs, with the index going into the object's name.
GameShopSlotBehaviour* BuildGameShopSlot(Platform::SceneObject& parent, int index)
{
    const std::string name = "Slot[" + std::to_string(index) + "]";
    Platform::SceneObject* cell = Kit::Element(name.c_str(), parent);
    // The cell is returned inactive, so whoever calls the template has to activate it. Until then
    // its component is not enabled with half its parts missing.
    cell->SetActive(false);
    Kit::Panel(*cell, Theme::PanelRaised);
    auto* slot = cell->AddComponent<GameShopSlotBehaviour>();
    Platform::SceneObject* reward = Kit::Anchored("Reward", *cell, {0.5f, 1.0f}, {0.0f, 0.0f}, {120.0f, 120.0f});
    PlaceAt(*reward, {0.5f, 1.0f}, {0.0f, -Theme::RowGap});
    slot->_reward = BuildRewardRow(*reward, 120.0f, 1);
    Platform::SceneObject* currency = Kit::Anchored("Currency", *cell, {0.0f, 0.0f}, {0.0f, 0.0f}, {40.0f, 40.0f});
    PlaceAt(*currency, {0.5f, 0.0f}, {-100.0f, 160.0f});
    slot->_currencyParent = currency;
    Kit::LabelStyle cost = Kit::Small;
    cost.Wrap = false;
    cost.Color = Theme::Text;
    Platform::SceneObject* costObject
        = Kit::Anchored("Cost", *cell, {0.5f, 0.0f}, {0.0f, 0.0f}, {CELL_WIDTH - 120.0f, 48.0f});
    // Moved 16 to the right of the middle to balance the currency icon on its left.
    PlaceAt(*costObject, {0.5f, 0.0f}, {16.0f, 156.0f});
    slot->_costLabel = Kit::Label(*costObject, cost);
    Platform::Button* buy = Kit::TextButton("Buy", *cell, {0.0f, 0.0f},
        {CELL_WIDTH - 2.0f * Theme::RowGap, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BUY");
    PlaceAt(*buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, Theme::RowGap});
    slot->_button = buy;
    Bind(buy, slot, &GameShopSlotBehaviour::OnClickBuy);
    // The sold-out veil over the goods (the button stays readable, disabled).
    Platform::SceneObject* sold = Kit::Anchored("Sold", *cell, {0.5f, 1.0f}, {0.0f, 0.0f}, {CELL_WIDTH, 200.0f});
    // The veil covers the upper 200 of the cell's 320 and leaves the lower 120 to the button.
    PlaceAt(*sold, {0.5f, 1.0f}, {0.0f, 0.0f});
    Kit::Picture(*sold, Theme::PanelSprite, Theme::Hex(0x000000, 0.55f));
    Kit::LabelStyle soldText = Kit::Amount;
    soldText.Size = Theme::BodySize;
    soldText.Alignment = Platform::TextAnchor::MiddleCenter;
    soldText.Color = Theme::Negative;
    Kit::KeyLabel(*Kit::Stretched("Label", *sold), "SOLDOUT", soldText);
    sold->SetActive(false);
    slot->_isSold = sold;
    return slot;
}

GameShopBehaviour* AddGameShop(Platform::SceneObject& column, const char* name, QuorlinLogic::GameShopType type,
    const char* heading, ShopScreenBehaviour& screen)
{
    // The grid is sized for the configured stock (no shop yet: one row); the lookup is silent.
    QuorlinLogic::GameShop* logicShop = nullptr;
    // Runs through the whole list without stopping, so if two shops had the same type the last
    // would count.
    for (const auto& candidate : GameManager::Shops().Shops())
        if (candidate->ShopType() == type)
            logicShop = candidate.get();
    int cells = 3;
    // A randomized shop shows a choice from its stock, so the number it chooses counts, not the
    // stock: 9 goods of which 3 are chosen need one row, not three. The height is fixed here and
    // does not follow later changes.
    if (logicShop)
        cells = logicShop->AreSlotsRandomized() ? logicShop->NumberOfSlotsToChoose()
                                                : static_cast<int>(logicShop->Slots().size());
    const bool timer = logicShop && logicShop->IsWithTimer();
    // Height of the timer row. It is added to the section here and to the grid's top offset below;
    // with one of the two missing, the cells would run under the timer or out of the card.
    const float extra = timer ? Theme::ButtonHeight + Theme::RowGap : 0.0f;
    Platform::SceneObject* section = Section(name, column, GridHeight(cells) + extra);
    // Asleep until the parts are wired, so the shop's enable step cannot run before its type, grid
    // and template are set.
    section->SetActive(false);
    auto* shop = section->AddComponent<GameShopBehaviour>();
    shop->_shopType = type;
    Heading(*section, heading);
    Platform::SceneObject* grid = CellGrid(*section);
    grid->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(SECTION_HEADING + extra)});
    shop->_gameShopSlotsParent = grid;
    // The template goes in as a function and not as a ready object; no cells are made at this
    // point.
    shop->_slotTemplate = BuildGameShopSlot;
    if (timer) {
        Platform::SceneObject* timerObject
            = Kit::Anchored("Timer", *section, {0.0f, 1.0f}, {0.0f, 0.0f}, {520.0f, Theme::ButtonHeight});
        PlaceAt(*timerObject, {0.0f, 1.0f}, {Theme::PanelPadding, -SECTION_HEADING});
        Kit::LabelStyle style = Kit::Small;
        style.Alignment = Platform::TextAnchor::MiddleLeft;
        style.Wrap = false;
        shop->_timer = Kit::Label(*timerObject, style);
        shop->_timerGo = timerObject;
        Platform::Button* refresh = Kit::TextButton("Refresh", *section, {0.0f, 0.0f}, {340.0f, Theme::ButtonHeight},
            Kit::ButtonKind::Primary, "GAME_SHOP_REFRESH_STOCK");
        PlaceAt(*refresh->GetSceneObject(), {1.0f, 1.0f}, {-Theme::PanelPadding, -SECTION_HEADING});
        shop->_buttonRefresh = refresh;
        Bind(refresh, shop, &GameShopBehaviour::OnClickRefreshStock);
    }
    // The screen's Setup goes through this list, so a shop not added here would not be set up on
    // opening.
    screen._shops.emplace_back(shop);
    section->SetActive(true);
    return shop;
}

void AddAutobotShop(Platform::SceneObject& column, ShopScreenBehaviour& screen)
{
    // This shop has a fixed three slots, one row: 64 + 320 plus a gap. Its cells are built right
    // here, not through a template, so their number is set by the loop and the height together.
    Platform::SceneObject* section = Section("AutoBot", column, GridHeight(3));
    section->SetActive(false);
    auto* shop = section->AddComponent<AutobotShopBehaviour>();
    Heading(*section, "SHOP_SECTION_AUTOBOT");
    Platform::SceneObject* grid = CellGrid(*section);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Slot[" + std::to_string(i) + "]";
        Platform::SceneObject* cell = Kit::Element(name.c_str(), *grid);
        Kit::Panel(*cell, Theme::PanelRaised);
        auto* slot = cell->AddComponent<AutobotShopSlotBehaviour>();
        Platform::SceneObject* reward = Kit::Anchored("Reward", *cell, {0.5f, 1.0f}, {0.0f, 0.0f}, {120.0f, 120.0f});
        PlaceAt(*reward, {0.5f, 1.0f}, {0.0f, -Theme::RowGap});
        slot->_reward = BuildRewardRow(*reward, 120.0f, 1);
        Kit::LabelStyle price = Kit::Small;
        price.Wrap = false;
        price.Color = Theme::Text;
        Platform::SceneObject* label = Kit::Anchored("Price", *cell, {0.5f, 0.0f}, {0.0f, 0.0f}, {260.0f, 48.0f});
        PlaceAt(*label, {0.5f, 0.0f}, {0.0f, 156.0f});
        slot->_autobotShopSlotLabel = Kit::Label(*label, price);
        Platform::Button* buy = Kit::TextButton("Buy", *cell, {0.0f, 0.0f},
            {CELL_WIDTH - 2.0f * Theme::RowGap, Theme::ButtonHeight}, Kit::ButtonKind::Primary, "BUY");
        PlaceAt(*buy->GetSceneObject(), {0.5f, 0.0f}, {0.0f, Theme::RowGap});
        slot->_button = buy;
        Bind(buy, slot, &AutobotShopSlotBehaviour::OnClickBuy);
        Platform::SceneObject* sold = Kit::Anchored("Sold", *cell, {0.5f, 1.0f}, {0.0f, 0.0f}, {CELL_WIDTH, 200.0f});
        PlaceAt(*sold, {0.5f, 1.0f}, {0.0f, 0.0f});
        Kit::Picture(*sold, Theme::PanelSprite, Theme::Hex(0x000000, 0.55f));
        Kit::LabelStyle soldText = Kit::Amount;
        soldText.Size = Theme::BodySize;
        soldText.Alignment = Platform::TextAnchor::MiddleCenter;
        soldText.Color = Theme::Negative;
        Kit::KeyLabel(*Kit::Stretched("Label", *sold), "SOLDOUT", soldText);
        sold->SetActive(false);
        slot->_isSold = sold;
        // The order of adding is the order in which the shop finds its slots, left to right in the
        // row.
        shop->_slots.emplace_back(slot);
    }
    screen._autobotShop = shop;
    section->SetActive(true);
}

// Makes a tab's panel, transparent and deaf to input. SetCorrectTab brings up the chosen one when
// the screen is set up.
Platform::SceneObject* Panel(const char* name, Platform::SceneObject& panels, ShopScreenBehaviour& screen)
{
    Platform::SceneObject* panel = Kit::Stretched(name, panels);
    auto* group = panel->AddComponent<Platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    // The position in this list is the panel's index for ShowPanel, so panels must be made in the
    // order of the tab values.
    screen._tabs.emplace_back(group);
    return panel;
}

} // namespace

PopableObject* MakeShopScreen(Platform::RectTransform& parent)
{
    // Builds the shop's tree once, without products; the screen's Setup fills it on each opening.
    const Kit::PopupFrame frame = PopupWithClose("Shop", parent, "SHOP_TITLE", {WINDOW_WIDTH, 1640.0f}, false);
    auto* screen = frame.Root->AddComponent<ShopScreenBehaviour>();
    screen->SetCanvasGroup(frame.Group);
    BindClose(frame, screen);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    screen->_tabMenu = Kit::MakeTabRow("Tabs", *content, Theme::ButtonHeight,
        {{"Gems", "SHOP_TAB_GEMS"}, {"Basic", "SHOP_TAB_BASIC"}, {"Avatars", "SHOP_TAB_AVATARS"}});
    // Runs parallel to the tab row above: entry i is the tab of button i. A new tab needs an entry
    // in both, in the same place, and a panel made in the same order.
    const ShopScreenBehaviour::Tab tabs[]
        = {ShopScreenBehaviour::Tab::InAppPayments, ShopScreenBehaviour::Tab::Basic, ShopScreenBehaviour::Tab::Avatars};
    Platform::Ref<ShopScreenBehaviour> self(screen);
    // Each listener copies its own tab, because the loop's index and the array are gone when a tap
    // comes.
    for (std::size_t i = 0; i < screen->_tabMenu.Tabs.size(); ++i)
        screen->_tabMenu.Tabs[i]->AddListener([self, tab = tabs[i]] {
            if (ShopScreenBehaviour* s = self.Get())
                s->OnTabChanged(tab);
        });
    Platform::SceneObject* panels = Kit::Stretched("Panels", *content);
    // The panels share the area below the tab row and lie on top of one another, which is why
    // hidden ones must not take input.
    panels->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, -(Theme::ButtonHeight + Theme::RowGap)});

    // Keeps this column's scroll, which the panel's Setup moves back to the top. The other two
    // columns pass null and stay where the player left them.
    Platform::SceneObject* gems = ScrollColumn(*Panel("InAppPayments", *panels, *screen), &screen->_scroll);
    AddPiggyBank(*gems, *screen);
    AddFeatured(*gems, *screen, PopAbleType::Shop);
    // The packs have no heading, so its 64 is taken off again and a gap added: 2 x 496 plus three
    // gaps for six cells in two rows.
    Platform::SceneObject* packs
        = Section("Packs", *gems, GridHeight(6, PRODUCT_CELL_HEIGHT) - SECTION_HEADING + Theme::RowGap, false);
    Platform::SceneObject* packGrid = CellGrid(*packs, PRODUCT_CELL_HEIGHT);
    // Takes back the offset CellGrid leaves for a heading; otherwise the cells would hang 64 below
    // their section.
    packGrid->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, 0.0f});
    AddProductCells(*packGrid, *screen, {1, 2, 3, 4, 5, 6}, PopAbleType::Shop, false);
    Platform::SceneObject* bundles = Section("Bundles", *gems, PRODUCT_CELL_HEIGHT + Theme::RowGap, false);
    Platform::SceneObject* bundleGrid = CellGrid(*bundles, PRODUCT_CELL_HEIGHT, WIDE_CELL_WIDTH, 2);
    bundleGrid->GetComponent<Platform::RectTransform>()->SetOffsetMax({0.0f, 0.0f});
    // The two bundles carry a timer, the packs above do not. At the wide size, two of them fill
    // the row.
    AddProductCells(*bundleGrid, *screen, {10, 11}, PopAbleType::Shop, true, WIDE_CELL_WIDTH);
    AddVip(*gems, *screen);

    Platform::SceneObject* basic = ScrollColumn(*Panel("Basic", *panels, *screen), nullptr);
    // The sections stand in the column in the order of these calls.
    AddGameShop(*basic, "BasicShop", QuorlinLogic::GameShopType::BasicShop, "SHOP_SECTION_BASIC", *screen);
    AddGameShop(*basic, "GemsShop", QuorlinLogic::GameShopType::GemsShop, "SHOP_SECTION_GEMS", *screen);
    AddGameShop(*basic, "Tickets", QuorlinLogic::GameShopType::Tickets, "SHOP_SECTION_TICKETS", *screen);
    AddAutobotShop(*basic, *screen);

    Platform::SceneObject* avatars = ScrollColumn(*Panel("Avatars", *panels, *screen), nullptr);
    AddGameShop(*avatars, "Avatars", QuorlinLogic::GameShopType::Avatars, "SHOP_SECTION_AVATARS", *screen);
    return screen;
}

PopableObject* MakeLimitedOffersPanel(Platform::RectTransform& parent)
{
    // A smaller popup from the same builders as the shop's first tab, so the featured offers and
    // the piggy bank look and work alike in both.
    const Kit::PopupFrame frame
        = PopupWithClose("LimitedOffers", parent, "LIMITED_OFFERS", {WINDOW_WIDTH, 1120.0f}, true);
    auto* panel = frame.Root->AddComponent<LimitedOffersPanelBehaviour>();
    panel->SetCanvasGroup(frame.Group);
    BindClose(frame, panel);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    Platform::SceneObject* column = ScrollColumn(*content, &panel->_scroll);
    // Passing this popup's own kind makes a purchase here close this popup and not the shop. Its
    // slot list holds featured cells alone, so without an offer just the piggy bank remains.
    AddFeatured(*column, *panel, PopAbleType::LimitedOffers);
    AddPiggyBank(*column, *panel);
    Platform::Button* more = Kit::FooterButton("More", frame, 0, 1, Kit::ButtonKind::Secondary, "SHOP_SHOW_MORE");
    Bind(more, panel, &LimitedOffersPanelBehaviour::ShowMore);
    return panel;
}

} // namespace Velmora
