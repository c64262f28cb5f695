/*
 * Builds the popup interior that mini games share and carries a round from the start button to the
 * reported score. The start button checks the event before it starts the game; the scene view
 * turns frame time into steps; the result popup then reports the score, with or without a video,
 * or drops it for a paid retry. Report and video answers arrive through callbacks, so the popup
 * numbers its results and ignores answers made for an earlier one. The event is looked up again by
 * its id when needed, and code here has to cope with its absence.
 */
#include "client/ui/minigames/MiniGameHost.hpp"

#include <charconv>
#include <cmath>

#include "client/ui/economy/BigBangPanel.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "logic/backend/Backend.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventKindConfigs.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/events/MiniGameScenes.hpp"
#include "logic/events/NewEvents.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/items/TextIcon.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Input.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

void LogError(const std::string& text)
{
    Platform::LogSink::Write(Platform::LogLevel::Error, text);
}

// An amount as the invariant culture writes it: "1", "2.5".
std::string AmountText(double amount)
{
    if (!std::isfinite(amount))
        return "0";
    // Whole amounts go through an integer to avoid an exponent; the bound keeps the cast in range.
    // 2.5 takes the route below, which does not depend on the locale.
    if (amount == std::floor(amount) && std::abs(amount) < 1e15)
        return std::to_string(static_cast<long long>(amount));
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, amount);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

std::string ItemIcon(const std::shared_ptr<QuorlinLogic::ServerItem>& item)
{
    // Empty for a missing item or one that does not resolve; the result popup tests for that to
    // leave out the icon and its gap.
    return item && item->GetItem() ? IconStringGetter::GetIcon(item->GetItem()->Icon()) : std::string();
}

std::shared_ptr<QuorlinLogic::EventMinigame> MiniGameOf(int eventId)
{
    std::shared_ptr<QuorlinLogic::Event> event = FindMiniGameEvent(eventId);
    return event ? event->MiniGame() : nullptr;
}

} // namespace

std::shared_ptr<QuorlinLogic::Event> FindMiniGameEvent(int eventId)
{
    return GameManager::Backend().NewEvents().GetEventById(eventId, true);
}

int FirstMiniGameEventId()
{
    // Takes the first in list order; 0 stands for no mini game event, and the example popup then
    // gets that 0 too.
    for (const auto& event : GameManager::Backend().NewEvents().Events())
        if (event && event->Kind() == QuorlinLogic::EventModelType::MiniGame)
            return event->EventId();
    return 0;
}

Harrowby::PopupParameter MiniGamePopupExample()
{
    return Harrowby::PopupParameter(FirstMiniGameEventId());
}

// The score bar.

void MinigameScoreTopBarBehaviour::Setup(int eventId)
{
    std::shared_ptr<QuorlinLogic::EventMinigame> game = MiniGameOf(eventId);
    std::shared_ptr<QuorlinLogic::ServerItem> token = game ? game->Token() : nullptr;
    // Without an event or a token the text is emptied, so nothing from an earlier event stays.
    Kit::SetText(_icon, token ? ItemIcon(token) + " " + AmountText(token->Amount()) : std::string());
}

void MinigameScoreTopBarBehaviour::SetupScore(int score)
{
    Kit::SetText(_score, std::to_string(score));
}

void MinigameScoreTopBarBehaviour::Reset(int)
{
    // The final score is ignored: the bar goes back to 0 for the next round, while the result
    // popup has its own score text.
    Kit::SetText(_score, "0");
}

void MinigameScoreTopBarBehaviour::OnEnable()
{
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // The handlers capture this, so they must not outlive it: OnDisable drops them, and enabling
    // again subscribes once more.
    _subscriptions.Add(events.OnMiniGameScored, [this](int score) { SetupScore(score); });
    _subscriptions.Add(events.OnMiniGameFinished, [this](int score) { Reset(score); });
}

void MinigameScoreTopBarBehaviour::OnDisable()
{
    _subscriptions.Reset();
}

// The start button.

