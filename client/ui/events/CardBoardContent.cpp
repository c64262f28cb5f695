/*
 * Runs and builds a three by three board of face-down cards for an event: a tap asks the game
 * logic to reveal a card, the card turns over, and its item is claimed when the turn ends. Cards
 * and board look the CardGame up by event id at each use and then fire named triggers, which
 * choose the animator clips. Clip ends drive the flow back: a finished turn claims the item and
 * lets the board start a due shuffle, and a finished opening releases the input block. Answers to
 * requests may come late, so their callbacks hold Refs and compare a generation or question number
 * before touching the screen.
 */
#include "client/ui/events/CardBoardContent.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "client/ui/items/ItemIcon.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "engine/localisation/TranslatorBehaviour.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/CardGame.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/Reward.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/CanvasGroup.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Velmora {

using QuorlinLogic::GameManager;

namespace {

// A null model gives a null item, which the callers read as no icon to show and nothing to claim.
std::shared_ptr<QuorlinLogic::Item> ItemOf(const QuorlinLogic::ItemAmountModel* model)
{
    return model ? QuorlinLogic::Item::Create(model->Amount, model->TemplateId) : nullptr;
}

// The icon of the item a new board costs.
std::string ResetIcon(const QuorlinLogic::CardGame& logic)
{
    return logic.Data() ? ItemInlineIcon(logic.Data()->ResetBoardPrice.TemplateId) : std::string();
}

} // namespace

// ---- A card

std::shared_ptr<QuorlinLogic::Event> CardBehaviour::Event() const
{
    return GameManager::Backend().NewEvents().GetEventById(_eventId, true);
}

// Resolved afresh on each call, so after a board reset the same view reads the new board's card at
// its index. Null covers three cases alike: no event, an event without a card game, and a board
// not prepared yet.
std::shared_ptr<QuorlinLogic::Card> CardBehaviour::Card() const
{
    std::shared_ptr<QuorlinLogic::Event> event = Event();
    std::shared_ptr<QuorlinLogic::CardGame> cards = event ? event->CardGame() : nullptr;
    if (!cards || !cards->IsBoardPrepared())
        return nullptr;
    return cards->GetCardByIndex(_index);
}

// Reads what is on screen, not what the logic says. The turning clips switch the front side at
// their halfway point, so this answer changes in the middle of a turn, not at its start.
bool CardBehaviour::IsShown() const
{
    const Platform::SceneObject* front = _frontSide.Get();
    return front && front->ActiveSelf();
}

bool CardBehaviour::IsDiscovered() const
{
    std::shared_ptr<QuorlinLogic::Card> card = Card();
    return card && card->IsDiscovered();
}

void CardBehaviour::Setup(int eventId, std::function<void()> onAnimationFinished)
{
    // The id has to be stored before Refresh, because the event and the card are both found
    // through it.
    _eventId = eventId;
    Refresh(false);
    _onAnimationFinished = std::move(onAnimationFinished);
    if (CardCallbackReciver* receiver = _cardAnimationCallbackReciver.Get()) {
        // Keyed by the content's handler: a second set-up replaces it, never doubles it.
        receiver->OnShown.Remove(&_onAnimationFinished);
        // This key differs from the one Refresh uses (the card itself), so OnShown carries two
        // handlers: one claims the item, the other reports the finished turn to the board.
        receiver->OnShown.Add(&_onAnimationFinished, [this] {
            if (_onAnimationFinished)
                _onAnimationFinished();
        });
    }
}

void CardBehaviour::Refresh(bool forceHide)
{
    if (!EventGames::IsRunningElseAlert(Event()))
        return;
    std::shared_ptr<QuorlinLogic::Card> card = Card();
    if (CardCallbackReciver* receiver = _cardAnimationCallbackReciver.Get())
        receiver->OnShown.Add(this, [this] { OnCardShowAnimationFinished(); });
    // A revealed item waiting for its animation stays on the face until it is claimed.
    SetupIcon(_rewardToClaim ? _rewardToClaim : ItemOf(card ? card->Item() : nullptr));
    SyncBehavioursWithLogic(forceHide);
}

