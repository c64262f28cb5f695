/*
 * Shows free gifts and the review prompt as floating icons, and runs the popup where a gift can be
 * claimed five times over. Logic events reach the panel, which gives each gift to a slot; a tap
 * there claims it or passes it to the popup, and a popup closed with its gift unclaimed passes it
 * back. A gift's pointer is moved out of its holder before it is claimed, and an empty pointer is
 * what tells the other paths that nothing is left to claim, withdraw or hand back. A slot becomes
 * free only when its hide animation has ended.
 */
#include "client/ui/rewards/Gifts.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "client/shell/GameMaster.hpp"
#include "client/ui/economy/BigBangPanel.hpp"
#include "client/ui/items/ItemLists.hpp"
#include "client/ui/items/RewardPopup.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "client/ui/progression/ScreenParts.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/core/LogicLog.hpp"
#include "logic/items/Gift.hpp"
#include "logic/items/GiftsManager.hpp"
#include "logic/items/Item.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The enabled panel, not owned. The popup reaches it through Instance() to hand a gift back.
GiftsPanelBehaviour* g_panel = nullptr;

// The gift of an event as a shared pointer: the logic's offered gift is held by its manager; a
// gift of anyone else is borrowed for as long as its sender keeps it.
std::shared_ptr<QuorlinLogic::Gift> Hold(QuorlinLogic::Gift* gift)
{
    if (!gift)
        return nullptr;
    // Sharing the manager's own pointer keeps the gift alive for the icon even after the manager
    // lets go of its offer.
    if (const std::shared_ptr<QuorlinLogic::Gift>& offered = GameManager::Gifts().OfferedGift(); offered.get() == gift)
        return offered;
    // Aliasing an empty owner gives a pointer that tests true but owns nothing: it neither deletes
    // the gift nor prolongs its life, so the sender must outlive its use here.
    return std::shared_ptr<QuorlinLogic::Gift>(std::shared_ptr<QuorlinLogic::Gift>(), gift);
}

void ShowPopup(PopAbleType type, Harrowby::PopupParameter parameter)
{
    if (PopupManager* popups = GameMaster::PopupManager())
        popups->Show(type, std::move(parameter), 0);
}

// Where the icon of a slot floats: four columns across the world, rows downwards from under the
// top bar, the first slot at the upper right.
Platform::Vector2 SlotPosition(int slot)
{
    // Slot 0 lies at (360, 380). Slot 5 is column 1, row 1, so (120, 160); slot 19, the last one,
    // is column 3, row 4, so (-360, -500).
    const int column = slot % 4;
    const int row = slot / 4;
    return {360.0f - 240.0f * static_cast<float>(column), 380.0f - 220.0f * static_cast<float>(row)};
}

