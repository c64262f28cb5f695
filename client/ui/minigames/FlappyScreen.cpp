/*
 * Shows the flight and runs its rounds on screen: the scene view turns the manager's positions
 * into pixels, and the event content keeps the score, the button and the result popup. Both sides
 * meet through the logic events, which the content subscribes to before it loads the scene, since
 * waking the manager already raises the one that hands over its pointer. A click or the popup's
 * restart raises the start event, and closing the popup raises the reset. The handlers don't write
 * the texts; the update event marks _ui, and the frame's end runs SetupUi once.
 */
#include "client/ui/minigames/FlappyScreen.hpp"

#include <algorithm>
#include <cmath>

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/TextIcons.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "logic/core/ClientServices.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/economy/Currency.hpp"
#include "logic/economy/CurrencyType.hpp"
#include "logic/economy/Pocket.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventMinigame.hpp"
#include "logic/items/Item.hpp"
#include "logic/items/ServerItem.hpp"
#include "logic/items/TextIcon.hpp"
#include "platform/log/LogSink.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;

// The field shows x from 0 to 12 and heights from the band's bottom to its top.
constexpr float VIEW_WIDTH = 12.0f;
constexpr Platform::Vector2 LOWER_LEFT{0.0f, 0.0f};

QuorlinLogic::EventManager& Events()
{
    return GameManager::EventManager();
}

using MiniGameParts::RectOf;
using MiniGameParts::Symbol;

std::string WholeAmount(double amount)
{
    // Rounds down, so 12.9 shows as 12. Converting NaN or infinity to an integer is undefined in
    // C++, hence the check.
    return std::isfinite(amount) ? std::to_string(static_cast<long long>(std::floor(amount))) : "0";
}

} // namespace

// The scene.

FlappySceneView* FlappySceneView::Load(Platform::SceneObject& field, std::uint64_t seed)
{
    Platform::SceneObject* scene = Kit::Stretched("Scene", field);
    auto* view = scene->AddComponent<FlappySceneView>();
    // The manager must exist before Build, which reads the bird's band through ToPixels and binds
    // the tap button to the manager. Draw comes after Awake because the reset raised there puts
    // everything at its start position.
    view->_manager = std::make_unique<FlappyManager>(seed);
    view->Build(*scene);
    view->_manager->Awake();
    view->Draw();
    return view;
}

Platform::Vector2 FlappySceneView::ToPixels(float x, float y) const
{
    const BirdBehaviour& bird = _manager->Bird();
    const float band = bird._upperMapRange - bird._downMapRange;
    // On a field of 600 by 800 pixels with a band of 0 to 16, (3, 8) becomes (150, 400). X has no
    // offset, so the X result can also convert a width, as Build does; Y is measured from the
    // band's bottom.
    return {x * _fieldSize.X / VIEW_WIDTH, (y - bird._downMapRange) * _fieldSize.Y / band};
}

void FlappySceneView::Build(Platform::SceneObject& scene)
{
    // Read once, before the first ToPixels call below, which scales by it; a later change of the
    // field's size isn't followed.
    _fieldSize = RectOf(scene.GetTransform().Parent()->GetSceneObject())->SizeDelta();
    Kit::Fill(*Kit::Stretched("Sky", scene), Theme::Background, false);
    for (int i = 0; i < FlappyManager::BACKGROUND_PIECES; ++i)
        _background[i] = Symbol("Nebula", scene, i % 2 == 0 ? "\u2728" : "\U0001F31F", i % 2 == 0 ? 96.0f : 64.0f);
    const Platform::Vector2 column = ToPixels(FlappyObstacleBehaviour::WIDTH, 0.0f);
    for (int i = 0; i < FlappyManager::POOL_SIZE; ++i) {
        ColumnView& view = _columns[i];
        // Tall parts whose one end reaches the gap; the field's mask cuts the other.
        for (Platform::RectTransform** part : {&view.Lower, &view.Upper}) {
            Platform::SceneObject* object = Kit::Anchored(
                part == &view.Lower ? "Lower" : "Upper", scene, LOWER_LEFT, {0.0f, 0.0f}, {column.X, _fieldSize.Y});
            // Plain fills: the software renderer draws a flat rectangle fastest.
            Kit::Fill(*object, Theme::Watts, false);
            *part = RectOf(object);
        }
        // On a field 600 wide the coin's box is 40 pixels and its symbol is asked for at 56, so
        // the picture reaches past the box that counts for contact; Draw centres the two on each
        // other.
        view.Coin = Symbol("Coin", scene, "\U0001FA99", ToPixels(FlappyObstacleBehaviour::COIN_SIZE, 0.0f).X * 1.4f);
    }
    _bird = Symbol("Bird", scene, "\U0001F424", ToPixels(BirdBehaviour::SIZE, 0.0f).X * 1.5f);
    Platform::SceneObject* tap = Kit::Stretched("Tap", scene);
    Kit::Fill(*tap, Theme::Invisible, true);
    FlappyManager* manager = _manager.get();
    // A click only queues the tap; the next step picks it up, so input never moves the bird
    // between steps.
    tap->AddComponent<Platform::Button>()->OnClick().Add(nullptr, [manager] { manager->QueueTap(); });
}