// Brings the visible side in line with the logic. A face-up card turns down when forced, when its
// card is gone or when it is undiscovered; a face-down card turns up when it is discovered.
// forceHide acts on face-up cards alone: a discovered card lying face down is still turned up by a
// forced pass.
void CardBehaviour::SyncBehavioursWithLogic(bool forceHide)
{
    const bool shown = IsShown();
    const bool hasCard = Card() != nullptr;
    const bool discovered = IsDiscovered();
    if (shown && (forceHide || !hasCard))
        Trigger(TRIGGER_HIDE);
    else if (discovered && !shown)
        Trigger(TRIGGER_SHOW);
    else if (!discovered && shown)
        Trigger(TRIGGER_HIDE);
}

// A null item hides the icon object and leaves the icon's last item in place; the next real item
// activates it again.
void CardBehaviour::SetupIcon(std::shared_ptr<QuorlinLogic::Item> item)
{
    ItemIcon* icon = _icon.Get();
    if (!icon)
        return;
    icon->GetSceneObject()->SetActive(item != nullptr);
    if (item)
        icon->SetItem(std::move(item));
}

void CardBehaviour::OnClickOnCard()
{
    if (!EventGames::IsRunningElseAlert(Event()))
        return;
    std::shared_ptr<QuorlinLogic::Card> card = Card();
    if (!card || card->IsDiscovered()) {
        Platform::LogSink::Write(Platform::LogLevel::Warning, "Card is null or discovered");
        return;
    }
    // One reveal at a time per card: a second tap while the first waits or plays does nothing.
    if (_waitingForResult || _blockerOnCard || _rewardToClaim)
        return;
    Trigger(TRIGGER_FOCUS);
    // Set before the request goes out, since OnResult drops an answer that finds this flag false.
    _waitingForResult = true;
    Platform::Ref<CardBehaviour> self(this);
    // Held through a shared pointer so that copies of the callback share one flag; a plain
    // captured bool would be separate in each copy.
    auto answered = std::make_shared<bool>(false);
    // Taken before the request and carried by the callback, so the item can still be claimed when
    // this view is gone by the time the answer comes. If it is null here, OnResult reads the card
    // again after the answer.
    std::shared_ptr<QuorlinLogic::Item> item = ItemOf(card->Item());
    card->Choose([self, answered, item](bool ok) {
        if (*answered)
            return; // the reveal was paid once: a second answer grants nothing more
        *answered = true;
        if (CardBehaviour* view = self.Get()) {
            view->_pendingItem = item;
            view->OnResult(ok);
        } else if (ok && item) {
            // No view is left to turn the card, so a successful reveal is claimed at once instead
            // of at the end of an animation.
            QuorlinLogic::Reward::ClaimItem(item, 1, false);
        }
    });
}

void CardBehaviour::OnResult(bool isSucced)
{
    if (!_waitingForResult)
        return;
    _waitingForResult = false;
    std::shared_ptr<QuorlinLogic::Item> item = std::move(_pendingItem);
    _pendingItem = nullptr;
    // A refused reveal stops the pulse and puts the card back face down. The waiting flag is
    // already cleared and no reward is held, so the card can be tapped again.
    if (!isSucced) {
        Trigger(TRIGGER_IDLE);
        return;
    }
    if (!item) {
        std::shared_ptr<QuorlinLogic::Card> card = Card();
        item = ItemOf(card ? card->Item() : nullptr);
    }
    // The icon is set before the turn starts, because the front becomes visible halfway through
    // it.
    SetupIcon(item);
    if (!IsActiveAndEnabled()) {
        // The screen is away: no animation will end, so the paid item is claimed now.
        if (item)
            QuorlinLogic::Reward::ClaimItem(item, 1, false);
        return;
    }
    // From here the item is owed to the player. It is claimed by OnCardShowAnimationFinished,
    // reached either from the end of the Showing clip or from ReleaseHeld when the card or the
    // board is disabled first.
    _rewardToClaim = std::move(item);
    _blockerOnCard = true;
    _blocks.Start();
    Trigger(TRIGGER_SHOW);
}