GiftBehaviour* MakeGiftSlot(Platform::SceneObject& parent, int slot)
{
    const std::string name = "Slot[" + std::to_string(slot) + "]";
    Platform::SceneObject* object = Kit::Centred(name.c_str(), parent, SlotPosition(slot), {160.0f, 160.0f});
    // Saved inactive: the icon shows only when a gift takes it.
    object->SetActive(false);
    auto* gift = object->AddComponent<GiftBehaviour>();
    auto* group = object->AddComponent<Platform::CanvasGroup>();
    group->SetAlpha(0.0f);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    gift->_canvasGroup = group;
    Platform::SceneObject* icon = Kit::Stretched("Icon", *object);
    gift->_icon = Kit::Picture(*icon, Platform::SpriteRef("gift_icon"), Theme::Untinted, true);
    gift->_giftIcon = Platform::SpriteRef("gift_icon");
    gift->_appReviewIcon = Platform::SpriteRef("app_review_icon");
    auto* button = icon->AddComponent<Platform::Button>();
    ScreenParts::Bind(button, gift, &GiftBehaviour::ClaimGift);

    auto* animator = object->AddComponent<Platform::Animator>();
    Platform::Ref<Platform::SceneObject> self = object;
    Platform::Ref<Platform::CanvasGroup> groupRef = group;
    // The one place where the clips change the icon. It holds references instead of plain pointers
    // and checks each before use. The rise is the full vertical position, not an offset, while the
    // horizontal position is kept.
    const auto look = [self, groupRef](float alpha, float scale, float rise) {
        if (Platform::CanvasGroup* g = groupRef.Get())
            g->SetAlpha(alpha);
        if (Platform::SceneObject* o = self.Get()) {
            o->GetTransform().SetLocalScale({scale, scale, 1.0f});
            if (auto* rect = o->GetComponent<Platform::RectTransform>())
                rect->SetAnchoredPosition({rect->AnchoredPosition().X, rise});
        }
    };
    const float baseY = SlotPosition(slot).Y;
    animator->AddClip({"Hidden", 1.0f, true, [look, baseY](float) { look(0.0f, 1.0f, baseY); }, {}, ""});
    // Halfway, at 0.175 s, p is 0.5: alpha 0.5 and scale 0.7. The min keeps a late last frame from
    // passing full size. The clip ends at the look with which Floating begins, so the change does
    // not jump.
    animator->AddClip({"Show", 0.35f, false,
        [look, baseY](float t) {
            const float p = std::min(1.0f, t / 0.35f);
            look(p, 0.4f + 0.6f * p, baseY);
        },
        {}, "Floating"});
    // One full sine wave per loop: 12 above the base at 0.6 s, 12 below at 1.8 s and back at the
    // base at 2.4 s, so the loop has no visible seam.
    animator->AddClip({"Floating", 2.4f, true,
        [look, baseY](float t) { look(1.0f, 1.0f, baseY + 12.0f * std::sin(t / 2.4f * 6.2831853f)); }, {}, ""});
    // Leaves differently than it came: the icon grows to 1.3 times its size while it fades out.
    animator->AddClip({"Hide", 0.3f, false,
        [look, baseY](float t) {
            const float p = std::min(1.0f, t / 0.3f);
            look(1.0f - p, 1.0f + 0.3f * p, baseY);
        },
        {}, ""});
    animator->AddTransition({"", "Show", GiftBehaviour::TAG_SHOW, {}, false});
    animator->AddTransition({"", "Hide", GiftBehaviour::TAG_HIDE, {}, false});
    animator->DefaultClip = "Hidden";
    Platform::Ref<GiftBehaviour> giftRef = gift;
    // This is what frees the slot after an animated hide. Without it IsDisplayed would stay true
    // and GetFreeSlot would pass over the slot from then on.
    animator->OnClipEnded().Add(gift, [giftRef](const std::string& clip) {
        if (clip == "Hide")
            if (GiftBehaviour* g = giftRef.Get())
                g->OnHideAnimationFinished();
    });
    gift->_animator = animator;
    return gift;
}

} // namespace

// ---- GiftBehaviour

void GiftBehaviour::Setup(std::shared_ptr<QuorlinLogic::Gift> gift)
{
    // All flags are set before Show, which picks the sprite by _isAppReview.
    _gift = std::move(gift);
    _isAppReview = false;
    _isAlreadyUsed = false;
    IsDisplayed = true;
    Show();
}

void GiftBehaviour::SetupAsAppReview()
{
    // An icon holds either a gift or the prompt. The panel's Withdraw looks for a gift, so the
    // prompt stays when an offer is taken back.
    _gift.reset();
    _isAppReview = true;
    _isAlreadyUsed = false;
    IsDisplayed = true;
    Show();
}

void GiftBehaviour::Show()
{
    Platform::SceneObject* object = GetSceneObject();
    // A slot must be inactive when it is taken; OnHideAnimationFinished leaves it so.
    if (object->ActiveSelf()) {
        QuorlinLogic::LogicLog::Error("Gift Slot is enabled on first start!!!");
        return;
    }
    _isHiding = false;
    if (Platform::Image* icon = _icon.Get())
        icon->SetSprite(_isAppReview ? _appReviewIcon : _giftIcon);
    object->SetActive(true);
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(true);
        group->SetBlocksRaycasts(true);
        // Starts invisible, so the icon cannot flash at full strength before the Show clip fades
        // it in.
        group->SetAlpha(0.0f);
    }
    if (Platform::Animator* animator = _animator.Get()) {
        // Clears a hide request left from the slot's last use, which could otherwise send the new
        // icon away again.
        animator->ResetTrigger(TAG_HIDE);
        animator->SetTrigger(TAG_SHOW);
    }
}

