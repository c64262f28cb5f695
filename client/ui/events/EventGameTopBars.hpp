#pragma once
// The top bars of the event games: item counters beside the event's countdown.
//
//   CardGameEventTopBar      the card board's: Token (Icon, Amount), Collectables (Icon, Amount),
//                            Countdown/Timer
//   CardGameEventShopTopBar  the card event's shop: Collectables, Tokens, Countdown/Timer
//   SpinWheelTopBar          the wheel's: Token (the spin price's item), Gems (what a spin costs
//                            once the tokens run out), Countdown/Timer
//
// One template serves every event of a kind, so a counter whose template names no item shows the
// event's own: on the card bars the token is the card event's token (it pays a new board) and the
// collectable its reveal item; on the wheel the first counter is the wheel's token.
#include "client/ui/events/EventScreen.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class SceneObject;
}

namespace QuorlinLogic {
class CardGame;
}

namespace Velmora {

class ItemQuantityBehaviour;

class CardGameEventTopBar : public EventPopupComponent {
public:
    // Template settings.
    Platform::Ref<ItemQuantityBehaviour> _token;
    Platform::Ref<ItemQuantityBehaviour> _collectables;

    void Setup(int eventId) override;
    void Refresh() { Setup(EventId); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

class CardGameEventShopTopBar : public EventPopupComponent {
public:
    // Template settings.
    Platform::Ref<ItemQuantityBehaviour> _numberOfCollectables;
    Platform::Ref<ItemQuantityBehaviour> _numberOfTokens;

    std::shared_ptr<QuorlinLogic::CardGame> CardGameLogic();

    void Setup(int eventId) override;
    void SetupItems();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Platform::Subscriptions _subscriptions;
};

// The wheel's bar: the two-counter bar whose first counter falls back to the wheel's token.
class SpinWheelTopBar : public SpinEventShopTopBar {
public:
    void Setup(int eventId) override;
};

void BuildCardGameTopBar(Platform::SceneObject& root);
void BuildCardGameShopTopBar(Platform::SceneObject& root);
void BuildSpinWheelTopBar(Platform::SceneObject& root);

} // namespace Velmora
