/*
 * Runs the characters that talk to the player and the offers they make. Dialogs from tutorial
 * steps and events queue in a panel that moves on by two signals: the end of an animation clip and
 * the player's tap. Offers go from an event to a popup, where the player declines or pays; the
 * popup gives up its hold on the offer as soon as one of these starts, so an offer is not answered
 * twice. Both parts get sprites from one shared registry of characters. AttachNpcPanel builds the
 * registry, panel, animation and event listeners on one root object.
 */
#include "client/ui/shop/NpcScreens.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/services/AudioManagerBehaviour.hpp"
#include "client/shell/GameMaster.hpp"
#include "client/shell/StoreFront.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "client/ui/shop/RewardRows.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/core/TutorialManager.hpp"
#include "logic/core/TutorialStep.hpp"
#include "logic/shops/NpcOffer.hpp"
#include "logic/shops/NpcOffersAi.hpp"
#include "logic/shops/SpecialOffers.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
namespace LogicLog = QuorlinLogic::LogicLog;

void SetAlpha(const Platform::Ref<Platform::CanvasGroup>& group, float alpha)
{
    if (Platform::CanvasGroup* g = group.Get())
        g->SetAlpha(alpha);
}

// Smooth step: slow at both ends, with t clamped so that a frame past the end gives exactly 1. For
// a length of 0.25, t = 0.0625 gives p = 0.25 and a result of 0.15625, and t = 0.125 gives 0.5.
// length must not be zero.
float Ease(float t, float length)
{
    const float p = std::clamp(t / length, 0.0f, 1.0f);
    return p * p * (3.0f - 2.0f * p);
}

// The offer as its popup holds it: the catalogue's own object when it has it, else borrowed.
std::shared_ptr<QuorlinLogic::NpcOffer> Hold(QuorlinLogic::NpcOffer* offer)
{
    if (!offer)
        return nullptr;
    // The catalogue may hold another object under the same id, so the pointers are compared as
    // well.
    if (std::shared_ptr<QuorlinLogic::NpcOffer> held = GameManager::SpecialOffers().GetById(offer->Id);
        held.get() == offer)
        return held;
    // Shares ownership with an empty pointer: the result points at the offer but neither keeps it
    // alive nor deletes it, so the offer must outlive its use in the popup.
    return std::shared_ptr<QuorlinLogic::NpcOffer>(std::shared_ptr<QuorlinLogic::NpcOffer>(), offer);
}

bool IsOnSale(const QuorlinLogic::NpcOffer& offer)
{
    return !offer.StoreProductId.empty() && StoreFront::Product(offer.StoreProductId).has_value();
}

} // namespace

// ---- NpcsBehaviour

NpcsBehaviour* NpcsBehaviour::_instance = nullptr;

// The first instance wins. A second one destroys its whole scene object, not just this component,
// so nothing else should live on an object that carries a duplicate.
void NpcsBehaviour::Awake()
{
    if (_instance && _instance != this) {
        LogicLog::Error("Tried to instantiate second npcs behaviour.");
        GetSceneObject()->Destroy();
        return;
    }
    _instance = this;
}

void NpcsBehaviour::OnDestroy()
{
    // A duplicate destroyed by Awake gets here too, and must not clear the registration of the
    // first.
    if (_instance == this)
        _instance = nullptr;
}

// Looks in the cache, then scans the list, where the first setting with the id wins and is copied
// into the cache. A later edit of the list therefore does not reach an id already found, while an
// id that was missing is searched for again at the next call.
const NpcSetting* NpcsBehaviour::Find(int npcId)
{
    if (auto found = _idToSetting.find(npcId); found != _idToSetting.end())
        return &found->second;
    for (const NpcSetting& setting : _listOfNpcs)
        if (setting.Id == npcId)
            return &_idToSetting.emplace(npcId, setting).first->second;
    return nullptr;
}

// No value covers both a missing registry, which is logged, and an unknown id, which is left to
// the caller to report.
std::optional<Platform::SpriteRef> NpcsBehaviour::GetNpcSprite(int npcId)
{
    if (!_instance) {
        LogicLog::Error("Instance of npc behaviour is null");
        return std::nullopt;
    }
    const NpcSetting* setting = _instance->Find(npcId);
    if (!setting)
        return std::nullopt;
    return setting->NpcSprite;
}

