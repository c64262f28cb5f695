// The main screen over a mid-game: its steady frame with the income ticking (the logic tick, the
// bars' polls, the layout and the draw list; no drawing), a tap on the world, and 30 flying icons
// in the air drawn by SDL's software renderer at 720 by 1280. Each reports its allocations per
// frame or per tap, which stay 0 in steady state.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "AllocationCounter.hpp"
#include "GameSession.hpp"
#include "client/ui/main/MainScreen.hpp"
#include "client/ui/main/TapArea.hpp"
#include "client/ui/main/WorldView.hpp"
#include "logic/economy/AgeType.hpp"
#include "platform/frame/FrameHost.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/scene/SceneObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Screen.hpp"
#include "platform/ui/UiSystem.hpp"
#ifdef VELMORA_HAVE_SDL
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#endif

namespace VelmoraBench {
namespace {

// The mid-game with the main screen and the world of its age on the session's host.
struct MainScreenScene {
    GameSession Session;
    Platform::FrameHost* Host = nullptr;
    std::unique_ptr<Platform::UiSystem> Ui;

    bool Make(benchmark::State& state, int width, int height)
    {
        UsePackagedResources();
        if (!Session.Loaded() || !Session.BuildMidGame()) {
            state.SkipWithError(Session.Error().c_str());
            return false;
        }
        Host = Platform::FrameHost::Current();
        Platform::Screen::SetSize(width, height);
        Ui = std::make_unique<Platform::UiSystem>(*Host);
        return true;
    }
    void Build(bool world = true)
    {
        Velmora::MainScreen::RegisterSprites();
        Velmora::MainScreen::Build();
        if (world)
            Velmora::WorldView::Build(*Host, "WorldKambr", QuorlinLogic::AgeType::Kambr, false);
    }
    void Frame(double seconds)
    {
        GameSession::Advance(seconds);
        Host->RunFrame(seconds);
    }
};

void BM_MainScreenSteadyFrame(benchmark::State& state)
{
    MainScreenScene scene;
    if (!scene.Make(state, 1080, 1920))
        return;
    scene.Build();
    // Warm: every text the purses show has been laid out once, every pool filled.
    for (int i = 0; i < 200; ++i)
        scene.Frame(GameSession::TICK);
    AllocationCounter::Start();
    for (auto _ : state)
        scene.Frame(GameSession::TICK);
    AllocationCounter::Report(state, "allocs", state.iterations());
}
BENCHMARK(BM_MainScreenSteadyFrame)->Unit(benchmark::kMicrosecond);

void BM_MainScreenTap(benchmark::State& state)
{
    MainScreenScene scene;
    if (!scene.Make(state, 1080, 1920))
        return;
    scene.Build();
    Velmora::ClickableAreaBehaviour* area = Velmora::ClickableAreaBehaviour::Instance();
    for (int i = 0; i < 60; ++i) {
        area->OnClick();
        scene.Frame(1.0 / 60.0);
    }
    AllocationCounter::Start();
    for (auto _ : state)
        area->OnClick();
    AllocationCounter::Report(state, "allocs", state.iterations());
    state.counters["labelsShown"] = static_cast<double>(area->CurrentSlot());
}
BENCHMARK(BM_MainScreenTap)->Unit(benchmark::kMicrosecond);

#ifdef VELMORA_HAVE_SDL
void ThirtyFlights(benchmark::State& state, bool partial)
{
    MainScreenScene scene;
    if (!scene.Make(state, 720, 1280))
        return;
    std::unique_ptr<Platform::SdlWindow> window = Platform::SdlWindow::Open({true, 720, 1280, "bench"}, *scene.Ui);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    Platform::SdlRenderer& renderer = window->Renderer();
    renderer.SetPartialRedraw(partial);
    // Argument 1: over the world; 0: over the bars alone (what the flights themselves cost).
    scene.Build(state.range(0) != 0);
    Velmora::ClickableAreaBehaviour* area = Velmora::ClickableAreaBehaviour::Instance();
    // Thirty icons launched from across the world, each flight long enough to stay in the air.
    Platform::SceneObject* icons = Platform::FrameHost::Current()->Scene().Find("Canvas");
    Platform::Transform* jules = icons ? icons->GetTransform().Find("Flights") : nullptr;
    jules = jules ? jules->Find("Jules") : nullptr;
    if (!jules) {
        state.SkipWithError("no flights");
        return;
    }
    for (std::size_t i = 0; i < jules->ChildCount(); ++i)
        if (auto* icon = jules->GetChild(i)->GetSceneObject()->GetComponent<Velmora::ClickAnimationBehaviour>())
            icon->_animationTime = 1.0e6f;
    for (int i = 0; i < 30; ++i)
        area->Display({static_cast<float>(60 + 20 * i), static_cast<float>(300 + 15 * i), 0.0f}, "1");
    // The first frames make the textures.
    for (int i = 0; i < 30; ++i)
        scene.Frame(1.0 / 60.0);
    const std::uint64_t drawn = renderer.FramesDrawn();
    const std::uint64_t partialBefore = renderer.PartialFrames();
    double pixels = 0.0;
    AllocationCounter::Start();
    for (auto _ : state) {
        scene.Frame(1.0 / 60.0); // every icon moves: the frame changes
        pixels += static_cast<double>(renderer.PixelsRedrawn());
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
    const double frames = static_cast<double>(std::max<std::uint64_t>(1, renderer.FramesDrawn() - drawn));
    state.counters["drawn"] = static_cast<double>(renderer.FramesDrawn() - drawn);
    state.counters["partial"] = static_cast<double>(renderer.PartialFrames() - partialBefore) / frames;
    // The share of the picture's pixels drawn again in a frame, on average.
    state.counters["redrawn"] = pixels / (static_cast<double>(state.iterations()) * 720.0 * 1280.0);
    window.reset();
}

void BM_ThirtyFlightsSoftware(benchmark::State& state)
{
    ThirtyFlights(state, true);
}
BENCHMARK(BM_ThirtyFlightsSoftware)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same with every changed frame drawn whole, as before the partial redraw.
void BM_ThirtyFlightsSoftwareWholeFrames(benchmark::State& state)
{
    ThirtyFlights(state, false);
}
BENCHMARK(BM_ThirtyFlightsSoftwareWholeFrames)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
#endif

} // namespace
} // namespace VelmoraBench
