#pragma once
// The free gifts that float over the main screen, and the gift popup (kind Gift) where a gift that
// can be multiplied is claimed plainly or five times over for a video ticket or a video.
//
// The gifts panel takes the logic's gifts (OnDisplayGift) and the app review prompt
// (OnDisplayAppReview) into the first free of 20 slots; an icon is made once per slot number and
// reused. A gift offered while all 20 are shown or still hiding is dropped with the error
// "Couldn't get slot for the gift!". A tap claims the gift at once (the icon is used up and
// hides), opens the review popup for the prompt, or, for a gift that can be claimed five times
// over while a rewarded video is ready, opens the gift popup with it. A gift the logic withdraws
// (OnDisplayGift with none) leaves the panel and the popup unclaimed. The gifts float over the
// world: while a popup is open they are hidden and take no taps.
//
// The gift popup grants exactly once: its claim closes it and claims the gift; the x5 claim
// spends one ticket and claims five times over, or shows the "claim_gift_x5" video and claims
// five times over when it was watched, else claims once with "REWARDED_VIDEO_SKIPPED"; with
// neither a ticket nor a video it refuses with "REWARDED_VIDEO_NOT_AVAILABLE" and stays. Closed
// without a claim (the back key), the popup hands the gift back to the panel, where it floats
// again, so a gift is never lost and the logic's next gift is not held back by it.
//
//   Canvas/Gifts                the panel over the main screen: Slot[n] (Icon), a tap each
//   Gift                        Dim, Window: Title, Close, Content (Text, Reward), Claim, Video
#include <map>
#include <memory>

#include "client/ui/economy/ScreenButton.hpp"
#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"

namespace Platform {
class SceneObject;
class RectTransform;
} // namespace Platform

namespace QuorlinLogic {
class Gift;
}

namespace Velmora {

class RewardBehaviour;

class GiftBehaviour : public Platform::Component {
public:
    static constexpr const char* TAG_SHOW = "Show";
    static constexpr const char* TAG_HIDE = "Hide";

    // Template settings.
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::Image> _icon;
    Platform::SpriteRef _appReviewIcon;
    Platform::SpriteRef _giftIcon;

    // The slot is in use (shown, or hiding).
    bool IsDisplayed = false;

    void Setup(std::shared_ptr<QuorlinLogic::Gift> gift);
    void SetupAsAppReview();
    // The tap on the icon.
    void ClaimGift();
    // The logic took the gift back: the icon goes without a claim.
    void Withdraw();

    virtual void Show();
    virtual void Hide();
    // The end of the hide animation: the slot is free again.
    virtual void OnHideAnimationFinished();

    const std::shared_ptr<QuorlinLogic::Gift>& CurrentGift() const { return _gift; }
    bool IsAppReview() const { return _isAppReview; }
    bool IsAlreadyUsed() const { return _isAlreadyUsed; }
    bool IsHiding() const { return _isHiding; }

private:
    bool _isAlreadyUsed = false;
    bool _isAppReview = false;
    bool _isHiding = false;
    std::shared_ptr<QuorlinLogic::Gift> _gift;
};

class GiftsPanelBehaviour : public Platform::Component {
public:
    static constexpr int MAX_SPAWNED_SLOTS = 20;
    // Makes the icon of a slot number under the parent (saved inactive).
    using SlotTemplate = GiftBehaviour* (*)(Platform::SceneObject& parent, int slot);

    // Template settings.
    Platform::Ref<Platform::SceneObject> _slotParent;
    SlotTemplate _slotTemplate = nullptr;
    // Hidden, and out of reach, while a popup is open.
    Platform::Ref<Platform::CanvasGroup> _group;

    // The running panel, none without one.
    static GiftsPanelBehaviour* Instance();

    void DisplayGift(QuorlinLogic::Gift* gift);
    // The same for a gift the caller holds (the gift popup handing back an unclaimed gift).
    void DisplayGift(std::shared_ptr<QuorlinLogic::Gift> gift);
    void DisplayAppReview();

    // The icon of a slot number, none before it was first used.
    GiftBehaviour* Slot(int slot) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    GiftBehaviour* GetFreeSlot();
    void Withdraw();

    std::map<int, Platform::Ref<GiftBehaviour>> _giftBehaviours;
    Platform::Subscriptions _subscriptions;
    bool _covered = false;
};

class GiftPopupBehaviour : public PopableObject {
public:
    static constexpr const char* VIDEO_PLACEMENT = "claim_gift_x5";

    // Template settings.
    Platform::Ref<RewardBehaviour> _rewardBehaviour;
    ScreenButton _adButton;

    // The parameter is the gift (a std::shared_ptr<QuorlinLogic::Gift>); anything else means none.
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickClaim();
    void OnClickClaimForRewardedVideo();
    void SetupAdButton();

    const std::shared_ptr<QuorlinLogic::Gift>& CurrentGift() const { return _gift; }
    bool IsWaitingForVideo() const { return _waitingForVideo; }

    void OnSpawned() override;
    void OnHideAnimationFinished() override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Close();

    std::shared_ptr<QuorlinLogic::Gift> _gift;
    bool _waitingForVideo = false;
    Platform::Subscriptions _subscriptions;
};

// The gifts panel over a canvas (the main screen's), between its bars.
GiftsPanelBehaviour* AttachGiftsPanel(Platform::SceneObject& canvas);

} // namespace Velmora