// Can be called repeatedly: the reward is moved out of the member before it is claimed, and the
// block is released only while the flag is set, so a second call finds nothing to do. A card that
// turns up without a tap, such as one already discovered when the screen opens, also ends here and
// claims nothing.
void CardBehaviour::OnCardShowAnimationFinished()
{
    if (std::shared_ptr<QuorlinLogic::Item> item = std::move(_rewardToClaim)) {
        _rewardToClaim = nullptr;
        QuorlinLogic::Reward::ClaimItem(item, 1, false);
    }
    if (_blockerOnCard) {
        _blocks.Release();
        _blockerOnCard = false;
    }
}

// Finishes a reveal early: claims the waiting item first, then drops the blocks this card still
// holds. Both the card's own OnDisable and the board's call it, and the second call claims nothing
// more.
void CardBehaviour::ReleaseHeld()
{
    OnCardShowAnimationFinished();
    _blocks.ReleaseAll();
}

void CardBehaviour::OnDisable()
{
    ReleaseHeld();
}

// The name is recorded even when there is no animator; in that case no clip plays, and so no clip
// end calls back.
void CardBehaviour::Trigger(const char* name)
{
    _fired.emplace_back(name);
    Platform::Animator* animator = _animator.Get();
    if (!animator)
        return;
    const std::string& now = animator->CurrentClip();
    // Made a std::string so that the comparisons below go by text; two plain character pointers
    // would be compared by address.
    const std::string trigger = name;
    // A trigger toward the state the card is already in (or turning to) changes nothing.
    if (trigger == TRIGGER_SHOW && now != "Showing" && now != "Front")
        animator->Play("Showing");
    else if (trigger == TRIGGER_HIDE && now != "Hiding" && now != "Back")
        animator->Play("Hiding");
    else if (trigger == TRIGGER_FOCUS && now != "Focusing")
        animator->Play("Focusing");
    else if (trigger == TRIGGER_IDLE && now != "Back")
        animator->Play("Back");
}

// ---- The board

std::shared_ptr<QuorlinLogic::CardGame> CardGameEventContent::CardGameLogic() const
{
    std::shared_ptr<QuorlinLogic::Event> event = GameManager::Backend().NewEvents().GetEventById(EventId, true);
    return event ? event->CardGame() : nullptr;
}

void CardGameEventContent::OnEnable()
{
    // Cleared first so that enabling again leaves one subscription instead of adding another.
    _subscriptions.Reset();
    _subscriptions.AddIgnoringArguments(
        GameManager::EventManager().OnEventsProgressesRefreshed, [this] { RefreshUi(); });
    HookBoard();
}

// The board's hook is (re)attached at each set-up as well as on enabling: a content built on an
// active root is enabled before its template settings are filled in, so the hook set on that
// first enabling found no board and the opening's end would release nothing.
void CardGameEventContent::HookBoard()
{
    if (BoardCallbackReciver* board = _boardBehaCallbackReciver.Get())
        board->UnblockAction = [this] { OnOpenBoardFinishedUnblock(); };
}

void CardGameEventContent::OnDisable()
{
    _subscriptions.Reset();
    if (BoardCallbackReciver* board = _boardBehaCallbackReciver.Get())
        board->UnblockAction = nullptr;
    // Makes answers to board requests still under way stale: their callbacks kept the old number
    // and return when it no longer matches.
    ++_generation;
    // Zero matches no open question, so a confirmation answered after closing does nothing.
    _resetQuestion = 0;
    for (const auto& card : _cards)
        if (CardBehaviour* view = card.Get())
            view->ReleaseHeld();
    EventPopupComponent::OnDisable();
}

void CardGameEventContent::Setup(int eventId)
{
    EventPopupComponent::Setup(eventId);
    // A new set-up also outdates earlier board requests, so a late answer for the previous event
    // cannot open or shuffle this board.
    ++_generation;
    if (!EventGames::IsRunningElseAlert(Event()))
        return;
    if (IsActiveAndEnabled())
        HookBoard();
    // A flag left over from an earlier visit would make the first finished card turn here start a
    // shuffle.
    if (std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic())
        logic->ShuffleAfterLastCardRecived = false;
    // The cards need their event id before the refresh reads them, and the board animation comes
    // last, once faces, buttons and price are in place.
    SetupCardsEventIds();
    Refresh(false);
    SetupBoard();
}