std::string NpcsBehaviour::GetNpcName(int npcId)
{
    if (!_instance) {
        LogicLog::Error("Instance of npc behaviour is null");
        return std::string();
    }
    const NpcSetting* setting = _instance->Find(npcId);
    return setting ? Harrowby::LanguageDictionary::Get(setting->NameTag) : std::string();
}

// Registers each sprite in the catalogue under its name, then refers to it by that name. The ids
// are what dialogs and offers carry as NpcId, so they must stay in step with that data.
std::vector<NpcSetting> NpcsBehaviour::GameCharacters()
{
    using Kind = Platform::SpriteSource::Kind;
    // The guide of the tutorial, the sage and the merchant of the offers.
    const struct {
        int Id;
        const char* Sprite;
        const char* Emoji;
        const char* Name;
    } characters[]
        = {{0, "npc_guide", "\xF0\x9F\xA7\x9A", "NPC_NAME_GUIDE"}, {1, "npc_sage", "\xF0\x9F\xA7\x99", "NPC_NAME_SAGE"},
            {2, "npc_merchant", "\xF0\x9F\xA7\x9E", "NPC_NAME_MERCHANT"}};
    std::vector<NpcSetting> settings;
    for (const auto& c : characters) {
        Platform::SpriteCatalog::Register(c.Sprite, {Kind::Emoji, c.Emoji, {128, 128}});
        settings.push_back({c.Id, Platform::SpriteRef(c.Sprite), c.Name});
    }
    return settings;
}

// ---- NpcPanelBehaviour

void NpcPanelBehaviour::SetTrigger(const char* trigger)
{
    if (Platform::Animator* animator = _animator.Get())
        animator->SetTrigger(trigger);
}

// Copies the dialog into the queue, so the caller's object need not outlive the call. While
// another dialog is on, the new one waits and is taken up once the tags of the current one have
// run out. A hidden panel is shown first, and the queue starts when that clip ends.
void NpcPanelBehaviour::Setup(const QuorlinLogic::SingleDialog* singleDialog)
{
    if (!singleDialog) {
        LogicLog::Error("Given single dialog is null");
        return;
    }
    _dialogTagsToDisplay.push_back(*singleDialog);
    if (_isVisible) {
        TryNextDialog();
        return;
    }
    // Stored before the trigger is set, so the end of the clip finds its follow-up.
    _onShowPanelAnimationFinished = [this] { TryNextDialog(); };
    _isVisible = true;
    _isNpcVisible = false;
    SetTrigger(SHOW_PANEL_ANIMATOR);
}

void NpcPanelBehaviour::TryNextDialog()
{
    // One dialog at a time: the running one calls back here after its character has left.
    if (_currentDialog)
        return;
    if (_dialogTagsToDisplay.empty()) {
        _isVisible = false;
        _isNpcVisible = false;
        _currentDialog.reset();
        _currentTag.clear();
        SetTrigger(HIDE_PANEL_ANIMATOR);
        return;
    }
    _currentDialog = std::move(_dialogTagsToDisplay.front());
    _dialogTagsToDisplay.pop_front();
    SetupNpcSprite();
    // Emptied now, so that the last line of the previous dialog does not appear beside the new
    // character.
    Kit::SetText(_npcCloud, std::string());
    // The first line waits for the end of the show clip. Until then _isNpcVisible is false and
    // OnTapped ignores taps, so no line can be skipped unseen.
    _onNpcShowAnimationFinished = [this] {
        _isNpcVisible = true;
        ShowNextTag();
    };
    SetTrigger(SHOW_NPC_ANIMATOR);
}

void NpcPanelBehaviour::SetupNpcSprite()
{
    if (!_currentDialog) {
        LogicLog::Warning("Cannot set npc sprite because current dialog is null");
        return;
    }
    Platform::Image* image = _npcImage.Get();
    // The sprite is kept if the same character speaks again. An image still empty is tried again
    // even for the same id, since the earlier lookup may have found nothing.
    if (_spriteNpcId == _currentDialog->NpcId && image && !image->Sprite().Empty()) {
        LogicLog::Info("Skipping setup of sprite, npc id is the same as a current sprite");
        return;
    }
    _spriteNpcId = _currentDialog->NpcId;
    if (image)
        image->SetSprite(NpcsBehaviour::GetNpcSprite(_spriteNpcId).value_or(Platform::SpriteRef()));
}

