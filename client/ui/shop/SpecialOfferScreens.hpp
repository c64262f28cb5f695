#pragma once
// The timed store special offers (flash sales): the badge of the running offer on the main screen
// and the flash sale popup (kind FlashSalePopup). The logic's SpecialOffersManager rotates the
// offers and sells them (SpecialOffer::Buy grants the goods inside the store's confirmation);
// these views show the offer, its countdown and its price, and hand the purchase to it.
//
// The badge shows the running offer with its countdown, minutes and seconds under an hour and
// hours, minutes and seconds from 3,600 s on (BadgeCountdown); the popup always counts in hours.
// A tap on the badge, and the logic's display of an offer, open the popup. When the offer ends
// (its time is over, it was bought, or the next one comes) the badge goes away and the flash sale
// popup closes, only when it is open: another popup on top of it (or open without it) stays.
// While any popup is open the badge lies beneath it and takes no press.
// A purchase that succeeds closes the flash sale popup the same way; one that fails leaves it open.
//
//   Canvas/SpecialOffer     the badge (Button: Title, Countdown), shown while an offer runs
//   FlashSalePopup          Dim, Window: Title, Close, Content (OneTime, Rewards, Tag, Timer), Buy
#include <memory>
#include <string>

#include "client/ui/main/PopupBases.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Button;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class SpecialOffer;
}

namespace Velmora {

class RewardBehaviour;

// The badge's countdown text: "MM:SS" under an hour, "HH:MM:SS" from 3,600 s on.
std::string BadgeCountdown(int seconds);
// The popup's countdown text: always "HH:MM:SS".
std::string PopupCountdown(int seconds);

class SpecialOfferBadgeBehaviour : public Platform::Component {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> _badgeParent;
    Platform::Ref<Platform::Text> _stoper;
    Platform::Ref<Platform::Button> _button;

    void Setup();
    // The tap, and the logic's display of an offer: opens the flash sale popup while the offer runs.
    void OpenOffer();
    // The offer's end: the badge goes and the flash sale popup closes, when it is open.
    void OnOfferEnded();
    const std::shared_ptr<QuorlinLogic::SpecialOffer>& Offer() const { return _specialOffer; }
    bool IsShown() const;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    std::shared_ptr<QuorlinLogic::SpecialOffer> _specialOffer;
    int _lastSeconds = -1;
    bool _isActive = false;
    Platform::Subscriptions _subscriptions;
};

class SpecialOfferPanelBehaviour : public PopableObject {
public:
    // Template settings.
    Platform::Ref<Platform::SceneObject> TemplatePanel;
    Platform::Ref<Platform::SceneObject> _isOneTimeBehaviour;
    Platform::Ref<Platform::Button> _buyButton;
    Platform::Ref<RewardBehaviour> _toBuy;
    Platform::Ref<Platform::Text> _timerLabel;
    Platform::Ref<Platform::SceneObject> _timerGo;
    Platform::Ref<Platform::Text> _additionalText;

    // The offer of the parameter (a std::shared_ptr<SpecialOffer>), else the running one; with
    // none the popup closes itself.
    void Setup(const Harrowby::PopupParameter& parameter) override;
    void OnClickBuy();
    const std::shared_ptr<QuorlinLogic::SpecialOffer>& Offer() const { return _specialOffer; }

protected:
    void Update() override;

private:
    void SetupButton();

    std::shared_ptr<QuorlinLogic::SpecialOffer> _specialOffer;
    int _lastSeconds = -1;
    bool _purchasing = false;
    bool _closeWhenShown = false;
};

// The badge on the main screen's canvas, under the top bar at the right.
SpecialOfferBadgeBehaviour* AttachSpecialOfferBadge(Platform::SceneObject& canvas, float barHeight);

} // namespace Velmora