void FlappySceneView::Draw()
{
    if (!_manager)
        return;
    const FlappyManager& manager = *_manager;
    for (int i = 0; i < FlappyManager::BACKGROUND_PIECES; ++i) {
        const FlappyTiledObjectBehaviour& piece = manager.Background()[static_cast<std::size_t>(i)];
        _background[i]->SetAnchoredPosition(ToPixels(piece.X, piece.Y));
    }
    for (int i = 0; i < FlappyManager::POOL_SIZE; ++i) {
        const FlappyObstacleBehaviour& column = manager.Columns()[static_cast<std::size_t>(i)];
        ColumnView& view = _columns[i];
        Kit::ShowObject(view.Lower->GetSceneObject(), column.Active);
        Kit::ShowObject(view.Upper->GetSceneObject(), column.Active);
        if (!column.Active || !column.CoinActive)
            view.Coin->SetAnchoredPosition(MiniGameParts::PARKED);
        if (!column.Active)
            continue;
        // With GapY 8 the gap runs from 5.25 to 10.75; on a field 800 high with a band of 16 that
        // is 262.5 to 537.5, so each part is 262.5 tall.
        const Platform::Vector2 gapLow = ToPixels(column.X, column.GapY - FlappyObstacleBehaviour::GAP * 0.5f);
        const Platform::Vector2 gapHigh = ToPixels(column.X, column.GapY + FlappyObstacleBehaviour::GAP * 0.5f);
        // Each part only as tall as the field shows it.
        view.Lower->SetAnchoredPosition({gapLow.X, 0.0f});
        view.Lower->SetSizeDelta({view.Lower->SizeDelta().X, std::max(0.0f, gapLow.Y)});
        view.Upper->SetAnchoredPosition(gapHigh);
        view.Upper->SetSizeDelta({view.Upper->SizeDelta().X, std::max(0.0f, _fieldSize.Y - gapHigh.Y)});
        if (!column.CoinActive)
            continue;
        const MiniGameBox coin = column.CoinBox();
        const float size = view.Coin->SizeDelta().X;
        const Platform::Vector2 centre = ToPixels(coin.X + coin.W * 0.5f, coin.Y + coin.H * 0.5f);
        // The position is the symbol's lower-left corner, so half its size is taken off the
        // centre.
        view.Coin->SetAnchoredPosition({centre.X - size * 0.5f, centre.Y - size * 0.5f});
    }
    const MiniGameBox bird = manager.Bird().Box();
    const float size = _bird->SizeDelta().X;
    const Platform::Vector2 centre = ToPixels(bird.X + bird.W * 0.5f, bird.Y + bird.H * 0.5f);
    _bird->SetAnchoredPosition({centre.X - size * 0.5f, centre.Y - size * 0.5f});
}

void FlappySceneView::OnObjectDestroying()
{
    // The manager's destructor drops its subscriptions and its place as the instance; from here
    // HasGame answers false and Draw returns at once.
    _manager.reset();
}

// The content.

void FlappyEventContent::Setup(int eventId)
{
    EventId = eventId;
    if (MinigameScorePopupBehaviour* result = _minigameScorePopupPopup.Get())
        result->EventId = eventId;
    LoadScene();
    Events().OnFlappyUiUpdated.Invoke();
}