// Shows one line for each call. With tags A and B, the end of the show clip brings A, a tap brings
// B, and the next tap finds no tags and sends the character away. A line still standing in
// _currentTag blocks the call, which is why OnTapped clears it first.
void NpcPanelBehaviour::ShowNextTag()
{
    if (!_currentTag.empty())
        return;
    if (!_currentDialog) {
        LogicLog::Error("Can't get next dialog tag because current dialog is null");
        return;
    }
    std::vector<std::string>& tags = _currentDialog->DialogTags;
    if (!tags.empty()) {
        // Copied before the erase, which destroys the element. The list belongs to the panel's own
        // copy of the dialog, so using it up changes nothing for the sender.
        _currentTag = tags.front();
        tags.erase(tags.begin());
        // An untranslated line is shown as it stands, with its markup escaped so that it appears
        // as plain characters; otherwise the tag is a dictionary key.
        Kit::SetText(_npcCloud,
            _currentDialog->Untranslated ? Platform::EscapeRichText(_currentTag)
                                         : Harrowby::LanguageDictionary::Get(_currentTag));
        SetTrigger(TEXT_ANIMATE_ANIMATOR);
        AudioManagerBehaviour::PlayNpcCloudSwitch();
        return;
    }
    // Taps are shut out from here until the next character has appeared. The reset also ends the
    // life of tags, which refers into the dialog.
    _isNpcVisible = false;
    _currentDialog.reset();
    _currentTag.clear();
    Platform::Ref<NpcPanelBehaviour> self(this);
    _onNpcHideAnimationFinished = [self] {
        if (NpcPanelBehaviour* panel = self.Get())
            panel->TryNextDialog();
    };
    SetTrigger(HIDE_NPC_ANIMATOR);
}

void NpcPanelBehaviour::OnTapped()
{
    if (!_isNpcVisible)
        return;
    _currentTag.clear();
    ShowNextTag();
}

void NpcPanelBehaviour::OnPanelShowed()
{
    // The member is emptied before the call: a moved-from function has no defined content, and
    // whatever the callback stores must not be wiped afterwards. A clip that ends with nothing
    // pending does nothing. The two handlers below work the same way.
    if (std::function<void()> next = std::move(_onShowPanelAnimationFinished)) {
        _onShowPanelAnimationFinished = nullptr;
        next();
    }
}

void NpcPanelBehaviour::OnNpcShowAnimationFinished()
{
    if (std::function<void()> next = std::move(_onNpcShowAnimationFinished)) {
        _onNpcShowAnimationFinished = nullptr;
        next();
    }
}

void NpcPanelBehaviour::OnNpcHideAnimationFinished()
{
    if (std::function<void()> next = std::move(_onNpcHideAnimationFinished)) {
        _onNpcHideAnimationFinished = nullptr;
        next();
    }
}

// ---- NpcsManager

void NpcsManager::OnEnable()
{
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnTutorialStepChanged, [this](int) { OnTutorialStepChanged(); });
    // The address is good for the length of this call only, which is enough because the panel
    // copies the dialog.
    _subscriptions.Add(events.OnDialogReceived, [this](const QuorlinLogic::SingleDialog& dialog) {
        if (NpcPanelBehaviour* panel = _panel.Get())
            panel->Setup(&dialog);
    });
}

void NpcsManager::OnDisable()
{
    _subscriptions.Reset();
}

// The step is read from the manager, not from the event's number. Steps without a dialog
// beforehand and a finished tutorial pass silently; a missing step in an unfinished tutorial is an
// error.
void NpcsManager::OnTutorialStepChanged()
{
    if (QuorlinLogic::TutorialManager::IsFinished())
        return;
    std::shared_ptr<QuorlinLogic::TutorialStep> step = GameManager::TutorialManager().GetCurrentStep();
    if (!step) {
        LogicLog::Error("Can't get current tutorial step when tutorial is not finished!");
        return;
    }
    if (!step->HasNpcBeforeStep)
        return;
    QuorlinLogic::SingleDialog dialog;
    dialog.NpcId = step->NpcId;
    dialog.DialogTags = step->NpcDialogTags;
    dialog.Untranslated = false;
    if (NpcPanelBehaviour* panel = _panel.Get())
        panel->Setup(&dialog);
}