void GiftBehaviour::Hide()
{
    if (!GetSceneObject()->ActiveSelf())
        return;
    // IsDisplayed stays true here: the slot counts as taken until the animation ends, so no new
    // gift lands on an icon that is still fading.
    _isHiding = true;
    if (Platform::CanvasGroup* group = _canvasGroup.Get())
        group->SetInteractable(false);
    if (Platform::Animator* animator = _animator.Get()) {
        animator->ResetTrigger(TAG_SHOW);
        animator->SetTrigger(TAG_HIDE);
    } else {
        // Without an animator no clip end will come, so the slot is freed at once.
        OnHideAnimationFinished();
    }
}

void GiftBehaviour::OnHideAnimationFinished()
{
    if (Platform::CanvasGroup* group = _canvasGroup.Get()) {
        group->SetInteractable(false);
        group->SetBlocksRaycasts(false);
        group->SetAlpha(0.0f);
    }
    // Show refuses an active object, so this must happen before the slot is used again.
    GetSceneObject()->SetActive(false);
    IsDisplayed = false;
    _isAlreadyUsed = false;
    _isAppReview = false;
    _isHiding = false;
    _gift.reset();
}

void GiftBehaviour::Withdraw()
{
    // Dropped before the animation starts, so a tap on the fading icon finds no gift to claim.
    _gift.reset();
    _isAlreadyUsed = true;
    Hide();
}

// Three outcomes: the prompt opens the review popup, a gift that can be multiplied opens the gift
// popup while a video is ready, and any other gift is claimed on the spot. With no video ready, a
// gift that can be multiplied is also claimed plainly.
void GiftBehaviour::ClaimGift()
{
    // A used icon, and any icon on its way out, takes no more taps: one gift, one claim.
    if (_isAlreadyUsed || _isHiding || !IsDisplayed)
        return;
    if (_isAppReview) {
        _isAlreadyUsed = true;
        Hide();
        ShowPopup(PopAbleType::AppReview, {});
        return;
    }
    if (!_gift) {
        QuorlinLogic::LogicLog::Error("Gift is null so cannot be claimed!");
        return;
    }
    if (_gift->IsAvailableX5 && QuorlinLogic::RewardedVideo::IsRewardedVideoReady()) {
        // The popup takes the gift over; the icon goes without a claim.
        std::shared_ptr<QuorlinLogic::Gift> gift = _gift;
        // The local pointer above is needed: without an animator Hide finishes at once and resets
        // _gift before the popup gets it.
        Hide();
        ShowPopup(PopAbleType::Gift, gift);
        return;
    }
    _isAlreadyUsed = true;
    // Emptied before the claim, so a withdrawal sent while Claim runs passes over this icon. The
    // slot is still displayed at that point, so a new gift offered from within the claim goes to
    // another slot.
    std::shared_ptr<QuorlinLogic::Gift> gift = std::move(_gift);
    gift->Claim();
    Hide();
}

// ---- GiftsPanelBehaviour

GiftsPanelBehaviour* GiftsPanelBehaviour::Instance()
{
    return g_panel;
}

void GiftsPanelBehaviour::OnEnable()
{
    g_panel = this;
    // Cleared first, so that enabling the panel again does not leave it subscribed twice and
    // showing each gift in two slots.
    _subscriptions.Reset();
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    _subscriptions.Add(events.OnDisplayGift, [this](QuorlinLogic::Gift* gift) {
        if (gift)
            DisplayGift(gift);
        else
            Withdraw();
    });
    _subscriptions.Add(events.OnDisplayAppReview, [this] { DisplayAppReview(); });
}

void GiftsPanelBehaviour::OnDisable()
{
    _subscriptions.Reset();
    // Another panel may have been enabled since; only the one still registered clears the pointer.
    if (g_panel == this)
        g_panel = nullptr;
}

void GiftsPanelBehaviour::OnDestroy()
{
    _subscriptions.Reset();
    if (g_panel == this)
        g_panel = nullptr;
}

