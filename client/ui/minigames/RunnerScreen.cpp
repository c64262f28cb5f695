/*
 * Draws the runner's model into the popup's play field and leads the player from the start button
 * through a round to the result. The popup hands its event id to the host content, which
 * subscribes to the game's events and then loads the scene; the waking runner announces itself,
 * and that event brings up the start button and the score bar. A finished round opens the result,
 * whose two callbacks either restart the same runner or go back to the start button.
 */
#include "client/ui/minigames/RunnerScreen.hpp"

#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/main/Popups.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "logic/events/Event.hpp"
#include "logic/events/EventMinigame.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/ui/Controls.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace Velmora {
namespace {

using QuorlinLogic::GameManager;
using RunnerGame = MiniGameInfiniteRunnerBehaviour;

// The field shows the ground from one tile left of the character's tile to the right end.
constexpr float VIEW_LEFT = -1.0f;
// Model units become pixels through the field's width divided by this: a field 880 pixels wide
// gives 80 pixels a unit, and a point at X 0 is drawn at (0 + 1) * 80 = 80.
constexpr float VIEW_WIDTH = 11.0f;
// The ground line, from the field's bottom.
constexpr float GROUND_PIXELS = 420.0f;
constexpr Platform::Vector2 LOWER_LEFT{0.0f, 0.0f};
// The ground's three looks.
constexpr Platform::Color LOOKS[RunnerGame::LOOK_COUNT] = {Theme::PanelRaised, Theme::Outline, Theme::Disabled};

using MiniGameParts::RectOf;
using MiniGameParts::Symbol;

} // namespace

// The scene.

RunnerSceneView* RunnerSceneView::Load(Platform::SceneObject& field, std::uint64_t seed)
{
    Platform::SceneObject* scene = Kit::Stretched("Scene", field);
    auto* view = scene->AddComponent<RunnerSceneView>();
    view->_runner = std::make_unique<RunnerGame>(seed);
    view->Build(*scene);
    RunnerGame* runner = view->_runner.get();
    // The handler keeps a bare pointer to the runner the view owns, so OnObjectDestroying has to
    // drop it before the runner goes.
    view->_subscriptions.Add(MiniGameOneTapController::OnTap(), [runner] { runner->QueueTap(); });
    runner->Awake();
    view->Draw();
    return view;
}

void RunnerSceneView::Build(Platform::SceneObject& scene)
{
    const Platform::RectTransform* fieldRect = RectOf(scene.GetTransform().Parent()->GetSceneObject());
    _fieldSize = fieldRect->SizeDelta();
    const float unit = _fieldSize.X / VIEW_WIDTH;
    Kit::Fill(*Kit::Stretched("Sky", scene), Theme::Background, false);
    // A few stars high in the sky.
    constexpr Platform::Vector2 STARS[] = {{120.0f, 1180.0f}, {460.0f, 1300.0f}, {780.0f, 1120.0f}, {300.0f, 900.0f}};
    for (const Platform::Vector2& star : STARS)
        Symbol("Sparkle", scene, "\u2728", 72.0f)->SetAnchoredPosition(star);
    Kit::Fill(
        *Kit::Anchored("Soil", scene, LOWER_LEFT, {0.0f, 0.0f}, {_fieldSize.X, GROUND_PIXELS}), Theme::Track, false);
    for (int i = 0; i < RunnerGame::TILE_COUNT; ++i) {
        TileView& tile = _tiles[i];
        // Four pixels narrower than the tile; Draw moves it right by two, which leaves a two-pixel
        // gap at either side.
        Platform::SceneObject* ground
            = Kit::Anchored("Tile", scene, LOWER_LEFT, {0.0f, 0.0f}, {RunnerGame::TILE_WIDTH * unit - 4.0f, 48.0f});
        tile.GroundImage = Kit::Fill(*ground, LOOKS[0], false);
        tile.Ground = RectOf(ground);
        Platform::SceneObject* obstacle = Kit::Anchored("Obstacle", scene, LOWER_LEFT, {0.0f, 0.0f},
            {RunnerGame::OBSTACLE_WIDTH * unit, RunnerGame::OBSTACLE_HEIGHT * unit});
        Kit::Fill(*obstacle, Theme::Negative, false);
        tile.Obstacle = RectOf(obstacle);
        // Draw reads all ITEM_COUNT entries without a null check, and their index is the one
        // ShownItem is compared with, so a further item needs its picture here. The factor 1.3
        // enlarges the picture alone; the model's box is unaffected.
        tile.Items[0] = Symbol("Star", scene, "\u2B50", RunnerGame::ITEM_SIZE * unit * 1.3f);
        tile.Items[1] = Symbol("Gem", scene, "\U0001F48E", RunnerGame::ITEM_SIZE * unit * 1.3f);
    }
    _character = Symbol("Character", scene, "\U0001F427", RunnerGame::CHARACTER_HEIGHT * unit * 1.2f);
    // The tap area over the whole field: a tap is a jump.
    Platform::SceneObject* tap = Kit::Stretched("Tap", scene);
    Kit::Fill(*tap, Theme::Invisible, true);
    tap->AddComponent<Platform::Button>()->OnClick().Add(nullptr, [] { MiniGameOneTapController::OnClick(); });
}