void CardGameEventContent::SetupCardsEventIds()
{
    Platform::Ref<CardGameEventContent> self(this);
    for (const auto& card : _cards)
        if (CardBehaviour* view = card.Get())
            view->Setup(EventId, [self] {
                // Goes through the Ref because the card stores this callback and may call it when
                // the content is gone.
                if (CardGameEventContent* content = self.Get())
                    content->OnCardAnimationFinished();
            });
}

void CardGameEventContent::Refresh(bool forceHideCards)
{
    if (!EventGames::IsRunningElseAlert(Event()))
        return;
    RefreshCards(forceHideCards);
    SetupButtons();
    SetupPrice();
}

void CardGameEventContent::RefreshCards(bool forceHide)
{
    for (const auto& card : _cards)
        if (CardBehaviour* view = card.Get())
            view->Refresh(forceHide);
}

// Runs when event progress is refreshed. It updates buttons and price but leaves the cards alone,
// so a turn in progress is not disturbed, and it skips the running check that Refresh makes.
void CardGameEventContent::RefreshUi()
{
    SetupButtons();
    SetupPrice();
}

void CardGameEventContent::SetupButtons()
{
    std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic();
    if (!logic)
        return;
    Kit::SetText(_resetPrice,
        Kit::Tr("CARD_BOARD_RESET", {EventGames::InvariantNumber(logic->GetResetPrice()), ResetIcon(*logic)}));
    if (EventVideoButton* video = _videoButton.Get()) {
        // Copied as a plain number: the two callbacks below capture no pointer to this content and
        // can outlive it.
        const int eventId = EventId;
        video->Setup(
            EventGames::VideoLabel(logic->VideoReward()),
            [eventId](bool watched) {
                // Looked up when the video ends: the screen may be gone, the reward is still asked.
                std::shared_ptr<QuorlinLogic::Event> event
                    = GameManager::Backend().NewEvents().GetEventById(eventId, true);
                // The outcome is passed on even when the video was not watched to the end; the
                // logic decides what follows.
                if (std::shared_ptr<QuorlinLogic::CardGame> cards = event ? event->CardGame() : nullptr)
                    cards->SendGetRewardVideoRequest(watched);
            },
            PLACEMENT,
            [eventId] {
                std::shared_ptr<QuorlinLogic::Event> event
                    = GameManager::Backend().NewEvents().GetEventById(eventId, false);
                std::shared_ptr<QuorlinLogic::CardGame> cards = event ? event->CardGame() : nullptr;
                // Without an event or a card game the cooldown counts as zero.
                return cards ? cards->GetVideoCooldown() : 0;
            });
    }
}

void CardGameEventContent::SetupPrice()
{
    std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic();
    if (!logic)
        return;
    // Colours the price by whether the player can pay it: an affordable price of 50 is passed as
    // the green opening tag, "50" and the closing tag. The label must have rich text on for these
    // tags to work.
    const bool enough = logic->IsEnoughForCardReveal();
    Kit::SetText(_carfDicoverPrice,
        Kit::Tr("PICK_CARD_PRICE",
            {enough ? "<color=green>" : "<color=red>", std::to_string(logic->CurrentPrice()), " </color>"}));
}