void GiftsPanelBehaviour::Update()
{
    // The gifts float over the world: while a popup lies over it they are out of sight and reach,
    // and they come back as they were when it closes.
    PopupManager* popups = GameMaster::PopupManager();
    const bool covered = popups && popups->CurrentPopup().has_value();
    // Acts only when the state changes, not on every frame.
    if (covered == _covered)
        return;
    _covered = covered;
    // Works on the panel's own group and leaves each icon's group alone, so a slot's fade and tap
    // state are not overwritten.
    if (Platform::CanvasGroup* group = _group.Get()) {
        group->SetAlpha(covered ? 0.0f : 1.0f);
        group->SetInteractable(!covered);
        group->SetBlocksRaycasts(!covered);
    }
}

GiftBehaviour* GiftsPanelBehaviour::Slot(int slot) const
{
    auto found = _giftBehaviours.find(slot);
    // Also none when the stored reference no longer yields an icon; GetFreeSlot then makes a new
    // one under the same number.
    return found == _giftBehaviours.end() ? nullptr : found->second.Get();
}

GiftBehaviour* GiftsPanelBehaviour::GetFreeSlot()
{
    Platform::SceneObject* parent = _slotParent.Get();
    // The lowest free number wins: with slots 0 to 2 shown and slot 0 done hiding, the next gift
    // goes to 0 and not to 3. Icons are made only when first needed.
    for (int slot = 0; slot < MAX_SPAWNED_SLOTS; ++slot) {
        GiftBehaviour* icon = Slot(slot);
        if (!icon && parent && _slotTemplate) {
            icon = _slotTemplate(*parent, slot);
            _giftBehaviours[slot] = icon;
        }
        if (icon && !icon->IsDisplayed)
            return icon;
    }
    // Reached when all slots are taken, and also when no icon exists and the parent or the
    // template is not set.
    QuorlinLogic::LogicLog::Error("Couldn't get slot for the gift!");
    return nullptr;
}

void GiftsPanelBehaviour::DisplayGift(QuorlinLogic::Gift* gift)
{
    DisplayGift(Hold(gift));
}

void GiftsPanelBehaviour::DisplayGift(std::shared_ptr<QuorlinLogic::Gift> gift)
{
    if (!gift)
        return;
    if (GiftBehaviour* slot = GetFreeSlot())
        slot->Setup(std::move(gift));
}

void GiftsPanelBehaviour::DisplayAppReview()
{
    if (GiftBehaviour* slot = GetFreeSlot())
        slot->SetupAsAppReview();
}

// Passes over the review prompt and icons already claimed, whose gift pointer is empty. An icon
// that is hiding but still holds its gift is included.
void GiftsPanelBehaviour::Withdraw()
{
    // The logic took its offer back: no icon may claim it any more.
    for (auto& [number, ref] : _giftBehaviours)
        if (GiftBehaviour* icon = ref.Get(); icon && icon->IsDisplayed && !icon->IsAppReview() && icon->CurrentGift())
            icon->Withdraw();
}

GiftsPanelBehaviour* AttachGiftsPanel(Platform::SceneObject& canvas)
{
    using Kind = Platform::SpriteSource::Kind;
    // MakeGiftSlot refers to both pictures by these names, so they are registered before this
    // panel can make its first slot.
    Platform::SpriteCatalog::Register("gift_icon", {Kind::Emoji, "\xF0\x9F\x8E\x81", {128, 128}});
    Platform::SpriteCatalog::Register("app_review_icon", {Kind::Emoji, "\xE2\xAD\x90", {128, 128}});
    Platform::SceneObject* panel = Kit::Stretched("Gifts", canvas);
    auto* behaviour = panel->AddComponent<GiftsPanelBehaviour>();
    behaviour->_group = panel->AddComponent<Platform::CanvasGroup>();
    behaviour->_slotParent = panel;
    behaviour->_slotTemplate = &MakeGiftSlot;
    return behaviour;
}

// ---- GiftPopupBehaviour

