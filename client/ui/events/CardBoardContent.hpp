#pragma once
// The card board of a cards event: one card view per board position, the board's animation, the
// reset button, the price of the next reveal and the video button. The card logic decides every
// reveal and reset with the server; the screen plays the animations, holds the counted input
// blocker while they play and claims a revealed card's item when its show animation ends.
//
//   CardBoard  Board (the animated board: Card[0..8], each with Back and Front/Icon), Price,
//              Reset (Label, Price), Video (Label)
//
// Board animation: triggers "Reset" (closed), "OpenBoard" (its end calls BoardCallbackReciver's
// Unblock), "Shuffle"; the integer "OpenAfterShuffle" (1: open when the shuffle ends). Card
// animation: triggers "Show" (its end calls CardCallbackReciver's RegisterShow), "Hide", "Focus"
// (the reveal waits for the server), "Idle" (back to rest after a refused reveal).
//
// A paid reveal is granted exactly once: its item is claimed when the show animation ends, or at
// once when the screen is disabled before that (the back key mid-animation) or when the answer
// comes while the screen is away. A second answer to one reveal is ignored. Disabling releases
// every blocker count the board and its cards hold.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "client/ui/events/CardBoardParts.hpp"
#include "platform/core/Multicast.hpp"
#include "platform/core/Subscriptions.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace Platform {
class Animator;
class Button;
class SceneObject;
class Text;
} // namespace Platform

namespace QuorlinLogic {
class Card;
class CardGame;
class Event;
class Item;
} // namespace QuorlinLogic

namespace Velmora {

class ItemIcon;

// On a card's animated object: its animations call these at their ends.
class CardCallbackReciver : public Platform::Component {
public:
    Platform::Multicast<> OnShown;
    Platform::Multicast<> OnHidden;
    void RegisterShow() { OnShown.Invoke(); }
    void RegisterHidden() { OnHidden.Invoke(); }
};

// On the board's animated object: the end of the opening animation calls Unblock.
class BoardCallbackReciver : public Platform::Component {
public:
    std::function<void()> UnblockAction;
    void Unblock()
    {
        if (UnblockAction)
            UnblockAction();
    }
};

class CardBehaviour : public Platform::Component {
public:
    static constexpr const char* TRIGGER_SHOW = "Show";
    static constexpr const char* TRIGGER_HIDE = "Hide";
    static constexpr const char* TRIGGER_FOCUS = "Focus";
    static constexpr const char* TRIGGER_IDLE = "Idle";

    // Template settings.
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<ItemIcon> _icon;
    Platform::Ref<CardCallbackReciver> _cardAnimationCallbackReciver;
    Platform::Ref<Platform::SceneObject> _frontSide;
    int _index = 0;

    std::shared_ptr<QuorlinLogic::Event> Event() const;
    std::shared_ptr<QuorlinLogic::Card> Card() const;
    bool IsShown() const;
    bool IsDiscovered() const;

    void Setup(int eventId, std::function<void()> onAnimationFinished);
    void Refresh(bool forceHide);
    void SyncBehavioursWithLogic(bool forceHide);
    void SetupIcon(std::shared_ptr<QuorlinLogic::Item> item);
    void OnClickOnCard();
    void OnResult(bool isSucced);
    void OnCardShowAnimationFinished();
    // The screen goes away: a revealed item still waiting for its animation is claimed now and the
    // blocker count of the card is released.
    void ReleaseHeld();

    bool HoldsBlocker() const { return _blockerOnCard; }
    bool HasRewardToClaim() const { return _rewardToClaim != nullptr; }
    bool IsWaitingForResult() const { return _waitingForResult; }
    // The triggers fired so far (what the animation was asked to show), in order.
    const std::vector<std::string>& FiredTriggers() const { return _fired; }

protected:
    void OnDisable() override;

private:
    void Trigger(const char* name);

    std::shared_ptr<QuorlinLogic::Item> _rewardToClaim;
    // The item of the reveal whose answer is awaited.
    std::shared_ptr<QuorlinLogic::Item> _pendingItem;
    HeldBlocks _blocks;
    int _eventId = 0;
    bool _blockerOnCard = false;
    bool _waitingForResult = false;
    std::function<void()> _onAnimationFinished;
    std::vector<std::string> _fired;
};

class CardGameEventContent : public EventPopupComponent {
public:
    static constexpr const char* TRIGGER_RESET = "Reset";
    static constexpr const char* TRIGGER_OPEN_BOARD = "OpenBoard";
    static constexpr const char* TRIGGER_SHUFFLE = "Shuffle";
    static constexpr const char* OPEN_AFTER_SHUFFLE = "OpenAfterShuffle";
    static constexpr const char* PLACEMENT = "event_cards";

    // Template settings.
    std::vector<Platform::Ref<CardBehaviour>> _cards;
    Platform::Ref<Platform::Animator> _boardAnimator;
    Platform::Ref<BoardCallbackReciver> _boardBehaCallbackReciver;
    Platform::Ref<Platform::Button> _resetButton;
    Platform::Ref<Platform::Text> _resetPrice;
    Platform::Ref<Platform::Text> _carfDicoverPrice;
    Platform::Ref<EventVideoButton> _videoButton;

    std::shared_ptr<QuorlinLogic::CardGame> CardGameLogic() const;

    void Setup(int eventId) override;
    void Refresh(bool forceHideCards);
    void RefreshCards(bool forceHide);
    void RefreshUi();
    void SetupButtons();
    void SetupPrice();
    void SetupBoard();
    void SetupCardsEventIds();
    // A free board (none dealt yet) is asked for at once; a paid reset asks the player first.
    void OnClickReset();
    void OnCardAnimationFinished();
    void OnOpenBoardFinishedUnblock();

    int HeldBlockCount() const { return HeldInputBlocks(); }
    const std::vector<std::string>& FiredTriggers() const { return _fired; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Trigger(const char* name);
    void SetOpenAfterShuffle(int value);
    void ResetBoardNow();
    void HookBoard();

    Platform::Subscriptions _subscriptions;
    // Bumped at each opening and closing: an answer meant for an earlier opening changes nothing
    // on the screen (the logic has already booked it).
    int _generation = 0;
    // The reset question now open (0: none); its answer counts once.
    int _resetQuestion = 0;
    int _questions = 0;
    std::vector<std::string> _fired;
};

// Builds the card board content (nine positions) on the root (its rectangle over the whole
// of its parent): the component and its children.
CardGameEventContent* BuildCardBoardContent(Platform::SceneObject& root);
// The event screen's content builder: the same over the whole of the content parent.
void BuildCardBoardEventContent(Platform::SceneObject& root);
// The same on a new child of the parent, asleep until set up.
CardGameEventContent* MakeCardBoardContent(Platform::SceneObject& parent);

} // namespace Velmora