void RunnerSceneView::Draw()
{
    const float unit = _fieldSize.X / VIEW_WIDTH;
    for (int i = 0; i < RunnerGame::TILE_COUNT; ++i) {
        const RunnerTile& tile = _runner->Tiles()[static_cast<std::size_t>(i)];
        TileView& view = _tiles[i];
        // With 80 pixels a unit, a tile at X 3 goes to (3 + 1) * 80 + 2 = 322. The strip is 48
        // pixels high and starts 48 below the ground line, so its top edge lies exactly on that
        // line.
        view.Ground->SetAnchoredPosition({(tile.X - VIEW_LEFT) * unit + 2.0f, GROUND_PIXELS - 48.0f});
        view.GroundImage->SetColor(LOOKS[tile.Look % RunnerGame::LOOK_COUNT]);
        Kit::ShowObject(view.Obstacle->GetSceneObject(), tile.Obstacle);
        const MiniGameBox obstacle = RunnerGame::ObstacleBox(tile.X);
        view.Obstacle->SetAnchoredPosition({(obstacle.X - VIEW_LEFT) * unit, GROUND_PIXELS + obstacle.Y * unit});
        // A value that matches no index parks all the tile's pictures.
        const int shown = tile.Spawner.ShownItem();
        for (int k = 0; k < MiniGameScoreSpawnerBehaviour::ITEM_COUNT; ++k) {
            Platform::RectTransform* item = view.Items[k];
            if (shown != k) {
                item->SetAnchoredPosition(MiniGameParts::PARKED);
                continue;
            }
            const MiniGameBox box = tile.Spawner.ItemBox(tile.X);
            const float size = item->SizeDelta().X;
            // The picture is larger than its box, so centre is laid on centre: with 80 pixels a
            // unit, a box at X 2 that is 0.5 wide and a picture of 52 pixels give (2 + 0.25 + 1) *
            // 80 - 26 = 234.
            item->SetAnchoredPosition({(box.X + box.W * 0.5f - VIEW_LEFT) * unit - size * 0.5f,
                GROUND_PIXELS + (box.Y + box.H * 0.5f) * unit - size * 0.5f});
        }
    }
    const MiniGameBox body = _runner->Character().Box();
    const float size = _character->SizeDelta().X;
    // Centred on the body sideways, but placed by the body's lower edge in height: a body at Y 0
    // has the picture's bottom at 420 - 8 = 412.
    _character->SetAnchoredPosition(
        {(body.X + body.W * 0.5f - VIEW_LEFT) * unit - size * 0.5f, GROUND_PIXELS + body.Y * unit - 8.0f});
}

void RunnerSceneView::OnObjectDestroying()
{
    _subscriptions.Reset();
}

// The host.

void MiniGameContentBehaviour::Setup(int eventId)
{
    // Stored before LoadScene, because the scene-loaded handler runs inside it and looks the event
    // up by this id.
    EventId = eventId;
    if (MinigameScorePopupBehaviour* result = _resultPopupBehaviour.Get())
        result->EventId = eventId;
    if (StartMiniGameButtonBehaviour* start = _startMiniGame.Get())
        start->EventId = eventId;
    if (MinigameScoreTopBarBehaviour* bar = _minigameScore.Get())
        bar->Setup(eventId);
    LoadScene();
}

void MiniGameContentBehaviour::ShowScoreBar(bool shown)
{
    if (MinigameScoreTopBarBehaviour* bar = _minigameScore.Get())
        bar->GetSceneObject()->SetActive(shown);
}

void MiniGameContentBehaviour::LoadScene()
{
    // One scene at a time: a set-up while one is loaded starts over.
    UnloadScene();
    GameManager::SetMiniGameState(true);
    ShowScoreBar(false);
    if (StartMiniGameButtonBehaviour* start = _startMiniGame.Get())
        start->_button.SetActive(false);
    QuorlinLogic::EventManager& events = GameManager::EventManager();
    // Both handlers must be in place before Load, which wakes the runner and so raises the first
    // event before it returns; _scene is still null in that handler. UnloadScene has just cleared
    // the old subscriptions, so a second set-up does not answer twice.
    _subscriptions.Add(
        events.OnMiniGameSceneLoaded, [this](QuorlinLogic::IMiniGame* game) { OnMiniGameSceneLoaded(game); });
    _subscriptions.Add(events.OnMiniGameFinished, [this](int score) { OnMiniGameFinished(score); });
    if (Platform::SceneObject* field = _field.Get())
        _scene = RunnerSceneView::Load(*field, NextMiniGameSeed());
}