void GiftPopupBehaviour::OnSpawned()
{
    PopableObject::OnSpawned();
    // For the popup's whole life: a gift the logic withdraws is no longer this popup's to grant.
    _subscriptions.Reset();
    _subscriptions.Add(GameManager::EventManager().OnDisplayGift, [this](QuorlinLogic::Gift* gift) {
        if (!gift && _gift) {
            // Emptied before the hide; otherwise OnHideAnimationFinished would return the
            // withdrawn gift to the panel. While a video plays _gift is already empty, so a
            // withdrawal then changes nothing here.
            _gift.reset();
            if (PopupManager* popups = GameMaster::PopupManager(); popups && popups->IsOpened(PopAbleType::Gift))
                popups->Hide(PopAbleType::Gift, nullptr);
        }
    });
}

void GiftPopupBehaviour::OnDestroy()
{
    _subscriptions.Reset();
    PopableObject::OnDestroy();
}

void GiftPopupBehaviour::Setup(const Harrowby::PopupParameter& parameter)
{
    const auto* gift = parameter.Get<std::shared_ptr<QuorlinLogic::Gift>>();
    // With no gift both claim handlers return at once and the video button is disabled.
    _gift = gift ? *gift : nullptr;
    SetupAdButton();
    if (RewardBehaviour* reward = _rewardBehaviour.Get())
        reward->SetupReward(_gift ? _gift->GetPreparedItems() : nullptr, false, false);
}

void GiftPopupBehaviour::Update()
{
    PopableObject::Update();
    // A video may become ready, or a ticket come or go, while the popup is open, so the button is
    // checked every frame.
    SetupAdButton();
}

void GiftPopupBehaviour::SetupAdButton()
{
    const bool ticket = BigBangPanel::HoldsVideoTicket();
    // A ticket is enough even with no video ready. A gift that was claimed, withdrawn or is
    // waiting for its video disables the button.
    const bool enabled = _gift && !_waitingForVideo && (ticket || QuorlinLogic::RewardedVideo::IsRewardedVideoReady());
    // The kind is set only when it has to change, since this runs every frame.
    if (_adButton.IsInteractable() != enabled)
        _adButton.SetKind(enabled ? Kit::ButtonKind::Primary : Kit::ButtonKind::Disabled);
    Kit::SetText(_adButton.Label,
        IconStringGetter::GetIcon(ticket ? TextIcon::VideoTicket : TextIcon::Video) + " "
            + Harrowby::LanguageDictionary::Get("BUTTON_CLAIM_GIFT_X5"));
}

void GiftPopupBehaviour::Close()
{
    // A video's answer can arrive after the popup is gone, so closing first checks that it is
    // still open.
    if (PopupManager* popups = GameMaster::PopupManager(); popups && popups->IsOpened(PopAbleType::Gift))
        popups->Hide(PopAbleType::Gift, nullptr);
}

void GiftPopupBehaviour::OnClickClaim()
{
    if (_waitingForVideo || !_gift)
        return;
    // Taken out before Close: a gift still in _gift when the hide ends goes back to the panel and
    // could be claimed a second time. It also makes a second tap do nothing.
    std::shared_ptr<QuorlinLogic::Gift> gift = std::move(_gift);
    Close();
    gift->Claim();
}

