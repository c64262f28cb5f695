/*
 * Presents the running special offer twice: as a badge on a canvas and as a popup with its
 * rewards, price and countdown. Both behaviours poll the offers manager for the seconds left in
 * Update and rewrite their text when that number changes. When the time runs out, the badge raises
 * SpecialOfferEnded, and its own handler for that event hides it and closes the popup. A purchase
 * blocks input until the offer's answer arrives. The builders create the objects and fill the refs
 * that the behaviours read.
 */
#include "client/ui/shop/SpecialOfferScreens.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/shop/RewardRows.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/ILanguage.hpp"
#include "logic/core/StringFormat.hpp"
#include "logic/items/Reward.hpp"
#include "logic/shops/SpecialOffersManager.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Layout.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;
using namespace ScreenParts;

namespace {

constexpr int HOUR = 3600;

bool IsFlashSaleOpen()
{
    const Velmora::PopupManager* popups = GameMaster::PopupManager();
    return popups && popups->IsOpened(PopAbleType::FlashSalePopup);
}

// Closes the flash sale popup where it stands (on top or beneath another); nothing when it is
// not open, so the popup the player looks at now is never the one that goes.
void CloseFlashSale()
{
    Velmora::PopupManager* popups = GameMaster::PopupManager();
    if (popups && popups->IsOpened(PopAbleType::FlashSalePopup))
        popups->Hide(PopAbleType::FlashSalePopup, nullptr);
}

} // namespace

std::string BadgeCountdown(int seconds)
{
    return QuorlinLogic::StringFormat::Stoper(seconds, seconds < HOUR);
}

std::string PopupCountdown(int seconds)
{
    return QuorlinLogic::StringFormat::Stoper(seconds, false);
}

// ---- SpecialOfferBadgeBehaviour

void SpecialOfferBadgeBehaviour::Awake()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.SpecialOfferEnded, [this] { OnOfferEnded(); });
    // Setup comes first so that the badge already holds the current offer when the popup opens.
    // The event's arguments are dropped, and the offer is read from the manager.
    _subscriptions.AddIgnoringArguments(events.OnDisplaySpecialOffer, [this] {
        Setup();
        OpenOffer();
    });
    _subscriptions.Add(events.OnGameStarted, [this] { Setup(); });
}

void SpecialOfferBadgeBehaviour::OnDestroy()
{
    // The handlers capture a raw this, so they have to be gone before the component is.
    _subscriptions.Reset();
}

void SpecialOfferBadgeBehaviour::Setup()
{
    _specialOffer = GameManager::SpecialOffersManager().GetCurrentOffer();
    // -1 matches no countdown value, so the next Update writes the text even if a new offer starts
    // at the second the last one showed.
    _lastSeconds = -1;
    Kit::ShowObject(_badgeParent, _specialOffer != nullptr);
}

bool SpecialOfferBadgeBehaviour::IsShown() const
{
    const Platform::SceneObject* badge = _badgeParent.Get();
    return badge && badge->ActiveSelf();
}

void SpecialOfferBadgeBehaviour::OpenOffer()
{
    // With no time left there is nothing to sell, and with the popup already open a second request
    // must not show it again.
    if (GameManager::SpecialOffersManager().GetSecondsLeftTillEndOfOffer() <= 0 || IsFlashSaleOpen())
        return;
    if (Velmora::PopupManager* popups = GameMaster::PopupManager())
        popups->Show(PopAbleType::FlashSalePopup);
}

// Runs as the handler of SpecialOfferEnded, wherever that event is raised from. Dropping the offer
// and the flag together keeps Update from raising the event again. If the manager already has a
// next offer, the following Update finds it through its time left and brings the badge back.
void SpecialOfferBadgeBehaviour::OnOfferEnded()
{
    _specialOffer.reset();
    _isActive = false;
    Kit::ShowObject(_badgeParent, false);
    CloseFlashSale();
}

void SpecialOfferBadgeBehaviour::Update()
{
    // A press where a popup covers the badge belongs to the popup.
    if (Platform::Button* button = _button.Get()) {
        const Velmora::PopupManager* popups = GameMaster::PopupManager();
        const bool free = !(popups && popups->IsAnythingOpened());
        if (button->Interactable() != free)
            button->SetInteractable(free);
    }
    if (!_specialOffer) {
        // An offer may start while the badge did not hear it (a loaded save): show it then.
        if (GameManager::SpecialOffersManager().GetSecondsLeftTillEndOfOffer() > 0)
            Setup();
        return;
    }
    const int seconds = GameManager::SpecialOffersManager().GetSecondsLeftTillEndOfOffer();
    if (seconds > 0) {
        // Remembers that this offer was seen with time left. An offer that is already at 0 when
        // the badge takes it up therefore raises no end.
        _isActive = true;
        if (seconds != _lastSeconds) {
            _lastSeconds = seconds;
            SetText(_stoper, BadgeCountdown(seconds));
        }
        return;
    }
    // Raised once per end of an offer.
    if (_isActive) {
        _isActive = false;
        GameManager::EventManager().SpecialOfferEnded.Invoke();
    }
}

