// The UI's layout and draw list on 500 elements (no drawing: the fixed text metrics).
#include <benchmark/benchmark.h>

#include "AllocationCounter.hpp"
#include "UiScene.hpp"

namespace VelmoraBench {
namespace {

// Nothing changed: the walk over the canvases and the comparison with the last draw list.
void BM_UiLayoutUnchanged(benchmark::State& state)
{
    UiScene scene;
    scene.Ui.RunLayout();
    scene.Ui.RunLayout();
    AllocationCounter::Start();
    for (auto _ : state)
        scene.Ui.RunLayout();
    AllocationCounter::Report(state, "allocs", state.iterations());
    benchmark::DoNotOptimize(scene.Ui.GetDrawList().Commands.size());
}
BENCHMARK(BM_UiLayoutUnchanged);

// The canvas moves every time: every rectangle is laid out again and the draw list is new.
void BM_UiLayoutEverythingMoved(benchmark::State& state)
{
    UiScene scene;
    scene.Ui.RunLayout();
    float x = 0.0f;
    for (auto _ : state) {
        x = x == 0.0f ? 1.0f : 0.0f;
        scene.Canvas->GetTransform().SetLocalPosition({x, 0, 0});
        scene.Ui.RunLayout();
    }
    benchmark::DoNotOptimize(scene.Ui.GetDrawList().Commands.size());
}
BENCHMARK(BM_UiLayoutEverythingMoved);

// Every label is given the text it already shows, then a layout: no allocation.
void BM_UiUnchangedLabels(benchmark::State& state)
{
    UiScene scene;
    scene.Ui.RunLayout();
    std::vector<std::string> texts;
    for (auto* label : scene.Labels)
        texts.push_back(label->GetText());
    AllocationCounter::Start();
    for (auto _ : state) {
        for (std::size_t i = 0; i < scene.Labels.size(); ++i)
            scene.Labels[i]->SetText(texts[i]);
        scene.Ui.RunLayout();
    }
    AllocationCounter::Report(state, "allocs", state.iterations());
}
BENCHMARK(BM_UiUnchangedLabels);

// One label changes its text each time (a ticking purse): one text laid out, one new draw list.
void BM_UiOneLabelChanged(benchmark::State& state)
{
    UiScene scene;
    scene.Ui.RunLayout();
    int value = 0;
    for (auto _ : state) {
        scene.Labels[0]->SetText(std::to_string(++value % 1000));
        scene.Ui.RunLayout();
    }
}
BENCHMARK(BM_UiOneLabelChanged);

} // namespace
} // namespace VelmoraBench
