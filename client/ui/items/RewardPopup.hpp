#pragma once
// The overlay that presents every item the player is granted, one at a time and in the order of
// claiming: the reward sound, a burst of particles, the picture spinning and growing in, its name
// and amount. A tap moves on to the next item, except during the item's own pause after it came on
// screen (RewardPopOffsetTime); rays shine behind items whose pause is longer than 0.25 s. Nothing
// is presented while the offline-income popup or the new-age presentation is open: claimed items
// wait in the queue for the next claim.
//
//   Reward        layer 800 over the popups: Dim (the tap), Sunrays, Particles, Icon/Symbol, Name,
//                 Amount, More (how many more wait), Hint
#include <deque>
#include <memory>
#include <vector>

#include "engine/tweens/Easing.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ParticleSystem.hpp"
#include "platform/ui/Text.hpp"

namespace Harrowby {
class Tween;
class TweenCanvasGroup;
} // namespace Harrowby

namespace QuorlinLogic {
class Item;
}

namespace Velmora {

class RewardPopupBehaviour : public Platform::Component {
public:
    static constexpr int ORDER = 800;
    static constexpr int PARTICLES_PER_ITEM = 50;
    static constexpr float FADE_TIME = 0.2f;
    static constexpr double SUNRAYS_FROM_OFFSET = 0.25;

    // The next presentation plays no sound (a craft, an offer or a gift sets it before it grants).
    static bool DontPlayAudioHack;

    // Template settings.
    Harrowby::EasingCurve _tweenScaleCurve;
    Harrowby::EasingCurve _tweenRotateCurve;
    float _animTime = 0.5f;
    Platform::Ref<Platform::Image> _frame;
    Platform::Ref<Platform::Image> _icon;
    Platform::Ref<Platform::Text> _itemName;
    Platform::Ref<Platform::Text> _amount;
    Platform::Ref<Platform::CanvasGroup> _canvasGroup;
    Platform::Ref<Platform::ParticleSystem> _particles;
    std::vector<Platform::Ref<Platform::Component>> _toDisableWhileNotShowing;
    Platform::Ref<Platform::SceneObject> _sunrays;
    // How many more items wait ("REWARD_MORE"), hidden when none do.
    Platform::Ref<Platform::Text> _more;

    static RewardPopupBehaviour* Instance();
    // Builds the overlay under the shell's root.
    static RewardPopupBehaviour* Build(Platform::SceneObject& shell);

    void OnItemClaimed(const QuorlinLogic::Item* item, double amount);
    void DisplayNext();
    void OnRewardTapped();
    void Hide();
    void OnHideAnimationFinished();
    void BurstParticles();

    const std::shared_ptr<QuorlinLogic::Item>& Current() const { return _currentlyDisplayed; }
    std::size_t Queued() const { return _itemsToDisplay.size(); }
    bool IsVisible() const { return _isVisible; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void Present();
    void Animate();
    void AnimateCanvas(float alpha, bool enable);
    void FadeOut();
    void EnableWhileShowing(bool enabled);
    void ShowWaiting();

    std::shared_ptr<QuorlinLogic::Item> _currentlyDisplayed;
    std::deque<std::shared_ptr<QuorlinLogic::Item>> _itemsToDisplay;
    bool _isVisible = false;
    std::shared_ptr<Harrowby::TweenCanvasGroup> _canvasGroupTween;
    std::shared_ptr<Harrowby::Tween> _tweenScale;
    std::shared_ptr<Harrowby::Tween> _tweenRotation;
    double _claimTimestamp = 0.0;
    Platform::Subscriptions _subscriptions;
};

} // namespace Velmora