// ---- SpecialOfferPanelBehaviour

void SpecialOfferPanelBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const auto* given = parameter.Get<std::shared_ptr<QuorlinLogic::SpecialOffer>>();
    // Both the pointer into the parameter and the shared pointer it leads to may be null; either
    // way the running offer takes over.
    _specialOffer = given && *given ? *given : GameManager::SpecialOffersManager().GetCurrentOffer();
    _lastSeconds = -1;
    _closeWhenShown = !_specialOffer;
    if (!_specialOffer) {
        // Closed through its own exit once the opening has finished (a hide inside the show's
        // own step would be lost).
        Kit::ShowObject(TemplatePanel, false);
        return;
    }
    Kit::ShowObject(TemplatePanel, true);
    SetupButton();
    if (RewardBehaviour* toBuy = _toBuy.Get())
        SetupCentredRewardRow(*toBuy, _specialOffer->GetThingsToBuy(), 4);
    Kit::ShowObject(_isOneTimeBehaviour, _specialOffer->IsOneTimeOnly());
    const std::string tag = _specialOffer->GetAdditionalTag();
    QuorlinLogic::ILanguage* language = GameManager::Language();
    SetText(_additionalText, tag.empty() || !language ? std::string() : language->Get(tag));
}

// An empty price text means that the product can't be bought now: the button is disabled and reads
// UNAVAILABLE. During a purchase the price stays and just the button is disabled. OnClickBuy calls
// this after it changes _purchasing, since the flag alone changes nothing on screen.
void SpecialOfferPanelBehaviour::SetupButton()
{
    const std::string price = _specialOffer ? StoreFront::PriceText(_specialOffer->GetProductId()) : std::string();
    SetButtonEnabled(_buyButton, !price.empty() && !_purchasing);
    if (Platform::Text* label = ButtonLabel(_buyButton))
        label->SetText(price.empty() ? Harrowby::LanguageDictionary::Get("UNAVAILABLE") : price);
}

void SpecialOfferPanelBehaviour::OnClickBuy()
{
    // The local copy keeps the offer alive through the call, even if a new Setup replaces
    // _specialOffer. The price is asked for again below because the button may have been drawn
    // earlier.
    std::shared_ptr<QuorlinLogic::SpecialOffer> offer = _specialOffer;
    if (!offer || _purchasing || StoreFront::PriceText(offer->GetProductId()).empty())
        return;
    _purchasing = true;
    SetupButton();
    // Paired with the Unblock at the top of the answer, which comes before the check of self: the
    // panel may be gone by then, and input has to return all the same.
    QuorlinLogic::InputBlocker::Block();
    Platform::Ref<SpecialOfferPanelBehaviour> self(this);
    // The logic grants the goods, reports the purchase and ends a rotated offer inside the store's
    // confirmation, before this answer.
    offer->Buy([self](bool bought) {
        QuorlinLogic::InputBlocker::Unblock();
        if (SpecialOfferPanelBehaviour* panel = self.Get()) {
            panel->_purchasing = false;
            panel->SetupButton();
        }
        // Outside the check of self because the popup manager does the closing, with or without
        // this panel.
        if (bought)
            CloseFlashSale();
    });
}

void SpecialOfferPanelBehaviour::Update()
{
    // Waits until the manager reports the popup as open, then exits. The flag drops first, so the
    // exit is requested once.
    if (_closeWhenShown) {
        const Velmora::PopupManager* popups = GameMaster::PopupManager();
        if (popups && popups->IsOpened(PopAbleType::FlashSalePopup)) {
            _closeWhenShown = false;
            PopableObject::OnClickExitButton();
        }
        return;
    }
    if (!_timerGo.Get() || !_specialOffer)
        return;
    const int seconds = GameManager::SpecialOffersManager().GetSecondsLeftTillEndOfOffer();
    // Mind the double negative: an offer flagged as not displayed automatically gets no timer,
    // whatever the manager's seconds say.
    const bool shown = !_specialOffer->IsNotAbleToBeDisplayedAutomaticaly() && seconds > 0;
    // A rotated offer whose time ran out while it was shown: the flash sale closes (itself only),
    // whether or not a badge is there to announce the end.
    if (!shown && _lastSeconds > 0 && !_specialOffer->IsNotAbleToBeDisplayedAutomaticaly()) {
        // Reached when the last second shown was, say, 1 and the manager now gives 0. The -1 keeps
        // the next frame from closing again. A popup whose time was 0 from the start does not get
        // here, since _lastSeconds is still -1, and stays open without a timer.
        _lastSeconds = -1;
        Kit::ShowObject(_timerGo, false);
        CloseFlashSale();
        return;
    }
    Kit::ShowObject(_timerGo, shown);
    if (!shown || seconds == _lastSeconds)
        return;
    _lastSeconds = seconds;
    SetText(_timerLabel,
        Harrowby::LanguageDictionary::Get(
            "SPECIAL_OFFER_TIME_LEFT_TIMER", {IconStringGetter::GetIcon(TextIcon::Clock), PopupCountdown(seconds)}));
}