// Chooses how the board opens. With some cards revealed and some left it opens directly; prepared
// but untouched, it shuffles and then opens; not prepared or fully discovered, it shuffles while a
// new board is requested. Input is held from the start and released at the end of the opening, so
// an untouched board stays blocked for 0.9 seconds of shuffle plus 0.4 of opening.
void CardGameEventContent::SetupBoard()
{
    std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic();
    HoldInputBlock();
    Trigger(TRIGGER_RESET);
    if (logic && logic->IsBoardPrepared() && !logic->AreAllCardsDiscovered()) {
        if (logic->IsAnythingRevelead()) {
            Trigger(TRIGGER_OPEN_BOARD);
        } else {
            SetOpenAfterShuffle(1);
            Trigger(TRIGGER_SHUFFLE);
        }
        return;
    }
    // With 0 the shuffle ends on the closed board and waits there, so cards are not opened before
    // the answer arrives. If the answer comes sooner, its trigger starts the opening without
    // waiting for the shuffle to end.
    SetOpenAfterShuffle(0);
    Trigger(TRIGGER_SHUFFLE);
    if (!logic) {
        ReleaseInputBlock();
        Trigger(TRIGGER_RESET);
        return;
    }
    Platform::Ref<CardGameEventContent> self(this);
    const int generation = _generation;
    logic->ResetBoard([self, generation](bool ok) {
        CardGameEventContent* content = self.Get();
        if (!content || content->_generation != generation)
            return;
        if (ok) {
            // The cards must show the new board before it opens.
            content->Refresh(false);
            content->Trigger(TRIGGER_OPEN_BOARD);
        } else {
            // No opening will play after a refusal, so its end cannot release the block; it is
            // released here and the board stays closed.
            content->ReleaseInputBlock();
            content->Trigger(TRIGGER_RESET);
        }
    });
}

void CardGameEventContent::OnClickReset()
{
    std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic();
    if (!logic)
        return;
    // No board yet, or nothing revealed (the logic says why it refuses): no question to ask.
    if (!logic->IsBoardPrepared() || !logic->IsAnythingRevelead()) {
        ResetBoardNow();
        return;
    }
    const int question = ++_questions;
    // Only the latest question counts. If question 1 is still open when question 2 is asked, an
    // answer to 1 finds 2 stored here and is ignored.
    _resetQuestion = question;
    Platform::Ref<CardGameEventContent> self(this);
    QuorlinLogic::ConfirmPopup::SetupConfig(
        [self, question](bool yes) {
            CardGameEventContent* content = self.Get();
            // Answered once: a second answer, or one after the screen closed, resets nothing.
            if (!content || content->_resetQuestion != question)
                return;
            content->_resetQuestion = 0;
            if (yes && content->IsActiveAndEnabled())
                content->ResetBoardNow();
        },
        "CONFIRM_CARD_BOARD_RESET", {EventGames::InvariantNumber(logic->GetResetPrice()), ResetIcon(*logic)});
}

// Asks for a new board and changes nothing on screen until the answer is yes. Unlike SetupBoard,
// it does not hold input while waiting; a refusal therefore needs no clean-up.
void CardGameEventContent::ResetBoardNow()
{
    std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic();
    if (!logic)
        return;
    Platform::Ref<CardGameEventContent> self(this);
    const int generation = _generation;
    logic->ResetBoard([self, generation](bool ok) {
        CardGameEventContent* content = self.Get();
        if (!ok || !content || content->_generation != generation)
            return;
        content->HoldInputBlock();
        // Reads the new board, so cards still face up but undiscovered on it turn down while the
        // shuffle plays.
        content->Refresh(false);
        content->SetOpenAfterShuffle(1);
        content->Trigger(TRIGGER_SHUFFLE);
    });
}

// Called after each finished turn toward the face, but acts only when the logic has asked for a
// shuffle after the last card. The flag is cleared first, so one request gives one shuffle.
void CardGameEventContent::OnCardAnimationFinished()
{
    std::shared_ptr<QuorlinLogic::CardGame> logic = CardGameLogic();
    if (!logic || !logic->ShuffleAfterLastCardRecived)
        return;
    logic->ShuffleAfterLastCardRecived = false;
    // Forced, so face-up cards turn down whatever the logic says of them.
    Refresh(true);
    HoldInputBlock();
    SetOpenAfterShuffle(1);
    Trigger(TRIGGER_SHUFFLE);
}

void CardGameEventContent::OnOpenBoardFinishedUnblock()
{
    ReleaseInputBlock();
}

