// Drawing the 500-element screen with SDL's software renderer (offscreen), every frame anew.
#ifdef VELMORA_HAVE_SDL
#include <benchmark/benchmark.h>

#include <memory>

#include "UiScene.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"

namespace VelmoraBench {
namespace {

void BM_SoftwareRender500Elements(benchmark::State& state)
{
    // Set before the scene and window are built, so that resources they read come from the
    // benchmark's directory.
    Platform::Resources::SetRoot(VELMORA_BENCH_RESOURCE_DIR);
    UiScene scene;
    std::unique_ptr<Platform::SdlWindow> window = Platform::SdlWindow::Open({true, 720, 1280, "bench"}, scene.Ui);
    if (!window) {
        state.SkipWithError("no offscreen window");
        return;
    }
    // The only frame the host runs; the loop then draws the resulting list again and again, so
    // layout is not timed.
    scene.Host.RunFrame(1.0 / 60.0); // textures are made once
    for (auto _ : state) {
        // The list does not change between iterations, so each one asks for a full redraw first.
        window->Renderer().Invalidate();
        window->Renderer().Render(scene.Ui.GetDrawList());
    }
    state.counters["commands"] = static_cast<double>(scene.Ui.GetDrawList().Commands.size());
    // Closes the window while the scene whose Ui it was given still exists.
    window.reset();
}
BENCHMARK(BM_SoftwareRender500Elements)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace VelmoraBench
#endif