// ---- The builders

SpecialOfferBadgeBehaviour* AttachSpecialOfferBadge(Platform::SceneObject& canvas, float barHeight)
{
    Platform::SceneObject* holder = Kit::Stretched("SpecialOffer", canvas);
    // The holder takes no touches; only the badge's button does.
    auto* behaviour = holder->AddComponent<SpecialOfferBadgeBehaviour>();
    Platform::SceneObject* badge = Kit::Anchored("Button", *holder, {1.0f, 1.0f},
        {-Theme::EdgeMargin * 2.0f, -(barHeight + Theme::EdgeMargin * 2.0f)}, {240.0f, 160.0f});
    Platform::Image* fill = Kit::Panel(*badge, Theme::Gems, true);
    auto* button = badge->AddComponent<Platform::Button>();
    button->TargetGraphic = fill;
    Kit::LabelStyle title = Kit::Small;
    title.Bold = true;
    title.Wrap = false;
    title.Color = Theme::Text;
    Kit::KeyLabel(*Kit::TopBand("Title", *badge, 56.0f, Theme::Step, Theme::Step * 2.0f), "FLASH_SALE", title);
    Kit::LabelStyle countdown = Kit::Amount;
    countdown.Alignment = Platform::TextAnchor::MiddleCenter;
    countdown.Size = Theme::BodySize;
    behaviour->_stoper
        = Kit::Label(*Kit::BottomBand("Countdown", *badge, 64.0f, Theme::Step, Theme::Step * 2.0f), countdown);
    // The ref names the child, not the holder: hiding the badge leaves the behaviour's Update
    // running, and that is how a new offer is noticed.
    behaviour->_badgeParent = badge;
    behaviour->_button = button;
    badge->SetActive(false);
    Bind(button, behaviour, &SpecialOfferBadgeBehaviour::OpenOffer);
    return behaviour;
}

PopableObject* MakeFlashSalePopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = PopupWithClose("FlashSalePopup", parent, "FLASH_SALE", {936.0f, 960.0f}, true);
    auto* popup = frame.Root->AddComponent<SpecialOfferPanelBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    BindClose(frame, popup);
    Platform::SceneObject* content = Kit::ContentArea("Content", frame);
    popup->TemplatePanel = content;
    Kit::LabelStyle oneTime = Kit::Small;
    oneTime.Color = Theme::Jules;
    oneTime.Bold = true;
    oneTime.Wrap = false;
    Platform::SceneObject* once = Kit::TopBand("OneTime", *content, 48.0f, 0.0f, 0.0f);
    Kit::KeyLabel(*once, "SPECIAL_OFFER_ONE_TIME", oneTime);
    popup->_isOneTimeBehaviour = once;
    Platform::SceneObject* rewards = Kit::Centred("Rewards", *content, {0.0f, 40.0f}, {720.0f, 300.0f});
    // The 4 goes with the 4 that Setup passes to SetupCentredRewardRow; change both together.
    popup->_toBuy = BuildRewardRow(*rewards, 140.0f, 4);
    Kit::LabelStyle tag = Kit::Body;
    tag.Color = Theme::Jules;
    popup->_additionalText = Kit::Label(*Kit::BottomBand("Tag", *content, 56.0f, 0.0f, 96.0f), tag);
    Platform::SceneObject* timer = Kit::BottomBand("Timer", *content, 56.0f, 0.0f, 24.0f);
    Kit::LabelStyle timerStyle = Kit::Small;
    timerStyle.Color = Theme::Negative;
    timerStyle.Wrap = false;
    popup->_timerLabel = Kit::Label(*timer, timerStyle);
    popup->_timerGo = timer;
    timer->SetActive(false);
    Platform::Button* buy = Kit::FooterButton("Buy", frame, 0, 1, Kit::ButtonKind::Primary, "UNAVAILABLE");
    popup->_buyButton = buy;
    Bind(buy, popup, &SpecialOfferPanelBehaviour::OnClickBuy);
    return popup;
}

Harrowby::PopupParameter FlashSalePopupExample()
{
    // The running offer when there is one, else the first of the configuration.
    QuorlinLogic::SpecialOffersManager& offers = GameManager::SpecialOffersManager();
    std::shared_ptr<QuorlinLogic::SpecialOffer> offer = offers.GetCurrentOffer();
    if (!offer && !offers.Offers().empty())
        offer = offers.Offers().front();
    // Setup asks the parameter for exactly a shared pointer to SpecialOffer, so the pointer goes
    // in as it is. With no offers configured it is null, and with none running either the popup
    // then closes itself.
    return Harrowby::PopupParameter(offer);
}

} // namespace Velmora