// Unlike the card's triggers, these play their clip whatever clip is current, so SetupBoard can
// close the board and at once start opening or shuffling it.
void CardGameEventContent::Trigger(const char* name)
{
    _fired.emplace_back(name);
    Platform::Animator* animator = _boardAnimator.Get();
    if (!animator)
        return;
    const std::string trigger = name;
    if (trigger == TRIGGER_RESET)
        animator->Play("Closed");
    else if (trigger == TRIGGER_OPEN_BOARD)
        animator->Play("Opening");
    else if (trigger == TRIGGER_SHUFFLE)
        animator->Play("Shuffling");
}

// The value is read when the Shuffling clip ends, so it has to be set before that; the callers set
// it before firing the shuffle. It stays as set until the next call.
void CardGameEventContent::SetOpenAfterShuffle(int value)
{
    if (Platform::Animator* animator = _boardAnimator.Get())
        animator->SetInteger(OPEN_AFTER_SHUFFLE, value);
}

// ---- The builders

namespace {

// The grid yields card indexes 0 to 8, and each index is also the one used to ask the logic for
// its card. A change here changes which cards are reachable.
constexpr int COLUMNS = 3;
constexpr int ROWS = 3;
constexpr float CARD_WIDTH = 260.0f;
constexpr float CARD_HEIGHT = 280.0f;

void SetScale(const Platform::Ref<Platform::SceneObject>& object, float x, float y)
{
    if (Platform::SceneObject* o = object.Get())
        o->GetTransform().SetLocalScale({x, y, 1.0f});
}

void SetShown(const Platform::Ref<Platform::SceneObject>& object, bool shown)
{
    Kit::ShowObject(object, shown);
}

// The card's clips: at rest face down or up, turning up (its end: RegisterShow) or down (its end:
// RegisterHidden), and the pulse while the reveal waits for the server.
void BuildCardAnimation(CardBehaviour& card, Platform::SceneObject& face, Platform::SceneObject& back,
    Platform::SceneObject& front, CardCallbackReciver& receiver)
{
    // The animator scales the face, a child of the card. The card object with the button keeps its
    // full size, so the tap area does not shrink while the card turns.
    auto* animator = face.AddComponent<Platform::Animator>();
    Platform::Ref<Platform::SceneObject> faceRef(&face);
    Platform::Ref<Platform::SceneObject> backRef(&back);
    Platform::Ref<Platform::SceneObject> frontRef(&front);
    Platform::Ref<CardCallbackReciver> receiverRef(&receiver);
    const auto side = [=](bool up) {
        SetShown(frontRef, up);
        SetShown(backRef, !up);
    };
    constexpr float TURN = 0.4f;
    animator->AddClip({"Back", 1.0f, true,
        [=](float) {
            side(false);
            SetScale(faceRef, 1.0f, 1.0f);
        },
        {}, ""});
    animator->AddClip({"Front", 1.0f, true,
        [=](float) {
            side(true);
            SetScale(faceRef, 1.0f, 1.0f);
        },
        {}, ""});
    // Fakes a turn by squeezing the width and swapping sides at the thinnest moment. Over 0.4
    // seconds the width goes from 1 at the start to 0.5 at 0.1, to the floor of 0.02 at 0.2 where
    // the front appears, and back to 1. The floor keeps the scale off zero. The event at the end
    // is what leads to the claim.
    animator->AddClip({"Showing", TURN, false,
        [=](float t) {
            const float half = TURN / 2.0f;
            side(t >= half);
            SetScale(faceRef, std::max(0.02f, std::fabs(t - half) / half), 1.0f);
        },
        {{TURN,
            [receiverRef] {
                if (CardCallbackReciver* r = receiverRef.Get())
                    r->RegisterShow();
            }}},
        "Front"});
    // The same squeeze with the sides reversed: the front shows until 0.2 seconds, then the back.
    animator->AddClip({"Hiding", TURN, false,
        [=](float t) {
            const float half = TURN / 2.0f;
            side(t < half);
            SetScale(faceRef, std::max(0.02f, std::fabs(t - half) / half), 1.0f);
        },
        {{TURN,
            [receiverRef] {
                if (CardCallbackReciver* r = receiverRef.Get())
                    r->RegisterHidden();
            }}},
        "Back"});
    animator->AddClip({"Focusing", 0.6f, true,
        [=](float t) {
            side(false);
            // One full sine wave per 0.6 seconds: 1.06 times the size at 0.15, 0.94 at 0.45, and 1
            // at both ends, so the loop has no jump.
            const float grow = 1.0f + 0.06f * std::sin(t / 0.6f * 6.2831853f);
            SetScale(faceRef, grow, grow);
        },
        {}, ""});
    animator->DefaultClip = "Back";
    card._animator = animator;
}

CardBehaviour* BuildCard(int index, Platform::SceneObject& board)
{
    // Fills row by row around the centre. Index 0 is column 0, row 0 and sits at (-288, 308);
    // index 5 is column 2, row 1 and sits at (288, 0).
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    const std::string name = "Card[" + std::to_string(index) + "]";
    Platform::SceneObject* object = Kit::Centred(name.c_str(), board,
        {(static_cast<float>(column) - 1.0f) * (CARD_WIDTH + 28.0f),
            (1.0f - static_cast<float>(row)) * (CARD_HEIGHT + 28.0f)},
        {CARD_WIDTH, CARD_HEIGHT});
    Kit::Fill(*object, Theme::Invisible, true);
    auto* button = object->AddComponent<Platform::Button>();
    auto* card = object->AddComponent<CardBehaviour>();
    card->_index = index;
    Platform::SceneObject* face = Kit::Stretched("Face", *object);
    Platform::SceneObject* back = Kit::Stretched("Back", *face);
    Kit::Panel(*back, Theme::Gems);
    Kit::LabelStyle mark = Kit::Heading;
    Kit::Label(*Kit::Stretched("Mark", *back, Theme::PanelPadding), mark)->SetText("?");
    Platform::SceneObject* front = Kit::Stretched("Front", *face);
    Kit::Panel(*front, Theme::PanelRaised);
    // Starts hidden to agree with the default Back clip; IsShown reads this object, so the card
    // counts as face down from the beginning.
    front->SetActive(false);
    Platform::SceneObject* iconHolder = Kit::Centred("Icon", *front, {0.0f, 0.0f}, {200.0f, 200.0f});
    ItemIcon* icon = CreateItemIcon(*iconHolder->GetComponent<Platform::RectTransform>(), true);
    card->_icon = icon;
    card->_frontSide = front;
    auto* receiver = face->AddComponent<CardCallbackReciver>();
    card->_cardAnimationCallbackReciver = receiver;
    BuildCardAnimation(*card, *face, *back, *front, *receiver);
    Platform::Ref<CardBehaviour> self(card);
    button->AddListener([self] {
        if (CardBehaviour* c = self.Get())
            c->OnClickOnCard();
    });
    return card;
}

// The board's clips: closed (dimmed), opening (its end: Unblock), open, and the shuffle, which
// opens the board at its end when "OpenAfterShuffle" is 1.
void BuildBoardAnimation(CardGameEventContent& content, Platform::SceneObject& board, BoardCallbackReciver& receiver)
{
    auto* animator = board.AddComponent<Platform::Animator>();
    auto* group = board.AddComponent<Platform::CanvasGroup>();
    Platform::Ref<Platform::CanvasGroup> groupRef(group);
    Platform::Ref<Platform::SceneObject> boardRef(&board);
    Platform::Ref<BoardCallbackReciver> receiverRef(&receiver);
    // Fades and scales the whole board together, as the cards are its children.
    const auto look = [=](float alpha, float scale) {
        if (Platform::CanvasGroup* g = groupRef.Get())
            g->SetAlpha(alpha);
        SetScale(boardRef, scale, scale);
    };
    animator->AddClip({"Closed", 1.0f, true, [=](float) { look(0.45f, 0.94f); }, {}, ""});
    // Runs evenly from the closed look to the open one: at 0.2 seconds alpha is 0.725 and scale
    // 0.97. Its end event is what releases input, so a path that holds the block must reach this
    // clip or release the block itself.
    animator->AddClip(
        {"Opening", 0.4f, false, [=](float t) { look(0.45f + 0.55f * t / 0.4f, 0.94f + 0.06f * t / 0.4f); },
            {{0.4f,
                [receiverRef] {
                    if (BoardCallbackReciver* r = receiverRef.Get())
                        r->Unblock();
                }}},
            "Opened"});
    animator->AddClip({"Opened", 1.0f, true, [=](float) { look(1.0f, 1.0f); }, {}, ""});
    // Three waves in 0.9 seconds, with the scale moving between 0.90 and 0.98. It has no event of
    // its own, so the end of a shuffle alone does not release input.
    animator->AddClip({"Shuffling", 0.9f, false,
        [=](float t) { look(0.6f, 0.94f + 0.04f * std::sin(t / 0.9f * 3.0f * 6.2831853f)); }, {}, ""});
    animator->AddTransition({"Shuffling", "Opening", "",
        [](const Platform::Animator& a) { return a.GetInteger(CardGameEventContent::OPEN_AFTER_SHUFFLE) == 1; }, true});
    animator->AddTransition({"Shuffling", "Closed", "", {}, true});
    animator->DefaultClip = "Closed";
    content._boardAnimator = animator;
}

} // namespace