// ---- SpecialOffersPanelBehaviour

void SpecialOffersPanelBehaviour::OnEnable()
{
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnDisplayNpcOffer,
        [this](QuorlinLogic::NpcOffer* offer) { OnDisplayNpcOffer(offer); });
}

void SpecialOffersPanelBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// Shows the offer only if the player could take it now: a video offer needs a ready video, a
// product offer needs the product in the store. One that cannot be shown, also for want of the
// popup, is declined at once and not left without an answer.
void SpecialOffersPanelBehaviour::OnDisplayNpcOffer(QuorlinLogic::NpcOffer* offer)
{
    if (!offer) {
        LogicLog::Error("Special offer is null, do not showing special offer");
        return;
    }
    bool shown = false;
    if (offer->IsForRewardedAd)
        shown = QuorlinLogic::RewardedVideo::IsRewardedVideoReady();
    else if (!offer->StoreProductId.empty())
        shown = IsOnSale(*offer);
    else
        shown = true; // a free offer: the player only has to take it
    PopupManager* popups = GameMaster::PopupManager();
    if (!shown || !popups || !popups->IsRegistered(PopAbleType::SpecialOffer)) {
        QuorlinLogic::NpcOffersAi& ai = GameManager::NpcOffersAi();
        // The offer that NpcOffersAi has on show must be answered through it; any other is
        // answered on the offer itself. OnClickDecline and Pay make the same choice.
        if (ai.OfferOnShow() == offer)
            ai.Decline();
        else
            offer->DeclineSpecialOffer();
        return;
    }
    popups->Show(PopAbleType::SpecialOffer, Hold(offer), 0);
}

// ---- SpecialOfferBehaviour

void SpecialOfferBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    // Must name the same type that Hold returns, since the popup gets the offer as that shared
    // pointer. A missing offer is logged, and the rest of the method then clears the texts and
    // hides the answer buttons.
    const auto* given = parameter.Get<std::shared_ptr<QuorlinLogic::NpcOffer>>();
    _npcOffer = given ? *given : nullptr;
    _paying = false;
    QuorlinLogic::NpcOffer* offer = _npcOffer.get();
    if (!offer)
        LogicLog::Error("Given _special offer is null");

    Platform::Image* image = _image.Get();
    std::optional<Platform::SpriteRef> sprite = offer ? NpcsBehaviour::GetNpcSprite(offer->NpcId) : std::nullopt;
    if (offer && !sprite)
        LogicLog::Error("Can't get sprite for npc with id: " + std::to_string(offer->NpcId));
    if (image) {
        image->SetSprite(sprite.value_or(Platform::SpriteRef()));
        // Without a sprite the image is made invisible, so no blank square stands in the
        // character's place.
        image->SetColor(sprite ? Theme::Untinted : Theme::Invisible);
    }
    Kit::SetText(_dialogText, offer ? Harrowby::LanguageDictionary::Get(offer->DialogLanguageTag) : std::string());
    Kit::SetText(_npcName, offer ? NpcsBehaviour::GetNpcName(offer->NpcId) : std::string());

    _adButton.SetActive(offer && offer->IsForRewardedAd);
    Kit::SetText(_adButton.Label,
        IconStringGetter::GetIcon(TextIcon::Video) + " " + Harrowby::LanguageDictionary::Get("BUTTON_WATCH_AD"));
    // Asked again here, as the store's answer may have changed since the popup was requested.
    // Video and store buttons exclude each other, and the price text is fetched only for a product
    // on sale.
    const bool onSale = offer && !offer->IsForRewardedAd && IsOnSale(*offer);
    _buyButton.SetActive(onSale);
    if (onSale) {
        _buyButton.SetKind(Kit::ButtonKind::Primary);
        Kit::SetText(_buyButton.Label, StoreFront::PriceText(offer->StoreProductId));
    }
    _claimButton.SetActive(offer && offer->IsFree());

    if (RewardBehaviour* reward = _rewardBehaviour.Get())
        SetupCentredRewardRow(*reward, offer ? offer->GetPreparedItems() : nullptr, 2);
}