void MiniGameContentBehaviour::UnloadScene()
{
    // Listening ends first, so nothing the old game still raises reaches the host, and the game
    // pointer is cleared before the scene that owns the game is destroyed.
    _subscriptions.Reset();
    _miniGame = nullptr;
    if (MinigameScorePopupBehaviour* result = _resultPopupBehaviour.Get())
        result->Abandon();
    if (RunnerSceneView* scene = _scene.Get())
        scene->GetSceneObject()->Destroy();
    _scene = nullptr;
}

void MiniGameContentBehaviour::OnDisable()
{
    GameManager::SetMiniGameState(false);
    UnloadScene();
}

void MiniGameContentBehaviour::OnMiniGameSceneLoaded(QuorlinLogic::IMiniGame* game)
{
    _miniGame = game;
    std::shared_ptr<QuorlinLogic::Event> event = FindMiniGameEvent(EventId);
    std::shared_ptr<QuorlinLogic::EventMinigame> logic = event ? event->MiniGame() : nullptr;
    // When the id finds no event, or an event without mini-game logic, the limit is set to 0.
    if (game)
        game->SetLimit(logic ? logic->PointsLimit() : 0);
    if (StartMiniGameButtonBehaviour* start = _startMiniGame.Get())
        start->Setup(game);
    ShowScoreBar(true);
    if (MinigameScoreTopBarBehaviour* bar = _minigameScore.Get())
        bar->Reset(0);
}

void MiniGameContentBehaviour::OnMiniGameFinished(int score)
{
    // The callbacks are kept by the result popup, so they hold a reference that is checked when
    // they run, not a bare this.
    Platform::Ref<MiniGameContentBehaviour> self = this;
    if (MinigameScorePopupBehaviour* result = _resultPopupBehaviour.Get())
        result->Setup(
            score,
            [self] {
                if (MiniGameContentBehaviour* host = self.Get())
                    host->OnRestart();
            },
            [self] {
                if (MiniGameContentBehaviour* host = self.Get())
                    host->OnMinigameResultClosed();
            });
    if (MinigameScoreTopBarBehaviour* bar = _minigameScore.Get())
        bar->Reset(score);
    ShowScoreBar(false);
}

// The same runner starts another round at once: no scene is loaded and the start button is not set
// up again, unlike after a closed result.
void MiniGameContentBehaviour::OnRestart()
{
    if (MinigameScoreTopBarBehaviour* bar = _minigameScore.Get())
        bar->Reset(0);
    ShowScoreBar(true);
    if (_miniGame)
        _miniGame->RestartGame();
}

void MiniGameContentBehaviour::OnMinigameResultClosed()
{
    if (_miniGame)
        _miniGame->Reset();
    ShowScoreBar(true);
    if (MinigameScoreTopBarBehaviour* bar = _minigameScore.Get())
        bar->Setup(EventId);
    if (StartMiniGameButtonBehaviour* start = _startMiniGame.Get())
        start->Setup(_miniGame);
}

// The popup.

void RunnerMiniGamePopup::Setup(const Harrowby::PopupParameter& parameter)
{
    const int* eventId = parameter.Get<int>();
    if (MiniGameContentBehaviour* content = Content.Get())
        content->Setup(eventId ? *eventId : 0);
}

PopableObject* MakeRunnerMiniGamePopup(Platform::RectTransform& parent)
{
    const Kit::PopupFrame frame = MiniGameParts::Frame("RunnerMiniGame", "MINIGAME_RUNNER_TITLE", parent);
    auto* popup = frame.Root->AddComponent<RunnerMiniGamePopup>();
    const MiniGameParts::Screen screen = MiniGameParts::Fill(*popup, frame);
    const MiniGameParts::Host& host = screen.Parts;
    auto* behaviour = screen.Content->AddComponent<MiniGameContentBehaviour>();
    // Setup passes over any of these references that is empty, so they are wired before the popup
    // is handed out.
    behaviour->_field = host.Field;
    behaviour->_minigameScore = host.ScoreBar;
    behaviour->_startMiniGame = host.Start;
    behaviour->_resultPopupBehaviour = host.Result;
    popup->Content = behaviour;
    return popup;
}

} // namespace Velmora