void FlappyEventContent::LoadScene()
{
    // Setup may come again while a scene is loaded; without this the old manager would keep
    // listening beside the new one and the handlers here would be subscribed twice.
    UnloadScene();
    GameManager::SetMiniGameState(true);
    _ui.SetAction([this] { SetupUi(); });
    QuorlinLogic::EventManager& events = Events();
    // These come before Load, because Awake raises OnFlappySceneLoaded inside it; subscribed
    // later, the content would keep a null _managerInstance and the start button would start
    // nothing.
    _subscriptions.Add(events.OnFlappySceneLoaded, [this](QuorlinLogic::FlappyManager* m) { OnSceneLoaded(m); });
    _subscriptions.Add(events.OnFlappyScoreRegistered, [this](int coins) { RegisterGameplayScore(coins); });
    _subscriptions.Add(events.OnFlappyRoundStarted, [this] { OnRoundStarted(); });
    _subscriptions.Add(events.OnFlappyRoundFinished, [this] { OnRoundFinished(); });
    _subscriptions.MarkOn(events.OnFlappyUiUpdated, _ui);
    if (Platform::SceneObject* field = _field.Get())
        _scene = FlappySceneView::Load(*field, NextMiniGameSeed());
}

void FlappyEventContent::UnloadScene()
{
    // Dropped first, so no event raised during the teardown reaches this content. The manager
    // pointer isn't owned and is cleared before the scene that owns the manager is destroyed.
    _subscriptions.Reset();
    if (MinigameScorePopupBehaviour* result = _minigameScorePopupPopup.Get())
        result->Abandon();
    _managerInstance = nullptr;
    _roundOpen = false;
    _gameplayScore = 0;
    if (FlappySceneView* scene = _scene.Get())
        scene->GetSceneObject()->Destroy();
    _scene = nullptr;
}

void FlappyEventContent::OnDisable()
{
    // Set here and not in UnloadScene, which LoadScene also calls while the screen stays open.
    GameManager::SetMiniGameState(false);
    UnloadScene();
}

void FlappyEventContent::LateUpdate()
{
    // The texts are written once at the end of a frame, however many updates it raised.
    _ui.Flush();
}

void FlappyEventContent::OnSceneLoaded(QuorlinLogic::FlappyManager* manager)
{
    _managerInstance = manager;
    if (!manager)
        Platform::LogSink::Write(Platform::LogLevel::Error, "reference of flappy manager is null ");
    if (MinigameScorePopupBehaviour* result = _minigameScorePopupPopup.Get())
        result->GetSceneObject()->SetActive(false);
}

void FlappyEventContent::SetupUi()
{
    const bool idle = !IsRunning() && !_roundOpen;
    std::shared_ptr<QuorlinLogic::Event> event = FindMiniGameEvent(EventId);
    std::shared_ptr<QuorlinLogic::EventMinigame> game = event ? event->MiniGame() : nullptr;
    // While the result is shown, its popup offers the restart, so the start button stays hidden.
    const bool resultShown = _minigameScorePopupPopup && _minigameScorePopupPopup->GetSceneObject()->ActiveSelf();
    _button.SetActive(idle && !resultShown);
    std::shared_ptr<QuorlinLogic::ServerItem> price = game ? game->Price() : nullptr;
    _button.SetText(Kit::Tr("START_MINIGAME",
        {price ? WholeAmount(price->Amount()) : "0", IconStringGetter::GetIcon(TextIcon::EventFlappyCollectable)}));
    std::shared_ptr<QuorlinLogic::ServerItem> token = game ? game->Token() : nullptr;
    const std::string counters = IconStringGetter::GetIcon(TextIcon::Premium) + " "
        + WholeAmount(GameManager::Pocket().Premium().Amount())
        + (token ? "   " + IconStringGetter::GetIcon(TextIcon::EventFlappyToken) + " " + WholeAmount(token->Amount())
                 : std::string());
    Kit::SetText(_counters, counters);
    if (Platform::Text* counters = _counters.Get())
        Kit::ShowObject(counters->GetSceneObject(), idle);
    Kit::SetText(_scoreText, Kit::Tr("SCORE", {std::to_string(_gameplayScore)}));
}

void FlappyEventContent::OnClickBeginButton()
{
    std::shared_ptr<QuorlinLogic::Event> event = FindMiniGameEvent(EventId);
    if (!event || !event->IsActive()) {
        QuorlinLogic::AlertManager::ShowUntranslated(event ? event->GetTimerText() : Kit::Tr("EVENT_FINISHED"));
        return;
    }
    std::shared_ptr<QuorlinLogic::EventMinigame> game = event->MiniGame();
    // Checked again here, since SetupUi hides the button only at the end of a frame and a second
    // click could come before that.
    if (!_managerInstance || IsRunning() || _roundOpen || !game || !game->IsAbleToPlay())
        return;
    Events().OnFlappyRoundStarted.Invoke();
    Events().OnFlappyUiUpdated.Invoke();
}