void SpecialOfferBehaviour::Close()
{
    if (PopupManager* popups = GameMaster::PopupManager(); popups && popups->IsOpened(PopAbleType::SpecialOffer))
        popups->Hide(PopAbleType::SpecialOffer, nullptr);
}

void SpecialOfferBehaviour::OnClickDecline()
{
    // While a payment runs the popup may go, but the offer stays the payment's to grant.
    if (_paying) {
        Close();
        return;
    }
    // Moving the offer out leaves _npcOffer null, so the end of the hide animation, which declines
    // an offer still held, finds none and does not decline again.
    if (std::shared_ptr<QuorlinLogic::NpcOffer> offer = std::move(_npcOffer)) {
        QuorlinLogic::NpcOffersAi& ai = GameManager::NpcOffersAi();
        if (ai.OfferOnShow() == offer.get())
            ai.Decline();
        else
            offer->DeclineSpecialOffer();
    }
    Close();
}

// Shared by the three ways to accept. failureAlert is kept as a bare pointer until the answer, so
// it must outlive the payment, as the string literals of the callers do; null means a failure
// shows no alert.
void SpecialOfferBehaviour::Pay(const char* failureAlert)
{
    // Taken out of the popup, so closing it during the payment cannot decline the offer. The
    // callback holds this pointer until the answer.
    std::shared_ptr<QuorlinLogic::NpcOffer> offer = std::move(_npcOffer);
    _paying = true;
    // The reward popup the claim raises stays silent; a payment that fails takes that back.
    RewardPopupBehaviour::DontPlayAudioHack = true;
    // Shared by all copies of the callback, so the first answer counts and later ones are ignored,
    // whichever copy receives them.
    auto answered = std::make_shared<bool>(false);
    std::function<void(bool)> result
        = [self = Platform::Ref<SpecialOfferBehaviour>(this), failureAlert, answered, offer](bool paid) {
              if (*answered)
                  return;
              *answered = true;
              if (!paid) {
                  RewardPopupBehaviour::DontPlayAudioHack = false;
                  if (failureAlert)
                      QuorlinLogic::AlertManager::Show(failureAlert);
              }
              // The popup may be gone by now. The audio flag and the alert above do not depend on
              // it, so they are handled before this check.
              if (SpecialOfferBehaviour* popup = self.Get()) {
                  popup->_paying = false;
                  popup->Close();
              }
          };
    // The logic claims the offer inside a true answer only.
    QuorlinLogic::NpcOffersAi& ai = GameManager::NpcOffersAi();
    if (ai.OfferOnShow() == offer.get()) {
        ai.Accept(std::move(result));
        return;
    }
    offer->GetPreparedItems();
    offer->Buy(std::move(result));
}

void SpecialOfferBehaviour::OnClickAcceptForVideo()
{
    if (_paying || !_npcOffer || !_npcOffer->IsForRewardedAd)
        return;
    // A video that was ready when the popup opened may be gone at the tap. The player is told, and
    // the offer is declined because it can no longer be taken.
    if (!QuorlinLogic::RewardedVideo::IsRewardedVideoReady()) {
        QuorlinLogic::AlertManager::Show("REWARDED_VIDEO_NOT_AVAILABLE");
        OnClickDecline();
        return;
    }
    Pay("REWARDED_VIDEO_SKIPPED");
}

void SpecialOfferBehaviour::OnClickBuy()
{
    if (_paying || !_npcOffer || _npcOffer->IsForRewardedAd || _npcOffer->StoreProductId.empty())
        return;
    Pay("FAILED_TO_BUY_PRODUCT");
}

void SpecialOfferBehaviour::OnClickClaim()
{
    if (_paying || !_npcOffer || !_npcOffer->IsFree())
        return;
    Pay(nullptr);
}

// Runs after every way of closing. A declined offer has already been moved out, and so has one
// being paid, so only a popup closed without an answer still holds one here.
void SpecialOfferBehaviour::OnHideAnimationFinished()
{
    PopableObject::OnHideAnimationFinished();
    // Closed without an answer (the back key, every popup hidden): the offer is declined.
    if (_npcOffer && !_paying)
        OnClickDecline();
}