void StartMiniGameButtonBehaviour::Setup(QuorlinLogic::IMiniGame* miniGame)
{
    // Kept as a plain pointer, not owned: the game has to live as long as this button can be
    // clicked, or be replaced by another Setup. EventId must be set before this call, as the price
    // is read from it.
    _miniGame = miniGame;
    std::shared_ptr<QuorlinLogic::EventMinigame> game = MiniGameOf(EventId);
    std::shared_ptr<QuorlinLogic::ServerItem> price = game ? game->Price() : nullptr;
    const std::string priceText = price ? AmountText(price->Amount()) + ItemIcon(price) : std::string();
    _button.SetText(Kit::Tr("TAP_TO_PLAY") + (priceText.empty() ? "" : "  " + priceText));
    _button.SetActive(true);
}

void StartMiniGameButtonBehaviour::OnClickTapToPlay()
{
    // Looked up at the click, since the event may have ended while the button was on show. An
    // inactive event still present gives its timer text, a missing one the finished message.
    std::shared_ptr<QuorlinLogic::Event> event = FindMiniGameEvent(EventId);
    if (!event || !event->IsActive()) {
        QuorlinLogic::AlertManager::ShowUntranslated(event ? event->GetTimerText() : Kit::Tr("EVENT_FINISHED"));
        return;
    }
    std::shared_ptr<QuorlinLogic::EventMinigame> game = event->MiniGame();
    // The price check alerts by itself; the server takes the price with the score's report.
    if (!game || !game->IsAbleToPlay())
        return;
    if (_miniGame)
        _miniGame->StartGame();
    // Reached only past the checks above, so a refused click leaves the button in place for
    // another try.
    _button.SetActive(false);
}

// The result popup.

std::shared_ptr<QuorlinLogic::EventMinigame> MinigameScorePopupBehaviour::MiniGame() const
{
    return MiniGameOf(EventId);
}

void MinigameScorePopupBehaviour::Setup(int score, std::function<void()> onRestart, std::function<void()> onClose)
{
    // A new number per result: an answer asked for under 4 finds 5 here and is dropped, so a slow
    // video or report cannot act on the next score.
    ++_generation;
    _busy = false;
    _retrying = false;
    _gameplayScore = score;
    _onRestart = std::move(onRestart);
    _onClose = std::move(onClose);
    std::shared_ptr<QuorlinLogic::EventMinigame> game = MiniGame();
    std::shared_ptr<QuorlinLogic::ServerItem> token = game ? game->Token() : nullptr;
    const std::string icon = ItemIcon(token);
    // Without the event's token the score shows alone.
    Kit::SetText(_scorePopupScoreText, std::to_string(score) + (icon.empty() ? std::string() : " " + icon));
    SetupVideoButton();
    SetupRetryButton();
    // Shown last, when its texts and buttons already belong to this result.
    GetSceneObject()->SetActive(true);
}

void MinigameScorePopupBehaviour::SetupVideoButton()
{
    VideoRewardButtonBehaviour* button = ButtonVideo.Get();
    if (!button)
        return;
    // The claim, video and retry paths can hide this button, so it has to come back for each
    // result.
    ShowVideoButton(true);
    const int generation = _generation;
    Platform::Ref<MinigameScorePopupBehaviour> self = this;
    // The button spends the ticket or plays the video; its answer belongs to this result only.
    button->Setup(
        Kit::Tr("DOUBLE_SCORE"),
        [self, generation](bool result) {
            MinigameScorePopupBehaviour* popup = self.Get();
            if (popup && popup->_generation == generation)
                popup->OnVideoWatched(result);
        },
        VIDEO_PLACEMENT);
}

void MinigameScorePopupBehaviour::ShowVideoButton(bool shown)
{
    if (VideoRewardButtonBehaviour* button = ButtonVideo.Get())
        button->GetSceneObject()->SetActive(shown);
}

bool MinigameScorePopupBehaviour::VideoPlaying() const
{
    const VideoRewardButtonBehaviour* button = ButtonVideo.Get();
    // While this holds, claim and retry refuse clicks, so the score is not reported or dropped
    // before the video's answer.
    return button && button->IsWaitingForVideo();
}