void GiftPopupBehaviour::OnClickClaimForRewardedVideo()
{
    if (_waitingForVideo || !_gift)
        return;
    // The ticket comes first, even when a video is ready, which matches the icon that
    // SetupAdButton shows.
    if (BigBangPanel::HoldsVideoTicket()) {
        std::shared_ptr<QuorlinLogic::Gift> gift = std::move(_gift);
        BigBangPanel::VideoTicket()->Spend(1.0);
        Close();
        gift->ClaimX5();
        return;
    }
    if (!QuorlinLogic::RewardedVideo::IsRewardedVideoReady()) {
        QuorlinLogic::AlertManager::Show("REWARDED_VIDEO_NOT_AVAILABLE");
        return;
    }
    // The gift leaves the popup while the video plays: nothing else can claim it meanwhile, and
    // the answer claims it even when the popup is gone by then.
    std::shared_ptr<QuorlinLogic::Gift> gift = std::move(_gift);
    // Must be set before the video is requested. If the answer came during that call, setting it
    // afterwards would leave both claim buttons blocked.
    _waitingForVideo = true;
    SetupAdButton();
    // Shared by all copies of the callback, so only the first answer counts. A plain captured bool
    // would be separate in each copy, and a repeated answer could claim the gift again.
    auto answered = std::make_shared<bool>(false);
    QuorlinLogic::RewardedVideo::ShowRewardedVideo(
        [self = Platform::Ref<GiftPopupBehaviour>(this), gift, answered](bool watched) {
            if (*answered)
                return;
            *answered = true;
            if (GiftPopupBehaviour* popup = self.Get()) {
                popup->_waitingForVideo = false;
                popup->Close();
            }
            if (watched) {
                // Set before the claim so that it is already in force for whatever the claim
                // shows.
                RewardPopupBehaviour::DontPlayAudioHack = true;
                gift->ClaimX5();
                return;
            }
            // A video that was not watched to the end still grants the gift, just once instead of
            // five times.
            gift->Claim();
            QuorlinLogic::AlertManager::Show("REWARDED_VIDEO_SKIPPED");
        },
        VIDEO_PLACEMENT);
}

// Claims, withdrawals and a started video all empty _gift beforehand, so a gift found here was
// left unclaimed. It takes the first free slot, not necessarily its old one.
void GiftPopupBehaviour::OnHideAnimationFinished()
{
    PopableObject::OnHideAnimationFinished();
    // Closed without a claim: the gift floats again instead of being lost.
    if (std::shared_ptr<QuorlinLogic::Gift> gift = std::move(_gift))
        if (GiftsPanelBehaviour* panel = GiftsPanelBehaviour::Instance())
            panel->DisplayGift(std::move(gift));
}

Harrowby::PopupParameter GiftPopupExample()
{
    return GameManager::Gifts().GetGift(1);
}

PopableObject* MakeGiftPopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame
        = ScreenParts::PopupWithClose("Gift", parent, "GIFT_POPUP_TITLE", {936.0f, 760.0f}, true);
    auto* popup = frame.Root->AddComponent<GiftPopupBehaviour>();
    popup->SetCanvasGroup(frame.Group);
    ScreenParts::BindClose(frame, popup);
    Platform::SceneObject& content = *Kit::ContentArea("Content", frame);
    constexpr Platform::Vector2 TOP{0.5f, 1.0f};
    Kit::KeyLabel(*Kit::Anchored("Text", content, TOP, {0.0f, -8.0f}, {820.0f, 110.0f}), "GIFT_POPUP_TEXT", Kit::Body);
    // Gifts hold one or two things: two large icons a row, centred, with room for a long amount.
    Platform::SceneObject* reward = Kit::Anchored("Reward", content, TOP, {0.0f, -140.0f}, {420.0f, 200.0f});
    popup->_rewardBehaviour = ScreenParts::BuildRewardRow(*reward, 200.0f, 2);
    ScreenParts::Bind(Kit::FooterButton("Claim", frame, 0, 2, Kit::ButtonKind::Secondary, "BUTTON_CLAIM"), popup,
        &GiftPopupBehaviour::OnClickClaim);
    const float inner = frame.Options.WindowSize.X - 2.0f * Theme::PanelPadding;
    // Half the inner width less one padding, but at most 400, so the button stays inside its half
    // of the footer.
    const float width = std::min(inner / 2.0f - Theme::PanelPadding, 400.0f);
    // A quarter of the inner width right of the centre is the middle of the right half, beside
    // Claim in the first of two columns. With a window 760 high, the vertical place is -380 plus
    // half the footer height.
    const Platform::Vector2 place{inner / 4.0f, -frame.Options.WindowSize.Y * 0.5f + Theme::FooterHeight * 0.5f};
    // Kept as a ScreenButton because SetupAdButton changes its kind, icon and text while the popup
    // is open.
    popup->_adButton = ScreenButton::Make("Video", *frame.Window, place, {width, Theme::ButtonHeight});
    ScreenParts::Bind(popup->_adButton.Button.Get(), popup, &GiftPopupBehaviour::OnClickClaimForRewardedVideo);
    return popup;
}

} // namespace Velmora