// Builds the popup with empty content, which Setup fills for each offer. The close button is bound
// to the decline handler, so closing by it is an answer.
PopableObject* MakeNpcOfferPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = ScreenParts::PopupWithClose("SpecialOffer", parent, "NPC_OFFER_TITLE", {936.0f, 1000.0f}, true);
    auto* popup = frame.Root->AddComponent<SpecialOfferBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    if (frame.Close)
        ScreenParts::Bind(frame.Close, popup, &SpecialOfferBehaviour::OnClickDecline);
    Platform::SceneObject& content = *Kit::ContentArea("Content", frame);
    constexpr Platform::Vector2 TOP{0.5f, 1.0f};
    Platform::SceneObject* character
        = Kit::Anchored("Character", content, {0.0f, 1.0f}, {8.0f, -8.0f}, {240.0f, 240.0f});
    popup->_image = Kit::Picture(*character, Platform::SpriteRef(), Theme::Untinted);
    Kit::LabelStyle name = Kit::Heading;
    name.Alignment = Platform::TextAnchor::MiddleLeft;
    name.Color = Theme::Jules;
    popup->_npcName = Kit::Label(*Kit::Anchored("Name", content, {1.0f, 1.0f}, {0.0f, -8.0f}, {560.0f, 72.0f}), name);
    Kit::LabelStyle line = Kit::Body;
    line.Alignment = Platform::TextAnchor::UpperLeft;
    popup->_dialogText
        = Kit::Label(*Kit::Anchored("Text", content, {1.0f, 1.0f}, {0.0f, -96.0f}, {560.0f, 220.0f}), line);
    Platform::SceneObject* reward = Kit::Anchored("Reward", content, TOP, {0.0f, -300.0f}, {420.0f, 300.0f});
    popup->_rewardBehaviour = ScreenParts::BuildRewardRow(*reward, 200.0f, 2);

    ScreenParts::Bind(Kit::FooterButton("Decline", frame, 0, 2, Kit::ButtonKind::Secondary, "DECLINE"), popup,
        &SpecialOfferBehaviour::OnClickDecline);
    // The three answer buttons share one place in the right half of the footer, and Setup decides
    // which is visible. Positions count from the window's centre: with an inner width of 800 the
    // button is centred at x = 200 and is 400 less the padding wide. A window 1000 high puts it at
    // -500 plus half the footer's height.
    const float inner = frame.Options.WindowSize.X - 2.0f * Theme::PanelPadding;
    const float width = std::min(inner / 2.0f - Theme::PanelPadding, 400.0f);
    const Platform::Vector2 place{inner / 4.0f, -frame.Options.WindowSize.Y * 0.5f + Theme::FooterHeight * 0.5f};
    const Platform::Vector2 size{width, Theme::ButtonHeight};
    popup->_adButton = ScreenButton::Make("Video", *frame.Window, place, size);
    ScreenParts::Bind(popup->_adButton.Button.Get(), popup, &SpecialOfferBehaviour::OnClickAcceptForVideo);
    popup->_buyButton = ScreenButton::Make("Buy", *frame.Window, place, size);
    ScreenParts::Bind(popup->_buyButton.Button.Get(), popup, &SpecialOfferBehaviour::OnClickBuy);
    popup->_claimButton = ScreenButton::Make("Claim", *frame.Window, place, size);
    popup->_claimButton.SetText(Harrowby::LanguageDictionary::Get("BUTTON_CLAIM"));
    ScreenParts::Bind(popup->_claimButton.Button.Get(), popup, &SpecialOfferBehaviour::OnClickClaim);
    return popup;
}

// Takes the first video offer among ids 1 to 16, skipping ids without an offer, else the offer
// with id 1. That may be null, which the popup's Setup accepts.
Harrowby::PopupParameter NpcOfferPopupExample()
{
    QuorlinLogic::SpecialOffers& offers = GameManager::SpecialOffers();
    for (int id = 1; id <= 16; ++id)
        if (std::shared_ptr<QuorlinLogic::NpcOffer> offer = offers.GetById(id); offer && offer->IsForRewardedAd)
            return offer;
    return offers.GetById(1);
}

