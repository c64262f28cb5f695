// A mini-game frame in SDL's software renderer at 720 by 1280: the game's fixed step (physics and
// triggers), the movers placed, the layout, the draw list and its drawing, for the infinite runner
// and the flappy flight mid-round. The goal is under 2 ms a frame with no allocation per frame.
#ifdef VELMORA_HAVE_SDL
#include <benchmark/benchmark.h>

#include <memory>

#include "AllocationCounter.hpp"
#include "client/ui/kit/Kit.hpp"
#include "client/ui/kit/Theme.hpp"
#include "client/ui/minigames/FlappyScreen.hpp"
#include "client/ui/minigames/RunnerScreen.hpp"
#include "engine/core/GameMaster.hpp"
#include "engine/core/JsonSerializer.hpp"
#include "engine/localisation/LanguageDictionary.hpp"
#include "logic/core/EventManager.hpp"
#include "logic/core/GameManager.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "platform/ui/RectMask2D.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"

namespace VelmoraBench {
namespace {

namespace Kit = Velmora::Kit;
namespace Theme = Velmora::Theme;

constexpr double FRAME = 1.0 / 60.0;

// The host, the window and a play field as the mini-game screens hold it.
struct FieldScene {
    Platform::FrameHost Host;
    std::unique_ptr<Platform::UiSystem> Ui;
    std::unique_ptr<Platform::SdlWindow> Window;
    Platform::SceneObject* Field = nullptr;

    bool Make(benchmark::State& state)
    {
        Platform::Resources::SetRoot(VELMORA_BENCH_RESOURCE_DIR);
        Host.MakeCurrent();
        Platform::Screen::SetSize(720, 1280);
        Ui = std::make_unique<Platform::UiSystem>(Host);
        Window = Platform::SdlWindow::Open({true, 720, 1280, "bench"}, *Ui);
        if (!Window) {
            state.SkipWithError("no offscreen window");
            return false;
        }
        Harrowby::GameMaster::Initialize(std::make_shared<Harrowby::JsonSerializer>());
        Harrowby::LanguageDictionary::Initialize();
        Theme::RegisterSprites();
        Platform::SceneObject* root = Kit::RootCanvas("Bench");
        Kit::Fill(*Kit::Stretched("Background", *root), Theme::Background, false);
        Field = Kit::Centred("Field", *root, {0.0f, -60.0f}, {960.0f, 1420.0f});
        Field->AddComponent<Platform::RectMask2D>();
        return true;
    }
    // Frames that make the textures and fill the pools, then the measured frames. Ten seconds of
    // play: every pooled column and item has been shown and drawn once (its text laid out, its
    // texture made) and the draw list has held its most commands, so what is measured is the
    // steady frame.
    template <class Keep> void Measure(benchmark::State& state, Keep keep)
    {
        for (int i = 0; i < 600; ++i) {
            keep();
            Host.RunFrame(FRAME);
        }
        AllocationCounter::Start();
        for (auto _ : state) {
            keep();
            Host.RunFrame(FRAME);
        }
        AllocationCounter::Report(state, "allocs", state.iterations());
        state.counters["commands"] = static_cast<double>(Ui->GetDrawList().Commands.size());
    }
    ~FieldScene()
    {
        Window.reset();
        Harrowby::GameMaster::Shutdown();
    }
};

void BM_MiniGameRunnerFrame(benchmark::State& state)
{
    FieldScene scene;
    if (!scene.Make(state))
        return;
    Velmora::RunnerSceneView* view = Velmora::RunnerSceneView::Load(*scene.Field, 3);
    Velmora::MiniGameInfiniteRunnerBehaviour& runner = view->Runner();
    runner.SetLimit(1 << 30);
    runner.StartGame();
    int frame = 0;
    // Endless: no obstacle ends the round; a jump every second; the items keep coming.
    scene.Measure(state, [&] {
        for (Velmora::RunnerTile& tile : runner.Tiles())
            tile.Obstacle = tile.Look == 0;
        if (runner.Character().AnimationState() == Velmora::MiniGameInfiniteRunnerCharacterBehaviour::State::Idle)
            runner.StartGame();
        if (++frame % 60 == 0)
            runner.QueueTap();
    });
}
BENCHMARK(BM_MiniGameRunnerFrame)->Unit(benchmark::kMillisecond);

void BM_MiniGameFlappyFrame(benchmark::State& state)
{
    FieldScene scene;
    if (!scene.Make(state))
        return;
    Velmora::FlappySceneView* view = Velmora::FlappySceneView::Load(*scene.Field, 3);
    Velmora::FlappyManager& manager = view->Manager();
    // Held in the band with every gap at its height: the round runs on, columns come and go.
    manager.Bird()._gravitySpeed = 0.0f;
    manager._stickRandomYMinRange = manager._stickRandomYMaxRange = 8.0f;
    QuorlinLogic::GameManager::EventManager().OnFlappyRoundStarted.Invoke();
    scene.Measure(state, [&] {
        if (!manager.IsGameRunning())
            QuorlinLogic::GameManager::EventManager().OnFlappyRoundStarted.Invoke();
    });
}
BENCHMARK(BM_MiniGameFlappyFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace VelmoraBench
#endif