void MinigameScorePopupBehaviour::SetupRetryButton()
{
    std::shared_ptr<QuorlinLogic::EventMinigame> game = MiniGame();
    // Without a mini game there is no price to ask, so the retry goes away; claiming still works
    // and closes the popup.
    if (!game) {
        LogError("Price is null");
        _restartButton.SetActive(false);
        return;
    }
    _restartButton.SetActive(true);
    _restartButton.SetKind(Kit::ButtonKind::Secondary);
    _restartButton.SetText(Kit::Tr("RETRY") + "  " + IconStringGetter::GetIcon(TextIcon::Premium)
        + std::to_string(game->CurrentGemsPrice()));
}

void MinigameScorePopupBehaviour::OnVideoWatched(bool result)
{
    // Nothing reported: the popup stays with its score (a second answer of a report under way
    // changes nothing either).
    if (!result || _busy)
        return;
    std::shared_ptr<QuorlinLogic::Event> event = FindMiniGameEvent(EventId);
    if (!event || event->Kind() != QuorlinLogic::EventModelType::MiniGame)
        LogError("The event is not a minigame type!!!!");
    std::shared_ptr<QuorlinLogic::EventMinigame> game = event ? event->MiniGame() : nullptr;
    // Set before the report goes out: a claim, a retry or a second video answer is refused until
    // OnFinished clears it. With no mini game there is nothing to report to, and the popup closes
    // at once.
    _busy = true;
    ShowVideoButton(false);
    if (!game) {
        OnFinished();
        return;
    }
    const int generation = _generation;
    Platform::Ref<MinigameScorePopupBehaviour> self = this;
    // The true marks a score with a watched video; a claim sends false. The answer's own bool is
    // not read, so the popup closes either way.
    game->RegisterGameFinished(_gameplayScore, true, [self, generation](bool) {
        MinigameScorePopupBehaviour* popup = self.Get();
        if (popup && popup->_generation == generation)
            popup->OnFinished();
    });
}

void MinigameScorePopupBehaviour::OnClickClaim()
{
    if (_busy || _retrying || VideoPlaying())
        return;
    _busy = true;
    ShowVideoButton(false);
    std::shared_ptr<QuorlinLogic::EventMinigame> game = MiniGame();
    if (!game) {
        OnFinished();
        return;
    }
    const int generation = _generation;
    Platform::Ref<MinigameScorePopupBehaviour> self = this;
    game->RegisterGameFinished(_gameplayScore, false, [self, generation](bool) {
        MinigameScorePopupBehaviour* popup = self.Get();
        if (popup && popup->_generation == generation)
            popup->OnFinished();
    });
}

void MinigameScorePopupBehaviour::Abandon()
{
    // Dropping both callbacks leaves the result's number as it is: a report still under way may
    // reach OnFinished, but finds no one to call.
    _onClose = nullptr;
    _onRestart = nullptr;
    GetSceneObject()->SetActive(false);
}

void MinigameScorePopupBehaviour::OnFinished()
{
    // Raised first, so any other answer for this result no longer matches; _onClose runs before
    // the popup is hidden.
    ++_generation;
    _busy = false;
    if (_onClose)
        _onClose();
    GetSceneObject()->SetActive(false);
}

void MinigameScorePopupBehaviour::RestartGame()
{
    if (_busy || _retrying || VideoPlaying())
        return;
    std::shared_ptr<QuorlinLogic::EventMinigame> game = MiniGame();
    if (!game)
        return;
    // Below the asking price the request goes at once: one at a time. From it the question asks
    // first, and a no never answers, so nothing is held for it (the question opens once).
    _retrying = game->CurrentGemsPrice() < QuorlinLogic::EventMinigame::CONFIRM_RETRY_FROM_GEMS;
    // The video offer stays while the question is open, because a no would bring no answer that
    // could show it again.
    if (_retrying)
        ShowVideoButton(false);
    const int generation = _generation;
    Platform::Ref<MinigameScorePopupBehaviour> self = this;
    game->TryForGems([self, generation](bool ok) {
        MinigameScorePopupBehaviour* popup = self.Get();
        if (!popup || popup->_generation != generation)
            return;
        popup->_retrying = false;
        // A failed payment keeps the result: the retry price is read again, the video offer
        // returns and the score can still be claimed.
        if (!ok) {
            popup->SetupRetryButton();
            popup->ShowVideoButton(true);
            return;
        }
        // Retires this result before the restart, so late answers cannot touch the new round.
        // Hiding comes before _onRestart, so a popup that it shows again is not hidden afterwards.
        ++popup->_generation;
        popup->GetSceneObject()->SetActive(false);
        // The finished game's score is dropped: nothing is reported for it.
        if (popup->_onRestart)
            popup->_onRestart();
    });
}