void FlappyEventContent::OnRoundStarted()
{
    _roundOpen = true;
    _gameplayScore = 0;
    Events().OnFlappyUiUpdated.Invoke();
}

void FlappyEventContent::OnRoundFinished()
{
    // A round finishes once: a second finish of the same round is ignored.
    if (!_roundOpen)
        return;
    _roundOpen = false;
    // The popup gets these callbacks for later, when this content may be gone; the Ref is asked
    // again at that time instead of holding a bare pointer.
    Platform::Ref<FlappyEventContent> self = this;
    if (MinigameScorePopupBehaviour* result = _minigameScorePopupPopup.Get())
        result->Setup(
            _gameplayScore,
            [self] {
                if (FlappyEventContent* content = self.Get())
                    content->OnRestart();
            },
            [self] {
                if (FlappyEventContent* content = self.Get())
                    content->OnScorePopupClosed();
            });
    Events().OnFlappyUiUpdated.Invoke();
}

void FlappyEventContent::RegisterGameplayScore(int coins)
{
    // Coins count only while the round runs (a coin after the end is not the round's).
    if (!_roundOpen || !IsRunning())
        return;
    _gameplayScore += coins;
    const int limit = GameplayCoinsLimit();
    // With the limit at 50 the fiftieth coin ends the round, and the manager then drops the
    // contacts still waiting in that step. A limit of 0 means none, which is also the answer
    // without a manager.
    if (limit > 0 && _gameplayScore >= limit)
        Events().OnFlappyRoundFinished.Invoke();
    Events().OnFlappyUiUpdated.Invoke();
}

void FlappyEventContent::OnRestart()
{
    _gameplayScore = 0;
    // No reset is raised here: the finished round left _beenRestarted false, so the manager's
    // StartRound raises it before it starts.
    Events().OnFlappyRoundStarted.Invoke();
}

void FlappyEventContent::OnScorePopupClosed()
{
    if (MinigameScorePopupBehaviour* result = _minigameScorePopupPopup.Get())
        result->GetSceneObject()->SetActive(false);
    _gameplayScore = 0;
    // Puts the field back at its start position now; the next start then finds _beenRestarted true
    // and skips its own reset.
    Events().OnFlappyRoundReseted.Invoke();
    Events().OnFlappyUiUpdated.Invoke();
}

// The popup.

void FlappyMiniGamePopup::Setup(const Harrowby::PopupParameter& parameter)
{
    const int* eventId = parameter.Get<int>();
    if (FlappyEventContent* content = Content.Get())
        content->Setup(eventId ? *eventId : 0);
}

PopableObject* MakeFlappyMiniGamePopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = MiniGameParts::Frame("FlappyMiniGame", "MINIGAME_FLAPPY_TITLE", parent);
    auto* popup = frame.Root->AddComponent<FlappyMiniGamePopup>();
    const MiniGameParts::Screen screen = MiniGameParts::Fill(*popup, frame);
    const MiniGameParts::Host& host = screen.Parts;
    Platform::SceneObject* content = screen.Content;
    // The flight has its own texts in the bar: the round's coins, and between rounds the purses.
    host.ScoreBar->GetSceneObject()->SetActive(true);
    auto* behaviour = content->AddComponent<FlappyEventContent>();
    behaviour->_field = host.Field;
    behaviour->_counters = host.ScoreBar->_icon;
    behaviour->_scoreText = host.ScoreBar->_score;
    // Only the component is switched off; the bar's object stays active, since the content now
    // writes its two texts.
    host.ScoreBar->SetEnabled(false);
    // Its score line carries its own caption ("Score: 3").
    if (Platform::Transform* caption = host.ScoreBar->GetTransform()->Find("Caption"))
        caption->GetSceneObject()->SetActive(false);
    behaviour->_button = host.Start->_button;
    behaviour->_minigameScorePopupPopup = host.Result;
    Platform::Ref<FlappyEventContent> contentRef = behaviour;
    // Handlers already on the shared button are removed first, so a click runs only the content's.
    behaviour->_button.Button->OnClick().Clear();
    host.Start->SetEnabled(false);
    behaviour->_button.Button->OnClick().Add(nullptr, [contentRef] {
        if (FlappyEventContent* c = contentRef.Get())
            c->OnClickBeginButton();
    });
    popup->Content = behaviour;
    return popup;
}

} // namespace Velmora