NpcPanelBehaviour* AttachNpcPanel(Platform::SceneObject& canvas)
{
    Platform::SceneObject* root = Kit::Stretched("Npc", canvas);
    Kit::Layer(*root, NPC_LAYER_ORDER);
    auto* registry = root->AddComponent<NpcsBehaviour>();
    // Set after the component exists, which is early enough because Find reads the list when a
    // character is first asked for.
    registry->_listOfNpcs = NpcsBehaviour::GameCharacters();
    root->AddComponent<SpecialOffersPanelBehaviour>();

    // The tap surface: the whole screen while the panel shows, nothing while it is hidden.
    Platform::SceneObject* panel = Kit::Stretched("Panel", *root);
    auto* panelGroup = panel->AddComponent<Platform::CanvasGroup>();
    Kit::Fill(*panel, Theme::Veil, true);
    // The behaviour and its animation stay on the always active root; the panel itself is
    // inactive while hidden, so it lies over nothing then.
    auto* behaviour = root->AddComponent<NpcPanelBehaviour>();
    auto* tap = panel->AddComponent<Platform::Button>();
    ScreenParts::Bind(tap, behaviour, &NpcPanelBehaviour::OnTapped);

    Platform::SceneObject* character
        = Kit::Anchored("Character", *panel, {0.0f, 0.0f}, {40.0f, 320.0f}, {360.0f, 360.0f});
    auto* characterGroup = character->AddComponent<Platform::CanvasGroup>();
    behaviour->_npcImage = Kit::Picture(*character, Platform::SpriteRef(), Theme::Untinted);
    Platform::SceneObject* cloud = Kit::Anchored("Cloud", *panel, {1.0f, 0.0f}, {-40.0f, 560.0f}, {640.0f, 320.0f});
    Kit::Panel(*cloud, Theme::PanelRaised);
    auto* cloudGroup = cloud->AddComponent<Platform::CanvasGroup>();
    Kit::LabelStyle line = Kit::Body;
    behaviour->_npcCloud = Kit::Label(*Kit::Stretched("Text", *cloud, Theme::PanelPadding), line);
    Kit::LabelStyle hint = Kit::Caption;
    Kit::KeyLabel(
        *Kit::Anchored("Hint", *cloud, {0.5f, 0.0f}, {0.0f, -48.0f}, {600.0f, 40.0f}), "NPC_TAP_TO_CONTINUE", hint);

    auto* animator = root->AddComponent<Platform::Animator>();
    const Platform::Ref<Platform::CanvasGroup> panelRef = panelGroup;
    const Platform::Ref<Platform::CanvasGroup> characterRef = characterGroup;
    const Platform::Ref<Platform::CanvasGroup> cloudRef = cloudGroup;
    const Platform::Ref<Platform::SceneObject> characterObject = character;
    // Moves the character in from the left by its share shown: 0 puts it at x = -360, 0.5 at -160
    // and 1 at 40, the place it was built at. The height of 320 repeats the one given above, so
    // the two must change together.
    const auto slide = [characterObject](float shown) {
        if (Platform::SceneObject* c = characterObject.Get())
            if (auto* rect = c->GetComponent<Platform::RectTransform>())
                rect->SetAnchoredPosition({40.0f - 400.0f * (1.0f - shown), 320.0f});
    };
    const Platform::Ref<Platform::SceneObject> panelObject = panel;
    // Taking taps and being active are set apart because the panel must still be drawn while it
    // fades out, yet no longer take taps. The clips call this repeatedly, so the active state is
    // written only when it differs.
    const auto takesTouches = [panelRef, panelObject](bool on, bool shown) {
        if (Platform::SceneObject* p = panelObject.Get(); p && p->ActiveSelf() != shown)
            p->SetActive(shown);
        if (Platform::CanvasGroup* g = panelRef.Get()) {
            g->SetBlocksRaycasts(on);
            g->SetInteractable(on);
        }
    };
    // Captures copies of the Refs, since the clips keep these functions long after this function
    // has returned.
    const auto npc = [=](float panelAlpha, float shown, float cloudAlpha) {
        SetAlpha(panelRef, panelAlpha);
        SetAlpha(characterRef, shown);
        SetAlpha(cloudRef, cloudAlpha);
        slide(shown);
    };
    const Platform::Ref<NpcPanelBehaviour> self = behaviour;
    // Turns an end handler of the panel into a function that does nothing once the panel is gone.
    const auto hook = [self](void (NpcPanelBehaviour::*end)()) {
        return [self, end] {
            if (NpcPanelBehaviour* p = self.Get())
                (p->*end)();
        };
    };
    // The last string of each timed clip names the resting clip that holds its end pose: ShowPanel
    // ends at alphas 1, 0, 0, which is PanelShown, and ShowNpc ends at 1, 1, 1, which is NpcShown.
    // A changed end pose needs the same change in the resting clip, or the picture jumps.
    animator->AddClip({"Hidden", 1.0f, true,
        [=](float) {
            npc(0.0f, 0.0f, 0.0f);
            takesTouches(false, false);
        },
        {}, ""});
    animator->AddClip({"ShowPanel", 0.25f, false,
        [=](float t) {
            // The panel is made active before the first alpha is written, since it is inactive
            // while hidden.
            takesTouches(true, true);
            npc(Ease(t, 0.25f), 0.0f, 0.0f);
        },
        {}, "PanelShown"});
    animator->AddClip({"PanelShown", 1.0f, true, [=](float) { npc(1.0f, 0.0f, 0.0f); }, {}, ""});
    animator->AddClip(
        {"ShowNpc", 0.3f, false, [=](float t) { npc(1.0f, Ease(t, 0.3f), Ease(t, 0.3f)); }, {}, "NpcShown"});
    animator->AddClip({"NpcShown", 1.0f, true, [=](float) { npc(1.0f, 1.0f, 1.0f); }, {}, ""});
    // A new line makes the cloud brighten from 0.6 to 1 while the character stands still; halfway,
    // at 0.1, the alpha is 0.8.
    animator->AddClip(
        {"AnimateText", 0.2f, false, [=](float t) { npc(1.0f, 1.0f, 0.6f + 0.4f * Ease(t, 0.2f)); }, {}, "NpcShown"});
    animator->AddClip({"HideNpc", 0.25f, false,
        [=](float t) { npc(1.0f, 1.0f - Ease(t, 0.25f), 1.0f - Ease(t, 0.25f)); }, {}, "PanelShown"});
    animator->AddClip({"HidePanel", 0.25f, false,
        [=](float t) {
            // Taps stop with the first frame of the fade, while the panel stays active until
            // Hidden takes over.
            takesTouches(false, true);
            npc(1.0f - Ease(t, 0.25f), 0.0f, 0.0f);
        },
        {}, "Hidden"});
    // One string serves as both the trigger and its clip, so the trigger constants must equal the
    // names of the clips added above.
    for (const char* trigger : {NpcPanelBehaviour::SHOW_PANEL_ANIMATOR, NpcPanelBehaviour::HIDE_PANEL_ANIMATOR,
             NpcPanelBehaviour::SHOW_NPC_ANIMATOR, NpcPanelBehaviour::HIDE_NPC_ANIMATOR,
             NpcPanelBehaviour::TEXT_ANIMATE_ANIMATOR})
        animator->AddTransition({"", trigger, trigger, {}, false});
    animator->DefaultClip = "Hidden";
    const auto panelShowed = hook(&NpcPanelBehaviour::OnPanelShowed);
    const auto npcShown = hook(&NpcPanelBehaviour::OnNpcShowAnimationFinished);
    const auto npcHidden = hook(&NpcPanelBehaviour::OnNpcHideAnimationFinished);
    // These three clips have a follow-up waiting in the panel. The names must match the clips
    // above; a mismatch would leave the dialog stuck after that clip.
    animator->OnClipEnded().Add(behaviour, [panelShowed, npcShown, npcHidden](const std::string& clip) {
        if (clip == "ShowPanel")
            panelShowed();
        else if (clip == "ShowNpc")
            npcShown();
        else if (clip == "HideNpc")
            npcHidden();
    });
    behaviour->_animator = animator;
    // Sets the hidden state by hand, the same as the Hidden clip, so the panel neither shows nor
    // takes taps before the animator first runs.
    panelGroup->SetAlpha(0.0f);
    panelGroup->SetBlocksRaycasts(false);
    panelGroup->SetInteractable(false);
    panel->SetActive(false);

    auto* manager = root->AddComponent<NpcsManager>();
    manager->_panel = behaviour;
    return behaviour;
}

} // namespace Velmora