// The scenes.

void MiniGameSceneView::Update()
{
    if (!HasGame())
        return;
    Platform::UiSystem* ui = Platform::UiSystem::Current();
    // Space stands in for a tap. It is queued before Advance, so it is there when this frame's
    // steps run.
    if (ui && ui->Input().GetKeyDown(Platform::Key::Space))
        QueueTap();
    Platform::FrameHost* host = Platform::FrameHost::Current();
    // Without a frame host each update counts as one step's time.
    Advance(host ? host->DeltaTime() : MINI_GAME_STEP);
}

void MiniGameSceneView::Advance(double seconds)
{
    const int steps = _stepper.Steps(seconds);
    // A step may end with the game gone, so HasGame is asked before each one and again before
    // drawing. A frame too short for a step still draws.
    for (int i = 0; i < steps && HasGame(); ++i)
        StepGame();
    if (HasGame())
        Draw();
}

// The shared tree.

namespace MiniGameParts {

Host Build(Platform::SceneObject& content, Platform::Vector2 fieldSize)
{
    Host host;
    constexpr Platform::Vector2 TOP{0.5f, 1.0f};
    // The score bar: the token's owned amount on the left, the round's score on the right.
    Platform::SceneObject* bar = Kit::Anchored("ScoreBar", content, TOP, {0.0f, 0.0f}, {fieldSize.X, 96.0f});
    Kit::Card(*bar);
    host.ScoreBar = bar->AddComponent<MinigameScoreTopBarBehaviour>();
    Kit::LabelStyle token = Kit::Amount;
    token.Size = Theme::BodySize;
    host.ScoreBar->_icon
        = Kit::Label(*Kit::Anchored("Token", *bar, {0.0f, 0.5f}, {24.0f, 0.0f}, {360.0f, 72.0f}), token);
    Kit::LabelStyle score = Kit::Amount;
    score.Alignment = Platform::TextAnchor::MiddleRight;
    Kit::KeyLabel(*Kit::Anchored("Caption", *bar, {0.5f, 0.5f}, {80.0f, 0.0f}, {240.0f, 72.0f}),
        "MINIGAME_SCORE_CAPTION", Kit::Small);
    host.ScoreBar->_score
        = Kit::Label(*Kit::Anchored("Score", *bar, {1.0f, 0.5f}, {-24.0f, 0.0f}, {240.0f, 72.0f}), score);

    // The offset of 112 is the bar's height of 96 plus a gap of 16.
    host.Field = Kit::Anchored("Field", content, TOP, {0.0f, -112.0f}, fieldSize);

    // The start button over the field's lower part.
    Platform::SceneObject* startHolder
        = Kit::Anchored("StartHolder", content, TOP, {0.0f, -112.0f - fieldSize.Y + 200.0f}, {fieldSize.X, 160.0f});
    // The holder begins 200 above the field's lower end and is 160 high: a field 1420 high puts it
    // at -112 - 1420 + 200 = -1332.
    host.Start = startHolder->AddComponent<StartMiniGameButtonBehaviour>();
    host.Start->_button = ScreenButton::Make("Start", *startHolder, {0.0f, 0.0f}, {560.0f, Theme::ButtonHeight});
    host.Start->_button.SetKind(Kit::ButtonKind::Primary);
    // The click handler holds a Ref and tests it when it runs, so a button component that is gone
    // is skipped.
    Platform::Ref<StartMiniGameButtonBehaviour> start = host.Start;
    host.Start->_button.Button->OnClick().Add(nullptr, [start] {
        if (StartMiniGameButtonBehaviour* button = start.Get())
            button->OnClickTapToPlay();
    });
    // Hidden until Setup has given it a game and a price text.
    host.Start->_button.SetActive(false);

    // The result popup: a window over the field with the score and three buttons.
    Platform::SceneObject* result = Kit::Centred("Result", content, {0.0f, -60.0f}, {840.0f, 760.0f});
    Kit::Panel(*result, Theme::Panel, true);
    host.Result = result->AddComponent<MinigameScorePopupBehaviour>();
    Kit::KeyLabel(
        *Kit::Anchored("Title", *result, TOP, {0.0f, -32.0f}, {760.0f, 80.0f}), "MINIGAME_RESULT_TITLE", Kit::Heading);
    Kit::LabelStyle big = Kit::Amount;
    big.Size = Theme::TitleSize;
    big.Alignment = Platform::TextAnchor::MiddleCenter;
    host.Result->_scorePopupScoreText
        = Kit::Label(*Kit::Anchored("Score", *result, TOP, {0.0f, -140.0f}, {760.0f, 100.0f}), big);
    // The shared video button's root holds its cooldown line below the button: lowered by half
    // that line, the button stands where a plain one would.
    host.Result->ButtonVideo = MakeVideoRewardButton("Double", *result, {0.0f, 6.0f}, {620.0f, Theme::ButtonHeight});
    host.Result->_claimButton = ScreenButton::Make("Claim", *result, {0.0f, -110.0f}, {620.0f, Theme::ButtonHeight});
    host.Result->_claimButton.SetKind(Kit::ButtonKind::Primary);
    host.Result->_claimButton.SetText(Kit::Tr("BUTTON_CLAIM"));
    host.Result->_restartButton = ScreenButton::Make("Retry", *result, {0.0f, -250.0f}, {620.0f, Theme::ButtonHeight});
    Platform::Ref<MinigameScorePopupBehaviour> popup = host.Result;
    host.Result->_claimButton.Button->OnClick().Add(nullptr, [popup] {
        if (MinigameScorePopupBehaviour* p = popup.Get())
            p->OnClickClaim();
    });
    host.Result->_restartButton.Button->OnClick().Add(nullptr, [popup] {
        if (MinigameScorePopupBehaviour* p = popup.Get())
            p->RestartGame();
    });
    result->SetActive(false);
    return host;
}

Kit::PopupFrame Frame(const char* name, const char* titleKey, Platform::RectTransform& parent)
{
    Kit::PopupFrameOptions options;
    options.WindowSize = {1032.0f, 1760.0f};
    options.TitleKey = titleKey;
    options.CloseButton = true;
    options.Footer = false;
    return Kit::MakePopupFrame(name, *parent.GetSceneObject(), options);
}

Screen Fill(PopableObject& popup, const Kit::PopupFrame& frame)
{
    popup.SetCanvasGroup(frame.Group);
    Screen screen;
    screen.Content = Kit::ContentArea("Content", frame);
    screen.Parts = Build(*screen.Content, {960.0f, 1420.0f});
    // Clips what a game draws beyond the field's edges.
    screen.Parts.Field->AddComponent<Platform::RectMask2D>();
    Platform::Ref<PopableObject> self = &popup;
    frame.Close->AddListener([self] {
        if (PopableObject* p = self.Get())
            p->OnClickExitButton();
    });
    return screen;
}

Platform::RectTransform* RectOf(Platform::SceneObject* object)
{
    return object->GetComponent<Platform::RectTransform>();
}

Platform::RectTransform* Symbol(const char* name, Platform::SceneObject& parent, const char* symbol, float size)
{
    Platform::SceneObject* object = Kit::Anchored(name, parent, {0.0f, 0.0f}, {0.0f, 0.0f}, {size, size});
    Kit::LabelStyle style = Kit::Heading;
    // The glyph takes 0.8 of the box, 80 for a size of 100, which leaves a margin around it.
    style.Size = size * 0.8f;
    Kit::Label(*object, style)->SetText(symbol);
    return RectOf(object);
}

} // namespace MiniGameParts

} // namespace Velmora