// Builds the view without any event: texts, card faces and the board's first animation come with
// Setup, which needs the references filled in here.
CardGameEventContent* BuildCardBoardContent(Platform::SceneObject& root)
{
    auto* content = root.AddComponent<CardGameEventContent>();

    Platform::SceneObject* price = Kit::TopBand("Price", root, 72.0f, Theme::PanelPadding, Theme::PanelPadding);
    Platform::Text* priceLabel = Kit::Label(*price, Kit::Body);
    // Needed for the colour tags that SetupPrice writes into this label.
    priceLabel->SetRichText(true);
    content->_carfDicoverPrice = priceLabel;

    // Sized to hold the grid exactly: 3 x 260 plus 2 gaps of 28 is 836 wide, and 3 x 280 plus 2
    // gaps is 896 high. The same gap is written into BuildCard and has to change with it.
    Platform::SceneObject* board = Kit::Centred("Board", root, {0.0f, 40.0f},
        {COLUMNS * CARD_WIDTH + (COLUMNS - 1) * 28.0f, ROWS * CARD_HEIGHT + (ROWS - 1) * 28.0f});
    auto* receiver = board->AddComponent<BoardCallbackReciver>();
    content->_boardBehaCallbackReciver = receiver;
    for (int i = 0; i < COLUMNS * ROWS; ++i)
        content->_cards.emplace_back(BuildCard(i, *board));
    BuildBoardAnimation(*content, *board, *receiver);

    Platform::SceneObject* footer
        = Kit::BottomBand("Footer", root, Theme::ButtonHeight, Theme::PanelPadding, Theme::PanelPadding);
    // The label carries the price and its icon: the screen writes it, the button translates nothing.
    Platform::Button* reset = Kit::WrittenTextButton(
        "Reset", *footer, {-230.0f, 0.0f}, {420.0f, Theme::ButtonHeight}, Kit::ButtonKind::Secondary);
    content->_resetButton = reset;
    content->_resetPrice = EventGames::ScreenWrittenLabel(*reset);
    Platform::Ref<CardGameEventContent> self(content);
    reset->AddListener([self] {
        if (CardGameEventContent* c = self.Get())
            c->OnClickReset();
    });
    content->_videoButton = MakeEventVideoButton("Video", *footer, 230.0f, 0.0f, 420.0f);
    return content;
}

// Builds the board on a new child and leaves that child inactive, so the caller has to activate it
// before anything is seen.
CardGameEventContent* MakeCardBoardContent(Platform::SceneObject& parent)
{
    Platform::SceneObject* root = Kit::Stretched("CardBoard", parent);
    CardGameEventContent* content = BuildCardBoardContent(*root);
    root->SetActive(false);
    return content;
}

// Builds straight onto the given root and leaves its active state as it was.
void BuildCardBoardEventContent(Platform::SceneObject& root)
{
    StretchRoot(root);
    BuildCardBoardContent(root);
}

} // namespace Velmora
